// The system side of a run, the same interface on every platform: the
// mapping file, standard output, the message streams and the texts of
// error numbers. Each platform implements it in a file of its own.
#ifndef MAP2TBL_SYSTEM_IO_HPP
#define MAP2TBL_SYSTEM_IO_HPP

#include "byte_io.hpp"
#include "message.hpp"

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
    // Standard output writes to this very file. Where the system cannot
    // tell (DOS), false.
    bool is_standard_output() const;

    void close();

private:
    int handle_ = -1;
};

// True when name is that of something other than a regular file or a
// folder: a FIFO, a device, a socket. Such a file may not be read twice,
// and opening a FIFO could wait for ever.
bool names_special_file(const native_char* name);

// Standard output as an untranslated byte stream.
class stdout_sink final : public byte_sink {
public:
    int write(const unsigned char* data, std::size_t size) override;
};

// A file written under a temporary name in the folder of the file that it
// is to become, and given that name only when the whole of it was
// written: until then a file of that name stays as it was, and a run that
// fails leaves none of its own. The temporary name is an 8.3 name that no
// file of the folder has.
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

    // Creates the temporary file for the file called name, which must
    // outlive this. Gives 0, or the system's error number.
    int open(const native_char* name);
    int write(const unsigned char* data, std::size_t size) override;
    // Closes the temporary file and gives it the name. Gives 0, or the
    // system's error number; the temporary file is then removed.
    int commit();
    // Closes the temporary file and removes it.
    void abandon();

private:
    int handle_ = -1;
    const native_char* name_ = nullptr;
    native_char temporary_[max_name + 16] = {};
};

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
