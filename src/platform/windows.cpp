// The system side of a run on Windows: names in UTF-16, standard output
// in binary mode, messages shown as text on a console.
#include "system_io.hpp"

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

void file_source::close()
{
    if (handle_ >= 0)
        _close(handle_);
    handle_ = -1;
}

int stdout_sink::write(const unsigned char* data, std::size_t size) { return write_all(1, data, size); }

void set_binary_output() { _setmode(1, _O_BINARY); }

// Standard error stays in text mode: the C runtime ends its lines.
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
    const char* text = std::strerror(error);
    return text != nullptr ? text : "unknown error";
}

} // namespace map2tbl
