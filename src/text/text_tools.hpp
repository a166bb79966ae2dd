// The family's small text tools, below every program and apart from
// anything that a program alone needs: numbers read and written in
// decimal and hexadecimal, UTF-8, names' separators, and the mapping line
// as the family writes it. Nothing is allocated.
#ifndef MAP2TBL_TEXT_TOOLS_HPP
#define MAP2TBL_TEXT_TOOLS_HPP

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

// The value of a macro as a string literal, for a text made when the
// program is compiled.
#define MAP2TBL_TEXT_OF(value) MAP2TBL_TEXT_OF_WORDS(value)
#define MAP2TBL_TEXT_OF_WORDS(...) #__VA_ARGS__

namespace map2tbl {

// The digit of a hexadecimal number for n, 0 to 15: upper case, as the
// family writes them.
constexpr char hex_digit(unsigned n) { return "0123456789ABCDEF"[n & 0xF]; }

// The value of the hexadecimal digit c, either case, or -1 when c is none.
constexpr int hex_value(unsigned c)
{
    if (c >= '0' && c <= '9')
        return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<int>(c - 'A' + 10);
    return -1;
}

constexpr bool is_decimal_digit(unsigned c) { return c >= '0' && c <= '9'; }

// A digit A to F, either case: a number that has one is hexadecimal.
constexpr bool is_hex_letter(unsigned c) { return hex_value(c) >= 10; }

// The number n, written with the decimal digit c after it; it stops at
// 0xFFFFFFFF, which stands for that and every larger number.
constexpr std::uint32_t add_decimal_digit(std::uint32_t n, unsigned c)
{
    const std::uint64_t more = std::uint64_t{n} * 10 + (c - '0');
    return more > 0xFFFFFFFF ? 0xFFFFFFFF : static_cast<std::uint32_t>(more);
}

// A hexadecimal number of 16 bits, the whole of text, with or without 0x
// or 0X; false when text is none.
template <class Char> constexpr bool read_hex16(const Char* text, std::uint16_t& value)
{
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text += 2;
    std::uint32_t number = 0;
    std::size_t digits = 0;
    for (; text[digits] != 0; ++digits) {
        const int digit = hex_value(static_cast<std::make_unsigned_t<Char>>(text[digits]));
        if (digit < 0)
            return false;
        number = number * 16 + static_cast<std::uint32_t>(digit);
        if (number > 0xFFFF)
            return false;
    }
    if (digits == 0)
        return false;
    value = static_cast<std::uint16_t>(number);
    return true;
}

// The most digits that write_decimal writes.
inline constexpr std::size_t max_decimal_digits = 20;

// Writes n, of any unsigned type, in decimal at out, which holds
// max_decimal_digits characters; gives their count. A template, so that
// a 32-bit number needs no 64-bit division, which DOS's programs lack.
template <class Unsigned> constexpr std::size_t write_decimal(Unsigned n, char* out)
{
    static_assert(std::is_unsigned_v<Unsigned> && sizeof(Unsigned) <= 8);
    std::array<char, max_decimal_digits> digits{};
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = digits[count - 1 - i];
    return count;
}

// The most characters that write_hex writes: 0x and eight digits.
inline constexpr std::size_t max_hex_chars = 10;

// Writes n as 0x and its hexadecimal digits at out, with at least
// min_digits digits (1 to 8); gives their count.
std::size_t write_hex(std::uint32_t n, int min_digits, char* out);

// The length of the zero-terminated text.
constexpr std::size_t text_length(const char* text)
{
    std::size_t size = 0;
    while (text[size] != 0)
        ++size;
    return size;
}

// True when c ends a folder's part of a file's name, on any system the
// family runs on: '/', '\' or the ':' of a drive.
template <class Char> constexpr bool is_path_separator(Char c) { return c == '/' || c == '\\' || c == ':'; }

// The most bytes of one character in UTF-8.
inline constexpr std::size_t max_utf8_bytes = 4;

// Writes the character code, below 0x110000, in UTF-8 at out, which holds
// max_utf8_bytes; gives the count of bytes.
std::size_t write_utf8(std::uint32_t code, unsigned char* out);

// The UTF-8 byte order mark, which some files begin with.
inline constexpr std::array<unsigned char, 3> utf8_byte_order_mark = {0xEF, 0xBB, 0xBF};

// True when the size bytes of text begin with the UTF-8 byte order mark.
constexpr bool begins_with_utf8_mark(const unsigned char* text, std::size_t size)
{
    if (size < utf8_byte_order_mark.size())
        return false;
    for (std::size_t i = 0; i < utf8_byte_order_mark.size(); ++i)
        if (text[i] != utf8_byte_order_mark[i])
            return false;
    return true;
}

// A mapping line as the family writes it: the code (0xXX, or 0xXXXX
// above 0xFF), then each of the value (0xXXXX) and the comment that the
// line has after a tab: "0x80<TAB>0x00C7<TAB>#LATIN CAPITAL LETTER C WITH
// CEDILLA". A code without a value is undefined.
inline constexpr std::string_view undefined_comment = "#UNDEFINED";

// The most characters before a line's comment: "0xXXXX<TAB>0xXXXX<TAB>".
inline constexpr std::size_t max_line_start = 14;

// The number of characters before the comment of a line for code, with
// a value or without one: "0xXX<TAB>0xXXXX<TAB>" or "0xXX<TAB>".
constexpr std::size_t line_start_size(unsigned code, bool has_value)
{
    return (code > 0xFF ? 6 : 4) + 1 + (has_value ? 7 : 0);
}

// Writes at out, which holds max_line_start characters, the start of the
// line for code: the code, and the value where value is not nullptr,
// with the tab before the comment where with_comment; gives the count of
// characters.
std::size_t write_line_start(unsigned code, const std::uint16_t* value, bool with_comment, char* out);

} // namespace map2tbl

#endif
