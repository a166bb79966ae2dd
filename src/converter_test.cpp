#include "converter.hpp"

#include "memory_io.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace map2tbl {
namespace {

using namespace std::string_literals;

const std::string header = "Unicode ()\r\n\x01"s;

struct conversion {
    std::string table;
    bool read_failed;
    int write_error;
};

conversion convert_bytes(const std::string& bytes, std::size_t block_size = memory_source::never)
{
    memory_source source(bytes, block_size);
    mapping_input file_1(source);
    memory_sink sink;
    table_output out(sink);
    convert(file_1, out);
    return {sink.bytes, file_1.failed(), out.error()};
}

TEST(Convert, SelectsLinesByCodeInFileOrder)
{
    struct table_case {
        const char* name;
        std::string mapping;
        std::string entries;
    };
    const std::vector<table_case> cases = {
        {"empty file", "", ""},
        {"only comments", "# code page\r\n#\r\n", ""},
        {"codes below 0x80 give nothing", "0x41 0x41\n0x7F 0x7F\n", ""},
        {"the usual form", "0x80\t0x00C7\t#LATIN CAPITAL LETTER C WITH CEDILLA\r\n", "\xC7\x00"s},
        {"descending order is kept", "0xFF 0x00A0\n0x80 0x00C7\n", "\xA0\x00\xC7\x00"s},
        {"repeated codes give repeated entries", "0x80 0x41\n0x80 0x42\n", "\x41\x00\x42\x00"s},
        {"gaps leave no gap", "0x80 0x41\n0x90 0x42\n", "\x41\x00\x42\x00"s},
        {"codes above 0xFF count", "0x100 0x41\n0x7FFF 0x42\n", "\x41\x00\x42\x00"s},
        {"negative codes give nothing", "0x8000 0x41\n-0x80 0x42\n0xFFFF 0x43\n", ""},
        {"a comment line after a code line", "0x80 0x41\n# 0x81 0x42\n", "\x41\x00"s},
        {"a zero byte line after a code line", "0x80 0x41\n\0" "0x81 0x42\n"s, "\x41\x00"s},
        {"no second number", "0x80\n0x81 zz\n", "\x00\x00\x00\x00"s},
        {"negative unicode value", "0x80 -1\n", "\xFF\xFF"s},
        {"values that look like line ends", "80 0A0D\n81 1A\n82 0D0A\n", "\x0D\x0A\x1A\x00\x0A\x0D"s},
        {"no readable first number", "LATIN\nSMALL\nzz 41\n", ""},
        {"byte order mark spoils the first line", "\xEF\xBB\xBF" "0x80 0x41\n0x81 0x42\n", "\x42\x00"s},
        {"0x1A ends the input", "0x80 0x41\n0x81 0x42\x1A\n0x82 0x43\n", "\x41\x00\x42\x00"s},
        {"CR alone joins lines", "80 41\r81 42\r", "\x81\x41"s},
        {"long comment line: its second piece is scanned",
         "#" + std::string(253, '-') + " 0x80 0x41\n", "\x41\x00"s},
        {"254 characters and LF: the line feed alone gives code 0",
         std::string(245, ' ') + "0x80 0x41\n", "\x41\x00"s},
    };
    for (const auto& c : cases) {
        for (std::size_t block : {std::size_t{1}, std::size_t{5}, memory_source::never}) {
            SCOPED_TRACE(std::string(c.name) + ", blocks of " + std::to_string(block));
            const conversion got = convert_bytes(c.mapping, block);
            EXPECT_EQ(got.table, header + c.entries);
            EXPECT_FALSE(got.read_failed);
            EXPECT_EQ(got.write_error, 0);
        }
    }
}

TEST(Convert, AFullUpperHalfGives269Bytes)
{
    std::string mapping = "# all of them\r\n";
    std::string want = header;
    for (unsigned code = 0; code < 256; ++code) {
        const unsigned uni = 0x2500 + code;
        char line[40];
        std::snprintf(line, sizeof line, "0x%02X\t0x%04X\t#BOX %u\r\n", code, uni, code);
        mapping += line;
        if (code >= 0x80) {
            want += static_cast<char>(uni & 0xFF);
            want += static_cast<char>(uni >> 8);
        }
    }
    const conversion got = convert_bytes(mapping + "\x1A");
    EXPECT_EQ(got.table.size(), 269U);
    EXPECT_EQ(got.table, want);
}

TEST(Convert, ReadFailureKeepsTheEntriesBeforeIt)
{
    const std::string mapping = "0x80 0x41\n0x81 0x42\n0x82 0x43\n";
    memory_source source(mapping, 4, mapping.find("0x82") + 3);
    mapping_input file_1(source);
    memory_sink sink;
    table_output out(sink);
    convert(file_1, out);
    EXPECT_TRUE(file_1.failed());
    EXPECT_FALSE(out.failed());
    EXPECT_EQ(sink.bytes, header + "\x41\x00\x42\x00"s);
}

TEST(Convert, StopsReadingAfterAFailedWrite)
{
    std::string mapping;
    for (int i = 0; i < 200000; ++i)
        mapping += "0x80 0x41\n";
    memory_source source(mapping, 4096);
    mapping_input file_1(source);
    memory_sink sink(0);
    table_output out(sink);
    convert(file_1, out);
    EXPECT_EQ(out.error(), ENOSPC);
    EXPECT_EQ(sink.writes(), 1U);
    EXPECT_LT(source.reads(), mapping.size() / 4096 / 2) << "went on reading the whole file";
}

} // namespace
} // namespace map2tbl
