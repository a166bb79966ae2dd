/*
 * Pins the text tools at the edges of their ranges, where a wrong bound or a narrowed character
 * would first show. The tests share no state. Most walk a table of rows, and SCOPED_TRACE names
 * the row that failed. The writing functions fill arrays sized by the header's own maxima, and
 * each result is cut to the returned count, not to a terminating zero.
 */
#include "text/text_tools.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace map2tbl {
namespace {

TEST(TextTools, HexDigitsBothWays)
{
    EXPECT_EQ(hex_digit(0), '0');
    EXPECT_EQ(hex_digit(9), '9');
    EXPECT_EQ(hex_digit(10), 'A');
    EXPECT_EQ(hex_digit(15), 'F');
    EXPECT_EQ(hex_digit(16), '0'); // the low four bits only
    struct row {
        char c;
        int value;
    };
    // Each end of each run of digits, and the character one past it.
    const std::vector<row> rows = {{'/', -1}, {'0', 0}, {'9', 9}, {':', -1}, {'`', -1}, {'a', 10}, {'f', 15}, {'g', -1},
        {'@', -1}, {'A', 10}, {'F', 15}, {'G', -1}, {'x', -1}, {' ', -1}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.c);
        EXPECT_EQ(hex_value(static_cast<unsigned char>(r.c)), r.value);
        // Both expectations follow from the one value: -1 makes both false, 9 is a decimal digit
        // only, and 10 is a letter only.
        EXPECT_EQ(is_hex_letter(static_cast<unsigned char>(r.c)), r.value >= 10);
        EXPECT_EQ(is_decimal_digit(static_cast<unsigned char>(r.c)), r.value >= 0 && r.value < 10);
    }
    EXPECT_EQ(hex_value(0x100 + '0'), -1); // a UTF-16 unit is no digit for its low byte
}

// A decimal number grows digit by digit up to 2^28, and then stands for
// nothing that a table holds.
TEST(TextTools, DecimalDigitsAddUpToTheirLimit)
{
    EXPECT_EQ(add_decimal_digit(0, '7'), 7U);
    EXPECT_EQ(add_decimal_digit(25, '5'), 255U);
    // 268435455 * 10 + 9 is 2684354559, which still fits in 32 bits, so the expected product does
    // not wrap.
    EXPECT_EQ(add_decimal_digit(0x0FFFFFFF, '9'), 0x0FFFFFFFU * 10 + 9);
    // 4294967295 at the most: 429496729 and 5 reach it, and 6 would pass it.
    EXPECT_EQ(add_decimal_digit(429496729, '5'), 0xFFFFFFFFU);
    EXPECT_EQ(add_decimal_digit(429496729, '4'), 0xFFFFFFFEU);
    EXPECT_EQ(add_decimal_digit(429496729, '6'), 0xFFFFFFFFU);
    // Here the digit 0 is already too much: 4294967300 would wrap to 4 in 32 bits, so the sum has
    // to be made in 64.
    EXPECT_EQ(add_decimal_digit(429496730, '0'), 0xFFFFFFFFU);
    // Once reached, the limit stays, whatever digits follow.
    EXPECT_EQ(add_decimal_digit(0xFFFFFFFF, '0'), 0xFFFFFFFFU);
}

TEST(TextTools, ReadsAHexadecimalValueOf16Bits)
{
    struct row {
        const char* text;
        bool read;
        std::uint16_t value;
    };
    // The limit is on the value, not on the count of digits: "0000FFFF" is read, while "10000"
    // fails at its fifth digit, when the number passes 0xFFFF. "0x" fails because no digit follows
    // the prefix.
    const std::vector<row> rows = {{"0", true, 0}, {"FFFF", true, 0xFFFF}, {"0xFFFF", true, 0xFFFF},
        {"0XaB", true, 0xAB}, {"0000FFFF", true, 0xFFFF}, {"10000", false, 0}, {"0x10000", false, 0}, {"", false, 0},
        {"0x", false, 0}, {"x1", false, 0}, {"12g", false, 0}, {"-1", false, 0}, {" 1", false, 0}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        std::uint16_t value = 0x5A5A;
        EXPECT_EQ(read_hex16(r.text, value), r.read);
        EXPECT_EQ(value, r.read ? r.value : 0x5A5A); // left alone when not read
        std::wstring wide(r.text, r.text + std::string(r.text).size());
        std::uint16_t wide_value = 0x5A5A;
        EXPECT_EQ(read_hex16(wide.c_str(), wide_value), r.read);
        // The narrow result is already checked, so this covers both the value read and the 0x5A5A
        // left alone.
        EXPECT_EQ(wide_value, value);
    }
    // A UTF-16 unit whose low byte is a digit is none.
    const wchar_t unit[] = {static_cast<wchar_t>(0x100 + '1'), 0};
    std::uint16_t value = 0;
    // The unit is 0x131; cut to a byte it would be '1' and would be read as 1.
    EXPECT_FALSE(read_hex16(unit, value));
}

