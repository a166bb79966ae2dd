// The pieces that tbl2map's outputs write numbers and characters with:
// codes and values in hexadecimal as a mapping file writes them, counts
// with their noun, a value with its name, and UTF-8.
#ifndef MAP2TBL_LISTING_TEXT_HPP
#define MAP2TBL_LISTING_TEXT_HPP

#include "message.hpp"

#include <cstddef>
#include <cstdint>

namespace map2tbl {

// number as digits hexadecimal digits, upper case.
void add_hex(message& out, unsigned number, int digits);

// A code as a mapping file writes it: 0x80, or 0x100 and on with four
// digits.
void add_code(message& out, std::size_t code);

// A value as a mapping file writes it: 0x00C7.
void add_value(message& out, std::uint16_t u);

// n and its noun: "1 entry", "2 entries".
void add_count(message& out, std::size_t n, const char* one, const char* many);

// A value as --identify tells it: "0x00C7 LATIN CAPITAL LETTER C WITH
// CEDILLA", "0x0378", or for 0x0000 "nothing (undefined)".
void add_value_text(message& out, std::uint16_t u);

// The UTF-8 bytes of u.
void add_utf8(message& out, std::uint16_t u);

} // namespace map2tbl

#endif
