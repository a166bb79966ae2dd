#include "table_writer.hpp"

#include "memory_io.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace map2tbl {
namespace {

using namespace std::string_literals;

const std::string header = "Unicode ()\r\n\x01"s;

TEST(TableWriter, HeaderIsThirteenExactBytes)
{
    memory_sink sink;
    table_output out(sink);
    write_table_header(out);
    EXPECT_TRUE(out.flush());
    EXPECT_EQ(sink.bytes, "\x55\x6E\x69\x63\x6F\x64\x65\x20\x28\x29\x0D\x0A\x01"s);
    EXPECT_EQ(sink.bytes, header);
}

TEST(TableWriter, EntriesAreLowByteFirstAndNeverTranslated)
{
    struct entry_case {
        std::uint16_t uni_symb;
        std::string bytes;
    };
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
    table_output out(sink);
    std::string want;
    for (const auto& c : cases) {
        write_table_entry(out, c.uni_symb);
        want += c.bytes;
    }
    EXPECT_TRUE(out.flush());
    EXPECT_EQ(sink.bytes, want);
}

TEST(TableWriter, KeepsEveryByteAcrossBufferRefills)
{
    memory_sink sink;
    table_output out(sink);
    write_table_header(out);
    std::string want = header;
    for (std::uint32_t i = 0; i < 100000; ++i) {
        const auto u = static_cast<std::uint16_t>(i * 40503U);
        write_table_entry(out, u);
        want += static_cast<char>(u & 0xFF);
        want += static_cast<char>(u >> 8);
    }
    EXPECT_TRUE(out.flush());
    EXPECT_GT(sink.writes(), 1U);
    EXPECT_EQ(sink.bytes, want);
}

TEST(TableWriter, NothingIsWrittenAfterAFailedWrite)
{
    memory_sink sink(0, 5);
    table_output out(sink);
    write_table_header(out);
    EXPECT_FALSE(out.failed()) << "nothing was written yet";
    EXPECT_FALSE(out.flush());
    EXPECT_TRUE(out.failed());
    EXPECT_EQ(out.error(), ENOSPC);
    for (int i = 0; i < 100000; ++i)
        write_table_entry(out, 0x41);
    EXPECT_FALSE(out.flush());
    EXPECT_EQ(sink.writes(), 1U);
    EXPECT_EQ(sink.bytes, "Unico");
}

} // namespace
} // namespace map2tbl
