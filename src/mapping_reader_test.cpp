/*
 * Checks the two steps that turn a mapping file into numbers: mapping_input cutting bytes into
 * mapping lines, and scan_mapping_line reading two fields from one line. The scanner tests put a
 * text into a line_buffer and look at the return value, the two numbers and, for one text, the
 * buffer after the cut. The reader tests feed bytes from a memory_source in reads of many sizes,
 * because the lines must come out the same wherever a read happens to end. The last ones go on
 * after a 0x1A, or look at the first bytes before reading, and compare all lines that follow.
 */
#include "mapping_reader.hpp"

#include "support/memory_io.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace map2tbl {
namespace {

using namespace std::string_literals;

// The outcome of one scan: used is what scan_mapping_line returned, and the two numbers keep their
// starting values when it returned false.
struct scanned {
    bool used;
    std::int16_t char_nr;
    std::uint16_t uni_symb;
};

// Scans text as the mapping line in buffer; the values start out as
// markers, so that a skipped line shows they were not touched.
scanned scan(const std::string& text, line_buffer& buffer)
{
    // The buffer has 255 bytes, so a text of 254 characters still leaves index 254 for the zero
    // byte.
    EXPECT_LE(text.size(), max_line_chars);
    // A 'Z' is neither a digit nor white space, so these left-overs cannot add to a number.
    // ResultsDoNotDependOnBytesAfterTheText fills the rest with digits instead.
    buffer.fill('Z');
    std::copy(text.begin(), text.end(), buffer.begin());
    buffer[text.size()] = 0;
    scanned result{false, 0x1234, 0x5678};
    result.used = scan_mapping_line(buffer, result.char_nr, result.uni_symb);
    return result;
}

// For tests that need only the values; the buffer, with its text cut, is dropped.
scanned scan(const std::string& text)
{
    line_buffer buffer;
    return scan(text, buffer);
}

// One text and the values it must give. char_nr is unsigned here, unlike the scanner's, so that
// codes such as 0xFF80 can be written as they are.
struct field_case {
    std::string text;
    std::uint16_t char_nr;
    std::uint16_t uni_symb;
};

TEST(ScanMappingLine, FieldRules)
{
    // Three rules explain the less obvious rows. A sign negates modulo 65536, so "80-20AC" gives
    // 0x10000 - 0x20AC = 0xDF54, and the '-' also starts the second field without a blank. A
    // number stops at the digit that takes it to 2^32: in "123456789A" that is the 9, giving
    // 0xFFFF, and the second field reads the A left over. A prefix needs no digit after it, so "0x
    // 20AC" reads 0 and goes on, while "g0 20AC" fails and the second field is not scanned.
    const std::vector<field_case> cases = {
        {"0x80\t0x20AC\n", 0x0080, 0x20AC},
        {"80 20ac\n", 0x0080, 0x20AC},
        {"0X80 0X20AC", 0x0080, 0x20AC},
        {"+0x80 +0x20ac", 0x0080, 0x20AC},
        {"-0x80 -0x1", 0xFF80, 0xFFFF},
        {"000000000080 00000000000020AC", 0x0080, 0x20AC},
        {"80 20AC extra 99", 0x0080, 0x20AC},
        {"0x81\t\t", 0x0081, 0x0000},
        {"80\n", 0x0080, 0x0000},
        {"80", 0x0080, 0x0000},
        {"80,20AC", 0x0080, 0x0000},
        {"80-20AC", 0x0080, 0xDF54},
        {"80 -20AC", 0x0080, 0xDF54},
        {"80+20AC", 0x0080, 0x20AC},
        {"80 -1", 0x0080, 0xFFFF},
        {"80 -0", 0x0080, 0x0000},
        {"-80 20AC", 0xFF80, 0x20AC},
        {"FF80 20AC", 0xFF80, 0x20AC},
        {"10080 41", 0x0080, 0x0041},
        {"80 FFFFFFFF", 0x0080, 0xFFFF},
        {"80 -FFFFFFFF", 0x0080, 0x0001},
        {"80 FFFEFFFF", 0x0080, 0xFFFF},
        {"80 10000FFFE", 0x0080, 0xFFFF},
        {"80 123456789", 0x0080, 0xFFFF},
        {"80 -123456789", 0x0080, 0x0000},
        // A number that reaches 2^32 ends with that digit; the next field
        // starts right after it.
        {"1234567890 41", 0xFFFF, 0x0000},
        {"123456789A", 0xFFFF, 0x000A},
        {"-1000000000", 0x0000, 0x0000},
        {"0x 20AC", 0x0000, 0x20AC},
        {"0x", 0x0000, 0x0000},
        {"0", 0x0000, 0x0000},
        {"0xg 20AC", 0x0000, 0x0000},
        {"00x80 20AC", 0x0000, 0x0000},
        {"0x0x80 20AC", 0x0000, 0x0000},
        {"80x 20AC", 0x0080, 0x0000},
        {"80\24020AC", 0x0080, 0x0000},
        {"\24080 20", 0x0000, 0x0000},
        {"80\37720AC", 0x0080, 0x0000},
        {"- 80", 0x0000, 0x0000},
        {"+-80 20", 0x0000, 0x0000},
        {"80 -", 0x0080, 0x0000},
        {"80 +", 0x0080, 0x0000},
        {"   \n", 0x0000, 0x0000},
        {"\t\v\f\r 80\t\v\f\r\n 20AC", 0x0080, 0x20AC},
        {"g0 20AC", 0x0000, 0x0000},
        {"LATIN 80", 0x0000, 0x0000},
        {"face cafe", 0xFACE, 0xCAFE},
        {"\357\273\2770x80 0x20AC", 0x0000, 0x0000},
        {"80 20AC#", 0x0080, 0x20AC},
        {"80#20AC", 0x0080, 0x0000},
        {"  # 80 20AC", 0x0000, 0x0000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        const scanned got = scan(c.text);
        // Every row counts as used, even when no number was read: only a zero byte or '#' as the
        // very first character makes a line skipped. "  # 80 20AC" starts with a blank, so it
        // gives two zeros.
        EXPECT_TRUE(got.used);
        // Without the cast, 0xFF80 would be compared as -128 with 65408 and never match.
        EXPECT_EQ(static_cast<std::uint16_t>(got.char_nr), c.char_nr);
        EXPECT_EQ(got.uni_symb, c.uni_symb);
    }
}

TEST(ScanMappingLine, SkipsLinesWithEmptyTextWithoutTouchingTheValues)
{
    // The s suffix keeps the zero byte, where a plain literal would end. An octal escape takes at
    // most three digits, so "\00080" is a zero byte followed by "80".
    for (const std::string& text : {"#80 20AC\n"s, "\00080 20AC\n"s, ""s, "#"s}) {
        SCOPED_TRACE(testing::PrintToString(text));
        const scanned got = scan(text);
        EXPECT_FALSE(got.used);
        EXPECT_EQ(got.char_nr, 0x1234);
        EXPECT_EQ(got.uni_symb, 0x5678);
    }
}

TEST(ScanMappingLine, CutsTheTextAtTheCommentOrZeroByte)
{
    line_buffer buffer;
    scanned got = scan("80 20AC\0FF 41\n"s, buffer);
    EXPECT_TRUE(got.used);
    EXPECT_EQ(got.char_nr, 0x80);
    EXPECT_EQ(got.uni_symb, 0x20AC);

    got = scan("80 # 41\n", buffer);
    EXPECT_TRUE(got.used);
    EXPECT_EQ(got.uni_symb, 0);
    // The '#' itself is overwritten with the zero byte, and the blank before it stays in the text.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.data())), "80 ");
}

TEST(ScanMappingLine, ResultsDoNotDependOnBytesAfterTheText)
{
    // The bytes after the zero byte are left-overs of an earlier, longer
    // line; they must not be read as part of this one.
    line_buffer buffer;
    buffer.fill('7');
    // The prefix is taken whole, which leaves the scan exactly on the zero byte. Running on into
    // the sevens would reach 2^32 at the ninth digit and give 0xFFFF instead of 0.
    const std::string text = "80 0x";
    std::copy(text.begin(), text.end(), buffer.begin());
    buffer[text.size()] = 0;
    std::int16_t char_nr = 0;
    std::uint16_t uni_symb = 0;
    ASSERT_TRUE(scan_mapping_line(buffer, char_nr, uni_symb));
    EXPECT_EQ(char_nr, 0x80);
    EXPECT_EQ(uni_symb, 0);

    buffer.fill('1');
    // After the sign comes the zero byte, which is no digit, so the field fails. The line still
    // counts as used, and char_nr goes from the 0x80 of the scan above to 0.
    buffer[0] = '-';
    buffer[1] = 0;
    ASSERT_TRUE(scan_mapping_line(buffer, char_nr, uni_symb));
    EXPECT_EQ(char_nr, 0);
}

TEST(ScanMappingLine, LongestLineWithoutCommentIsScannedToItsEnd)
{
    // The fields take indexes 247 to 253, directly before the zero byte at 254, the last place in
    // the buffer.
    std::string text(max_line_chars, ' ');
    text.replace(max_line_chars - 7, 7, "80 20AC");
    const scanned got = scan(text);
    EXPECT_TRUE(got.used);
    EXPECT_EQ(got.char_nr, 0x80);
    EXPECT_EQ(got.uni_symb, 0x20AC);
}

// A file's bytes and the mapping lines they must give; a line keeps its line feed but none of its
// CRs.
struct line_case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

// Reads c.bytes in blocks of block_size and checks each mapping line and
// the zero byte that follows it.
void expect_lines(const line_case& c, std::size_t block_size)
{
    memory_source source(c.bytes, block_size);
    test_input file_1(source);
    line_buffer buffer;
    std::size_t n = 0;
    while (file_1.read_mapping_line(buffer)) {
        // A fatal check, because c.lines[n] below would otherwise be read past its end.
        ASSERT_LT(n, c.lines.size()) << "an extra mapping line";
        const std::string& want = c.lines[n];
        // Compared by length and not as a C string, since a mapping line may contain zero bytes.
        EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(want.size())), want)
            << "mapping line " << n;
        EXPECT_EQ(buffer[want.size()], 0) << "mapping line " << n << " is not terminated after its characters";
        ++n;
    }
    EXPECT_EQ(n, c.lines.size());
    EXPECT_FALSE(file_1.failed());
    // Once false, the input stays at its end.
    EXPECT_FALSE(file_1.read_mapping_line(buffer));
}

