/*
 * Moves raw bytes between file descriptors and the rest of the program, with one implementation
 * for Windows and one for POSIX systems behind the same functions. Input comes through a
 * file_source, which holds at most one descriptor between open and close. Output ends in
 * write_all, which repeats short writes until the whole buffer is out. Failures travel as errno
 * values, with 0 for success, and error_text turns such a value into words. On Windows a message
 * goes first to the console as UTF-16 and falls back to plain bytes.
 */
#include "system_io.hpp"

#include <cerrno>
#include <climits>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace map2tbl {

namespace {

// Largest count handed to one read or write call.
constexpr std::size_t max_transfer = 1U << 30;

#ifdef _WIN32

// GetConsoleMode succeeds only for a console, so a file or a pipe gives false here. The handle is
// of use only when the result is true.
bool is_console(int fd, HANDLE& handle)
{
    handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

// Shows UTF-8 text on a console.
bool write_console(HANDLE console, std::string_view text)
{
    if (text.empty())
        return true;
    const int size = static_cast<int>(text.size());
    // This first call has no output room and only measures, in UTF-16 units; the second one fills
    // the string. The length is passed explicitly, so no terminating zero is counted.
    const int wide_size = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    if (wide_size <= 0)
        return false;
    std::wstring wide(static_cast<std::size_t>(wide_size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), wide_size);
    DWORD written = 0;
    return WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) != 0;
}

int write_all(int fd, const unsigned char* data, std::size_t size)
{
    while (size > 0) {
        // _write takes an unsigned int and returns an int; the cap keeps both the count and the
        // result in range.
        const auto chunk = static_cast<unsigned int>(size < max_transfer ? size : max_transfer);
        const int done = _write(fd, data, chunk);
        if (done < 0)
            return errno != 0 ? errno : EIO;
        // A call that takes nothing would repeat forever, so it ends the loop as a full device.
        if (done == 0)
            return ENOSPC;
        data += done;
        size -= static_cast<std::size_t>(done);
    }
    return 0;
}

#else

int write_all(int fd, const unsigned char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t done = ::write(fd, data, size < max_transfer ? size : max_transfer);
        if (done < 0) {
            // A signal came before any byte was taken; data and size are unchanged, so the same
            // call is made again.
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (done == 0)
            return ENOSPC;
        // After a short write the rest follows: with 10 bytes left and 4 taken, the next pass
        // sends 6 from data + 4.
        data += done;
        size -= static_cast<std::size_t>(done);
    }
    return 0;
}

#endif

} // namespace

#ifdef _WIN32

int file_source::open(const native_char* name)
{
    close();
    const int fd = _wopen(name, _O_RDONLY | _O_BINARY);
    if (fd < 0)
        return errno != 0 ? errno : ENOENT;
    struct _stat64 info { };
    if (_fstat64(fd, &info) == 0 && (info.st_mode & _S_IFMT) == _S_IFDIR) {
        _close(fd);
        return EISDIR;
    }
    // Stored only after the directory check, so every error return leaves the object closed.
    fd_ = fd;
    return 0;
}

byte_source::result file_source::read(unsigned char* data, std::size_t size)
{
    const auto chunk = static_cast<unsigned int>(size < max_transfer ? size : max_transfer);
    const int got = _read(fd_, data, chunk);
    if (got < 0)
        return {0, errno != 0 ? errno : EIO};
    // A count of 0 without an error means the end of the file when size was not 0.
    return {static_cast<std::size_t>(got), 0};
}

void file_source::close()
{
    if (fd_ >= 0)
        _close(fd_);
    fd_ = -1;
}

void set_binary_output() { _setmode(1, _O_BINARY); }

int stdout_sink::write(const unsigned char* data, std::size_t size) { return write_all(1, data, size); }

std::string message_name(const native_char* name)
{
    // The length -1 makes the call include the terminating zero in size, so an empty name gives 1
    // and a failure gives 0.
    const int size = WideCharToMultiByte(CP_UTF8, 0, name, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, name, -1, bytes.data(), size, nullptr, nullptr);
    bytes.pop_back(); // the terminating zero
    return bytes;
}

void write_error_message(std::string_view text)
{
    // Standard error stays in text mode: the C runtime ends its lines.
    HANDLE console = nullptr;
    if (!is_console(2, console) || !write_console(console, text))
        write_all(2, reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

int write_output_message(std::string_view text)
{
    HANDLE console = nullptr;
    if (is_console(1, console) && write_console(console, text))
        return 0;
    return write_all(1, reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

#else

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
    // A directory can be opened with O_RDONLY, and the error would come only from the first read.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return EISDIR;
    }
    fd_ = fd;
    return 0;
}

byte_source::result file_source::read(unsigned char* data, std::size_t size)
{
    for (;;) {
        const ssize_t got = ::read(fd_, data, size < max_transfer ? size : max_transfer);
        if (got >= 0)
            return {static_cast<std::size_t>(got), 0};
        if (errno != EINTR)
            return {0, errno};
    }
}

void file_source::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    // Makes a second close, the destructor's included, do nothing.
    fd_ = -1;
}

void set_binary_output() { }

int stdout_sink::write(const unsigned char* data, std::size_t size) { return write_all(STDOUT_FILENO, data, size); }

std::string message_name(const native_char* name) { return name; }

void write_error_message(std::string_view text)
{
    write_all(STDERR_FILENO, reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

int write_output_message(std::string_view text)
{
    return write_all(STDOUT_FILENO, reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

#endif

std::string error_text(int error)
{
    // A later strerror call may overwrite this text, so it is returned as a copy.
    const char* text = std::strerror(error);
    return text != nullptr ? text : "unknown error";
}

} // namespace map2tbl
