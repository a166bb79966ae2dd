// The system side of a run, the same interface on every platform: the
// mapping file, standard output, the message streams and the texts of
// error numbers. Each platform implements it in a file of its own.
#ifndef MAP2TBL_SYSTEM_IO_HPP
#define MAP2TBL_SYSTEM_IO_HPP

#include "byte_io.hpp"
#include "message.hpp"

#include <cstddef>
#include <cstdint>

namespace map2tbl {

// Command-line words: UTF-16 on Windows, so that every name the system
// can open reaches the open call unchanged; bytes everywhere else.
#ifdef _WIN32
using native_char = wchar_t;
#else
using native_char = char;
#endif

// A file opened for reading only and read untranslated.
class file_source final : public byte_source {
public:
    file_source() = default;
    file_source(const file_source&) = delete;
    file_source& operator=(const file_source&) = delete;
    ~file_source() { close(); }

    // Opens the file called name. Gives 0, or the system's error number;
    // a directory is refused like a file that cannot be opened.
    int open(const native_char* name);

    result read(unsigned char* data, std::size_t size) override;

    // A regular file, which can be read again from its start: not a pipe,
    // a FIFO or a device.
    bool is_regular() const;
    // Standard output writes to this very file: the same device and inode
    // on POSIX, the same volume and file index (or file ID) on Windows.
    // DOS tells of a handle only whether it is a device and its drive,
    // never which file it is: there, false.
    bool is_standard_output() const;

    void close();

private:
    int handle_ = -1;
};

// True when name is that of something other than a regular file or a
// folder: a FIFO, a device, a socket. Such a file may not be read twice,
// and opening a FIFO could wait for ever.
bool names_special_file(const native_char* name);

// What a name names, as far as the system tells: nothing (or nothing it
// lets the program see), a regular file, a folder, a FIFO, a device, a
// socket, a symbolic link to nothing or one in a loop of links.
enum class file_kind : unsigned char { none, regular, folder, fifo, device, socket, dangling_link, link_loop };
file_kind kind_of_file(const native_char* name);

// The folder of the ready tables as a package installs them beside the
// running program, ended by its separator, into out, which holds size
// bytes: share/map2tbl/ beside the program's bin/ where the system gives a
// program its own path (/proc/self/exe), tables\ in the program's folder
// on Windows. False where there is no such folder (a build tree), where
// the name does not fit, and on DOS, which tells a program its own path
// only in its environment.
bool ready_tables_folder(char* out, std::size_t size);

// The name in the bytes that messages show it in (UTF-8 where names are
// UTF-16), at out, which holds size bytes and the zero after them; and
// back. False where it does not fit.
#ifdef _WIN32
bool shown_name(const native_char* name, char* out, std::size_t size);
bool native_name(const char* shown, native_char* out, std::size_t size);
#else
inline bool shown_name(const native_char* name, char* out, std::size_t size)
{
    std::size_t n = 0;
    for (; name[n] != 0; ++n) {
        if (n == size)
            return false;
        out[n] = name[n];
    }
    out[n] = 0;
    return true;
}
inline bool native_name(const char* shown, native_char* out, std::size_t size) { return shown_name(shown, out, size); }
#endif

// Standard output as an untranslated byte stream.
class stdout_sink final : public byte_sink {
public:
    int write(const unsigned char* data, std::size_t size) override;
};

// Failures of a replacing file that are not the system's: each has a
// text of its own (describe_output_failure).
inline constexpr int output_is_folder = -1; // the name is that of a folder
inline constexpr int output_is_read_only = -2; // the file may not be written
inline constexpr int output_has_wildcard = -3; // * or ? in the name (DOS, Windows)
inline constexpr int output_names_taken = -4; // every temporary name is taken
inline constexpr int output_is_input = -5; // the name is the program's input

// A file written under a temporary name in the folder of the file that it
// is to become, and given that name only when the whole of it was
// written: until then a file of that name stays as it was, and a run that
// fails, or is interrupted, leaves none of its own. The temporary name is
// an 8.3 name that no file of the folder has.
//
// A symbolic link is followed: the file that it names is replaced, in
// that file's folder. A device, a FIFO or a socket is written straight
// into, as there is nothing to replace. A folder and a file that may not
// be written are refused. The new file keeps the old one's permission
// bits, but for set-user-ID and set-group-ID, and where the system lets
// it, its owner and group; other hard links of the old file keep the old
// contents.
class replacing_sink final : public byte_sink {
public:
#ifdef MAP2TBL_DOS
    static constexpr std::size_t max_name = 128;
#else
    static constexpr std::size_t max_name = 4096;
#endif