TEST(ReadMappingLine, TurnsBytesIntoMappingLinesInAnyBlockSize)
{
    const std::string l253(253, 'a');
    const std::string l254(254, 'b');
    const std::string l600 = std::string(300, 'c') + std::string(300, 'd');
    // The limit of 254 includes the line feed: 253 characters and LF fit in one line, while 254
    // leave the "\n" as a line of its own. The 600 characters split into 254, 254 and 92. An octal
    // escape is used where digits follow the 0x1A, because "\x1A80" would be taken as one longer
    // hexadecimal escape.
    const std::vector<line_case> cases = {
        {"empty file", "", {}},
        {"LF lines", "80 20AC\n81 41\n", {"80 20AC\n", "81 41\n"}},
        {"CR LF lines", "80 20AC\r\n81 41\r\n", {"80 20AC\n", "81 41\n"}},
        {"last line without a line feed", "80 20AC\n81 41", {"80 20AC\n", "81 41"}},
        {"CR alone is no line end", "80 1\r81 2\r82 3\r", {"80 181 282 3"}},
        {"CR inside a line", "80\r20AC\n", {"8020AC\n"}},
        {"CR runs", "\r\r\r8\r\r0\r\n\r", {"80\n"}},
        {"only CRs", "\r\r\r\r", {}},
        {"last line ends in CR", "80 41\r", {"80 41"}},
        {"0x1A first", "\03280 20AC\n", {}},
        {"0x1A in the middle", "80 41\n81 42\03282 43\n", {"80 41\n", "81 42"}},
        {"0x1A at the end", "80 41\r\n\x1A", {"80 41\n"}},
        {"0x1A after a CR", "80 41\r\x1A\n", {"80 41"}},
        {"only the first 0x1A counts", "80\x1A\03281\n", {"80"}},
        {"zero bytes are characters", "\00080\n8\0001\n"s, {"\00080\n"s, "8\0001\n"s}},
        {"0xFF is a character", "\xFF\xFF\n\xFF", {"\xFF\xFF\n", "\xFF"}},
        {"blank lines", "\n\r\n\n", {"\n", "\n", "\n"}},
        {"253 characters and LF", l253 + "\n", {l253 + "\n"}},
        {"254 characters and LF", l254 + "\n", {l254, "\n"}},
        {"254 characters at the end", l254, {l254}},
        {"CRs are not counted", std::string(253, '\r') + l253 + "\r\n", {l253 + "\n"}},
        {"600 characters", l600 + "\n80 41\n",
            {l600.substr(0, 254), l600.substr(254, 254), l600.substr(508) + "\n", "80 41\n"}},
        {"508 characters", l254 + l254, {l254, l254}},
    };
    for (const auto& c : cases) {
        // Reads of one byte separate each CR from its LF, so the pair cannot be taken in one step.
        // Those of 253 to 255 end a read just around the longest line.
        for (std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, std::size_t{253},
                 std::size_t{254}, std::size_t{255}, memory_source::never}) {
            SCOPED_TRACE(std::string(c.name) + ", blocks of " + std::to_string(block));
            expect_lines(c, block);
        }
    }
}

