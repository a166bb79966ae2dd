/*
 * Checks the listings from end to end: tables built from values, converted from an example mapping
 * or varied from a known page go in, and the text that comes out is compared. shown catches the
 * text in memory, and wrappers named like the functions under test return it as a string. Listings
 * are converted back to tables, charts are compared by row or whole, and verdicts are held against
 * literals or files. Those files and the example are sought below MAP2TBL_SOURCE_DIR, so the
 * source tree must be there when the tests run.
 */
#include "tbl2map/table_listing.hpp"

#include "converter.hpp"
#include "support/known_page.hpp"
#include "support/lister_cases.hpp"
#include "support/memory_io.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace map2tbl {
namespace {

// What a listing writes through a message, whole.
template <typename Produce> std::string shown(Produce&& produce)
{
    memory_sink sink;
    message out(sink);
    produce(out);
    // send must come before the sink is read, as the message may still hold text; 0 stands for no
    // error.
    EXPECT_EQ(out.send(), 0);
    return sink.bytes;
}

std::string list_mapping(std::span<const unsigned char> table)
{
    // The qualified name calls the function under test and not this wrapper.
    return shown([&](message& out) { map2tbl::list_mapping(table, out); });
}

std::string draw_chart(std::span<const unsigned char> table, const chart_form& form = chart_form())
{
    return shown([&](message& out) { map2tbl::draw_chart(table, form, out); });
}

// Writes name first, as the caller of the real function does, so that the text reads "t.tbl:
// equals ...". The returned verdict goes out through equal.
std::string identify(std::span<const unsigned char> table, const char* name, bool& equal)
{
    return shown([&](message& out) {
        out.add(name);
        equal = map2tbl::identify(table, out);
    });
}

using namespace std::string_literals;

const std::string& header = table_header_text;

std::span<const unsigned char> bytes(const std::string& s)
{
    // A view and not a copy, so s must outlive it. A temporary string lasts to the end of the full
    // expression, which is enough for a call such as draw_chart(bytes(table_of(many))).
    return {reinterpret_cast<const unsigned char*>(s.data()), s.size()};
}

constexpr auto table_of = test_support::table_of_values;

std::string convert_text(const std::string& mapping) { return convert_bytes(mapping).table; }

std::string read_example(const char* name)
{
    // Opened as binary, so that line ends reach the converter as they are stored. A file that
    // cannot be opened gives an empty string, which the size check on the example's table then
    // shows.
    std::ifstream in(std::string(MAP2TBL_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(TableListing, ListingConvertsBackToTheSameTable)
{
    // The smallest tables come first: no entry, and one.
    std::vector<std::vector<std::uint16_t>> tables = {{}, {0x20AC}};
    std::vector<std::uint16_t> full;
    std::vector<std::uint16_t> long_table;
    // The step spreads the values over the 16-bit range, from 3 for k = 0 to 65145 for k = 126.
    // For k = 127 the sum is 65662, and the cast keeps 126.
    for (unsigned k = 0; k < 128; ++k)
        full.push_back(static_cast<std::uint16_t>(k * 517 + 3));
    // Values whose bytes look like line ends, an end-of-file mark, a zero
    // byte or a comment mark, surrogates, private use and unassigned.
    for (const std::uint16_t u : {0x0000, 0x000A, 0x000D, 0x001A, 0x0023, 0x0A0D, 0x0D0A, 0x1A1A, 0xD800, 0xDFFF,
             0xE000, 0xFFFF, 0xFFFD, 0x0378, 0x0085, 0x00AD, 0x3000, 0x0300})
        full[u % 128] = u;
    // 300 entries run to code 0x1AB, so this listing has codes of both two and four digits. The
    // values fall from 0xFFFF to 2446 without passing below 0.
    for (unsigned k = 0; k < 300; ++k)
        long_table.push_back(static_cast<std::uint16_t>(0xFFFF - k * 211));
    tables.push_back(full);
    tables.push_back(long_table);

    for (const auto& values : tables) {
        SCOPED_TRACE(std::to_string(values.size()) + " entries");
        const std::string table = table_of(values);
        ASSERT_EQ(check_table(bytes(table)), table_check::ok);
        const std::string listing = list_mapping(bytes(table));
        // The listing is right when the converter makes the very same bytes of it, header
        // included.
        EXPECT_EQ(convert_text(listing), table);
    }

    const std::string example = convert_text(read_example("cp437.txt"));
    // 13 bytes of header and 128 entries of two bytes. Stops the test here if the example was not
    // read or not converted whole.
    ASSERT_EQ(example.size(), 269U);
    EXPECT_EQ(convert_text(list_mapping(bytes(example))), example);
}

TEST(TableListing, LinesHaveTheUsualForm)
{
    // The values cover a named letter, zero, a value without a name, a surrogate, private use and
    // a control. The one without a name, 0x0378, must end after its value, with neither a tab nor
    // a comment mark.
    const std::string table = table_of({0x00C7, 0x0000, 0x0378, 0xD800, 0xE000, 0x0009});
    EXPECT_EQ(list_mapping(bytes(table)),
        "0x80\t0x00C7\t#LATIN CAPITAL LETTER C WITH CEDILLA\n"
        "0x81\t0x0000\t#<control-0000>\n"
        "0x82\t0x0378\n"
        "0x83\t0xD800\t#<lead surrogate-D800>\n"
        "0x84\t0xE000\t#<private use area-E000>\n"
        "0x85\t0x0009\t#<control-0009>\n");
}

TEST(TableListing, RefusesWhatIsNoCodeTable)
{
    struct refusal {
        std::string bytes;
        table_check problem;
    };
    // The last two refusals of entries differ from accepted tables by little: a lone byte, and one
    // entry more than max_listed_entries.
    const std::vector<refusal> cases = {
        {"", table_check::bad_header},
        {"Unicode ()\r\n"s, table_check::bad_header},
        {"Unicode ()\n\x01"s, table_check::bad_header},
        {"Unicode ()\r\n1"s, table_check::bad_header},
        {"unicode ()\r\n\x01"s, table_check::bad_header},
        {"Cannot open x.txt for reading\r\n"s, table_check::bad_header},
        {header + "\xC7"s, table_check::half_entry},
        {header + "\xC7\x00\xFC"s, table_check::half_entry},
        {header + std::string(2 * max_listed_entries + 2, 'A'), table_check::too_large},
        {header, table_check::ok},
        {header + std::string(2 * max_listed_entries, 'A'), table_check::ok},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes.substr(0, 20)));
        EXPECT_EQ(check_table(bytes(c.bytes)), c.problem);
    }
}

TEST(TableListing, ChartShowsTheCharactersInPlace)
{
    const std::string example = convert_text(read_example("cp437.txt"));
    const std::string chart = draw_chart(bytes(example));
    // The newline on both sides of the row shows that it starts with its label and ends without
    // blanks.
    EXPECT_NE(chart.find("\n8_  Ç   ü   é   â   ä   à   å   ç   ê   ë   è   ï   î   ì   Ä   Å\n"), std::string::npos)
        << chart;
    // The last code of cp437, 0xFF, is a no-break space, so the row ends in a mark and not in an
    // unseen character.
    EXPECT_NE(chart.find("\nF_  ≡   ±   ≥   ≤   ⌠   ⌡   ÷   ≈   °   ∙   ·   √   ⁿ   ²   ■   SPC\n"), std::string::npos)
        << chart;
    EXPECT_NE(chart.find("\n128 entries: codes 0x80 to 0xFF, the full upper half\n"), std::string::npos) << chart;
    EXPECT_EQ(chart.find("Warning"), std::string::npos);
}

TEST(TableListing, ChartMarksWhatCannotBeSeenAndWarnsOfTheCount)
{
    // One value for each mark, then a combining accent, a wide character and a plain letter. The
    // accent is drawn on a dotted circle, and the wide character is followed by two blanks instead
    // of three, so that A still stands under _9.
    const std::string table = table_of({0x0000, 0x0085, 0x00AD, 0x00A0, 0x0378, 0xD800, 0xE000, 0x0301, 0x3042, 0x41});
    const std::string chart = draw_chart(bytes(table));
    EXPECT_EQ(chart,
        "    _0  _1  _2  _3  _4  _5  _6  _7  _8  _9  _A  _B  _C  _D  _E  _F\n"
        "8_  --- CTL FMT SPC ??? SUR PUA \u25CC\u0301   \u3042  A\n"
        "9_\nA_\nB_\nC_\nD_\nE_\nF_\n"
        "Marks: --- 0x0000, CTL control, FMT format, SPC space, ??? unassigned, SUR surrogate, PUA private use\n"
        "10 entries. Warning: not 128, so the entries do not match codes 0x80 to 0xFF as DOS looks them up\n");

    // Drawn in a code page's bytes, or in ASCII, a chart says so.
    chart_form page;
    // cp850 has 0x00C7 as byte 0x80, which goes out as that raw byte. It has no 0x0416, which
    // becomes '?', and 0x41 is written as itself without a search.
    page.how = chart_form::kind::code_page;
    page.page = test_support::known_page("cp850").values;
    page.page_name = test_support::known_page("cp850").name;
    chart_form ascii;
    ascii.how = chart_form::kind::ascii;
    // Written into the note below the chart, and without effect on the cells.
    ascii.number = 30033;
    const std::string few = table_of({0x00C7, 0x0416, 0x41});
    EXPECT_EQ(draw_chart(bytes(few), page),
        "    _0  _1  _2  _3  _4  _5  _6  _7  _8  _9  _A  _B  _C  _D  _E  _F\n"
        "8_  \x80   ?   A\n"
        "9_\nA_\nB_\nC_\nD_\nE_\nF_\n"
        "Marks: --- 0x0000, CTL control, FMT format, SPC space, ??? unassigned, SUR surrogate, PUA private use\n"
        "Drawn in cp850, the console's code page; ? for what it has not\n"
        "3 entries. Warning: not 128, so the entries do not match codes 0x80 to 0xFF as DOS looks them up\n");
    EXPECT_EQ(draw_chart(bytes(few), ascii),
        "    _0  _1  _2  _3  _4  _5  _6  _7  _8  _9  _A  _B  _C  _D  _E  _F\n"
        "8_  ?   ?   A\n"
        "9_\nA_\nB_\nC_\nD_\nE_\nF_\n"
        "Marks: --- 0x0000, CTL control, FMT format, SPC space, ??? unassigned, SUR surrogate, PUA private use\n"
        "Drawn in ASCII, as the console's code page 30033 is not known; ? for the rest\n"
        "3 entries. Warning: not 128, so the entries do not match codes 0x80 to 0xFF as DOS looks them up\n");

    // Rows 0x100 and on have a label of three digits and one blank.
    const std::string long_chart = draw_chart(bytes(table_of(std::vector<std::uint16_t>(3970, 0x41))));
    // 3970 entries fill 248 rows and leave two over. The rows are labelled from 8, so the last
    // full one is FF_ and the two entries stand in row 0x100.
    EXPECT_NE(long_chart.find("\nFF_ A   A   A"), std::string::npos) << long_chart.substr(0, 200);
    EXPECT_NE(long_chart.find("\n100_ A   A\n"), std::string::npos);

    // Two entries more than the upper half, which open a ninth row labelled 10_.
    std::vector<std::uint16_t> many(130, 0x41);
    const std::string more = draw_chart(bytes(table_of(many)));
    EXPECT_NE(more.find("\n10_ A   A\n"), std::string::npos) << more;
    EXPECT_NE(more.find("130 entries. Warning"), std::string::npos);
}

} // namespace
} // namespace map2tbl

