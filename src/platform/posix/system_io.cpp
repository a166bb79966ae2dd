// The system side of a run on POSIX systems.
#include "platform/system_io.hpp"
#include "platform/temporary_name.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace map2tbl {

namespace {

// Largest count handed to one read or write call.
constexpr std::size_t max_transfer = std::size_t{1} << 30;

int write_all(int fd, const unsigned char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t done = ::write(fd, data, size < max_transfer ? size : max_transfer);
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

void file_source::close()
{
    if (handle_ >= 0)
        ::close(handle_);
    handle_ = -1;
}

int stdout_sink::write(const unsigned char* data, std::size_t size) { return write_all(STDOUT_FILENO, data, size); }

int replacing_sink::open(const native_char* name)
{
    abandon();
    name_ = name;
    struct stat old { };
    const bool replaces = ::stat(name, &old) == 0;
    const auto first = static_cast<unsigned>(::getpid());
    for (unsigned i = 0; i < temporary_names_tried; ++i) {
        if (!temporary_name(name, first + i, temporary_, sizeof temporary_))
            return ENAMETOOLONG;
        handle_ = ::open(temporary_, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (handle_ >= 0)
            break;
        if (errno != EEXIST && errno != EINTR)
            return errno;
    }
    if (handle_ < 0)
        return EEXIST;
    // The new file takes the place of the old one with its permissions.
    if (replaces && S_ISREG(old.st_mode))
        (void)::fchmod(handle_, old.st_mode & 07777);
    return 0;
}

int replacing_sink::write(const unsigned char* data, std::size_t size) { return write_all(handle_, data, size); }

int replacing_sink::commit()
{
    int error = ::fsync(handle_) == 0 ? 0 : errno;
    if (::close(handle_) != 0 && error == 0)
        error = errno;
    handle_ = -1;
    if (error == 0 && ::rename(temporary_, name_) != 0)
        error = errno;
    if (error != 0)
        (void)::unlink(temporary_);
    temporary_[0] = 0;
    return error;
}

void replacing_sink::abandon()
{
    if (handle_ >= 0) {
        ::close(handle_);
        handle_ = -1;
        (void)::unlink(temporary_);
    }
    temporary_[0] = 0;
}

void set_binary_output() { }

console_text console_form() { return {true, 0}; }

void wrap_messages() { }

byte_sink& output_messages()
{
    static descriptor_sink sink(STDOUT_FILENO);
    return sink;
}

byte_sink& error_messages()
{
    static descriptor_sink sink(STDERR_FILENO);
    return sink;
}

void add_name(message& text, const native_char* name) { text.add(name); }

const char* error_text(int error)
{
    // A full disk is told in the same words on every system.
    if (error == ENOSPC)
        return "disk full";
    const char* text = std::strerror(error);
    return text != nullptr ? text : "unknown error";
}

} // namespace map2tbl
