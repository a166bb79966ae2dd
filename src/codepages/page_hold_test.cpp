/*
 * Checks the verdict on a whole page and the two predicates under it. ascii_but builds a low half
 * that is ASCII but for chosen codes; a table of cases joins it to a high half and a count of
 * two-byte codes, and one loop compares the verdict's fields with those expected. The predicates
 * are also called directly, around the bounds of the two-byte ranges and over the codes below
 * 0x80.
 */
#include "codepages/page_hold.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace map2tbl {
namespace {

// ASCII below 0x80, but for the codes changed.
low_half ascii_but(std::initializer_list<std::pair<unsigned, std::uint32_t>> changed)
{
    low_half low{};
    // give keeps the first value of a code, so the changes must go in before the ASCII fill: with
    // 0x5C given 0x00A5 here, the later give(0x5C, 0x5C) does nothing. In the other order every
    // change would be lost.
    for (const auto& [code, value] : changed)
        low.give(code, value);
    for (unsigned code = 0; code < low_half::size; ++code)
        low.give(code, code);
    return low;
}

// The first three fields after the name go into page_held, and the last four are the verdict
// expected. code and value stay 0 where nothing below 0x80 decides, as for a held or a double-byte
// page.
struct hold_case {
    const char* name;
    low_half low;
    page_values high;
    std::uint32_t two_byte_codes;
    page_hold hold;
    std::size_t differing;
    unsigned code;
    std::uint32_t value;
};

page_values ebcdic_high()
{
    // The other entries stay 0x0000, undefined, so 0xC1, entry 0x41, is the only sign of EBCDIC.
    page_values high{};
    high[0xC1 - 0x80] = 'A';
    return high;
}

TEST(PageHold, EachKindOfPage)
{
    low_half none{};
    low_half one_given{};
    // The other 127 codes are not given and so are passed over: one wrong letter is enough for
    // not_ascii, with differing at 1.
    one_given.give(0x41, 0x00C1);
    low_half undefined_low = ascii_but({});
    undefined_low.given[0x23] = false;
    // differing counts the low half even where the verdict names a high code: the EBCDIC row
    // differs at 0x41 alone, yet reports 0xC1.
    const hold_case cases[] = {
        {"ASCII", ascii_but({}), {}, 0, page_hold::held, 0, 0, 0},
        {"no code below 0x80", none, {}, 0, page_hold::held, 0, 0, 0},
        {"a low code left undefined", undefined_low, {}, 0, page_hold::held, 0, 0, 0},
        {"a low code given 0x0000", ascii_but({{0x41, 0}}), {}, 0, page_hold::held, 0, 0, 0},
        {"63 codes of two bytes", ascii_but({}), {}, 63, page_hold::held, 0, 0, 0},
        {"64 codes of two bytes", ascii_but({}), {}, 64, page_hold::double_byte, 0, 0, 0},
        {"double-byte before a low half", ascii_but({{0x41, 0xC1}}), {}, 64, page_hold::double_byte, 0, 0, 0},
        {"JIS X 0201", ascii_but({{0x5C, 0x00A5}, {0x7E, 0x203E}}), {}, 0, page_hold::dos_variant, 2, 0x5C, 0x00A5},
        {"cp864's percent", ascii_but({{0x25, 0x066A}}), {}, 0, page_hold::dos_variant, 1, 0x25, 0x066A},
        {"IBM's controls", ascii_but({{0x1A, 0x1C}, {0x1C, 0x7F}, {0x7F, 0x1A}}), {}, 0, page_hold::dos_variant, 3,
            0x1A, 0x1C},
        {"DOS's glyphs of the controls", ascii_but({{0x01, 0x263A}, {0x1F, 0x25BC}, {0x7F, 0x2302}}), {}, 0,
            page_hold::dos_variant, 3, 0x01, 0x263A},
        {"a glyph at another control", ascii_but({{0x02, 0x263A}}), {}, 0, page_hold::not_ascii, 1, 0x02, 0x263A},
        {"the glyph of DEL at 0x00", ascii_but({{0x00, 0x2302}}), {}, 0, page_hold::not_ascii, 1, 0x00, 0x2302},
        {"a letter at a control", ascii_but({{0x02, 0x1EB2}}), {}, 0, page_hold::not_ascii, 1, 0x02, 0x1EB2},
        {"a control at a letter", ascii_but({{0x41, 0x01}}), {}, 0, page_hold::not_ascii, 1, 0x41, 0x01},
        {"a DOS variant, then another", ascii_but({{0x5C, 0x00A5}, {0x60, 0x00E0}}), {}, 0, page_hold::not_ascii, 2,
            0x60, 0x00E0},
        {"another, then a DOS variant", ascii_but({{0x24, 0x00A4}, {0x7E, 0x203E}}), {}, 0, page_hold::not_ascii, 2,
            0x24, 0x00A4},
        {"a value above 0xFFFF", ascii_but({{0x41, 0x10041}}), {}, 0, page_hold::not_ascii, 1, 0x41, 0xFFFF},
        {"one letter alone", one_given, {}, 0, page_hold::not_ascii, 1, 0x41, 0x00C1},
        {"EBCDIC", ascii_but({{0x41, 0x00A0}}), ebcdic_high(), 0, page_hold::ebcdic, 1, 0xC1, 'A'},
        {"'A' at 0xC1 of an ASCII page", ascii_but({}), ebcdic_high(), 0, page_hold::held, 0, 0, 0},
        {"'A' at 0xC1 of a DOS variant", ascii_but({{0x5C, 0x00A5}}), ebcdic_high(), 0, page_hold::dos_variant, 1, 0x5C,
            0x00A5},
    };
    for (const hold_case& c : cases) {
        SCOPED_TRACE(c.name);
        const hold_verdict verdict = page_held(c.low, c.high, c.two_byte_codes);
        EXPECT_EQ(verdict.hold, c.hold);
        EXPECT_EQ(verdict.differing, c.differing);
        EXPECT_EQ(verdict.code, c.code);
        EXPECT_EQ(verdict.value, c.value);
        EXPECT_EQ(verdict.held(), c.hold == page_hold::held || c.hold == page_hold::dos_variant);
    }
}

TEST(PageHold, TwoByteCodes)
{
    EXPECT_FALSE(is_two_byte_code(0x813F));
    EXPECT_TRUE(is_two_byte_code(0x8140));
    EXPECT_TRUE(is_two_byte_code(0xFEFE));
    EXPECT_FALSE(is_two_byte_code(0xFEFF));
    EXPECT_FALSE(is_two_byte_code(0xFF40));
    // Lying between the first and last codes is not enough: 0x9F3F does, but its trail byte 0x3F
    // is below 0x40.
    EXPECT_FALSE(is_two_byte_code(0x9F3F));
    EXPECT_TRUE(is_two_byte_code(0x9F40));
    EXPECT_TRUE(is_two_byte_code(0x2121));
    EXPECT_TRUE(is_two_byte_code(0x7E7E));
    EXPECT_FALSE(is_two_byte_code(0x2021));
    EXPECT_FALSE(is_two_byte_code(0x2120));
    EXPECT_FALSE(is_two_byte_code(0x7F21));
    EXPECT_FALSE(is_two_byte_code(0x217F));
    // The shift keeps the higher bits, so 0x12121 has 0x121 for its first byte, above 0x7E, and is
    // refused.
    EXPECT_FALSE(is_two_byte_code(0x12121));
    EXPECT_FALSE(is_two_byte_code(0x127));
}

// Every code that DOS pages give another character than ASCII's, and no
// other.
TEST(PageHold, DosVariantCodes)
{
    for (unsigned code = 0; code < 0x80; ++code) {
        SCOPED_TRACE(code);
        const bool control = code < 0x20 || code == 0x7F;
        // 0x3000 is neither a control nor a control's glyph, so only the three codes that take any
        // value accept it. 0x1F and 0x7F, the ends of the controls, pass at each control, even at
        // their own code, since page_held drops equal values before it asks. 0x20 is the first
        // value past the controls.
        EXPECT_EQ(dos_variant_code(code, 0x3000), code == 0x25 || code == 0x5C || code == 0x7E);
        EXPECT_EQ(dos_variant_code(code, 0x1F), control || code == 0x25 || code == 0x5C || code == 0x7E);
        EXPECT_EQ(dos_variant_code(code, 0x7F), control || code == 0x25 || code == 0x5C || code == 0x7E);
        EXPECT_EQ(dos_variant_code(code, 0x20), code == 0x25 || code == 0x5C || code == 0x7E);
    }
}

} // namespace
} // namespace map2tbl
