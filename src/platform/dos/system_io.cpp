// The system side of a run on DOS: the command line from the program
// segment prefix, files and standard output through DOS calls (int 21h),
// messages on the standard error handle. Every address is an offset in
// the program's data segment, which DS, ES and SS hold throughout.
#include "platform/system_io.hpp"
#include "platform/dos/command_tail.hpp"
#include "platform/line_wrap.hpp"
#include "platform/temporary_name.hpp"
#include "text_bytes.hpp"

#include <array>
#include <cstdint>

namespace map2tbl {

namespace {

struct registers {
    std::uint16_t ax;
    std::uint16_t bx;
    std::uint16_t cx;
    std::uint16_t dx;
};

// Calls DOS; false when it reports an error, whose code is then in ax.
bool dos(registers& r)
{
    bool carry = false;
    asm volatile("int $0x21" : "+a"(r.ax), "+b"(r.bx), "+c"(r.cx), "+d"(r.dx), "=@ccc"(carry) : : "memory");
    return !carry;
}

std::uint16_t offset_of(const void* p) { return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(p)); }

// DOS error codes, and the two that this layer adds in DOS's manner.
constexpr int file_not_found = 0x02;
constexpr int path_not_found = 0x03;
constexpr int access_denied = 0x05;
constexpr int file_exists = 0x50;
constexpr int disk_full = 0x27;

// Reads and writes are 16-bit counts: at most 32 KiB at a time.
constexpr std::size_t max_transfer = 0x8000;

constexpr std::uint16_t standard_output = 1;
constexpr std::uint16_t standard_error = 2;

int write_all(std::uint16_t handle, const unsigned char* data, std::size_t size)
{
    while (size > 0) {
        const std::size_t chunk = size < max_transfer ? size : max_transfer;
        registers r{0x4000, handle, static_cast<std::uint16_t>(chunk), offset_of(data)};
        if (!dos(r))
            return r.ax;
        if (r.ax == 0)
            return disk_full; // DOS stores fewer bytes than asked when the disk is full
        data += r.ax;
        size -= r.ax;
        if (r.ax < chunk)
            return disk_full;
    }
    return 0;
}

// Messages as text: each line ends in CR LF, as DOS shows it; a line feed
// that a CR already stands before is left as it is. Once wrap() is called,
// lines are broken at words to fit the screen.
class text_sink final : public byte_sink {
public:
    explicit constexpr text_sink(std::uint16_t handle)
        : handle_(handle)
    {
    }
    int write(const unsigned char* data, std::size_t size) override
    {
        if (!wrapping_)
            return write_lines(data, size);
        // Through the wrapper, in pieces of the buffer's size.
        int error = 0;
        const auto out = [&](unsigned char c) {
            if (error == 0 && used_ == wrapped_.size()) {
                error = write_lines(wrapped_.data(), used_);
                used_ = 0;
            }
            if (error == 0)
                wrapped_[used_++] = c;
        };
        for (std::size_t i = 0; i < size; ++i)
            wrapper_.put(data[i], out);
        if (error == 0)
            error = write_lines(wrapped_.data(), used_);
        used_ = 0;
        return error;
    }
    void wrap() { wrapping_ = true; }

private:
    int write_lines(const unsigned char* data, std::size_t size)
    {
        std::size_t start = 0;
        for (std::size_t i = 0; i < size; ++i) {
            if (data[i] != line_feed || (i > 0 ? data[i - 1] == carriage_return : after_cr_))
                continue;
            if (const int error = write_all(handle_, data + start, i - start))
                return error;
            if (const int error = write_all(handle_, &carriage_return, 1))
                return error;
            start = i;
        }
        if (size > 0)
            after_cr_ = data[size - 1] == carriage_return;
        return write_all(handle_, data + start, size - start);
    }

    std::uint16_t handle_;
    bool after_cr_ = false;
    bool wrapping_ = false;
    line_wrapper wrapper_{};
    std::size_t used_ = 0;
    std::array<unsigned char, 128> wrapped_{};
};

constinit text_sink output_sink(standard_output);
constinit text_sink error_sink(standard_error);

// The words of the command line, each ended by a zero byte, and their
// addresses; the command tail holds at most 127 bytes.
char words[129];
// argv[0]: DOS gives a program's own path only in its environment, and no
// program here needs it.
char program_name[] = "";

} // namespace

extern "C" {

// argv for main, filled by dos_arguments.
char* dos_argv[66];

// The command tail, copied by the start-up code from offset 0x80 of the
// program segment prefix, which lies outside the data segment: a length
// byte, then the text, ended by a CR.
unsigned char dos_command_tail[128];

// Splits the command tail into words (command_tail.hpp); gives their
// number, the program's own name counted.
int dos_arguments()
{
    const std::size_t length = dos_command_tail[0] < 127 ? dos_command_tail[0] : 127;
    dos_argv[0] = program_name;
    return split_command_tail(dos_command_tail + 1, length, words, dos_argv, 1);
}

} // extern "C"

