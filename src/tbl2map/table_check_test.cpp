#include "tbl2map/table_check.hpp"

#include "support/converter_cases.hpp"
#include "support/listing_support.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace map2tbl {
namespace {

using namespace std::string_literals;
using test_support::bytes_of;

const std::string& header = table_header_text;

TEST(TableCheck, RefusesWhatIsNoCodeTable)
{
    struct refusal {
        std::string bytes;
        table_check problem;
    };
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
        EXPECT_EQ(check_table(bytes_of(c.bytes)), c.problem);
    }
}

TEST(TableCheck, TellsEachProblemAndReadsEntries)
{
    EXPECT_STREQ(describe(table_check::ok), "");
    EXPECT_STREQ(describe(table_check::bad_header),
        "not a code table: it does not begin with \"Unicode ()\", CR LF and the byte 0x01");
    EXPECT_STREQ(describe(table_check::half_entry), "not a code table: it ends in half an entry");
    EXPECT_STREQ(describe(table_check::too_large), "too many entries to list: codes would pass 0x7FFF");

    // Little-endian entries, counted whole.
    const std::string table = header + "\xC7\x00\x16\x04\xFF\xFF"s;
    EXPECT_EQ(entry_count(bytes_of(table)), 3U);
    EXPECT_EQ(entry_count(bytes_of(header)), 0U);
    EXPECT_EQ(table_entry(bytes_of(table), 0), 0x00C7);
    EXPECT_EQ(table_entry(bytes_of(table), 1), 0x0416);
    EXPECT_EQ(table_entry(bytes_of(table), 2), 0xFFFF);
}

} // namespace
} // namespace map2tbl
