// The system side of a run on Windows: names in UTF-16, standard output
// in binary mode, messages shown as text on a console.
#include "platform/system_io.hpp"
#include "platform/temporary_name.hpp"
#include "platform/text_lines.hpp"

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

// The bytes of standard output, untranslated.
class output_bytes final : public byte_sink {
public:
    int write(const unsigned char* data, std::size_t size) override { return write_bytes(1, data, size); }
};

// A message stream: on a console the UTF-8 text is shown as characters,
// broken at words to fit 79 columns once wrap() was called; anywhere else
// its bytes are written with each line ended in CR LF, as Windows' text
// files are: by the line ends' sink on standard output, which is in binary
// mode, and by the C runtime's text mode on standard error.
class message_sink final : public byte_sink {
public:
    explicit constexpr message_sink(int fd)
        : fd_(fd)
    {
    }

    int write(const unsigned char* data, std::size_t size) override
    {
        if (on_console())
            return wrapping_ ? wrapped_.write(data, size) : to_console(data, size);
        return to_file(data, size);
    }

    void wrap() { wrapping_ = true; }

private:
    // The console, as the wrapper's lines reach it.
    class console_lines final : public byte_sink {
    public:
        explicit constexpr console_lines(message_sink& stream)
            : stream_(stream)
        {
        }
        int write(const unsigned char* data, std::size_t size) override { return stream_.to_console(data, size); }

    private:
        message_sink& stream_;
    };

    // The C runtime gives the handle as an integer.
    HANDLE handle() const { return reinterpret_cast<HANDLE>(_get_osfhandle(fd_)); } // NOLINT(performance-no-int-to-ptr)

    bool on_console() const
    {
        DWORD mode = 0;
        return handle() != INVALID_HANDLE_VALUE && GetConsoleMode(handle(), &mode) != 0;
    }

    int to_console(const unsigned char* data, std::size_t size)
    {
        return write_console(handle(), data, size) ? 0 : to_file(data, size);
    }

    int to_file(const unsigned char* data, std::size_t size)
    {
        if (fd_ == 1)
            return lines_.write(data, size);
        return write_all(fd_, data, size);
    }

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
    bool wrapping_ = false;
    output_bytes bytes_;
    crlf_lines lines_{bytes_};
    console_lines console_{*this};
    wrapped_lines<utf8_line_wrapper> wrapped_{console_};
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

bool shown_name(const native_char* name, char* out, std::size_t size)
{
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, name, -1, out, static_cast<int>(size + 1), nullptr, nullptr);
    return bytes > 0;
}

bool native_name(const char* shown, native_char* out, std::size_t size)
{
    const int units = MultiByteToWideChar(CP_UTF8, 0, shown, -1, out, static_cast<int>(size + 1));
    return units > 0;
}

bool names_special_file(const native_char* name)
{
    struct _stat64 info { };
    return _wstat64(name, &info) == 0 && (info.st_mode & _S_IFMT) != _S_IFREG && (info.st_mode & _S_IFMT) != _S_IFDIR;
}

file_kind kind_of_file(const native_char* name)
{
    struct _stat64 info { };
    if (_wstat64(name, &info) != 0)
        return file_kind::none;
    switch (info.st_mode & _S_IFMT) {
    case _S_IFREG:
        return file_kind::regular;
    case _S_IFDIR:
        return file_kind::folder;
    case _S_IFIFO:
        return file_kind::fifo;
    default:
        return file_kind::device;
    }
}

bool ready_tables_folder(char* out, std::size_t size)
{
    std::array<wchar_t, MAX_PATH + 8> own{};
    const DWORD got = GetModuleFileNameW(nullptr, own.data(), MAX_PATH);
    if (got == 0 || got >= MAX_PATH)
        return false;
    std::size_t end = got;
    while (end > 0 && own[end - 1] != L'\\' && own[end - 1] != L'/')
        --end;
    // _wstat64 takes no separator at the end of a folder's name.
    constexpr const wchar_t tables[] = L"tables";
    std::memcpy(own.data() + end, tables, sizeof tables);
    if (kind_of_file(own.data()) != file_kind::folder)
        return false;
    constexpr std::size_t letters = sizeof tables / sizeof tables[0] - 1;
    own[end + letters] = L'\\';
    own[end + letters + 1] = L'\0';
    return shown_name(own.data(), out, size - 1);
}

