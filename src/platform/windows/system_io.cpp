// The system side of a run on Windows: names in UTF-16, standard output
// in binary mode, messages shown as text on a console.
#include "platform/system_io.hpp"
#include "platform/temporary_name.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace map2tbl {

namespace {

// Largest count handed to one read or write call.
constexpr unsigned int max_transfer = 1U << 30;

int write_all(int fd, const unsigned char* data, std::size_t size)
{
    while (size > 0) {
        const auto chunk = static_cast<unsigned int>(size < max_transfer ? size : max_transfer);
        const int done = _write(fd, data, chunk);
        if (done < 0)
            return errno != 0 ? errno : EIO;
        if (done == 0)
            return ENOSPC;
        data += done;
        size -= static_cast<std::size_t>(done);
    }
    return 0;
}

// The error number for what Windows says of a failed call.
int error_of(DWORD error)
{
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
        return EPIPE;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return EACCES;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    default:
        return EIO;
    }
}

// Writes bytes as they are, untranslated, through the system's own call,
// so that a failure is told as Windows tells it.
int write_bytes(int fd, const unsigned char* data, std::size_t size)
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd)); // NOLINT(performance-no-int-to-ptr)
    if (handle == INVALID_HANDLE_VALUE)
        return EBADF;
    while (size > 0) {
        const auto chunk = static_cast<DWORD>(size < max_transfer ? size : max_transfer);
        DWORD done = 0;
        if (WriteFile(handle, data, chunk, &done, nullptr) == 0)
            return error_of(GetLastError());
        if (done == 0)
            return ENOSPC;
        data += done;
        size -= done;
    }
    return 0;
}

// A message stream: on a console the UTF-8 text is shown as characters,
// anywhere else its bytes are written as they are.
class message_sink final : public byte_sink {
public:
    explicit constexpr message_sink(int fd)
        : fd_(fd)
    {
    }

    int write(const unsigned char* data, std::size_t size) override
    {
        // The C runtime gives the handle as an integer.
        const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd_)); // NOLINT(performance-no-int-to-ptr)
        DWORD mode = 0;
        if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0 && write_console(handle, data, size))
            return 0;
        return write_all(fd_, data, size);
    }

private:
    // A message arrives in pieces of at most message::storage_size bytes,
    // each of whole characters, so each fits in as many UTF-16 units.
    static bool write_console(HANDLE console, const unsigned char* data, std::size_t size)
    {
        std::array<wchar_t, message::storage_size> wide{};
        if (size == 0)
            return true;
        if (size > wide.size())
            return false;
        const int units = MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char*>(data), static_cast<int>(size),
            wide.data(), static_cast<int>(wide.size()));
        DWORD written = 0;
        return units > 0 && WriteConsoleW(console, wide.data(), static_cast<DWORD>(units), &written, nullptr) != 0;
    }

    int fd_;
};

} // namespace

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
    handle_ = fd;
    return 0;
}

byte_source::result file_source::read(unsigned char* data, std::size_t size)
{
    const auto chunk = static_cast<unsigned int>(size < max_transfer ? size : max_transfer);
    const int got = _read(handle_, data, chunk);
    if (got < 0)
        return {0, errno != 0 ? errno : EIO};
    return {static_cast<std::size_t>(got), 0};
}

bool names_special_file(const native_char* name)
{
    struct _stat64 info { };
    return _wstat64(name, &info) == 0 && (info.st_mode & _S_IFMT) != _S_IFREG && (info.st_mode & _S_IFMT) != _S_IFDIR;
}

bool file_source::is_regular() const
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(handle_)); // NOLINT(performance-no-int-to-ptr)
    return GetFileType(handle) == FILE_TYPE_DISK;
}

bool file_source::is_standard_output() const
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(handle_)); // NOLINT(performance-no-int-to-ptr)
    BY_HANDLE_FILE_INFORMATION file{};
    BY_HANDLE_FILE_INFORMATION out{};
    return GetFileInformationByHandle(handle, &file) != 0
        && GetFileInformationByHandle(GetStdHandle(STD_OUTPUT_HANDLE), &out) != 0
        && file.dwVolumeSerialNumber == out.dwVolumeSerialNumber && file.nFileIndexHigh == out.nFileIndexHigh
        && file.nFileIndexLow == out.nFileIndexLow;
}

void file_source::close()
{
    if (handle_ >= 0)
        _close(handle_);
    handle_ = -1;
}

int stdout_sink::write(const unsigned char* data, std::size_t size) { return write_bytes(1, data, size); }

int replacing_sink::open(const native_char* name)
{
    abandon();
    name_ = name;
    const auto first = static_cast<unsigned>(GetCurrentProcessId());
    for (unsigned i = 0; i < temporary_names_tried; ++i) {
        if (!temporary_name(name, first + i, temporary_, sizeof temporary_ / sizeof temporary_[0]))
            return ENAMETOOLONG;
        handle_ = _wopen(temporary_, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
        if (handle_ >= 0)
            return 0;
        if (errno != EEXIST)
            return errno != 0 ? errno : EACCES;
    }
    return EEXIST;
}

int replacing_sink::write(const unsigned char* data, std::size_t size) { return write_bytes(handle_, data, size); }

int replacing_sink::commit()
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(handle_)); // NOLINT(performance-no-int-to-ptr)
    int error = FlushFileBuffers(handle) != 0 ? 0 : EIO;
    if (_close(handle_) != 0 && error == 0)
        error = errno != 0 ? errno : EIO;
    handle_ = -1;
    if (error == 0 && MoveFileExW(temporary_, name_, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        const DWORD why = GetLastError();
        error = why == ERROR_PATH_NOT_FOUND || why == ERROR_FILE_NOT_FOUND ? ENOENT : error_of(why);
    }
    if (error != 0)
        (void)_wunlink(temporary_);
    temporary_[0] = 0;
    return error;
}

void replacing_sink::abandon()
{
    if (handle_ >= 0) {
        _close(handle_);
        handle_ = -1;
        (void)_wunlink(temporary_);
    }
    temporary_[0] = 0;
}

void set_binary_output() { _setmode(1, _O_BINARY); }

// The programs write UTF-8, as on every system but DOS.
console_text console_form() { return {true, 0}; }

// Standard error stays in text mode: the C runtime ends its lines.
void wrap_messages() { }

byte_sink& output_messages()
{
    static message_sink sink(1);
    return sink;
}

byte_sink& error_messages()
{
    static message_sink sink(2);
    return sink;
}

void add_name(message& text, const native_char* name)
{
    // One character at a time, a surrogate pair together.
    while (*name != 0) {
        const int units = (*name >= 0xD800 && *name < 0xDC00 && name[1] >= 0xDC00 && name[1] < 0xE000) ? 2 : 1;
        std::array<char, 4> bytes{};
        const int size = WideCharToMultiByte(
            CP_UTF8, 0, name, units, bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr);
        if (size > 0)
            text.add(bytes.data(), static_cast<std::size_t>(size));
        name += units;
    }
}

const char* error_text(int error)
{
    // A full disk is told in the same words on every system.
    if (error == ENOSPC)
        return "disk full";
    const char* text = std::strerror(error);
    return text != nullptr ? text : "unknown error";
}

} // namespace map2tbl