int file_source::open(const native_char* name)
{
    close();
    // A directory cannot be read as a file: refused like one that cannot
    // be opened.
    registers attributes{0x4300, 0, 0, offset_of(name)};
    if (dos(attributes) && (attributes.cx & 0x10) != 0)
        return access_denied;
    registers r{0x3D00, 0, 0, offset_of(name)};
    if (!dos(r))
        return r.ax;
    handle_ = r.ax;
    return 0;
}

byte_source::result file_source::read(unsigned char* data, std::size_t size)
{
    registers r{0x3F00, static_cast<std::uint16_t>(handle_),
        static_cast<std::uint16_t>(size < max_transfer ? size : max_transfer), offset_of(data)};
    if (!dos(r))
        return {0, r.ax};
    return {r.ax, 0};
}

// Opening a device does not wait on DOS: the open file tells what it is.
bool names_special_file(const native_char*) { return false; }

// A device is told once it is open.
file_kind kind_of_file(const native_char* name)
{
    registers attributes{0x4300, 0, 0, offset_of(name)};
    if (!dos(attributes))
        return file_kind::none;
    return (attributes.cx & 0x10) != 0 ? file_kind::folder : file_kind::regular;
}

bool ready_tables_folder(char*, std::size_t) { return false; }

bool file_source::is_regular() const
{
    // Bit 7 of the device information: a device, not a file on a disk.
    registers info{0x4400, static_cast<std::uint16_t>(handle_), 0, 0};
    return dos(info) && (info.dx & 0x80) == 0;
}

// DOS keeps no name or identity of an open file that a program can ask
// for; a repair onto its own file stops at the file's first length.
bool file_source::is_standard_output() const { return false; }

void file_source::close()
{
    if (handle_ >= 0) {
        registers r{0x3E00, static_cast<std::uint16_t>(handle_), 0, 0};
        dos(r);
    }
    handle_ = -1;
}

int stdout_sink::write(const unsigned char* data, std::size_t size) { return write_all(standard_output, data, size); }

namespace {

// Removes the file called name.
void remove_file(const char* name)
{
    registers removing{0x4100, 0, 0, offset_of(name)};
    dos(removing);
}

// The temporary file that Ctrl-C or Ctrl-Break removes, and its handle;
// nullptr while there is none.
const char* volatile pending_temporary = nullptr;
volatile std::uint16_t pending_handle = 0;

} // namespace

extern "C" {

// Installs dos_break as the handler of Ctrl-C and Ctrl-Break (start.asm).
void dos_catch_break();

// Closes and removes the temporary file, before DOS ends the program.
void dos_break()
{
    if (const char* const name = pending_temporary) {
        pending_temporary = nullptr;
        registers closing{0x3E00, pending_handle, 0, 0};
        dos(closing);
        remove_file(name);
    }
}

} // extern "C"

namespace {

// The attributes of the file called name, or -1 where there is none.
int attributes_of(const char* name)
{
    registers r{0x4300, 0, 0, offset_of(name)};
    return dos(r) ? r.cx : -1;
}

constexpr std::uint16_t read_only_attribute = 0x01;
constexpr std::uint16_t folder_attribute = 0x10;

} // namespace

int replacing_sink::open(const native_char* name)
{
    abandon();
    name_ = name;
    direct_ = false;
    folder_failed_ = false;
    written_ = 0;
    // A wildcard would have DOS take a name of its own choosing, and
    // delete another file than the one meant.
    for (const char* c = name; *c != 0; ++c)
        if (*c == '*' || *c == '?')
            return output_has_wildcard;
    const int attributes = attributes_of(name);
    if (attributes >= 0 && (attributes & folder_attribute) != 0)
        return output_is_folder;
    if (attributes >= 0 && (attributes & read_only_attribute) != 0)
        return output_is_read_only;
    // A device (NUL, CON, PRN) in any folder: nothing to replace.
    registers opened{0x3D01, 0, 0, offset_of(name)};
    if (dos(opened)) {
        registers info{0x4400, opened.ax, 0, 0};
        if (dos(info) && (info.dx & 0x80) != 0) {
            handle_ = opened.ax;
            direct_ = true;
            return 0;
        }
        registers closing{0x3E00, opened.ax, 0, 0};
        dos(closing);
    }
    folder_name(name, folder_, sizeof folder_);
    // The room on the drive, which the new file must fit in beside the
    // old one: DOS deletes the old one before the new one takes its name.
    const unsigned char letter = static_cast<unsigned char>(name[0]) & 0xDF;
    const std::uint16_t drive = name[0] != 0 && name[1] == ':' ? static_cast<std::uint16_t>(letter - 'A' + 1) : 0;
    registers space{0x3600, 0, 0, drive};
    dos(space);
    if (space.ax == 0xFFFF)
        return 0x0F; // invalid drive
    room_ = static_cast<std::uint32_t>(space.ax) * space.bx * space.cx;
    return open_temporary();
}

