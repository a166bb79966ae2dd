// Writing a code table: the 13-byte table header, then one two-byte
// entry, low byte first, for each selected mapping line.
//
// The bytes go out through a byte_sink, so that a test can collect them
// in memory and make a write fail.
#ifndef MAP2TBL_TABLE_WRITER_HPP
#define MAP2TBL_TABLE_WRITER_HPP

#include <array>
#include <cstddef>
#include <cstdint>

namespace map2tbl {

// The table header: the text "Unicode ()", CR LF, and the byte 0x01.
inline constexpr std::array<unsigned char, 13> table_header = {
    'U',
    'n',
    'i',
    'c',
    'o',
    'd',
    'e',
    ' ',
    '(',
    ')',
    0x0D,
    0x0A,
    0x01,
};

// Size of one table entry.
inline constexpr std::size_t table_entry_size = 2;

// Where the bytes of a code table go.
class byte_sink {
public:
    virtual ~byte_sink() = default;

    // Writes all size bytes of data. Gives 0, or the system's error
    // number when the write failed or was cut short.
    virtual int write(const unsigned char* data, std::size_t size) = 0;
};

// Buffered output of a code table. After the first failed write it writes
// nothing more: failed() and error() tell what went wrong.
class table_output {
public:
    explicit table_output(byte_sink& sink)
        : sink_(sink)
    {
    }
    table_output(const table_output&) = delete;
    table_output& operator=(const table_output&) = delete;

    // Hands everything buffered to the sink; false once a write failed.
    bool flush();

    bool failed() const { return error_ != 0; }
    int error() const { return error_; }

private:
    friend void write_table_header(table_output& out);
    friend void write_table_entry(table_output& out, std::uint16_t uni_symb);

    static constexpr std::size_t buffer_size = std::size_t{64} * 1024;

    byte_sink& sink_;
    int error_ = 0;
    std::size_t used_ = 0;
    std::array<unsigned char, buffer_size> buffer_{};
};

// Writes the 13 bytes of the table header.
void write_table_header(table_output& out);

// Writes the table entry for uni_symb: its low byte, then its high byte.
void write_table_entry(table_output& out, std::uint16_t uni_symb);

} // namespace map2tbl

#endif
