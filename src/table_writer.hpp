// Writing a code table: the 13-byte table header, then one two-byte
// entry, low byte first, for each selected mapping line.
//
// The bytes go out through a byte_sink, so that a test can collect them
// in memory and make a write fail.
#ifndef MAP2TBL_TABLE_WRITER_HPP
#define MAP2TBL_TABLE_WRITER_HPP

#include "byte_io.hpp"
#include "code_table.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace map2tbl {

// Buffered output of a code table, in storage that the caller owns. After
// the first failed write it writes nothing more: failed() and error()
// tell what went wrong.
class table_output {
public:
    // The storage must hold at least the table header.
    table_output(byte_sink& sink, std::span<unsigned char> storage)
        : sink_(sink)
        , buffer_(storage)
    {
    }
    table_output(const table_output&) = delete;
    table_output& operator=(const table_output&) = delete;

    // Writes the 13 bytes of the table header.
    void write_table_header();

    // Writes the table entry for uni_symb: its low byte, then its high
    // byte.
    void write_table_entry(std::uint16_t uni_symb);

    // Hands everything buffered to the sink; false once a write failed.
    bool flush();

    bool failed() const { return error_ != 0; }
    int error() const { return error_; }

private:
    byte_sink& sink_;
    std::span<unsigned char> buffer_;
    int error_ = 0;
    std::size_t used_ = 0;
};

} // namespace map2tbl

#endif
