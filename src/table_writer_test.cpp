/*
 * Checks the bytes that table_output hands to its sink, and what it does once a write fails. Each
 * test builds a test_output over a memory_sink, writes a header or entries, then calls flush()
 * before comparing, because bytes may still sit in the buffer until then. The expected bytes are
 * spelled out or computed separately from the writer.
 */
#include "table_writer.hpp"

#include "support/memory_io.hpp"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace map2tbl {
namespace {

using namespace std::string_literals;

TEST(TableWriter, HeaderIsThirteenExactBytes)
{
    memory_sink sink;
    test_output out(sink);
    out.write_table_header();
    EXPECT_TRUE(out.flush());
    EXPECT_EQ(sink.bytes, "\x55\x6E\x69\x63\x6F\x64\x65\x20\x28\x29\x0D\x0A\x01"s);
    EXPECT_EQ(sink.bytes, table_header_text);
}

// What the writer writes is known as a table wherever its header is
// looked for, and nothing that differs from the header in one byte is.
TEST(TableWriter, ItsHeaderIsWhatMarksACodeTable)
{
    memory_sink sink;
    test_output out(sink);
    out.write_table_header();
    out.write_table_entry(0x00C7);
    EXPECT_TRUE(out.flush());
    // The span borrows the string's storage; a temporary argument lives until the end of the full
    // expression, so it outlasts the check.
    const auto bytes = [](const std::string& text) {
        return std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    };
    EXPECT_TRUE(begins_with_table_header(bytes(sink.bytes)));
    EXPECT_TRUE(begins_with_table_header(bytes(table_header_text)));
    EXPECT_FALSE(begins_with_table_header(bytes(table_header_text.substr(0, 12))));
    EXPECT_FALSE(begins_with_table_header(bytes("")));
    for (std::size_t i = 0; i < table_header_text.size(); ++i) {
        std::string changed = table_header_text;
        // Flipping one bit guarantees that the byte differs from the original, whatever its value.
        changed[i] = static_cast<char>(changed[i] ^ 0x20);
        EXPECT_FALSE(begins_with_table_header(bytes(changed))) << i;
    }
}

TEST(TableWriter, EntriesAreLowByteFirstAndNeverTranslated)
{
    struct entry_case {
        std::uint16_t uni_symb;
        std::string bytes;
    };
    // The s suffix keeps zero bytes: without it "\x00\x0A" would end at its first byte and give an
    // empty string.
    const std::vector<entry_case> cases = {
        {0x0000, "\x00\x00"s},
        {0x010A, "\x0A\x01"s},
        {0x0A0D, "\x0D\x0A"s},
        {0x001A, "\x1A\x00"s},
        {0x0A00, "\x00\x0A"s},
        {0x80FF, "\xFF\x80"s},
        {0xFFFF, "\xFF\xFF"s},
        {0xFFFD, "\xFD\xFF"s},
        {0x8000, "\x00\x80"s},
        {0x20AC, "\xAC\x20"s},
        {0x00C7, "\xC7\x00"s},
    };
    memory_sink sink;
    test_output out(sink);
    std::string want;
    for (const auto& c : cases) {
        out.write_table_entry(c.uni_symb);
        want += c.bytes;
    }
    EXPECT_TRUE(out.flush());
    EXPECT_EQ(sink.bytes, want);
}

TEST(TableWriter, KeepsEveryByteAcrossBufferRefills)
{
    memory_sink sink;
    test_output out(sink);
    out.write_table_header();
    std::string want = table_header_text;
    for (std::uint32_t i = 0; i < 100000; ++i) {
        // The multiplier is odd, so the low 16 bits take all 65536 values before repeating; i = 2
        // gives 81006, cut to 0x3C6E, stored as 6E 3C.
        const auto u = static_cast<std::uint16_t>(i * 40503U);
        out.write_table_entry(u);
        want += static_cast<char>(u & 0xFF);
        want += static_cast<char>(u >> 8);
    }
    EXPECT_TRUE(out.flush());
    EXPECT_GT(sink.writes(), 1U);
    EXPECT_EQ(sink.bytes, want);
    // Every write but the last is a whole buffer.
    EXPECT_EQ(sink.writes(), (want.size() + default_output_size - 1) / default_output_size);
}

TEST(TableWriter, NothingIsWrittenAfterAFailedWrite)
{
    memory_sink sink(0, 5);
    test_output out(sink);
    out.write_table_header();
    // The header is still buffered, so the sink's failure shows only at flush().
    EXPECT_FALSE(out.failed()) << "nothing was written yet";
    EXPECT_FALSE(out.flush());
    EXPECT_TRUE(out.failed());
    EXPECT_EQ(out.error(), ENOSPC);
    for (int i = 0; i < 100000; ++i)
        out.write_table_entry(0x41);
    EXPECT_FALSE(out.flush());
    // The failed write is the one counted; the entries after it must not reach the sink.
    EXPECT_EQ(sink.writes(), 1U);
    EXPECT_EQ(sink.bytes, "Unico");
}

} // namespace
} // namespace map2tbl
