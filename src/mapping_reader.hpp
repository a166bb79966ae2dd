// Reading a mapping file: lines of two hexadecimal numbers, the code and
// the Unicode value it stands for, with '#' opening a comment.
//
// The bytes come from a byte_source, so that a test can feed them from
// memory in blocks of any size and make a read fail at any point.
#ifndef MAP2TBL_MAPPING_READER_HPP
#define MAP2TBL_MAPPING_READER_HPP

#include "byte_io.hpp"
#include "text_bytes.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace map2tbl {

// A mapping line holds at most this many characters; a longer line is
// handed on in pieces of this size.
inline constexpr std::size_t max_line_chars = 254;

// One mapping line and its terminating zero byte.
using line_buffer = std::array<unsigned char, max_line_chars + 1>;

// The open mapping file as a stream of characters: every CR byte is
// removed, and the first 0x1A byte ends the input. The file is read in
// blocks into storage that the caller owns; nothing is allocated.
class mapping_input {
public:
    // Bytes of the storage kept after the block, readable by the
    // fixed-size copies of short runs and the search for line ends.
    // Their values never matter.
    static constexpr std::size_t copy_slack = 64;

    // The storage must hold more than copy_slack bytes; the rest is the
    // size of the blocks in which the file is read.
    mapping_input(byte_source& source, std::span<unsigned char> storage)
        : source_(source)
        , block_(storage.data())
        , block_size_(storage.size() - copy_slack)
    {
    }
    mapping_input(const mapping_input&) = delete;
    mapping_input& operator=(const mapping_input&) = delete;

    // The file's first bytes, before any line is read: the first block,
    // with at least size bytes in it where the file has so many before a
    // 0x1A, however few bytes each read gives. The lines are then read
    // from these bytes on, as if they had not been looked at.
    std::span<const unsigned char> first_bytes(std::size_t size);

    // Reads the next mapping line into buffer: the characters up to and
    // including the next line feed, or the next max_line_chars
    // characters, whichever is shorter, followed by a zero byte. Gives
    // false when no character is left, and when reading the file failed;
    // a line that was cut short by a failure is dropped.
    bool read_mapping_line(line_buffer& buffer);

    // True once a read of the file has failed; error() then gives the
    // system's error number.
    bool failed() const { return state_ == state::failed; }
    int error() const { return error_; }

    // The number of characters of the mapping line that the last true
    // read_mapping_line stored, its zero bytes included.
    std::size_t line_size() const { return line_size_; }

    // True when the input ended at a 0x1A byte.
    bool ended_at_mark() const { return mark_ != nullptr; }

    // Goes on reading after the 0x1A that ended the input, up to the next
    // one or the end of the file, for tools that look at what the
    // converter never reads. The line that the mark cut short goes on
    // with the characters after it. Gives false when the input did not
    // end at a mark.
    bool resume_after_mark();

private:
    // Reads the next block, cut at the first 0x1A; false when no byte is
    // left or the read failed.
    bool refill();

    enum class state { reading, ended, failed };

    byte_source& source_;
    unsigned char* block_;
    std::size_t block_size_;
    state state_ = state::reading;
    const unsigned char* mark_ = nullptr; // the 0x1A that ended the input
    std::size_t read_end_ = 0; // end of the bytes of the last read
    std::size_t line_size_ = 0;
    int error_ = 0;
    std::size_t pos_ = 0; // next byte in the block
    std::size_t end_ = 0; // end of the bytes in the block
};

// Cuts the mapping line in buffer at its first '#' or zero byte and scans
// the text before it as two hexadecimal fields, the first into char_nr
// and the second into uni_symb; each is 0 unless its field was read.
// Gives false, touching neither value, when the text is empty.
bool scan_mapping_line(line_buffer& buffer, std::int16_t& char_nr, std::uint16_t& uni_symb);

// How the scan of one field went.
enum class field_outcome : unsigned char {
    read, // a number was read
    too_large, // the number reached 2^32 and counts as 0xFFFF (0 with '-')
    failed, // no number: the text ended, or no digit or "0x" came
    not_scanned, // the field before it failed
};

struct field_scan {
    field_outcome outcome;
    std::uint32_t number; // read: the digits' value, before the sign and the cut to 16 bits
    std::uint8_t start; // where the field begins, after its white space
    std::uint8_t end; // the first character after it, or where it failed
    bool joined; // read, and directly followed by text that is not white space
};

// The whole story of scan_mapping_line for one mapping line, for tools
// that explain what a mapping file gives.
struct line_scan {
    std::int16_t char_nr;
    std::uint16_t uni_symb;
    std::uint8_t text_size; // the text ends here: '#', zero byte or end
    bool comment; // the text ends at a '#'
    field_scan first;
    field_scan second;
};

// Does what scan_mapping_line does, by the same rules, and tells in scan
// how each field went.
bool explain_mapping_line(line_buffer& buffer, line_scan& scan);

// White space as the field scanner sees it.
bool is_field_space(unsigned char c);

} // namespace map2tbl

#endif