TEST(TextTools, WritesNumbers)
{
    // The parameter makes every call through this lambda use the 64-bit form of the template; the
    // 32-bit form is called directly below.
    const auto decimal = [](std::uint64_t n) {
        std::array<char, max_decimal_digits> out{};
        return std::string(out.data(), write_decimal(n, out.data()));
    };
    EXPECT_EQ(decimal(0), "0");
    EXPECT_EQ(decimal(9), "9");
    EXPECT_EQ(decimal(10), "10");
    // Twenty digits, which fill the array to its last character.
    EXPECT_EQ(decimal(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
    std::array<char, max_decimal_digits> out{};
    EXPECT_EQ(
        std::string(out.data(), write_decimal(std::numeric_limits<std::uint32_t>::max(), out.data())), "4294967295");
    static_assert(max_decimal_digits == 20);

    struct row {
        std::uint32_t n;
        int min_digits;
        const char* text;
    };
    // min_digits pads but never cuts: 0x100 with 2 keeps its three digits, and with 4 gains a
    // zero.
    const std::vector<row> rows
        = {{0, 1, "0x0"}, {0, 2, "0x00"}, {0xFF, 2, "0xFF"}, {0x100, 2, "0x100"}, {0x100, 4, "0x0100"},
            {0xABCD, 4, "0xABCD"}, {0x10000, 4, "0x10000"}, {0xFFFFFFFF, 4, "0xFFFFFFFF"}, {0x5, 8, "0x00000005"}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        std::array<char, max_hex_chars> out{};
        EXPECT_EQ(std::string(out.data(), write_hex(r.n, r.min_digits, out.data())), r.text);
    }
}

TEST(TextTools, WritesUtf8AtEachLengthsLimit)
{
    struct row {
        std::uint32_t code;
        std::string bytes;
    };
    // The rows pair the last code of one length with the first of the next, such as 0x7FF in two
    // bytes and 0x800 in three. Code 0 needs the counted constructor, as a plain literal would
    // give an empty string.
    const std::vector<row> rows = {{0x00, std::string(1, '\0')}, {0x7F, "\x7F"}, {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"}, {0x800, "\xE0\xA0\x80"}, {0xFFFF, "\xEF\xBF\xBF"}, {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.code);
        std::array<unsigned char, max_utf8_bytes> out{};
        const std::size_t size = write_utf8(r.code, out.data());
        EXPECT_EQ(std::string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(size)), r.bytes);
    }
}

TEST(TextTools, LengthsSeparatorsAndTheByteOrderMark)
{
    EXPECT_EQ(text_length(""), 0U);
    EXPECT_EQ(text_length("CP437"), 5U);
    EXPECT_EQ(text_length("a\0b"), 1U);
    for (const char c : {'/', '\\', ':'})
        EXPECT_TRUE(is_path_separator(c)) << c;
    for (const char c : {'.', '_', ' ', 'a'})
        EXPECT_FALSE(is_path_separator(c)) << c;
    EXPECT_TRUE(is_path_separator(L'\\'));
    EXPECT_FALSE(is_path_separator(static_cast<wchar_t>(0x100 + '/')));

    const unsigned char mark[] = {0xEF, 0xBB, 0xBF, '0'};
    EXPECT_TRUE(begins_with_utf8_mark(mark, 4));
    EXPECT_TRUE(begins_with_utf8_mark(mark, 3));
    EXPECT_FALSE(begins_with_utf8_mark(mark, 2));
    for (std::size_t i = 0; i < 3; ++i) {
        unsigned char other[] = {0xEF, 0xBB, 0xBF};
        // One flipped bit at each place in turn shows that all three bytes are compared.
        other[i] ^= 0x01;
        EXPECT_FALSE(begins_with_utf8_mark(other, 3)) << i;
    }
}

// The start of a mapping line as the family writes it, and the count of
// its characters that a comment follows.
TEST(TextTools, WritesTheStartOfAMappingLine)
{
    const std::uint16_t c7 = 0x00C7;
    struct row {
        unsigned code;
        const std::uint16_t* value;
        bool comment;
        const char* text;
    };
    const std::vector<row> rows = {{0x80, &c7, true, "0x80\t0x00C7\t"}, {0x80, &c7, false, "0x80\t0x00C7"},
        {0xFF, nullptr, true, "0xFF\t"}, {0xFF, nullptr, false, "0xFF"}, {0x100, &c7, true, "0x0100\t0x00C7\t"},
        {0x7FFF, nullptr, true, "0x7FFF\t"}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        std::array<char, max_line_start> out{};
        const std::size_t size = write_line_start(r.code, r.value, r.comment, out.data());
        EXPECT_EQ(std::string(out.data(), size), r.text);
        // line_start_size counts the tab before the comment, so it matches only such rows: 0x80
        // with a value gives 4 + 1 + 7 = 12, while the row without a comment has 11.
        if (r.comment) {
            EXPECT_EQ(line_start_size(r.code, r.value != nullptr), size);
        }
    }
    // sizeof counts the literal's terminating zero, hence the 1 taken off: 6 + 1 + 6 + 1 = 14.
    static_assert(max_line_start == sizeof "0x0100\t0x00C7\t" - 1);
    EXPECT_EQ(undefined_comment, "#UNDEFINED");
}

} // namespace
} // namespace map2tbl
