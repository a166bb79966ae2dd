// Whether bytes are a code table that tbl2map can show: the header, whole
// entries, and no more entries than a mapping file can give back.
#ifndef MAP2TBL_TABLE_CHECK_HPP
#define MAP2TBL_TABLE_CHECK_HPP

#include "byte_io.hpp"
#include "code_table.hpp"

#include <cstddef>
#include <cstdint>
#include <span>

namespace map2tbl {

// Entry k of a listed table stands for code first_table_code + k.

// The most entries that a mapping file can give back: the codes of its
// lines must stay below 0x8000 to be selected.
inline constexpr std::size_t max_listed_entries = 0x8000 - first_table_code;

enum class table_check {
    ok,
    bad_header, // the first 13 bytes are not the table header
    half_entry, // the entries end with a lone byte
    too_large, // more entries than a mapping file can give back
};

table_check check_table(std::span<const unsigned char> table);

// The number of entries of a table that check_table accepts.
std::size_t entry_count(std::span<const unsigned char> table);

// The value of entry k of a table that check_table accepts, k below
// entry_count(table).
std::uint16_t table_entry(std::span<const unsigned char> table, std::size_t k);

// Reads a table from source into storage, which holds one byte more than
// the largest table that is taken, so that a larger one shows: reads on,
// however the reads come, until the input ends or storage is full. Gives
// the bytes stored, or the error of the read that failed.
byte_source::result read_table_bytes(byte_source& source, std::span<unsigned char> storage);

// The text that says what is wrong with a table that check_table refuses;
// empty for ok.
const char* describe(table_check problem);

} // namespace map2tbl

#endif
