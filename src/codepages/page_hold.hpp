// Whether one code table can hold a page at all, the one rule of every
// tool of the family: a table gives the characters of the single bytes
// 0x80 to 0xFF, and DOS software takes 0x00 to 0x7F as ASCII. A page
// whose characters take two bytes, or whose codes below 0x80 are not
// ASCII's, is no table's; one that differs from ASCII below 0x80 only
// where DOS pages themselves differ (JIS X 0201's yen sign at 0x5C, an
// IBM page's controls in another order) is held, and told.
#ifndef MAP2TBL_PAGE_HOLD_HPP
#define MAP2TBL_PAGE_HOLD_HPP

#include "codepages/code_pages.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

namespace map2tbl {

// What a page gives its codes 0x00 to 0x7F: a value where it gives one,
// 0xFFFF for one above it; 0x0000 leaves the code undefined.
struct low_half {
    static constexpr std::size_t size = 0x80;
    std::array<std::uint16_t, size> values{};
    std::array<bool, size> given{};
    void give(unsigned code, std::uint32_t value)
    {
        if (code < size && !given[code]) {
            given[code] = true;
            values[code] = static_cast<std::uint16_t>(value > 0xFFFF ? 0xFFFF : value);
        }
    }
};

// Codes of two bytes: a lead byte 0x81 to 0xFE and a trail byte from
// 0x40 on, as Shift_JIS, Big5 and the EUC pages have them, or two bytes
// 0x21 to 0x7E, as JIS X 0208 and GB 2312 number their characters. So
// many of them, and the file is a double-byte page's.
inline constexpr std::uint32_t first_two_byte_code = 0x8140;
inline constexpr std::uint32_t last_two_byte_code = 0xFEFE;
inline constexpr std::uint32_t first_trail_byte = 0x40;
inline constexpr std::uint32_t double_byte_evidence = 64;
inline constexpr bool is_graphic_byte(std::uint32_t b) { return b >= 0x21 && b <= 0x7E; }
inline constexpr bool is_two_byte_code(std::uint32_t n)
{
    return (n >= first_two_byte_code && n <= last_two_byte_code && (n & 0xFF) >= first_trail_byte)
        || (is_graphic_byte(n >> 8) && is_graphic_byte(n & 0xFF));
}

// Whether code, below 0x80, may stand for value where ASCII has another
// character and the page is still a DOS page: 0x25, 0x5C and 0x7E as
// DOS's Arabic, Japanese and Korean pages give them; a control given
// another control, as IBM's tables swap 0x1A, 0x1C and 0x7F; a control
// given the glyph that DOS shows for it (0x01 the smiling face).
bool dos_variant_code(unsigned code, std::uint32_t value);

enum class page_hold : unsigned char {
    held, // every code below 0x80 that the page gives is ASCII's
    dos_variant, // held: it differs only as DOS pages differ
    double_byte, // codes of two bytes
    ebcdic, // an EBCDIC page: 0xC1 is 'A'
    not_ascii, // other characters than ASCII's below 0x80
};

struct hold_verdict {
    page_hold hold = page_hold::held;
    std::size_t differing = 0; // the codes below 0x80 that the page gives other values than ASCII's
    unsigned code = 0; // the first code that decides it: the first not ASCII's, or the first DOS variant
    std::uint32_t value = 0; // and its value
    bool held() const { return hold == page_hold::held || hold == page_hold::dos_variant; }
};

// The verdict on a page that gives low below 0x80, high from 0x80 on
// (0x0000 where it gives none), and two_byte_codes codes of two bytes.
hold_verdict page_held(const low_half& low, const page_values& high, std::uint32_t two_byte_codes);

} // namespace map2tbl

#endif