TEST(ReadMappingLine, StopsReadingTheFileAtTheEndOfFileMark)
{
    const std::string bytes = "80 41\n\x1A" + std::string(100000, 'x');
    memory_source source(bytes, 4096);
    test_input file_1(source);
    line_buffer buffer;
    EXPECT_TRUE(file_1.read_mapping_line(buffer));
    EXPECT_FALSE(file_1.read_mapping_line(buffer));
    EXPECT_FALSE(file_1.read_mapping_line(buffer));
    // The mark lies in the first block, at offset 6, so refill has already ended the input and
    // later calls return without touching the source.
    EXPECT_EQ(source.reads(), 1U);
    EXPECT_FALSE(file_1.failed());
}

// After the mark, the reader can go on to the next mark or the end, as
// the tools that look past it do; the converter never asks it to.
TEST(ReadMappingLine, GoesOnAfterEachMarkWhenAsked)
{
    // The literal is split after some marks so that the digits that follow do not become part of
    // the escape. Four marks make five parts, and the two adjacent ones enclose the empty third
    // part.
    const std::string bytes = "80 41\n81\x1A"
                              "42\n\x1A\x1A\r\n82 43\x1A"
                              "83";
    const std::vector<std::vector<std::string>> parts = {{"80 41\n", "81"}, {"42\n"}, {}, {"\n", "82 43"}, {"83"}};
    // With reads of one byte the mark is alone in its block, and going on needs a new read. With
    // larger reads several marks can share a block, and resume_after_mark has to find the next one
    // in the bytes already there.
    for (std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{5}, memory_source::never}) {
        for (const std::size_t storage : {std::size_t{3}, std::size_t{4096}}) {
            SCOPED_TRACE("blocks of " + std::to_string(block) + ", storage of " + std::to_string(storage));
            memory_source source(bytes, block);
            test_input file_1(source, storage);
            line_buffer buffer;
            for (std::size_t part = 0; part < parts.size(); ++part) {
                std::vector<std::string> got;
                // Each part is read to its end before going on: resume_after_mark moves straight
                // behind the mark and would skip lines not yet read.
                while (file_1.read_mapping_line(buffer))
                    got.emplace_back(reinterpret_cast<const char*>(buffer.data()), file_1.line_size());
                EXPECT_EQ(got, parts[part]) << "part " << part;
                // Asked before resume_after_mark, which forgets the current mark.
                EXPECT_EQ(file_1.ended_at_mark(), part + 1 < parts.size());
                EXPECT_EQ(file_1.resume_after_mark(), part + 1 < parts.size());
            }
            EXPECT_FALSE(file_1.failed());
        }
    }
}

