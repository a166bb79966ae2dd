/*
 * Compares what fixed_text composes with exact strings: numbers and codes at the ends of their
 * ranges, counts with their nouns, and texts cut at room. text_of takes as many characters as
 * size() tells, so a second comparison by c_str() alone shows that the closing zero stands at that
 * same place.
 */
#include "mapcheck/fixed_text.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace map2tbl {
namespace {

std::string text_of(const fixed_text& text) { return std::string(text.c_str(), text.size()); }

TEST(FixedText, NumbersCodesAndValues)
{
    fixed_text text;
    text.number(0).add(" ").number(std::numeric_limits<line_count>::max());
    EXPECT_EQ(text_of(text), "0 " + std::to_string(std::numeric_limits<line_count>::max()));
    text.clear();
    EXPECT_EQ(text_of(text), "");
    // Fails if clear() resets the size but leaves the old first character in place.
    EXPECT_EQ(std::string(text.c_str()), "");
    // The last code needs 17 bits; code() keeps the low 16 of them and so gives 0xFFFF.
    text.code(0x80).add(" ").code(0xFF).add(" ").code(0x100).add(" ").code(0x1FFFF);
    EXPECT_EQ(text_of(text), "0x80 0xFF 0x0100 0xFFFF");
    text.clear();
    text.value(0).add(" ").value(0xFFFF).add(" ").value(0x10000).add(" ").value(0xFFFFFFFF);
    EXPECT_EQ(text_of(text), "0x0000 0xFFFF 0x10000 0xFFFFFFFF");
}

// A count's noun, one and more; places in words up to nine, then digits.
TEST(FixedText, CountsAndPlaces)
{
    struct row {
        line_count n;
        const char* count;
        const char* places;
    };
    const std::vector<row> rows = {{0, "0 lines", "no places"}, {1, "1 line", "one place"},
        {2, "2 lines", "two places"}, {9, "9 lines", "nine places"}, {10, "10 lines", "10 places"}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.n);
        fixed_text text;
        text.count(r.n, "line", "lines");
        EXPECT_EQ(text_of(text), r.count);
        text.clear();
        text.places(r.n);
        EXPECT_EQ(text_of(text), r.places);
    }
}

// The text is cut at its room, whichever way it comes: at the room, and
// one character past it.
TEST(FixedText, IsCutAtItsRoom)
{
    const std::string full(fixed_text::room, 'x');
    for (const std::size_t size : {fixed_text::room - 1, fixed_text::room, fixed_text::room + 1}) {
        SCOPED_TRACE(size);
        const std::string piece(size, 'x');
        fixed_text by_text;
        by_text.add(piece.c_str());
        EXPECT_EQ(text_of(by_text), piece.substr(0, fixed_text::room));
        fixed_text by_size;
        by_size.add(piece.data(), piece.size());
        EXPECT_EQ(text_of(by_size), piece.substr(0, fixed_text::room));
        EXPECT_EQ(std::string(by_size.c_str()), text_of(by_size));
    }
    fixed_text text;
    // The text is full at 480 characters, so each later piece has to leave it unchanged.
    text.add(full.c_str()).number(12).add('c').code(0x80);
    EXPECT_EQ(text_of(text), full);
    fixed_text almost;
    // 479 characters leave room for one: of the number 12 only the digit 1 is kept, so a cut can
    // fall inside a number.
    almost.add(full.substr(1).c_str()).number(12);
    EXPECT_EQ(text_of(almost), full.substr(1) + "1");
}

} // namespace
} // namespace map2tbl