    replacing_sink() = default;
    replacing_sink(const replacing_sink&) = delete;
    replacing_sink& operator=(const replacing_sink&) = delete;
    ~replacing_sink() { abandon(); }

    // Opens the file called name, which must outlive this: creates the
    // temporary file, or opens the device. Gives 0, the system's error
    // number, or one of the output_ failures above.
    int open(const native_char* name);
    int write(const unsigned char* data, std::size_t size) override;
    // Closes the temporary file and gives it the name. Gives 0, or the
    // system's error number; the temporary file is then removed.
    int commit();
    // Closes the temporary file and removes it.
    void abandon();

    // The folder where the temporary file is made, when the last failure
    // was the system's refusal to make a file there; else nullptr.
    const native_char* unwritable_folder() const { return folder_failed_ ? folder_ : nullptr; }
    // The folder of the temporary files, for a message: "." for none.
    const native_char* folder() const { return folder_; }

private:
    int open_temporary();

    int handle_ = -1;
    bool direct_ = false; // a device or a FIFO, written straight into
    bool folder_failed_ = false;
    const native_char* name_ = nullptr;
#ifndef MAP2TBL_DOS
    // The file to replace: name_, or what its links name.
    native_char target_[max_name + 1] = {};
#endif
    native_char folder_[max_name + 1] = {};
    native_char temporary_[max_name + 16] = {};
#ifdef MAP2TBL_DOS
    std::uint32_t room_ = 0; // free bytes on the drive when the file was made
    std::uint32_t written_ = 0;
#endif
};

// True when the names a and b are of one file, through any link or
// spelling that the system can tell; false where either does not exist.
bool same_file(const native_char* a, const native_char* b);

// Adds to text why output, opened for the file called name, could not be
// written, error being what open, write or commit gave: "cannot write
// NAME: REASON", without the program's name or the line end. what names
// the kind of the program's input, for output_is_input ("the mapping
// file"), and input its name.
void describe_output_failure(message& text, const native_char* name, const replacing_sink& output, int error,
    const native_char* input = nullptr, const char* what = nullptr);

// Opens output for the file called name, which is not to be the file
// called input (of the kind that what says: "the mapping file"): gives 0,
// or reports why not on standard error, as program, and gives the error.
int open_output(const char* program, replacing_sink& output, const native_char* name,
    const native_char* input = nullptr, const char* what = nullptr);

#ifndef MAP2TBL_DOS
// True when standard output is a file on a disk, which a run could pour
// into as it reads it: not a terminal, a pipe or a device.
bool standard_output_is_disk_file();
#endif

// True when standard output is one of the files called names[0] to
// names[count - 1] (is_standard_output), which a run would then write
// into as it reads it: having reported "PROGRAM: cannot write standard
// output: it is the input file NAME" on standard error, before any byte
// is written. A FIFO or a device is not opened for this.
bool standard_output_is_input(const char* program, const native_char* const* names, int count);

// Reports that failure on standard error, as program: "PROGRAM: cannot
// write NAME: REASON".
void report_output_failure(const char* program, const native_char* name, const replacing_sink& output, int error,
    const native_char* input = nullptr, const char* what = nullptr);

// Makes standard output an untranslated byte stream where the platform
// translates bytes on the way; call before anything is written to it.
void set_binary_output();

// The code page that the console shows text in, where the console takes
// bytes of one (DOS: the active code page, 0 when DOS cannot tell); 0 and
// utf8 where it takes UTF-8.
struct console_text {
    bool utf8;
    unsigned code_page;
};
console_text console_form();

// Where messages go: text for a person, shown whole on a console and
// written as their bytes anywhere else.
byte_sink& output_messages(); // standard output
byte_sink& error_messages(); // standard error

// From now on, messages are broken at words to fit the screen, where that
// is the system's custom: on DOS, 79 columns with the later lines of a
// message indented (line_wrap.hpp). Elsewhere nothing changes, as tools
// read a message a line at a time.
void wrap_messages();

// Adds name to a message as the bytes that show it: the name's own bytes,
// or UTF-8 where names are UTF-16.
void add_name(message& text, const native_char* name);

// A short description of an error number of the system.
const char* error_text(int error);

// Reports a failure of the system on standard error, in the one form that
// every program of the family uses: "PROGRAM: cannot VERB NAME: REASON",
// or "PROGRAM: cannot VERB: REASON" without a name.
void report_failure(const char* program, const char* verb, const native_char* name, int error);

// Sends text, which goes to standard output; true when all of it was
// written, and otherwise reports the failure as report_failure does.
bool send_output(const char* program, message& text);

} // namespace map2tbl

#endif
