// The system side of a run: the mapping file, standard output and the
// messages, on POSIX systems and on Windows.
#ifndef MAP2TBL_SYSTEM_IO_HPP
#define MAP2TBL_SYSTEM_IO_HPP

#include "mapping_reader.hpp"
#include "table_writer.hpp"

#include <string>
#include <string_view>

namespace map2tbl {

// Command-line words: bytes on POSIX systems, UTF-16 on Windows, so that
// every name that the system can open reaches the open call unchanged.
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
    ~file_source() override { close(); }

    // Opens the file called name. Gives 0, or the system's error number;
    // a directory is refused like a file that cannot be opened.
    int open(const native_char* name);

    result read(unsigned char* data, std::size_t size) override;

    void close();

private:
    int fd_ = -1;
};

// Standard output as an untranslated byte stream.
class stdout_sink final : public byte_sink {
public:
    int write(const unsigned char* data, std::size_t size) override;
};

// Makes standard output an untranslated byte stream where the platform
// translates line ends; call before anything is written to it.
void set_binary_output();

// The bytes with which a message shows name: the name's own bytes on
// POSIX systems, UTF-8 on Windows.
std::string message_name(const native_char* name);

// The system's description of an error number.
std::string error_text(int error);

// Writes text to standard error, as text that a console shows.
void write_error_message(std::string_view text);

// Writes text to standard output; gives 0 or the system's error number.
// A console gets it as text, anything else as the bytes of text.
int write_output_message(std::string_view text);

} // namespace map2tbl

#endif
