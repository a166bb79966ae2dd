/*
 * Checks both listing functions by reading their output back: a listing is captured as a string,
 * converted into a table and compared byte for byte with the table it came from. Fixed expected
 * texts pin the form of the mapping lines and of a few page headings. The last test then goes
 * through every known page, takes its heading apart into title, names and sources, and holds these
 * against the page's own data.
 */
#include "tbl2map/mapping_listing.hpp"

#include "converter.hpp"
#include "support/known_page.hpp"
#include "support/lister_cases.hpp"
#include "support/listing_support.hpp"
#include "tbl2map/table_check.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace map2tbl {
namespace {

using test_support::bytes_of;
using test_support::shown;

std::string list_mapping(std::span<const unsigned char> table)
{
    // The qualified name picks the two-argument function under test, not this wrapper of the same
    // name.
    return shown([&](message& out) { map2tbl::list_mapping(table, out); });
}

std::string list_code_page(const code_page& page)
{
    return shown([&](message& out) { map2tbl::list_code_page(page, out); });
}

constexpr auto table_of = test_support::table_of_values;

std::string convert_text(const std::string& mapping) { return convert_bytes(mapping).table; }

TEST(MappingListing, ListingConvertsBackToTheSameTable)
{
    // The smallest cases: no entries, where the table is its header alone, and one entry.
    std::vector<std::vector<std::uint16_t>> tables = {{}, {0x20AC}};
    std::vector<std::uint16_t> full;
    std::vector<std::uint16_t> long_table;
    // The cast keeps the low 16 bits: k = 126 gives 65145, which fits, but k = 127 gives 65662,
    // which becomes 126.
    for (unsigned k = 0; k < 128; ++k)
        full.push_back(static_cast<std::uint16_t>(k * 517 + 3));
    // Values whose bytes look like line ends, an end-of-file mark, a zero
    // byte or a comment mark, surrogates, private use and unassigned.
    for (const std::uint16_t u : {0x0000, 0x000A, 0x000D, 0x001A, 0x0023, 0x0A0D, 0x0D0A, 0x1A1A, 0xD800, 0xDFFF,
             0xE000, 0xFFFF, 0xFFFD, 0x0378, 0x0085, 0x00AD, 0x3000, 0x0300})
        full[u % 128] = u;
    // More than 128 entries, so the codes run past 0xFF: the last, k = 299, is code 0x1AB with the
    // value 0xFFFF - 63089 = 0x098E.
    for (unsigned k = 0; k < 300; ++k)
        long_table.push_back(static_cast<std::uint16_t>(0xFFFF - k * 211));
    tables.push_back(full);
    tables.push_back(long_table);

    for (const auto& values : tables) {
        SCOPED_TRACE(std::to_string(values.size()) + " entries");
        const std::string table = table_of(values);
        ASSERT_EQ(check_table(bytes_of(table)), table_check::ok);
        const std::string listing = list_mapping(bytes_of(table));
        EXPECT_EQ(convert_text(listing), table);
    }

    const std::string example = convert_text(test_support::source_file("examples/cp437.txt"));
    // 13 header bytes and 128 entries of 2 bytes: 13 + 256 = 269.
    ASSERT_EQ(example.size(), 269U);
    EXPECT_EQ(convert_text(list_mapping(bytes_of(example))), example);
}

TEST(MappingListing, LinesHaveTheUsualForm)
{
    // Six entries take the codes 0x80 to 0x85. 0x0378 is the one with no name, so its line ends
    // right after the value, with no tab or comment mark.
    const std::string table = table_of({0x00C7, 0x0000, 0x0378, 0xD800, 0xE000, 0x0009});
    EXPECT_EQ(list_mapping(bytes_of(table)),
        "0x80\t0x00C7\t#LATIN CAPITAL LETTER C WITH CEDILLA\n"
        "0x81\t0x0000\t#<control-0000>\n"
        "0x82\t0x0378\n"
        "0x83\t0xD800\t#<lead surrogate-D800>\n"
        "0x84\t0xE000\t#<private use area-E000>\n"
        "0x85\t0x0009\t#<control-0009>\n");
}

// The comment lines that head a page's mapping file, and the lines that
// follow them.
std::string heading_of(const std::string& listing) { return listing.substr(0, listing.find("\n0x80")); }

TEST(MappingListing, APageSaysWhatItIsOnItsFirstLines)
{
    const std::string cp437 = list_code_page(test_support::known_page("cp437"));
    // The expected text runs on into the first two mapping lines, so a stray line between the
    // heading and the codes fails too.
    EXPECT_TRUE(cp437.starts_with("# cp437: DOS Latin US\n"
                                  "# Names: cp437, IBM437, 437, dos-437, doseng, csIBM437, OSF100201B5,\n"
                                  "#   windows-437, CSPC8CODEPAGE437, ibm-437_P100-1995, OEM United States\n"
                                  "# From tbl2map's code pages, made from glibc's iconv and Python's codecs\n"
                                  "0x80\t0x00C7\t#LATIN CAPITAL LETTER C WITH CEDILLA\n"
                                  "0x81\t0x00FC\t#LATIN SMALL LETTER U WITH DIAERESIS\n"))
        << cp437;
    const std::vector<std::pair<const char*, std::string>> headings = {
        // A line of exactly 79 columns, its comma included, stays whole.
        {"cp862",
            "# cp862: DOS Hebrew\n"
            "# Names: cp862, IBM862, 862, Hebrew, DOS-862, csIBM862, doshebrew, OSF1002035E,\n"
            "#   windows-862, Hebrew (DOS), MS-DOS Hebrew, ibm-862_P100-1995,\n"
            "#   CSPC862LATINHEBREW\n"
            "# From tbl2map's code pages, made from glibc's iconv and Python's codecs"},
        // Each page's own sources, broken between words where they pass 79
        // columns.
        {"kamenicky",
            "# kamenicky: DOS Czech and Slovak (Kamenicky)\n"
            "# Names: kamenicky, KEYBCS2, cp895, 895, 867, cp867, dos-867, dos-895\n"
            "# From tbl2map's code pages, made from konwert and recode"},
        {"HP-ROMAN9",
            "# HP-ROMAN9: HP Roman-9, with the euro sign\n"
            "# Names: HP-ROMAN9, R9, ROMAN9\n"
            "# From tbl2map's code pages, made from glibc's iconv, with 1 code as its vendor\n"
            "#   publishes it"},
        // A page whose name another registry gives another layout says so.
        {"cp868",
            "# cp868: DOS Urdu\n"
            "# Names: cp868, 868, cp-ar, IBM868, dos-868, csIBM868, ibm-868_P100-1995\n"
            "# From tbl2map's code pages, made from ICU and Java; glibc's iconv and recode\n"
            "#   give IBM868 another layout, 102 codes apart: cp868-glibc"},
        {"IBM867",
            "# IBM867: DOS Hebrew with the euro sign, IBM\n"
            "# Names: IBM867, 867, cp867, Hebrew, dos-867, csIBM867, x-IBM867, DOS Hebrew,\n"
            "#   MS-DOS Hebrew, ibm-867_P100-1998\n"
            "# From tbl2map's code pages, made from ICU"},
    };
    for (const auto& [name, heading] : headings)
        EXPECT_EQ(heading_of(list_code_page(test_support::known_page(name))), heading) << name;

    // Every page: its heading names each of its names once, in order, in
    // lines of at most 79 columns, each broken only where the next name
    // and its comma would pass them, and then its sources, each a registry
    // that the data are made from; its mapping lines give its table.
    const std::string from = "# From tbl2map's code pages, made from ";
    const std::vector<std::string> registries = {"glibc's iconv", "Python's codecs", "ICU", "Java", "Perl's Encode",
        "recode", "konwert", "Tcl", "glibc's charmaps"};
    for (std::size_t index = 0; index < known_code_pages; ++index) {
        code_page page{};
        load_code_page(index, page);
        SCOPED_TRACE(page.name.data());
        const std::string listing = list_code_page(page);
        const std::string heading = heading_of(listing);
        std::vector<std::string> lines;
        // The last line has no line end: find gives npos, min turns it into heading.size(), and at
        // then passes the size, which ends the loop.
        for (std::size_t at = 0; at <= heading.size();) {
            const std::size_t end = std::min(heading.find('\n', at), heading.size());
            lines.push_back(heading.substr(at, end - at));
            at = end + 1;
        }
        // Title, names and sources take at least a line each; the indexes 0, 1 and 2 below rely on
        // it.
        ASSERT_GE(lines.size(), 3U);
        EXPECT_EQ(lines[0], std::string("# ") + page.name.data() + ": " + page.title.data());
        // The sources' lines, joined again.
        std::size_t first_source = lines.size() - 1;
        // Goes back from the last line over the continuation lines, and stops at 2 so that the
        // title and the names are never taken for sources.
        while (first_source > 2 && !lines[first_source].starts_with(from))
            --first_source;
        ASSERT_TRUE(lines[first_source].starts_with(from)) << heading;
        std::string sources = lines[first_source].substr(from.size());
        for (std::size_t i = first_source + 1; i < lines.size(); ++i) {
            ASSERT_TRUE(lines[i].starts_with("#   ")) << lines[i];
            // The length of the first word after the four characters that begin a continuation
            // line. For cp868 the line before has 77 columns and the word is "give": 77 + 1 + 4 =
            // 82, so the break was due.
            const std::size_t word = std::min(lines[i].find(' ', 4), lines[i].size()) - 4;
            EXPECT_GT(lines[i - 1].size() + 1 + word, 79U) << "broken too early: " << lines[i];
            sources += " " + lines[i].substr(4);
        }
        // After the sources, what they say of the page, and the layout that
        // another registry gives its name.
        std::string rest = sources.substr(0, std::min(sources.find(", with "), sources.find("; ")));
        // Takes one registry and its separator off the front at each turn: "glibc's iconv and
        // Python's codecs" loses "glibc's iconv", then the 5 characters of " and ", then the rest.
        // Text that begins with no registry stops the test, so the loop ends.
        for (std::size_t n = 0; !rest.empty(); ++n) {
            const auto known = std::find_if(
                registries.begin(), registries.end(), [&](const std::string& r) { return rest.starts_with(r); });
            ASSERT_NE(known, registries.end()) << sources;
            rest = rest.substr(known->size());
            if (rest.starts_with(", ") || rest.starts_with(" and "))
                rest = rest.substr(rest.starts_with(", ") ? 2 : 5);
            else
                EXPECT_EQ(rest, "") << sources;
        }
        std::string names;
        std::array<char, page_name_room> name{};
        for (std::size_t n = 0; code_page_name(index, n, name); ++n)
            names += std::string(n > 0 ? ", " : "") + name.data();
        // A broken line keeps its comma, so one blank is enough to join the next line to it, and
        // the result can equal names exactly.
        std::string joined = lines[1].substr(std::string("# Names: ").size());
        for (std::size_t i = 2; i < first_source; ++i) {
            ASSERT_TRUE(lines[i].starts_with("#   ")) << lines[i];
            // A name may hold blanks, as "MS-DOS Hebrew" does, so it is measured to its comma, and
            // the last name to the end of its line. In cp862's heading CSPC862LATINHEBREW would
            // have needed 64 + 1 + 18 = 83 columns.
            const std::size_t end = std::min(lines[i].find(',', 4), lines[i].size());
            const std::size_t comma = end < lines[i].size() ? 1 : 0;
            EXPECT_GT(lines[i - 1].size() + 1 + (end - 4) + comma, 79U) << "broken too early: " << lines[i];
            joined += " " + lines[i].substr(4);
        }
        EXPECT_EQ(joined, names);
        for (const std::string& line : lines)
            EXPECT_LE(line.size(), 79U) << line;
        std::vector<std::uint16_t> values(page.values.begin(), page.values.end());
        // Undefined codes are lines with no value, and the conversion must give them back as
        // entries of 0.
        EXPECT_EQ(convert_text(listing), table_of(values));
        // Each undefined code, the first (cp869's 0x80) too, is a line of
        // its own that says so.
        for (std::size_t k = 0; k < aligned_entries; ++k) {
            // In a page, 0 marks an undefined code, while list_mapping shows a 0 in a plain table
            // as 0x0000 with its name.
            if (values[k] != 0)
                continue;
            // 0x80 adds nothing to the low digit, so k & 0xF is enough for it: k = 0x15 is code
            // 0x95, digits 9 and 5.
            const char code[] = {'0', 'x', "0123456789ABCDEF"[(0x80 + k) >> 4], "0123456789ABCDEF"[k & 0xF], 0};
            EXPECT_NE(listing.find("\n" + std::string(code) + "\t#UNDEFINED\n"), std::string::npos) << code;
        }
    }
}

} // namespace
} // namespace map2tbl