bool file_source::is_regular() const
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(handle_)); // NOLINT(performance-no-int-to-ptr)
    return GetFileType(handle) == FILE_TYPE_DISK;
}

bool file_source::is_standard_output() const
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(handle_)); // NOLINT(performance-no-int-to-ptr)
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    BY_HANDLE_FILE_INFORMATION file{};
    BY_HANDLE_FILE_INFORMATION out{};
    if (GetFileInformationByHandle(handle, &file) != 0 && GetFileInformationByHandle(output, &out) != 0)
        return file.dwVolumeSerialNumber == out.dwVolumeSerialNumber && file.nFileIndexHigh == out.nFileIndexHigh
            && file.nFileIndexLow == out.nFileIndexLow;
    // A handle that a shell opened only to write may not be let read its
    // attributes, which that call wants; its file ID needs no right. Where
    // the system tells no volume of such a handle (Wine), the file's size
    // must agree as well.
    FILE_ID_INFO file_id{};
    FILE_ID_INFO out_id{};
    if (GetFileInformationByHandleEx(handle, FileIdInfo, &file_id, sizeof file_id) == 0
        || GetFileInformationByHandleEx(output, FileIdInfo, &out_id, sizeof out_id) == 0
        || std::memcmp(&file_id.FileId, &out_id.FileId, sizeof file_id.FileId) != 0)
        return false;
    if (file_id.VolumeSerialNumber != 0 && out_id.VolumeSerialNumber != 0)
        return file_id.VolumeSerialNumber == out_id.VolumeSerialNumber;
    LARGE_INTEGER file_size{};
    LARGE_INTEGER out_size{};
    return GetFileSizeEx(handle, &file_size) != 0 && GetFileSizeEx(output, &out_size) != 0
        && file_size.QuadPart == out_size.QuadPart;
}

bool standard_output_is_disk_file()
{
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    return output != INVALID_HANDLE_VALUE && output != nullptr && GetFileType(output) == FILE_TYPE_DISK;
}

void file_source::close()
{
    if (handle_ >= 0)
        _close(handle_);
    handle_ = -1;
}

int stdout_sink::write(const unsigned char* data, std::size_t size) { return write_bytes(1, data, size); }

namespace {

// The temporary file that Ctrl-C or Ctrl-Break removes, made ready
// before the file is made; nullptr while there is none. The file is open
// with FILE_SHARE_DELETE, so that it goes once the run has ended.
const wchar_t* volatile pending_temporary = nullptr;

BOOL WINAPI remove_pending_temporary(DWORD)
{
    if (const wchar_t* const name = pending_temporary)
        (void)DeleteFileW(name);
    return FALSE; // the run then ends as it would have without this
}

// The descriptor of a handle, or -1 when there is none.
int descriptor_of(HANDLE handle)
{
    if (handle == INVALID_HANDLE_VALUE)
        return -1;
    // The C runtime takes the handle as an integer.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
    if (fd < 0)
        CloseHandle(handle);
    return fd;
}

} // namespace

int replacing_sink::open(const native_char* name)
{
    abandon();
    name_ = name;
    direct_ = false;
    folder_failed_ = false;
    std::size_t length = 0;
    while (name[length] != 0)
        ++length;
    if (length > max_name)
        return ENAMETOOLONG;
    // No file's name holds a wildcard, and DOS would take a name of its
    // own choosing for one: the same words on both. The ? of a \\?\ or
    // \\.\ prefix is not one.
    const bool prefixed = length >= 4 && name[0] == L'\\' && name[1] == L'\\' && name[3] == L'\\';
    for (std::size_t i = prefixed ? 4 : 0; i < length; ++i)
        if (name[i] == L'*' || name[i] == L'?')
            return output_has_wildcard;
    for (std::size_t i = 0; i <= length; ++i)
        target_[i] = name[i];
    const DWORD attributes = GetFileAttributesW(name);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return output_is_folder;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return output_is_read_only;
    const HANDLE old = CreateFileW(name, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (old != INVALID_HANDLE_VALUE) {
        if (GetFileType(old) != FILE_TYPE_DISK) {
            // A device (NUL, CON) or a pipe: nothing to replace.
            handle_ = descriptor_of(old);
            direct_ = handle_ >= 0;
            return handle_ >= 0 ? 0 : EBADF;
        }
        // A link is followed: what it names is replaced, in its folder.
        if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
            const DWORD got = GetFinalPathNameByHandleW(old, target_, max_name + 1, FILE_NAME_NORMALIZED);
            if (got == 0 || got > max_name)
                for (std::size_t i = 0; i <= length; ++i)
                    target_[i] = name[i];
        }
        CloseHandle(old);
    }
    folder_name(target_, folder_, max_name + 1);
    return open_temporary();
}

