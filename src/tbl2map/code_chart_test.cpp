/*
 * Checks the text chart by comparing what it writes with the expected text, whole for short tables
 * and in part for long ones. The tables are built from lists of values, or converted from an
 * example source file, and passed through a local draw_chart that collects the message as a
 * string. The cases cover the marks, the three forms of output, the width of cells and labels, and
 * the closing count.
 */
#include "tbl2map/code_chart.hpp"

#include "converter.hpp"
#include "support/known_page.hpp"
#include "support/lister_cases.hpp"
#include "support/listing_support.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace map2tbl {
namespace {

using test_support::bytes_of;

std::string draw_chart(std::span<const unsigned char> table, const chart_form& form = chart_form())
{
    // The qualified name reaches the function under test, as this wrapper bears the same name.
    return test_support::shown([&](message& out) { map2tbl::draw_chart(table, form, out); });
}

constexpr auto table_of = test_support::table_of_values;

TEST(CodeChart, ChartShowsTheCharactersInPlace)
{
    // The example has all 128 entries, so its chart ends with the line for a full upper half and
    // has no warning.
    const std::string example = convert_bytes(test_support::source_file("examples/cp437.txt")).table;
    const std::string chart = draw_chart(bytes_of(example));
    // The line break right after the last cell also shows that a row ends without blanks.
    EXPECT_NE(chart.find("\n8_  Ç   ü   é   â   ä   à   å   ç   ê   ë   è   ï   î   ì   Ä   Å\n"), std::string::npos)
        << chart;
    EXPECT_NE(chart.find("\nF_  ≡   ±   ≥   ≤   ⌠   ⌡   ÷   ≈   °   ∙   ·   √   ⁿ   ²   ■   SPC\n"), std::string::npos)
        << chart;
    EXPECT_NE(chart.find("\n128 entries: codes 0x80 to 0xFF, the full upper half\n"), std::string::npos) << chart;
    EXPECT_EQ(chart.find("Warning"), std::string::npos);
}

TEST(CodeChart, ChartMarksWhatCannotBeSeenAndWarnsOfTheCount)
{
    // Seven values that get a mark, then three that are drawn as themselves: a combining mark, a
    // wide character and a plain letter.
    const std::string table = table_of({0x0000, 0x0085, 0x00AD, 0x00A0, 0x0378, 0xD800, 0xE000, 0x0301, 0x3042, 0x41});
    const std::string chart = draw_chart(bytes_of(table));
    // The combining mark stands on U+25CC and is followed by three blanks, the wide 0x3042 by two,
    // as it fills two columns. Rows 9_ to F_ keep their labels though they have no entries.
    EXPECT_EQ(chart,
        "    _0  _1  _2  _3  _4  _5  _6  _7  _8  _9  _A  _B  _C  _D  _E  _F\n"
        "8_  --- CTL FMT SPC ??? SUR PUA \u25CC\u0301   \u3042  A\n"
        "9_\nA_\nB_\nC_\nD_\nE_\nF_\n"
        "Marks: --- 0x0000, CTL control, FMT format, SPC space, ??? unassigned,\n"
        "       SUR surrogate, PUA private use\n"
        "10 entries. Warning: not 128, so the entries do not match\n"
        "codes 0x80 to 0xFF as DOS looks them up\n");

    // Drawn in a code page's bytes, or in ASCII, a chart says so.
    chart_form page;
    // The form needs the page's values to find the bytes and its name for the line that tells of
    // it.
    page.how = chart_form::kind::code_page;
    page.page = test_support::known_page("cp850").values;
    page.page_name = test_support::known_page("cp850").name;
    chart_form ascii;
    ascii.how = chart_form::kind::ascii;
    ascii.number = 30033;
    // One value that cp850 has, at 0x80, one that it has not, and one of ASCII: the first cell is
    // where the two forms differ.
    const std::string few = table_of({0x00C7, 0x0416, 0x41});
    EXPECT_EQ(draw_chart(bytes_of(few), page),
        "    _0  _1  _2  _3  _4  _5  _6  _7  _8  _9  _A  _B  _C  _D  _E  _F\n"
        "8_  \x80   ?   A\n"
        "9_\nA_\nB_\nC_\nD_\nE_\nF_\n"
        "Marks: --- 0x0000, CTL control, FMT format, SPC space, ??? unassigned,\n"
        "       SUR surrogate, PUA private use\n"
        "Drawn in cp850, the console's code page; ? for what it has not\n"
        "3 entries. Warning: not 128, so the entries do not match\n"
        "codes 0x80 to 0xFF as DOS looks them up\n");
    // Without a page to search, 0x00C7 becomes '?' as well, and the number 30033 appears in the
    // line below the marks.
    EXPECT_EQ(draw_chart(bytes_of(few), ascii),
        "    _0  _1  _2  _3  _4  _5  _6  _7  _8  _9  _A  _B  _C  _D  _E  _F\n"
        "8_  ?   ?   A\n"
        "9_\nA_\nB_\nC_\nD_\nE_\nF_\n"
        "Marks: --- 0x0000, CTL control, FMT format, SPC space, ??? unassigned,\n"
        "       SUR surrogate, PUA private use\n"
        "Drawn in ASCII, as the console's code page 30033 is not known; ? for the rest\n"
        "3 entries. Warning: not 128, so the entries do not match\n"
        "codes 0x80 to 0xFF as DOS looks them up\n");

    // Rows 0x100 and on have a label of three digits and one blank.
    const std::string long_chart = draw_chart(bytes_of(table_of(std::vector<std::uint16_t>(3970, 0x41))));
    // 3970 entries are 248 full rows and two more entries: the last full row is 0x80 / 16 + 247 =
    // 0xFF, and the next, 0x100, holds two cells.
    EXPECT_NE(long_chart.find("\nFF_ A   A   A"), std::string::npos) << long_chart.substr(0, 200);
    EXPECT_NE(long_chart.find("\n100_ A   A\n"), std::string::npos);

    // The last character of two UTF-8 bytes and the first of three.
    EXPECT_EQ(draw_chart(bytes_of(table_of({0x07FA, 0x0800, 0xFFFD}))),
        "    _0  _1  _2  _3  _4  _5  _6  _7  _8  _9  _A  _B  _C  _D  _E  _F\n"
        "8_  \u07FA   \u0800   \uFFFD\n"
        "9_\nA_\nB_\nC_\nD_\nE_\nF_\n"
        "Marks: --- 0x0000, CTL control, FMT format, SPC space, ??? unassigned,\n"
        "       SUR surrogate, PUA private use\n"
        "3 entries. Warning: not 128, so the entries do not match\n"
        "codes 0x80 to 0xFF as DOS looks them up\n");

    // One entry, in the singular.
    EXPECT_EQ(draw_chart(bytes_of(table_of({0x41}))),
        "    _0  _1  _2  _3  _4  _5  _6  _7  _8  _9  _A  _B  _C  _D  _E  _F\n"
        "8_  A\n"
        "9_\nA_\nB_\nC_\nD_\nE_\nF_\n"
        "Marks: --- 0x0000, CTL control, FMT format, SPC space, ??? unassigned,\n"
        "       SUR surrogate, PUA private use\n"
        "1 entry. Warning: not 128, so the entries do not match\n"
        "codes 0x80 to 0xFF as DOS looks them up\n");

    // Two entries more than the upper half open a ninth row, 0x10, and bring the warning back.
    std::vector<std::uint16_t> many(130, 0x41);
    const std::string more = draw_chart(bytes_of(table_of(many)));
    EXPECT_NE(more.find("\n10_ A   A\n"), std::string::npos) << more;
    EXPECT_NE(more.find("130 entries. Warning"), std::string::npos);
}

} // namespace
} // namespace map2tbl
