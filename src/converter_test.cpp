/*
 * Runs convert on mappings and sinks held in memory, and checks the table and the failures it
 * reports. The first tests spell out the expected bytes; the read failures and random input take
 * them from the model's own conversion. Sources hand out blocks of chosen sizes and can fail at a
 * chosen offset, sinks at a chosen write, and the split into blocks must not change the table.
 */
#include "converter.hpp"

#include "support/memory_io.hpp"
#include "support/random_mapping.hpp"
#include "support/reference_model.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace map2tbl {
namespace {

using namespace std::string_literals;

const std::string& header = table_header_text;

TEST(Convert, SelectsLinesByCodeInFileOrder)
{
    // An entry is two bytes, low byte first, so 0x00C7 is C7 00. The s suffix on the literals
    // keeps zero bytes, at which a plain literal would end.
    struct table_case {
        const char* name;
        std::string mapping;
        std::string entries;
    };
    // Lines are cut after 254 characters. After 0x80 and 245 spaces, 0x20AC begins at the 250th,
    // so 0x20A stays on the first line and gives 0A 02; the C left over is read as code 0x0C,
    // below 0x80, and gives nothing. Codes are signed 16-bit numbers, so 0x8000 is -32768. A lone
    // CR is dropped, which joins 41 and 81 into the value 0x4181.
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
        {"a zero byte line after a code line", "0x80 0x41\n\0000x81 0x42\n"s, "\x41\x00"s},
        {"no second number", "0x80\n0x81 zz\n", "\x00\x00\x00\x00"s},
        {"negative unicode value", "0x80 -1\n", "\xFF\xFF"s},
        {"values that look like line ends", "80 0A0D\n81 1A\n82 0D0A\n", "\x0D\x0A\x1A\x00\x0A\x0D"s},
        {"no readable first number", "LATIN\nSMALL\nzz 41\n", ""},
        {"byte order mark spoils the first line", "\357\273\2770x80 0x41\n0x81 0x42\n", "\x42\x00"s},
        {"0x1A ends the input", "0x80 0x41\n0x81 0x42\x1A\n0x82 0x43\n", "\x41\x00\x42\x00"s},
        {"CR alone joins lines", "80 41\r81 42\r", "\x81\x41"s},
        {"long comment line: its second piece is scanned", std::string("#").append(253, '-').append(" 0x80 0x41\n"),
            "\x41\x00"s},
        {"254 characters and LF: the line feed alone gives code 0", std::string(245, ' ') + "0x80 0x41\n", "\x41\x00"s},
        // A value that ends at the line's 254th character is whole; one
        // character further, its last digit starts a line of its own, and
        // text after the cut gives an entry where it begins with a code.
        {"a value ending at the 254th character, then text", "0x80" + std::string(244, ' ') + "0x20AC junk\n",
            "\xAC\x20"s},
        {"a value ending at the 255th character, then text", "0x80" + std::string(245, ' ') + "0x20AC junk\n",
            "\x0A\x02"s},
        {"a value ending at the 254th character, then a code", "0x80" + std::string(244, ' ') + "0x20AC 0x81 0x42\n",
            "\xAC\x20\x42\x00"s},
        {"a code ending at the 254th character, then its value", "0x80" + std::string(250, ' ') + " 0x41\n",
            "\x00\x00"s},
    };
    for (const auto& c : cases) {
        // Blocks of 1 and 5 bytes split numbers and CR LF pairs across reads.
        for (std::size_t block : {std::size_t{1}, std::size_t{5}, memory_source::never}) {
            SCOPED_TRACE(std::string(c.name) + ", blocks of " + std::to_string(block));
            const memory_conversion got = convert_bytes(c.mapping, block);
            EXPECT_EQ(got.table, header + c.entries);
            EXPECT_FALSE(got.read_failed);
            EXPECT_EQ(got.write_error, 0);
        }
    }
}

std::string hex(unsigned value)
{
    std::string digits;
    // Digits come last first and go to the front: 7, C7, 5C7, 25C7. Testing the value afterwards
    // makes 0 give one digit, not none.
    do {
        digits.insert(digits.begin(), "0123456789ABCDEF"[value % 16]);
        value /= 16;
    } while (value != 0);
    return digits;
}

TEST(Convert, AFullUpperHalfGives269Bytes)
{
    std::string mapping = "# all of them\r\n";
    std::string want = header;
    for (unsigned code = 0; code < 256; ++code) {
        const unsigned uni = 0x2500 + code;
        mapping += "0x" + hex(code) + "\t0x" + hex(uni) + "\t#BOX\r\n";
        if (code >= 0x80) {
            want += static_cast<char>(uni & 0xFF);
            want += static_cast<char>(uni >> 8);
        }
    }
    const memory_conversion got = convert_bytes(mapping + "\x1A");
    // Only codes 0x80 to 0xFF count: 128 entries of 2 bytes make 256, and the header is the other
    // 13.
    EXPECT_EQ(got.table.size(), 269U);
    EXPECT_EQ(got.table, want);
}

TEST(Convert, StopsReadingAfterAFailedWrite)
{
    // 200000 lines of 10 bytes fill 489 blocks of 4096, so the bound below is 244 reads; the write
    // must fail well before the input ends.
    std::string mapping;
    for (int i = 0; i < 200000; ++i)
        mapping += "0x80 0x41\n";
    memory_source source(mapping, 4096);
    memory_sink sink(0);
    const memory_conversion got = convert_in_memory(source, sink);
    EXPECT_EQ(got.write_error, ENOSPC);
    // convert still calls flush after the failure, and that must not write again.
    EXPECT_EQ(sink.writes(), 1U);
    EXPECT_LT(source.reads(), mapping.size() / 4096 / 2) << "went on reading the whole file";
}

