/*
 * Checks what is accepted as a code table, the text for each refusal, the reading of entries, and
 * the gathering of a table from a source. The cases sit on the borders: a header a byte short, a
 * lone byte after the entries, and a table at the cap or one entry past it. The reading test feeds
 * the same two tables in blocks of different sizes, with and without a failing read, and expects
 * the result not to depend on the blocks.
 */
#include "tbl2map/table_check.hpp"

#include "support/converter_cases.hpp"
#include "support/listing_support.hpp"
#include "support/memory_io.hpp"

#include <gtest/gtest.h>

#include <cerrno>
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
    // The refusals lie close to what is accepted: 12 of the 13 header bytes, a line end without
    // CR, the digit 1 for the byte 0x01, a small u. The s suffix keeps a zero byte inside a
    // literal, where the string would otherwise end.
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
        // Cut to 20 bytes, as two of the tables run to more than 65000.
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
    // Six bytes after the header make three entries; the bytes 16 04 give 0x0416.
    EXPECT_EQ(entry_count(bytes_of(table)), 3U);
    EXPECT_EQ(entry_count(bytes_of(header)), 0U);
    EXPECT_EQ(table_entry(bytes_of(table), 0), 0x00C7);
    EXPECT_EQ(table_entry(bytes_of(table), 1), 0x0416);
    EXPECT_EQ(table_entry(bytes_of(table), 2), 0xFFFF);
}

// A table is read whole however its reads come, as from a pipe: a first
// read that ends at the largest table taken, or a byte before it, still
// reads on, and a table one entry larger fills the storage, one byte past
// the largest, which tells it from a table at the cap. A read that fails
// is told with the bytes that came before it.
TEST(TableCheck, ATableIsReadWholeHoweverItsReadsCome)
{
    // 13 bytes of header and 32640 entries of two bytes make 65293.
    const std::size_t largest = header.size() + 2 * max_listed_entries;
    const std::string at_cap = header + std::string(2 * max_listed_entries, 'A');
    const std::string past_cap = at_cap + "BB";
    struct row {
        const char* name;
        const std::string* bytes;
        std::vector<std::size_t> reads;
        // The offset at which the source fails, or never for a source that does not.
        std::size_t fail_at;
        byte_source::result result;
    };
    const std::vector<row> rows = {
        {"at the cap, in one read", &at_cap, {}, memory_source::never, {largest, 0}},
        {"at the cap, a byte at a time at the end", &at_cap, {largest - 1, 1}, memory_source::never, {largest, 0}},
        {"past the cap, in one read", &past_cap, {}, memory_source::never, {largest + 1, 0}},
        {"past the cap, the first read ending at the cap", &past_cap, {largest}, memory_source::never,
            {largest + 1, 0}},
        {"past the cap, the first read a byte short of it", &past_cap, {largest - 1, 1}, memory_source::never,
            {largest + 1, 0}},
        {"past the cap, the header alone first", &past_cap, {header.size()}, memory_source::never, {largest + 1, 0}},
        {"past the cap, a read failing at the cap", &past_cap, {largest}, largest, {largest, EIO}},
        {"a read failing at the start", &at_cap, {}, 0, {0, EIO}},
    };
    // 65294 places, while past_cap has 65295 bytes, so its last byte stays unread. The rows share
    // the storage.
    std::vector<unsigned char> storage(largest + 1);
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        memory_source source(*r.bytes, memory_source::never, r.fail_at);
        source.set_block_sizes(r.reads);
        const byte_source::result got = read_table_bytes(source, storage);
        EXPECT_EQ(got.count, r.result.count);
        EXPECT_EQ(got.error, r.result.error);
        // Compared up to got.count, as bytes of an earlier row may lie behind it. A failed read is
        // held to the same rule: what came before it must be in place.
        EXPECT_EQ(std::string(storage.begin(), storage.begin() + static_cast<std::ptrdiff_t>(got.count)),
            r.bytes->substr(0, got.count));
    }
}

} // namespace
} // namespace map2tbl