int replacing_sink::open_temporary()
{
    for (unsigned i = 0; i < temporary_names_tried; ++i) {
        if (!temporary_name(name_, i, temporary_, sizeof temporary_))
            return path_not_found;
        // Create a new file: fails where one has the name.
        registers r{0x5B00, 0, 0, offset_of(temporary_)};
        if (dos(r)) {
            handle_ = r.ax;
            static bool catching = false;
            if (!catching)
                dos_catch_break();
            catching = true;
            pending_handle = r.ax;
            pending_temporary = temporary_;
            return 0;
        }
        // A DOS may tell a taken name as denied access; a folder that
        // cannot take a file (a full root, a CD-ROM) is denied without
        // one, or told as a file not found.
        if ((r.ax == access_denied || r.ax == file_not_found) && attributes_of(temporary_) < 0) {
            folder_failed_ = true;
            return access_denied;
        }
        if (r.ax != file_exists && r.ax != access_denied)
            return r.ax;
    }
    return output_names_taken;
}

int replacing_sink::write(const unsigned char* data, std::size_t size)
{
    // Some DOS report as written what a full disk did not store: the
    // room is told before, and counted.
    if (!direct_ && size > room_ - written_)
        return disk_full;
    written_ += size;
    return write_all(static_cast<std::uint16_t>(handle_), data, size);
}

int replacing_sink::commit()
{
    pending_temporary = nullptr;
    registers closing{0x3E00, static_cast<std::uint16_t>(handle_), 0, 0};
    int error = dos(closing) ? 0 : closing.ax;
    handle_ = -1;
    if (direct_) {
        direct_ = false;
        return error;
    }
    // DOS renames onto no existing file: the old one goes first, and only
    // this step can leave no file of the name.
    registers removing{0x4100, 0, 0, offset_of(name_)};
    if (error == 0 && !dos(removing) && removing.ax != file_not_found)
        error = removing.ax;
    if (error == 0) {
        registers renaming{0x5600, 0, 0, offset_of(temporary_)};
        bool carry = false;
        const std::uint16_t to = offset_of(name_);
        asm volatile("int $0x21" : "+a"(renaming.ax), "=@ccc"(carry) : "d"(renaming.dx), "D"(to) : "memory");
        if (carry)
            error = renaming.ax;
    }
    if (error != 0)
        remove_file(temporary_);
    temporary_[0] = 0;
    return error;
}

void replacing_sink::abandon()
{
    pending_temporary = nullptr;
    if (handle_ >= 0) {
        registers closing{0x3E00, static_cast<std::uint16_t>(handle_), 0, 0};
        dos(closing);
        handle_ = -1;
        if (!direct_)
            remove_file(temporary_);
    }
    direct_ = false;
    temporary_[0] = 0;
}

namespace {

// The name by which DOS knows the file called name, whatever drive,
// folder and spelling name takes to it (truename, DOS 3 and later): into
// out, 128 bytes; false when DOS cannot tell.
bool true_name(const char* name, std::array<char, 128>& out)
{
    std::uint16_t ax = 0x6000;
    bool carry = false;
    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(carry) : "S"(offset_of(name)), "D"(offset_of(out.data())) : "memory");
    return !carry;
}

} // namespace

bool same_file(const native_char* a, const native_char* b)
{
    static std::array<char, 128> first;
    static std::array<char, 128> second;
    if (attributes_of(a) < 0 || attributes_of(b) < 0 || !true_name(a, first) || !true_name(b, second))
        return false;
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (first[i] != second[i])
            return false;
        if (first[i] == 0)
            return true;
    }
    return true;
}

void set_binary_output()
{
    // A character device (console, printer) gets raw mode, in which DOS
    // passes every byte; a file is never translated.
    registers info{0x4400, standard_output, 0, 0};
    if (dos(info) && (info.dx & 0x80) != 0) {
        registers raw{0x4401, standard_output, 0, static_cast<std::uint16_t>((info.dx & 0xFF) | 0x20)};
        dos(raw);
    }
}

console_text console_form()
{
    // Get global code page (DOS 3.3 and later): BX the active one; an
    // older DOS fails the call.
    registers page{0x6601, 0, 0, 0};
    return {false, dos(page) ? page.bx : 0u};
}

void wrap_messages()
{
    output_sink.wrap();
    error_sink.wrap();
}

byte_sink& output_messages() { return output_sink; }

byte_sink& error_messages() { return error_sink; }

void add_name(message& text, const native_char* name) { text.add(name); }

const char* error_text(int error)
{
    switch (error) {
    case 0x01:
        return "invalid function";
    case file_not_found:
        return "file not found";
    case path_not_found:
        return "path not found";
    case 0x04:
        return "too many open files";
    case access_denied:
        return "access denied";
    case 0x06:
        return "invalid handle";
    case 0x08:
        return "not enough memory";
    case 0x0F:
        return "invalid drive";
    case 0x13:
        return "disk write-protected";
    case 0x15:
        return "drive not ready";
    case 0x17:
        return "data error";
    case 0x19:
        return "seek error";
    case 0x1D:
        return "write fault";
    case 0x1E:
        return "read fault";
    case 0x1F:
        return "general failure";
    case 0x20:
        return "sharing violation";
    case 0x21:
        return "lock violation";
    case disk_full:
        return "disk full";
    case file_exists:
        return "file exists";
    default:
        return "unknown error";
    }
}

} // namespace map2tbl