// A mapping file that reaches the rules where faults hide: CR LF and LF
// lines, a CR inside a line, comments, a line of 300 characters, signs,
// prefixes, a zero byte and a final end-of-file mark.
std::string fixture()
{
    std::string mapping = "# code page\r\n0x80\t0x00C7\t#C WITH CEDILLA\r\n0x81 0x00FC\n0x7F 0x7F\n0x82\r0x00E9\n";
    // With the code, the value and the line feed this makes 300 characters; the cut leaves 0x83 on
    // the second piece.
    mapping.append(290, ' ');
    mapping += "0x83 0x1A\n-0x84 0x41\n0x85 -1\n0x86\0 0x42\n#"s;
    mapping.append(260, '#');
    // \032 is 0x1A in octal, which stops after three digits; \x1A would take the next 0 into the
    // escape.
    mapping += "0x87 0x0A0D\r\n0x88\0320x89 0x43\n";
    return mapping;
}

TEST(FaultInjection, ReadFailureAtEveryOffsetKeepsExactlyTheLinesBeforeIt)
{
    const std::string mapping = fixture();
    // The last two offsets are the end of the bytes and one past it.
    for (std::size_t fail_at = 0; fail_at <= mapping.size() + 1; ++fail_at) {
        const model::conversion want = model::convert(mapping, fail_at);
        for (std::size_t block : {std::size_t{1}, std::size_t{7}, memory_source::never}) {
            SCOPED_TRACE("failure at " + std::to_string(fail_at) + ", blocks of " + std::to_string(block));
            memory_source source(mapping, block, fail_at);
            memory_sink sink;
            test_input file_1(source);
            test_output out(sink);
            convert(file_1, out);
            ASSERT_EQ(file_1.failed(), want.read_failed);
            ASSERT_FALSE(out.failed());
            // convert flushes after a failed read too, so the entries of the lines before it have
            // reached the sink.
            ASSERT_EQ(sink.bytes, want.table);
            if (file_1.failed()) {
                // The failure ends the input for good: no read follows.
                ASSERT_EQ(file_1.error(), EIO);
                const std::size_t reads = source.reads();
                line_buffer buffer;
                ASSERT_FALSE(file_1.read_mapping_line(buffer));
                ASSERT_EQ(source.reads(), reads) << "read again after the failure";
            }
        }
    }
}

TEST(FaultInjection, WriteFailureAtEveryWriteLeavesAnExactPrefix)
{
    std::string mapping;
    // The decimal digits are read as hexadecimal: 80 to 99 become codes 0x80 to 0x99, so each line
    // gives an entry, and the table has 13 + 200000 bytes.
    for (int i = 0; i < 100000; ++i)
        mapping += "0x" + std::to_string(80 + i % 20) + "\t0x" + std::to_string(1000 + i % 9000) + "\t#X\r\n";
    const std::string table = model::convert(mapping).table;

    memory_sink whole;
    {
        memory_source source(mapping);
        ASSERT_EQ(convert_in_memory(source, whole).table, table);
    }
    ASSERT_GT(whole.writes(), 2U) << "the table must take several writes";

    for (std::size_t failing = 0; failing < whole.writes(); ++failing) {
        for (std::size_t partial : {std::size_t{0}, std::size_t{1}, std::size_t{4097}}) {
            SCOPED_TRACE("write " + std::to_string(failing) + " fails after " + std::to_string(partial) + " bytes");
            memory_source source(mapping, 65536);
            memory_sink sink(failing, partial);
            const memory_conversion got = convert_in_memory(source, sink);
            EXPECT_EQ(got.write_error, ENOSPC);
            EXPECT_EQ(sink.writes(), failing + 1) << "written to after the failure";
            // The length that got through is left open; a table longer than the whole would differ
            // too, as substr stops at its end.
            EXPECT_EQ(got.table, table.substr(0, got.table.size()));
            EXPECT_FALSE(got.read_failed);
        }
    }
}

// Random mapping files drawn from the bytes that the rules care about,
// in random blocks, must convert exactly as the model says.
TEST(Convert, MatchesTheModelOnRandomInput)
{
    test_support::random_mappings mappings(20261220);
    // A reference, so that the draws here advance the generator's own engine; a copy would leave
    // it where it was.
    std::mt19937& random = mappings.engine();
    for (int round = 0; round < 3000; ++round) {
        // Only every tenth round asks for enough bytes to reach the cut after 254 characters.
        const std::size_t size = std::uniform_int_distribution<std::size_t>(0, round % 10 == 0 ? 1500 : 120)(random);
        const std::string mapping = mappings.next(size);
        std::vector<std::size_t> blocks;
        blocks.reserve(64);
        // At least 1, since a read of 0 bytes means the end of the source.
        for (int i = 0; i < 64; ++i)
            blocks.push_back(1 + random() % 300);
        // About one round in four fails, at an offset from 0 to size + 1; adding 2 also keeps the
        // divisor above 0 for an empty mapping.
        const std::size_t fail_at = random() % 4 == 0 ? random() % (size + 2) : model::never;
        const model::conversion want = model::convert(mapping, fail_at);

        memory_source source(mapping, 1 + random() % 64, fail_at);
        source.set_block_sizes(blocks);
        memory_sink sink;
        const memory_conversion got = convert_in_memory(source, sink);
        ASSERT_EQ(got.table, want.table) << testing::PrintToString(mapping);
        ASSERT_EQ(got.read_failed, want.read_failed) << testing::PrintToString(mapping);
    }
}

} // namespace
} // namespace map2tbl
