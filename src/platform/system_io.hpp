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

    void close();

private:
    int handle_ = -1;
};

// Standard output as an untranslated byte stream.
class stdout_sink final : public byte_sink {
public:
    int write(const unsigned char* data, std::size_t size) override;
};

// Makes standard output an untranslated byte stream where the platform
// translates bytes on the way; call before anything is written to it.
void set_binary_output();

// Where messages go: text for a person, shown whole on a console and
// written as their bytes anywhere else.
byte_sink& output_messages(); // standard output
byte_sink& error_messages(); // standard error

// Adds name to a message as the bytes that show it: the name's own bytes,
// or UTF-8 where names are UTF-16.
void add_name(message& text, const native_char* name);

// A short description of an error number of the system.
const char* error_text(int error);

// Reports a failure of the system on standard error, in the one form that
// every program of the family uses: "PROGRAM: cannot VERB NAME: REASON",
// or "PROGRAM: cannot VERB: REASON" without a name.
void report_failure(const char* program, const char* verb, const native_char* name, int error);

} // namespace map2tbl

#endif
