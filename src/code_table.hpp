// The code table's facts, in one place for every tool of the family: its
// header, the size and the byte order of an entry, which mapping lines
// give an entry, and the aligned table of codes 0x80 to 0xFF.
#ifndef MAP2TBL_CODE_TABLE_HPP
#define MAP2TBL_CODE_TABLE_HPP

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace map2tbl {

// The table header: the text "Unicode ()", CR LF, and the byte 0x01.
inline constexpr std::array<unsigned char, 13> table_header
    = {'U', 'n', 'i', 'c', 'o', 'd', 'e', ' ', '(', ')', 0x0D, 0x0A, 0x01};

// True when bytes begin with the table header: a code table, never a
// mapping file.
inline constexpr bool begins_with_table_header(std::span<const unsigned char> bytes)
{
    if (bytes.size() < table_header.size())
        return false;
    for (std::size_t i = 0; i < table_header.size(); ++i)
        if (bytes[i] != table_header[i])
            return false;
    return true;
}

// Size of one table entry: the Unicode value, low byte first.
inline constexpr std::size_t table_entry_size = 2;

inline constexpr unsigned char entry_low_byte(std::uint16_t value) { return static_cast<unsigned char>(value & 0xFF); }
inline constexpr unsigned char entry_high_byte(std::uint16_t value) { return static_cast<unsigned char>(value >> 8); }
inline constexpr std::uint16_t entry_value(unsigned char low, unsigned char high)
{
    return static_cast<std::uint16_t>(low | (high << 8));
}

// Lines whose code is at least this, taken as a signed 16-bit number,
// give a table entry.
inline constexpr std::int16_t first_table_code = 0x80;

inline constexpr bool gives_entry(std::int16_t code) { return code >= first_table_code; }

// The aligned table: one entry for each code 0x80 to 0xFF, in order, so
// that entry k stands for code 0x80 + k.
inline constexpr unsigned last_table_code = 0xFF;
inline constexpr std::size_t aligned_entries = last_table_code + 1 - first_table_code;
inline constexpr std::size_t aligned_table_size = table_header.size() + aligned_entries * table_entry_size;

} // namespace map2tbl

#endif
