#include "mapping_check.hpp"

#include "memory_io.hpp"
#include "random_mapping.hpp"
#include "repair_check.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace map2tbl {
namespace {

using namespace std::string_literals;

mapping_report check(const std::string& bytes, std::size_t block = memory_source::never)
{
    memory_source source(bytes, block);
    return check_mapping(source);
}

// A mapping file in the published form: one line for each code 0x00 to
// 0xFF, "0xXX<TAB>0xXXXX<TAB>#NAME" and CR LF, with the value 0x2500 + code.
struct published {
    std::vector<unsigned> codes;
    std::string line_end = "\r\n";

    published()
    {
        for (unsigned code = 0; code < 256; ++code)
            codes.push_back(code);
    }

    std::string text(const std::string& before = "", const std::string& after = "") const
    {
        std::string out = "#\tA test code page" + line_end + before;
        for (const unsigned code : codes) {
            std::array<char, 48> line{};
            (void)std::snprintf(line.data(), line.size(), "0x%02X\t0x%04X\t#BOX %02X", code, 0x2500 + code, code);
            out += line.data() + line_end;
        }
        return out + after;
    }
};

// The lines of the published file are 2 + code: line 1 is its comment.
std::size_t line_of(unsigned code) { return 2 + code; }

std::string replace(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(MappingCheck, EachFixtureGivesItsFinding)
{
    published gap;
    gap.codes.erase(gap.codes.begin() + 0xA5);
    published swap;
    std::swap(swap.codes[0x90], swap.codes[0x91]);
    published repeat;
    repeat.codes[0x92] = 0x93;
    published by_value; // sorted by Unicode value: here the upper half reversed
    std::reverse(by_value.codes.begin() + 0x80, by_value.codes.end());
    std::string double_byte;
    for (unsigned i = 0; i < 40; ++i)
        double_byte += "0x" + std::to_string(8140 + i) + "\t0x30" + std::to_string(10 + i) + "\n";
    const std::string full = published().text();
    std::string utf16 = "\xFF\xFE"s;
    for (const char c : full)
        utf16 += std::string{c, '\0'};
    std::string cr_only = full;
    std::erase(cr_only, '\n');

    struct fixture {
        const char* name;
        std::string bytes;
        std::size_t line;
        std::string message;
        std::size_t entries;
    };
    const std::vector<fixture> fixtures = {
        {"a gap", gap.text(), line_of(0xA6) - 1, "code 0xA5 is missing: the entries from 0xA6 on stand one place early",
            127},
        {"a swap", swap.text(), line_of(0x91),
            "code 0x90 comes after 0x91: map2tbl keeps the lines in file order, so the entries stand out of place",
            128},
        {"a repeat", repeat.text(), line_of(0x93),
            "code 0x93 is given again (first on line " + std::to_string(line_of(0x92))
                + "): its second entry stands where the next code belongs, and the entries after it stand one place "
                  "late",
            128},
        {"sorted by value", by_value.text(), line_of(0x81), "code 0xFE comes after 0xFF", 128},
        {"double-byte lines", double_byte, 1,
            "40 lines have codes above 0x7FFF, which map2tbl takes as negative and drops: this is a file for a "
            "double-byte code page, which one code table cannot hold",
            0},
        {"a code above 0xFF", replace(full, "0xFF\t0x25FF", "0x100\t0x25FF"), line_of(0xFF),
            "code 0x0100 is above 0xFF: it gives an entry that no byte stands for", 128},
        {"UTF-16", utf16, 1, "the file looks like UTF-16 text", 0},
        {"a byte order mark", "\xEF\xBB\xBF" + replace(full, "#\tA test", "0x80 0x41 #"), 1,
            "a UTF-8 byte order mark stands before the first line", 128},
        {"CR-only line ends", cr_only, 1, "the lines end in CR alone", 8},
        {"a split long line", replace(full, "0x90\t", "0x90" + std::string(300, ' ')), line_of(0x90),
            "the line is longer than 254 characters: map2tbl reads it as 2 lines of its own, and its later pieces "
            "give one more entry",
            129},
        {"lines after 0x1A",
            replace(full, "0xC0\t",
                "\x1A"
                "0xC0\t"),
            line_of(0xC0), "the end-of-file mark 0x1A ends the input here: 64 mapping lines after it are never read",
            64},
        {"an unreadable code", replace(full, "0x80\t", "U+0080\t"), line_of(0x80),
            "the code cannot be read (it begins with 'U+0080'): map2tbl takes it as 0", 127},
        {"an unreadable value", replace(full, "0x81\t0x2581", "0x81\tU+2581"), line_of(0x81),
            "the value of code 0x81 cannot be read (it begins with 'U+2581'): its entry is 0x0000", 128},
        {"a value cut short", replace(full, "0x82\t0x2582", "0x82\t0x0041+0x0300"), line_of(0x82),
            "the value of code 0x82 stops before '+0x0300': its entry is 0x0041, not what the line says", 128},
        {"a value of over 32 bits", replace(full, "0x83\t0x2583", "0x83\t0x123456789"), line_of(0x83),
            "the value of code 0x83 has more than 32 bits: its entry is 0xFFFF", 128},
        {"no entry", "# nothing\n0x41 0x41\n", 1, "the file gives no entry: the table is the header alone", 0},
    };
    for (const fixture& f : fixtures) {
        SCOPED_TRACE(f.name);
        const mapping_report report = check(f.bytes);
        EXPECT_TRUE(report.has_errors());
        EXPECT_EQ(report.entries.size(), f.entries);
        bool found = false;
        for (const finding& got : report.findings)
            found = found
                || (got.line == f.line && got.level == finding::severity::error && got.text.starts_with(f.message));
        EXPECT_TRUE(found) << "no line " << f.line << ": " << f.message << "\nbut:\n"
                           << [&] {
                                  std::string all;
                                  for (const finding& got : report.findings)
                                      all += std::to_string(got.line) + ": " + got.text + "\n";
                                  return all;
                              }();
    }
}

TEST(MappingCheck, TheAlignedTableHasNoFinding)
{
    for (const std::string& line_end : {"\r\n"s, "\n"s}) {
        published file;
        file.line_end = line_end;
        const mapping_report report = check(file.text("", "\x1A"));
        EXPECT_TRUE(report.aligned);
        EXPECT_FALSE(report.has_errors());
        EXPECT_TRUE(report.findings.empty());
        EXPECT_EQ(report.crlf, line_end == "\r\n");
        EXPECT_EQ(summarize(report), "128 entries, aligned: entry k stands for code 0x80 + k");
    }
}

TEST(MappingCheck, UndefinedCodesAreNotesAndLeaveTheTableRight)
{
    std::string text = published().text();
    text = replace(text, "0x81\t0x2581\t#BOX 81", "0x81\t\t#UNDEFINED");
    text = replace(text, "0x9D\t0x259D\t#BOX 9D", "0x9D");
    const mapping_report report = check(text);
    EXPECT_TRUE(report.aligned);
    EXPECT_FALSE(report.has_errors());
    ASSERT_EQ(report.findings.size(), 2U);
    EXPECT_EQ(report.findings[0].level, finding::severity::note);
    EXPECT_EQ(report.findings[0].line, line_of(0x81));
    EXPECT_EQ(
        report.findings[0].text, "code 0x81 has no value, as the file marks an undefined code: its entry is 0x0000");
    EXPECT_EQ(report.findings[1].line, line_of(0x9D));
}

TEST(MappingCheck, TheSummaryNamesTheFirstMisplacedCode)
{
    published gap;
    gap.codes.erase(gap.codes.begin() + 0xA5);
    EXPECT_EQ(summarize(check(gap.text())),
        "127 entries, not aligned: from code 0xA6 on, the entries stand in the wrong place");
    published short_file;
    short_file.codes.resize(0xF0);
    EXPECT_EQ(summarize(check(short_file.text())), "112 entries, not aligned: codes 0xF0 to 0xFF have no entry");
    EXPECT_EQ(summarize(check(published().text("", "0x80 0x41\n0x81 0x42\n"))),
        "130 entries, not aligned: 2 more after the entry of code 0xFF");
}

// What mapcheck says the file gives is what convert writes, for any input.
TEST(MappingCheck, PredictsExactlyWhatConvertWrites)
{
    test_support::random_mappings mappings(20261222);
    for (int round = 0; round < 2000; ++round) {
        const std::string bytes = mappings.next(mappings.engine()() % (round % 10 == 0 ? 3000 : 300));
        const mapping_report report = check(bytes, 1 + mappings.engine()() % 300);
        ASSERT_EQ(table_of(report), convert_bytes(bytes).table) << ::testing::PrintToString(bytes);
    }
    for (const std::string& bytes : {published().text(), "\xEF\xBB\xBF" + published().text()}) {
        ASSERT_EQ(table_of(check(bytes)), convert_bytes(bytes).table);
    }
}

// Whenever --fill accepts a file, the repair converts to the aligned table
// with the file's values for its codes and the fill value elsewhere.
TEST(MappingCheck, ARepairGivesTheAlignedTable)
{
    published gap;
    gap.codes.erase(gap.codes.begin() + 0xA5);
    gap.codes.erase(gap.codes.begin() + 0xF0, gap.codes.end());
    std::swap(gap.codes[0x90], gap.codes[0x91]);
    gap.codes.push_back(0x85);
    struct repair {
        const char* name;
        std::string bytes;
        bool accepted;
    };
    const std::vector<repair> repairs = {
        {"gaps, a swap and a repeat", gap.text(), true},
        {"undefined codes", replace(published().text(), "0x81\t0x2581", "0x81\t"), true},
        {"a code given twice with another value", published().text("", "0x85\t0x0041\r\n"), false},
        {"a code given twice with the same value", published().text("", "0x85\t0x2585\r\n"), true},
        {"a code above 0xFF", published().text("", "0x100 0x41\n"), false},
        {"an unreadable value", replace(published().text(), "0x81\t0x2581", "0x81\tU+2581"), false},
        {"double-byte lines", "0x8140 0x3000\n", false},
        // The comment of a long line, kept in the repair, must not carry
        // the rest of that line into a mapping line of its own.
        {"a long comment with a code in it",
            published().text("", "0x85\t0x2585\t#" + std::string(300, '#') + " 0x80 0x41\r\n"), true},
    };
    test_support::random_mappings mappings(20261223);
    std::vector<repair> all = repairs;
    for (int round = 0; round < 300; ++round)
        all.push_back({"random", mappings.next(mappings.engine()() % 600), false});
    std::size_t accepted = 0;
    for (const repair& r : all) {
        SCOPED_TRACE(r.name);
        const mapping_report report = check(r.bytes);
        const std::optional<std::string> repaired = repair_mapping(report, 0xFFFD);
        if (r.name != std::string("random")) {
            EXPECT_EQ(repaired.has_value(), r.accepted);
        }
        if (!repaired)
            continue;
        ++accepted;
        const std::string& fixed = *repaired;
        const mapping_report again = check(fixed);
        EXPECT_TRUE(again.aligned) << fixed;
        const std::string table = convert_bytes(fixed).table;
        ASSERT_EQ(table.size(), 269U) << fixed;
        EXPECT_EQ(test_support::first_wrong_repaired_code(report, table, 0xFFFD), 0U) << fixed;
    }
    EXPECT_GE(accepted, 2U);
}

} // namespace
} // namespace map2tbl