namespace map2tbl {
namespace {

// A whole expected output, kept in tests/data.
std::string expected(const char* name)
{
    std::ifstream in(std::string(MAP2TBL_SOURCE_DIR) + "/tests/data/" + name, std::ios::binary);
    // Names the missing file; without this the test would tell of a difference from an empty text.
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// cp437 with its last count codes changed to characters that no code page
// has; or a table of entries entries of cp437.
std::string cp437_variant(std::size_t count, std::size_t entries = aligned_entries)
{
    const code_page cp437 = test_support::known_page("cp437");
    std::vector<std::uint16_t> values(cp437.values.begin(), cp437.values.end());
    // Changes codes from 0xFF downwards: a count of 1 puts 0x4E00 at 0xFF, and a count of 32
    // reaches down to 0xE0. So each changed code is one more difference from cp437.
    for (std::size_t k = 0; k < count; ++k)
        values[aligned_entries - 1 - k] = static_cast<std::uint16_t>(0x4E00 + k);
    // Cuts the table after the changes; 0 leaves the header alone, and the default leaves the
    // table at 128 entries.
    values.resize(entries);
    return table_of(values);
}

// What --identify tells of a table, whole: the page it equals, or the
// three nearest with their differences, listed up to 16.
TEST(TableListing, IdentifyTellsTheWholeStory)
{
    struct row {
        const char* name;
        std::string table;
        std::string told;
        bool equal;
    };
    // The counts lie on both sides of two limits: 16 and 17 differences for the listing of codes,
    // and 32 and 33 for a page to be called near. Tables of 0, 1 and 127 entries try the wording
    // of the count as well.
    const std::vector<row> rows = {
        {"cp437", cp437_variant(0), "t.tbl: equals cp437 (IBM437, 437, dos-437, DOS Latin US)\n", true},
        // The three nearest pages, each with its differences: all 16 of
        // them listed, and 16 of 17.
        {"one code changed", cp437_variant(1), expected("identify_cp437_1.txt"), false},
        {"16 codes changed", cp437_variant(16), expected("identify_cp437_16.txt"), false},
        {"17 codes changed", cp437_variant(17), expected("identify_cp437_17.txt"), false},
        // The nearest pages up to 32 differences, and past them none.
        {"32 codes changed", cp437_variant(32), expected("identify_cp437_32.txt"), false},
        {"33 codes changed", cp437_variant(33), "t.tbl: resembles no known code page\n", false},
        {"every entry 0x0000", table_of(std::vector<std::uint16_t>(aligned_entries, 0)),
            "t.tbl: every entry is 0x0000: the table resembles no known code page\n", false},
        {"no entry", cp437_variant(0, 0), "t.tbl: 0 entries, not 128: the table is not aligned, and is no code page\n",
            false},
        {"one entry", cp437_variant(0, 1), "t.tbl: 1 entry, not 128: the table is not aligned, and is no code page\n",
            false},
        {"127 entries", cp437_variant(0, 127),
            "t.tbl: 127 entries, not 128: the table is not aligned, and is no code page\n", false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // Starts as the opposite of what is expected, so the check below cannot pass by the
        // starting value.
        bool equal = !r.equal;
        EXPECT_EQ(identify(bytes(r.table), "t.tbl", equal), r.told);
        EXPECT_EQ(equal, r.equal);
    }
}

} // namespace
} // namespace map2tbl