int replacing_sink::open_temporary()
{
    for (unsigned i = 0; i < temporary_names_tried; ++i) {
        if (!temporary_name(target_, i, temporary_, sizeof temporary_ / sizeof temporary_[0]))
            return ENAMETOOLONG;
        const HANDLE file = CreateFileW(temporary_, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
            CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            handle_ = descriptor_of(file);
            if (handle_ < 0) {
                (void)DeleteFileW(temporary_);
                return EMFILE;
            }
            static const bool handler = SetConsoleCtrlHandler(remove_pending_temporary, TRUE) != 0;
            (void)handler;
            pending_temporary = temporary_;
            return 0;
        }
        const DWORD why = GetLastError();
        if (why == ERROR_FILE_EXISTS || why == ERROR_ALREADY_EXISTS)
            continue;
        if (why == ERROR_ACCESS_DENIED || why == ERROR_WRITE_PROTECT) {
            folder_failed_ = true;
            return EACCES;
        }
        return why == ERROR_PATH_NOT_FOUND || why == ERROR_FILE_NOT_FOUND ? ENOENT : error_of(why);
    }
    return output_names_taken;
}

int replacing_sink::write(const unsigned char* data, std::size_t size) { return write_bytes(handle_, data, size); }

int replacing_sink::commit()
{
    if (direct_) {
        const int error = _close(handle_) == 0 ? 0 : EIO;
        handle_ = -1;
        direct_ = false;
        return error;
    }
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(handle_)); // NOLINT(performance-no-int-to-ptr)
    int error = FlushFileBuffers(handle) != 0 ? 0 : EIO;
    if (_close(handle_) != 0 && error == 0)
        error = errno != 0 ? errno : EIO;
    handle_ = -1;
    if (error == 0 && MoveFileExW(temporary_, target_, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        const DWORD why = GetLastError();
        error = why == ERROR_PATH_NOT_FOUND || why == ERROR_FILE_NOT_FOUND ? ENOENT : error_of(why);
    }
    if (error != 0)
        (void)_wunlink(temporary_);
    pending_temporary = nullptr;
    temporary_[0] = 0;
    return error;
}

void replacing_sink::abandon()
{
    if (handle_ >= 0) {
        _close(handle_);
        handle_ = -1;
        if (!direct_)
            (void)_wunlink(temporary_);
        pending_temporary = nullptr;
    }
    direct_ = false;
    temporary_[0] = 0;
}

bool same_file(const native_char* a, const native_char* b)
{
    const auto identity = [](const native_char* name, BY_HANDLE_FILE_INFORMATION& info) {
        const HANDLE file = CreateFileW(name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        const bool known = GetFileInformationByHandle(file, &info) != 0;
        CloseHandle(file);
        return known;
    };
    BY_HANDLE_FILE_INFORMATION first{};
    BY_HANDLE_FILE_INFORMATION second{};
    return identity(a, first) && identity(b, second) && first.dwVolumeSerialNumber == second.dwVolumeSerialNumber
        && first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
}

void set_binary_output() { _setmode(1, _O_BINARY); }

// The programs write UTF-8, as on every system but DOS.
console_text console_form() { return {true, 0}; }

namespace {

constinit message_sink output_stream(1);
// Standard error stays in text mode: the C runtime ends its lines.
constinit message_sink error_stream(2);

} // namespace

void wrap_messages()
{
    output_stream.wrap();
    error_stream.wrap();
}

byte_sink& output_messages() { return output_stream; }

byte_sink& error_messages() { return error_stream; }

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

} // namespace map2tbl
