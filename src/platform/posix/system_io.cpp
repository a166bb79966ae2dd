// The system side of a run on POSIX systems.
#include "platform/system_io.hpp"
#include "platform/posix/system_calls.hpp"
#include "platform/temporary_name.hpp"
#include "platform/text_lines.hpp"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace map2tbl {

system_calls real_system_calls()
{
    return {
        [](const char* name, int flags, mode_t mode) { return ::open(name, flags, mode); },
        [](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); },
        [](int fd) { return ::fsync(fd); },
        [](int fd) { return ::close(fd); },
        [](const char* from, const char* to) { return ::rename(from, to); },
    };
}

system_calls posix_calls = real_system_calls();

namespace {

// Largest count handed to one read or write call.
constexpr std::size_t max_transfer = std::size_t{1} << 30;

int write_all(int fd, const unsigned char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t done = posix_calls.write(fd, data, size < max_transfer ? size : max_transfer);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (done == 0)
            return ENOSPC;
        data += done;
        size -= static_cast<std::size_t>(done);
    }
    return 0;
}

class descriptor_sink final : public byte_sink {
public:
    explicit constexpr descriptor_sink(int fd)
        : fd_(fd)
    {
    }
    int write(const unsigned char* data, std::size_t size) override { return write_all(fd_, data, size); }

private:
    int fd_;
};

} // namespace

int file_source::open(const native_char* name)
{
    close();
    int fd = -1;
    do
        fd = ::open(name, O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return errno;
    struct stat info { };
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return EISDIR;
    }
    handle_ = fd;
    return 0;
}

byte_source::result file_source::read(unsigned char* data, std::size_t size)
{
    for (;;) {
        const ssize_t got = ::read(handle_, data, size < max_transfer ? size : max_transfer);
        if (got >= 0)
            return {static_cast<std::size_t>(got), 0};
        if (errno != EINTR)
            return {0, errno};
    }
}