// What the reader hands out, line by line, and whether a read failed.
struct reading {
    std::vector<std::string> lines;
    bool failed;
    bool operator==(const reading&) const = default;
};

reading read_all(mapping_input& file_1)
{
    reading got{{}, false};
    line_buffer buffer;
    while (file_1.read_mapping_line(buffer))
        got.lines.emplace_back(reinterpret_cast<const char*>(buffer.data()), file_1.line_size());
    // Taken after the loop, since read_mapping_line returns false both at the end and on a
    // failure.
    got.failed = file_1.failed();
    return got;
}

// A look at the first bytes gathers them from reads of any size, stops
// at a mark or a failure, and changes nothing of what is read after it.
TEST(FirstBytes, AreGatheredWholeAndLeaveTheLinesAsTheyWere)
{
    // The lengths lie around the 13 bytes asked for: 12 bytes in all, or a mark at offset 12 or
    // 13. The row of CRs shows that first_bytes counts and returns them, although lines drop them.
    const std::vector<std::string> files = {
        "",
        "0x80 0x41\n0x81 0x42\n",
        "Unicode ()\r\n\x01\xC7\x00"s,
        "Unicode ()\r\n",
        "\r\r\r\r\r\r\r\r\r\r\r\r\r\r80 41\n",
        "80\x1A 41\n81 42\n",
        "0123456789ab\x1A",
        "0123456789abc\x1A\n",
        std::string(300, 'x') + "\n80 41",
    };
    for (const std::string& bytes : files) {
        for (const std::size_t block :
            {std::size_t{1}, std::size_t{2}, std::size_t{12}, std::size_t{13}, std::size_t{14}, memory_source::never}) {
            for (const std::size_t fail_at : {memory_source::never, std::size_t{0}, std::size_t{5}, std::size_t{12},
                     std::size_t{13}, std::size_t{20}}) {
                SCOPED_TRACE(testing::PrintToString(bytes) + ", blocks of " + std::to_string(block) + ", failure at "
                    + std::to_string(fail_at));
                // The reference is an input with the same bytes, read size and failure point whose
                // first bytes were never looked at.
                memory_source plain_source(bytes, block, fail_at);
                test_input plain(plain_source);
                const reading want = read_all(plain);

                memory_source source(bytes, block, fail_at);
                test_input file_1(source);
                const std::span<const unsigned char> first = file_1.first_bytes(table_header.size());
                // Up to the mark, the failure or 13 bytes at least.
                const std::size_t mark = std::min(bytes.find('\x1A'), bytes.size());
                const std::size_t readable = std::min(mark, fail_at);
                // Only a lower bound, as one read may bring more than was asked for. The mark is
                // the upper bound: for "80\x1A 41" without a failure both are 2.
                EXPECT_GE(first.size(), std::min(readable, table_header.size()));
                EXPECT_LE(first.size(), mark);
                EXPECT_EQ(std::string(first.begin(), first.end()), bytes.substr(0, first.size()));
                // With a failure at 12, "0x80 0x41\n" must still come out although first_bytes has
                // already met the failure, and the "0x" after it is dropped.
                EXPECT_EQ(read_all(file_1), want);
            }
        }
    }
}

} // namespace
} // namespace map2tbl
