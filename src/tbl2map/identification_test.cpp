#include "tbl2map/identification.hpp"

#include "support/known_page.hpp"
#include "support/lister_cases.hpp"
#include "support/listing_support.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace map2tbl {
namespace {

using test_support::bytes_of;

std::string identify(const std::string& table, bool& equal)
{
    return test_support::shown([&](message& out) {
        out.add("t.tbl");
        equal = map2tbl::identify(bytes_of(table), out);
    });
}

constexpr auto table_of = test_support::table_of_values;

std::string table_of_page(const char* name)
{
    const code_page page = test_support::known_page(name);
    return table_of(std::vector<std::uint16_t>(page.values.begin(), page.values.end()));
}

// cp437 with its last count codes changed to characters that no code page
// has; or a table of entries entries of cp437.
std::string cp437_variant(std::size_t count, std::size_t entries = aligned_entries)
{
    const code_page cp437 = test_support::known_page("cp437");
    std::vector<std::uint16_t> values(cp437.values.begin(), cp437.values.end());
    for (std::size_t k = 0; k < count; ++k)
        values[aligned_entries - 1 - k] = static_cast<std::uint16_t>(0x4E00 + k);
    values.resize(entries);
    return table_of(values);
}

std::string expected(const char* name) { return test_support::source_file(std::string("tests/data/") + name); }

// What --identify tells of a table, whole: the page it equals and the
// pages a few codes from it, or the three nearest, each on a line of the
// answer, and then their differences, listed up to 16.
TEST(Identification, TellsTheWholeStory)
{
    struct row {
        const char* name;
        std::string table;
        std::string told;
        bool equal;
    };
    const std::vector<row> rows = {
        {"cp437", cp437_variant(0),
            "t.tbl: equals cp437 (IBM437, 437, dos-437, DOS Latin US)\n"
            "  3 codes from cp865 (DOS Nordic):\n"
            "    0x9B is 0x00A2 here, 0x00F8 there\n"
            "    0x9D is 0x00A5 here, 0x00D8 there\n"
            "    0xAF is 0x00BB here, 0x00A4 there\n",
            true},
        // A page with one name: its title alone.
        {"KOI8-R", table_of_page("KOI8-R"), "t.tbl: equals KOI8-R (Russian)\n", true},
        // After the page, those one code from it on the same line, and
        // those of more codes a code to a line.
        {"windows-1251", table_of_page("windows-1251"),
            "t.tbl: equals windows-1251 (cp1251, 1251, Windows Cyrillic)\n"
            "  1 code from cp5347 (IBM Windows Cyrillic with the euro sign): 0x98 is undefined here, 0x0098 there\n",
            true},
        {"cp10007", table_of_page("cp10007"),
            "t.tbl: equals cp10007 (MS-MAC-CYRILLIC, Mac OS Cyrillic, as Windows has it)\n"
            "  2 codes from mac-ukrainian (Mac OS Ukrainian):\n"
            "    0xA2 is 0x00A2 here, 0x0490 there\n"
            "    0xB6 is 0x2202 here, 0x0491 there\n"
            "  3 codes from mac-cyrillic (Mac OS Cyrillic):\n"
            "    0xA2 is 0x00A2 here, 0x0490 there\n"
            "    0xB6 is 0x2202 here, 0x0491 there\n"
            "    0xFF is 0x00A4 here, 0x20AC there\n",
            true},
        // cp922 is 4 codes from ISO-8859-1, cp902 5.
        {"ISO-8859-1", table_of_page("ISO-8859-1"),
            "t.tbl: equals ISO-8859-1 (8859-1, latin1, windows-28591, cp28591, Latin 1, Western European)\n"
            "  4 codes from cp922 (IBM Estonian):\n"
            "    0xD0 is 0x00D0 here, 0x0160 there\n"
            "    0xDE is 0x00DE here, 0x017D there\n"
            "    0xF0 is 0x00F0 here, 0x0161 there\n"
            "    0xFE is 0x00FE here, 0x017E there\n",
            true},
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
        bool equal = !r.equal;
        EXPECT_EQ(identify(r.table, equal), r.told);
        EXPECT_EQ(equal, r.equal);
    }
}

// The answer comes first: the line of each nearest page before the first
// of the differences.
TEST(Identification, TheAnswerStandsBeforeItsDetails)
{
    bool equal = true;
    const std::string told = identify(cp437_variant(17), equal);
    const std::size_t details = told.find("\n  against ");
    ASSERT_NE(details, std::string::npos) << told;
    EXPECT_EQ(told.find("\n  nearest ", details), std::string::npos) << told;
    EXPECT_EQ(told.substr(0, told.find('\n', told.find('\n') + 1)),
        "t.tbl: equals no known code page\n"
        "  nearest cp437 (DOS Latin US): differs at 17 codes: 0xEF 0xF0 0xF1 0xF2 0xF3 0xF4 0xF5 0xF6 0xF7 0xF8 "
        "0xF9 0xFA 0xFB 0xFC 0xFD 0xFE ...");
}

} // namespace
} // namespace map2tbl
