// Reading a mapping file: lines of two hexadecimal numbers, the code and
// the Unicode value it stands for, with '#' opening a comment.
//
// The bytes come from a byte_source, so that a test can feed them from
// memory in blocks of any size and make a read fail at any point.
#ifndef MAP2TBL_MAPPING_READER_HPP
#define MAP2TBL_MAPPING_READER_HPP

#include <array>
#include <cstddef>
#include <cstdint>

namespace map2tbl {

// Where the bytes of a mapping file come from.
class byte_source {
public:
    struct result {
        std::size_t count; // bytes stored; 0 with error 0 means end of input
        int error; // the system's error number; 0 when the read worked
    };

    virtual ~byte_source() = default;

    // Stores up to size bytes (size > 0) at data.
    virtual result read(unsigned char* data, std::size_t size) = 0;
};

// A mapping line holds at most this many characters; a longer line is
// handed on in pieces of this size.
inline constexpr std::size_t max_line_chars = 254;

// One mapping line and its terminating zero byte.
using line_buffer = std::array<unsigned char, max_line_chars + 1>;

// The open mapping file as a stream of characters: every CR byte is
// removed, and the first 0x1A byte ends the input. Reads in blocks of a
// fixed size; nothing is allocated.
class mapping_input {
public:
    // Bytes kept readable after the end of a block, for fixed-size copies.
    static constexpr std::size_t copy_slack = 64;

    explicit mapping_input(byte_source& source)
        : source_(source)
    {
    }
    mapping_input(const mapping_input&) = delete;
    mapping_input& operator=(const mapping_input&) = delete;

    // True once a read of the file has failed; error() then gives the
    // system's error number.
    bool failed() const { return state_ == state::failed; }
    int error() const { return error_; }

private:
    friend bool read_mapping_line(mapping_input& file_1, line_buffer& buffer);

    // Reads the next block, cut at the first 0x1A; false when no byte is
    // left or the read failed.
    bool refill();

    enum class state { reading, ended, failed };

    static constexpr std::size_t block_size = std::size_t{128} * 1024;

    byte_source& source_;
    state state_ = state::reading;
    int error_ = 0;
    std::size_t pos_ = 0; // next byte in block_
    std::size_t end_ = 0; // end of the bytes in block_
    std::size_t next_cr_ = 0; // first CR at or after pos_, or end_
    std::array<unsigned char, block_size + copy_slack> block_{};
};

// Reads the next mapping line into buffer: the characters up to and
// including the next line feed, or the next max_line_chars characters,
// whichever is shorter, followed by a zero byte. Gives false when no
// character is left, and when reading the file failed; a line that was
// cut short by a failure is dropped.
bool read_mapping_line(mapping_input& file_1, line_buffer& buffer);

// Cuts the mapping line in buffer at its first '#' or zero byte and scans
// the text before it as two hexadecimal fields, the first into char_nr
// and the second into uni_symb; each is 0 unless its field was read.
// Gives false, touching neither value, when the text is empty.
bool scan_mapping_line(line_buffer& buffer, std::int16_t& char_nr, std::uint16_t& uni_symb);

} // namespace map2tbl

#endif