bool names_special_file(const native_char* name)
{
    struct stat info { };
    return ::stat(name, &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

file_kind kind_of_file(const native_char* name)
{
    struct stat info { };
    if (::stat(name, &info) != 0) {
        const int error = errno;
        struct stat link { };
        if (error == ELOOP)
            return file_kind::link_loop;
        return ::lstat(name, &link) == 0 && S_ISLNK(link.st_mode) ? file_kind::dangling_link : file_kind::none;
    }
    if (S_ISREG(info.st_mode))
        return file_kind::regular;
    if (S_ISDIR(info.st_mode))
        return file_kind::folder;
    if (S_ISFIFO(info.st_mode))
        return file_kind::fifo;
    return S_ISSOCK(info.st_mode) ? file_kind::socket : file_kind::device;
}

bool ready_tables_folder(char* out, std::size_t size)
{
    if (size < 2)
        return false;
    const ssize_t got = ::readlink("/proc/self/exe", out, size - 1);
    if (got <= 0 || static_cast<std::size_t>(got) >= size - 1)
        return false;
    std::size_t end = static_cast<std::size_t>(got);
    // The folder above the program's own: PREFIX of PREFIX/bin/tbl2map.
    for (int part = 0; part < 2; ++part) {
        while (end > 0 && out[end - 1] != '/')
            --end;
        if (end == 0)
            return false;
        --end;
    }
    constexpr const char tables[] = "/share/map2tbl/";
    if (end + sizeof tables > size)
        return false;
    std::memcpy(out + end, tables, sizeof tables);
    return kind_of_file(out) == file_kind::folder;
}

bool file_source::is_regular() const
{
    struct stat info { };
    return ::fstat(handle_, &info) == 0 && S_ISREG(info.st_mode);
}

bool file_source::is_standard_output() const
{
    struct stat file { };
    struct stat out { };
    return ::fstat(handle_, &file) == 0 && ::fstat(STDOUT_FILENO, &out) == 0 && file.st_dev == out.st_dev
        && file.st_ino == out.st_ino;
}

bool standard_output_is_disk_file()
{
    struct stat out { };
    return ::fstat(STDOUT_FILENO, &out) == 0 && S_ISREG(out.st_mode);
}

void file_source::close()
{
    if (handle_ >= 0)
        ::close(handle_);
    handle_ = -1;
}

int stdout_sink::write(const unsigned char* data, std::size_t size) { return write_all(STDOUT_FILENO, data, size); }

namespace {

// The temporary file that a signal that ends the run is to remove, made
// ready before the file is made; nullptr while there is none.
const char* volatile pending_temporary = nullptr;

extern "C" void remove_pending_temporary(int signal_number)
{
    if (const char* const name = pending_temporary)
        (void)::unlink(name);
    // The signal then ends the run as it would have without this.
    (void)::signal(signal_number, SIG_DFL);
    (void)::raise(signal_number);
}

// SIGINT, SIGTERM and SIGHUP remove the temporary file, once it is made;
// a signal that is ignored stays ignored (nohup). SIGXFSZ, which a file
// size limit sends, is ignored from the start (program_entry.cpp): the
// write fails instead, and the run removes the file itself.
constexpr int removing_signals[] = {SIGINT, SIGTERM, SIGHUP};

void remove_on_signals()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    for (const int signal_number : removing_signals) {
        struct sigaction old { };
        if (::sigaction(signal_number, nullptr, &old) != 0 || old.sa_handler == SIG_IGN)
            continue;
        struct sigaction action { };
        action.sa_handler = remove_pending_temporary;
        (void)sigemptyset(&action.sa_mask);
        (void)::sigaction(signal_number, &action, nullptr);
    }
}

// Copies text into out, which holds size characters; false when it does
// not fit.
bool copy_name(const char* text, std::size_t length, char* out, std::size_t size)
{
    if (length + 1 > size)
        return false;
    for (std::size_t i = 0; i < length; ++i)
        out[i] = text[i];
    out[length] = 0;
    return true;
}

// Follows the symbolic links that name is, into target (size characters),
// with scratch as room for a link's text: target is then the file to
// replace, which may not exist. Gives 0 or the error number.
int follow_links(const char* name, char* target, char* scratch, std::size_t size)
{
    std::size_t length = 0;
    while (name[length] != 0)
        ++length;
    if (!copy_name(name, length, target, size))
        return ENAMETOOLONG;
    for (int links = 0;; ++links) {
        struct stat info { };
        if (::lstat(target, &info) != 0 || !S_ISLNK(info.st_mode))
            return 0;
        if (links == 40)
            return ELOOP;
        const ssize_t got = ::readlink(target, scratch, size);
        if (got < 0)
            return errno;
        const auto text = static_cast<std::size_t>(got);
        // A relative link is read from the link's own folder.
        const std::size_t folder = scratch[0] == '/' ? 0 : folder_part(target);
        if (text >= size || folder + text + 1 > size)
            return ENAMETOOLONG;
        for (std::size_t i = 0; i < text; ++i)
            target[folder + i] = scratch[i];
        target[folder + text] = 0;
    }
}

} // namespace

int replacing_sink::open(const native_char* name)
{
    abandon();
    name_ = name;
    direct_ = false;
    folder_failed_ = false;
    // What the name stands for, through every link.
    struct stat old { };
    const bool replaces = ::stat(name, &old) == 0;
    if (!replaces && errno != ENOENT)
        return errno;
    if (replaces && S_ISDIR(old.st_mode))
        return output_is_folder;
    if (replaces && !S_ISREG(old.st_mode)) {
        // A device, a FIFO or a socket: nothing to replace.
        do
            handle_ = posix_calls.open(name, O_WRONLY | O_CLOEXEC | O_NOCTTY, 0);
        while (handle_ < 0 && errno == EINTR);
        if (handle_ < 0)
            return errno;
        direct_ = true;
        return 0;
    }
    // The file is replaced where it is: in the folder of what its links
    // name.
    if (const int error = follow_links(name, target_, temporary_, sizeof target_))
        return error;
    folder_name(target_, folder_, sizeof folder_);
    // No one may write the file, or this user may not.
    if (replaces && ((old.st_mode & 0222) == 0 || ::access(target_, W_OK) != 0))
        return output_is_read_only;
    if (const int error = open_temporary())
        return error;
    // The new file takes the old one's place: its owner and group where
    // the system allows, then its permissions without set-user-ID and
    // set-group-ID, which are not to come to a file another made.
    if (replaces) {
        (void)::fchown(handle_, old.st_uid, old.st_gid);
        (void)::fchmod(handle_, old.st_mode & 01777);
    }
    return 0;
}

int replacing_sink::open_temporary()
{
    for (unsigned i = 0; i < temporary_names_tried;) {
        if (!temporary_name(target_, i, temporary_, sizeof temporary_))
            return ENAMETOOLONG;
        // The signals wait while the file is made and named for them, so
        // that none can come between the two: a file made is always one
        // that a signal removes, and a name that another's file has never.
        remove_on_signals();
        sigset_t blocked;
        sigset_t previous;
        (void)sigemptyset(&blocked);
        for (const int signal_number : removing_signals)
            (void)sigaddset(&blocked, signal_number);
        (void)::sigprocmask(SIG_BLOCK, &blocked, &previous);
        handle_ = posix_calls.open(temporary_, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        const int open_error = errno;
        if (handle_ >= 0)
            pending_temporary = temporary_;
        (void)::sigprocmask(SIG_SETMASK, &previous, nullptr);
        if (handle_ >= 0)
            return 0;
        errno = open_error;
        if (errno == EINTR)
            continue;
        if (errno == EACCES || errno == EPERM || errno == EROFS) {
            folder_failed_ = true;
            return errno;
        }
        if (errno != EEXIST)
            return errno;
        ++i;
    }
    return output_names_taken;
}

int replacing_sink::write(const unsigned char* data, std::size_t size) { return write_all(handle_, data, size); }

int replacing_sink::commit()
{
    if (direct_) {
        const int error = posix_calls.close(handle_) == 0 ? 0 : errno;
        handle_ = -1;
        direct_ = false;
        return error;
    }
    int error = posix_calls.fsync(handle_) == 0 ? 0 : errno;
    if (posix_calls.close(handle_) != 0 && error == 0)
        error = errno;
    handle_ = -1;
    if (error == 0 && posix_calls.rename(temporary_, target_) != 0)
        error = errno;
    if (error != 0)
        (void)::unlink(temporary_);
    pending_temporary = nullptr;
    temporary_[0] = 0;
    return error;
}

void replacing_sink::abandon()
{
    if (handle_ >= 0) {
        (void)posix_calls.close(handle_);
        handle_ = -1;
        if (!direct_)
            (void)::unlink(temporary_);
        pending_temporary = nullptr;
    }
    direct_ = false;
    temporary_[0] = 0;
}

bool same_file(const native_char* a, const native_char* b)
{
    struct stat first { };
    struct stat second { };
    return ::stat(a, &first) == 0 && ::stat(b, &second) == 0 && first.st_dev == second.st_dev
        && first.st_ino == second.st_ino;
}

void set_binary_output() { }

console_text console_form() { return {true, 0}; }

namespace {

// A message stream: its bytes as they are, or, once wrap() was called and
// when it is a terminal, broken at words to fit 79 columns, as a person
// reads it there. Tools that read it through a pipe or a file get each
// message on one line.
class message_stream final : public byte_sink {
public:
    explicit constexpr message_stream(int fd)
        : raw_(fd)
        , fd_(fd)
    {
    }

    int write(const unsigned char* data, std::size_t size) override
    {
        return wrapping_ ? wrapped_.write(data, size) : raw_.write(data, size);
    }

    void wrap() { wrapping_ = ::isatty(fd_) != 0; }

private:
    descriptor_sink raw_;
    wrapped_lines<utf8_line_wrapper> wrapped_{raw_};
    int fd_;
    bool wrapping_ = false;
};

constinit message_stream output_stream(STDOUT_FILENO);
constinit message_stream error_stream(STDERR_FILENO);

} // namespace

void wrap_messages()
{
    output_stream.wrap();
    error_stream.wrap();
}

byte_sink& output_messages() { return output_stream; }

byte_sink& error_messages() { return error_stream; }

void add_name(message& text, const native_char* name) { text.add(name); }

} // namespace map2tbl
