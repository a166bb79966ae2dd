#include "mapcheck/mapping_check.hpp"

#include "codepages/code_pages.hpp"

#include "support/check_support.hpp"
#include "support/known_page.hpp"
#include "support/memory_io.hpp"
#include "support/page_notes.hpp"
#include "support/random_mapping.hpp"
#include "support/reference_model.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

namespace map2tbl {
namespace {

using namespace std::string_literals;
using test_support::box_value;
using test_support::check_run;
using test_support::check_setup;
using test_support::run_check;

// A mapping file in the published form: a comment line, then one line for
// each code, "0xXX<TAB>0xXXXX<TAB>#BOX XX" with the value box_value(code).
// The line of code c is 2 + c when the codes are 0x00 to 0xFF.
using test_support::published;

std::string replace(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

published without(std::initializer_list<unsigned> codes)
{
    published file;
    for (const unsigned code : codes)
        std::erase(file.codes, code);
    return file;
}

std::string lines(std::initializer_list<std::string> all)
{
    std::string out;
    for (const std::string& l : all)
        out += l + "\n";
    return out;
}

const std::string aligned = "= 128 entries, aligned: entry k stands for code 0x80 + k";

struct fixture {
    const char* name;
    std::string bytes;
    std::string report;
    bool right;
};

void expect_reports(const std::vector<fixture>& fixtures)
{
    for (const fixture& f : fixtures) {
        SCOPED_TRACE(f.name);
        // Blocks of every kind of size give the same report.
        for (const std::size_t block : {memory_source::never, std::size_t{1}, std::size_t{7}, std::size_t{300}}) {
            const check_run run = run_check(f.bytes, check_setup().block(block));
            ASSERT_TRUE(run.read);
            EXPECT_EQ(run.report, f.report) << "blocks of " << block;
            EXPECT_EQ(run.right, f.right);
            EXPECT_LE(test_support::longest_message(run.report), test_support::max_message_chars);
            EXPECT_EQ(run.table, convert_bytes(f.bytes).table);
        }
    }
}

std::string double_byte_file()
{
    std::string out;
    for (unsigned lead = 0x81; lead <= 0x83; ++lead)
        for (unsigned trail = 0x40; trail < 0x40 + 30; ++trail) {
            std::array<char, 32> line{};
            (void)std::snprintf(line.data(), line.size(), "0x%02X%02X\t0x%04X\n", lead, trail, 0x4E00 + trail);
            out += line.data();
        }
    return out;
}

// The expected reports are lists of long lines, some of them split.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)
std::vector<fixture> report_fixtures()
{
    published full;
    const std::string text = full.text();
    published swap;
    std::swap(swap.codes[0x90], swap.codes[0x91]);
    published repeat;
    repeat.codes[0x92] = 0x93;
    published by_value;
    std::reverse(by_value.codes.begin() + 0x80, by_value.codes.end());
    std::string utf16 = "\xFF\xFE"s;
    for (const char c : text)
        utf16 += std::string{c, '\0'};
    std::string cr_only = text;
    std::erase(cr_only, '\n');
    std::string above_ff = text;
    for (unsigned code = 0xF0; code <= 0xFA; ++code) {
        published one;
        above_ff = replace(above_ff, one.line(code), "0x1" + std::to_string(code - 0xF0 + 10) + "\t0x41\r\n");
    }
    std::string directives;
    for (int i = 0; i < 22; ++i)
        directives += "@name line" + std::to_string(i) + "\n";
    std::string decimal;
    for (unsigned code = 0; code < 128; ++code)
        decimal += std::to_string(code) + "\t0x" + std::to_string(1000 + code) + "\n";
    std::string upper;
    for (unsigned code = 0x80; code <= 0xFF; ++code)
        upper += full.line(code);
    published fragment;
    fragment.codes.resize(0x80 + 40);
    std::string u_plus;
    for (unsigned code = 0x80; code <= 0xFF; ++code)
        u_plus += replace(full.line(code), "\t0x", "\tU+");
    return {
        {"aligned, CR LF and a final 0x1A", full.text("", "\x1A"),
            lines({"= 128 entries, aligned: entry k stands for code 0x80 + k"}), true},
        {"a gap", without({0xA5}).text(),
            lines({"167: error: code 0xA5 is missing: the entries from 0xA6 on stand one place early",
                "= 127 entries, not aligned: from line 167 on, the entries stand in the wrong place; mapcheck --fill "
                "repairs it"}),
            false},
        {"a gap of two", without({0xA5, 0xA6}).text(),
            lines({"167: error: the 2 codes 0xA5 to 0xA6 are missing: the entries from 0xA7 on stand two places early",
                "= 126 entries, not aligned: from line 167 on, the entries stand in the wrong place; mapcheck --fill "
                "repairs it"}),
            false},
        {"a gap of three and one of one", without({0x85, 0xA5, 0xA6, 0xA7}).text(),
            lines({"135: error: code 0x85 is missing: the entries from 0x86 on stand one place early",
                "166: error: the 3 codes 0xA5 to 0xA7 are missing: the entries from 0xA8 on stand four places early",
                "= 124 entries, not aligned: from line 135 on, the entries stand in the wrong place; mapcheck --fill "
                "repairs it"}),
            false},
        {"the last code missing", without({0xFF}).text(),
            lines({"256: error: code 0xFF is missing: the table has no entry for it",
                "= 127 entries, not aligned: code 0xFF has no entry; mapcheck --fill repairs it"}),
            false},
        {"the last 16 codes missing",
            without({0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF})
                .text(),
            lines({"241: error: the 16 codes 0xF0 to 0xFF are missing: the table has no entry for them",
                "= 112 entries, not aligned: codes 0xF0 to 0xFF have no entry; mapcheck --fill repairs it"}),
            false},
        {"a swap", swap.text(),
            lines({"147: error: code 0x90 comes after 0x91: map2tbl keeps the lines in file order, so the entries "
                   "stand out of place",
                "= 128 entries, not aligned: from line 146 on, the entries stand in the wrong place; mapcheck --fill "
                "repairs it"}),
            false},
        {"a repeat", repeat.text(),
            lines({"148: error: code 0x92 is missing: the entries from 0x93 on stand one place early",
                "149: error: code 0x93 is given again (first on line 148): its second entry stands where the next code "
                "belongs, and the entries after it stand one place late",
                "= 128 entries, not aligned: from line 148 on, the entries stand in the wrong place; mapcheck --fill "
                "repairs it"}),
            false},
        {"sorted by value", by_value.text(),
            lines({"131: error: code 0xFE comes after 0xFF: map2tbl keeps the lines in file order, so the entries "
                   "stand out of place",
                ": error: 127 codes in all come after a higher one: the lines are not in ascending order of code",
                "= 128 entries, not aligned: from line 130 on, the entries stand in the wrong place; mapcheck --fill "
                "repairs it"}),
            false},
        {"two more after 0xFF", full.text("", "0x80 0x41\n0x81 0x42\n"),
            lines({"258: error: the codes start again at 0x80 after 0xFF: from here on the file gives a second table, "
                   "whose entries stand after the first",
                ": error: the second table gives 2 entries for codes that the first already gives",
                "= 130 entries, not aligned: 2 more after the entry of code 0xFF"}),
            false},
        // Too few codes of two bytes to make a double-byte file.
        {"a few two-byte codes", full.text("", double_byte_file().substr(0, std::size_t{20} * 14)),
            lines({"258: note: code 0x8140 is above 0x7FFF: map2tbl takes it as negative, and the line gives no entry",
                "259: note: code 0x8141 is above 0x7FFF: map2tbl takes it as negative, and the line gives no entry",
                "260: note: code 0x8142 is above 0x7FFF: map2tbl takes it as negative, and the line gives no entry",
                "261: note: code 0x8143 is above 0x7FFF: map2tbl takes it as negative, and the line gives no entry",
                "262: note: code 0x8144 is above 0x7FFF: map2tbl takes it as negative, and the line gives no entry",
                "263: note: code 0x8145 is above 0x7FFF: map2tbl takes it as negative, and the line gives no entry",
                "264: note: code 0x8146 is above 0x7FFF: map2tbl takes it as negative, and the line gives no entry",
                "265: note: code 0x8147 is above 0x7FFF: map2tbl takes it as negative, and the line gives no entry",
                "266: note: code 0x8148 is above 0x7FFF: map2tbl takes it as negative, and the line gives no entry",
                "267: note: code 0x8149 is above 0x7FFF: map2tbl takes it as negative, and the line gives no entry",
                ": note: 10 more lines have codes that map2tbl takes as negative, and give no entry", aligned}),
            true},
        {"two directives", "@name cp\n@category DOS\n" + text,
            lines({"1: note: the code cannot be read (it begins with '@name'): the line gives no entry",
                "2: note: the code cannot be read (it begins with '@category'): the line gives no entry", aligned}),
            true},
        {"a fragment", fragment.text(),
            lines({"169: error: the 88 codes 0xA8 to 0xFF are missing: the table has no entry for them",
                ": note: the file gives only 40 of the 128 codes 0x80 to 0xFF: it may hold only part of a code page",
                "= 40 entries, not aligned: codes 0xA8 to 0xFF have no entry"}),
            false},
        {"the last line without a line end", replace(text, "0xFF\t0x25FF\t#BOX FF\r\n", "0xFF\tU+25FF"),
            lines({"257: error: the value of code 0xFF cannot be read (it begins with 'U+25FF'): its entry is 0x0000",
                "= 128 entries in place, but 1 of them is not the value that its line says; mapcheck --fill mends "
                "them"}),
            false},
        {"three negative codes", full.text("-0x80\t0x41\n0x8140\t0x3000\n0xFFFF\t0x41\n"),
            lines({"2: note: the code has a minus sign: map2tbl takes it as negative, and the line gives no entry",
                "3: note: code 0x8140 is above 0x7FFF: map2tbl takes it as negative, and the line gives no entry",
                "4: note: code 0xFFFF is above 0x7FFF: map2tbl takes it as negative, and the line gives no entry",
                "= 128 entries, aligned: entry k stands for code 0x80 + k"}),
            true},
        {"eleven codes above 0xFF", above_ff,
            lines({"242: error: code 0x0110 is above 0xFF: it gives an entry that no byte stands for, and the entries "
                   "after it stand one place late",
                "243: error: code 0x0111 is above 0xFF: it gives an entry that no byte stands for, and the entries "
                "after it stand one place late",
                "244: error: code 0x0112 is above 0xFF: it gives an entry that no byte stands for, and the entries "
                "after it stand one place late",
                "245: error: code 0x0113 is above 0xFF: it gives an entry that no byte stands for, and the entries "
                "after it stand one place late",
                "246: error: code 0x0114 is above 0xFF: it gives an entry that no byte stands for, and the entries "
                "after it stand one place late",
                "247: error: code 0x0115 is above 0xFF: it gives an entry that no byte stands for, and the entries "
                "after it stand one place late",
                "248: error: code 0x0116 is above 0xFF: it gives an entry that no byte stands for, and the entries "
                "after it stand one place late",
                "249: error: code 0x0117 is above 0xFF: it gives an entry that no byte stands for, and the entries "
                "after it stand one place late",
                "250: error: code 0x0118 is above 0xFF: it gives an entry that no byte stands for, and the entries "
                "after it stand one place late",
                "251: error: code 0x0119 is above 0xFF: it gives an entry that no byte stands for, and the entries "
                "after it stand one place late",
                "253: error: the 11 codes 0xF0 to 0xFA are missing: other entries stand in their places",
                ": error: 1 more line has a code above 0xFF",
                "= 128 entries, not aligned: from line 242 on, the entries stand in the wrong place"}),
            false},
        {"double-byte lines", double_byte_file(),
            lines({"1: note: code 0x8140 is above 0x7FFF: map2tbl takes it as negative, and the line gives no entry",
                "2: note: code 0x8141 is above 0x7FFF: map2tbl takes it as negative, and the line gives no entry",
                "3: note: code 0x8142 is above 0x7FFF: map2tbl takes it as negative, and the line gives no entry",
                "4: note: code 0x8143 is above 0x7FFF: map2tbl takes it as negative, and the line gives no entry",
                "5: note: code 0x8144 is above 0x7FFF: map2tbl takes it as negative, and the line gives no entry",
                "6: note: code 0x8145 is above 0x7FFF: map2tbl takes it as negative, and the line gives no entry",
                "7: note: code 0x8146 is above 0x7FFF: map2tbl takes it as negative, and the line gives no entry",
                "8: note: code 0x8147 is above 0x7FFF: map2tbl takes it as negative, and the line gives no entry",
                "9: note: code 0x8148 is above 0x7FFF: map2tbl takes it as negative, and the line gives no entry",
                "10: note: code 0x8149 is above 0x7FFF: map2tbl takes it as negative, and the line gives no entry",
                ": note: 80 more lines have codes that map2tbl takes as negative, and give no entry",
                ": error: a double-byte code page (90 codes of two bytes): a code table holds single bytes only; "
                "convert a single-byte page",
                ": error: the file gives no entry: the table is the header alone",
                "= 0 entries, not aligned: codes 0x80 to 0xFF have no entry"}),
            false},
        {"UTF-16", utf16,
            lines({": error: the file looks like UTF-16 text: map2tbl reads single bytes, and a zero byte ends each "
                   "line's text; save it as ASCII or UTF-8, as mapcheck --fill does",
                "= 0 entries, not aligned: codes 0x80 to 0xFF have no entry"}),
            false},
        // A file that begins as UTF-16 text does, and gives the aligned
        // table all the same: a note, and the status 0.
        {"0xFE 0xFF on the first line of a whole file", "\xFE\xFF\n" + upper,
            lines({"1: note: the code cannot be read (it begins with the byte 0xFE): the line gives no entry",
                ": note: the file begins with the bytes 0xFE 0xFF, as UTF-16 text does, but map2tbl reads it byte "
                "by byte, and its table is as it should be",
                aligned}),
            true},
        {"0xFF 0xFE on the first line of a whole file", "\xFF\xFE\n" + upper,
            lines({"1: note: the code cannot be read (it begins with the byte 0xFF): the line gives no entry",
                ": note: the file begins with the bytes 0xFF 0xFE, as UTF-16 text does, but map2tbl reads it byte "
                "by byte, and its table is as it should be",
                aligned}),
            true},
        {"a byte order mark before a comment", "\xEF\xBB\xBF" + text,
            lines({"1: note: a UTF-8 byte order mark stands before the first line: map2tbl cannot read the line's "
                   "code, and the line gives no entry; mapcheck --fill drops the mark",
                "= 128 entries, aligned: entry k stands for code 0x80 + k"}),
            true},
        {"a byte order mark before a code", "\xEF\xBB\xBF" + upper,
            lines({"1: note: a UTF-8 byte order mark stands before the first line: map2tbl cannot read the line's "
                   "code, and the line gives no entry; mapcheck --fill drops the mark",
                "2: error: code 0x80 is missing: the entries from 0x81 on stand one place early",
                "= 127 entries, not aligned: from line 2 on, the entries stand in the wrong place; mapcheck --fill "
                "repairs it"}),
            false},
        {"CR-only line ends", cr_only,
            lines({": error: the lines end in CR alone, but map2tbl ends lines only at a line feed: it reads pieces of "
                   "254 characters as lines; mapcheck --fill ends them in CR LF",
                "= 5 entries, not aligned: from line 1 on, the entries stand in the wrong place"}),
            false},
        {"a long line whose later piece gives an entry", replace(text, "0x90\t", "0x90" + std::string(300, ' ')),
            lines({"146: error: the line is longer than 254 characters: map2tbl reads it as 2 lines of its own, and "
                   "its later pieces give one more entry",
                "= 129 entries, not aligned: from line 146 on, the entries stand in the wrong place"}),
            false},
        {"a long line cut with nothing after it", replace(text, "#BOX 90", "#BOX 90" + std::string(300, 'x')),
            lines({"= 128 entries, aligned: entry k stands for code 0x80 + k"}), true},
        {"a long line cut inside its text",
            replace(text, "0x90\t0x2590\t", "0x90\t0x2590" + std::string(250, ' ') + "junk"),
            lines({"146: note: the line is longer than 254 characters: map2tbl reads it as 2 lines of its own, and "
                   "what stands after its first 254 characters gives no entry",
                "= 128 entries, aligned: entry k stands for code 0x80 + k"}),
            true},
        {"a long value cut", replace(text, "0x90\t0x2590", "0x90" + std::string(248, ' ') + "0x2590"),
            lines({"146: error: the line is longer than 254 characters: map2tbl reads it as 2 lines of its own, and "
                   "its later pieces give one more entry",
                "= 129 entries, not aligned: from line 146 on, the entries stand in the wrong place"}),
            false},
        {"lines after 0x1A",
            replace(text, "0xC0\t",
                "\x1A"
                "0xC0\t"),
            lines({"193: error: the 64 codes 0xC0 to 0xFF are missing: the table has no entry for them",
                "194: error: the end-of-file mark 0x1A ends the input here: 64 mapping lines after it would give "
                "entries, but map2tbl never reads them",
                "= 64 entries, not aligned: codes 0xC0 to 0xFF have no entry"}),
            false},
        {"lines after a second 0x1A",
            replace(replace(text, "0xC0\t",
                        "\x1A"
                        "0xC0\t"),
                "0xD0\t",
                "\x1A"
                "0xD0\t"),
            lines({"193: error: the 64 codes 0xC0 to 0xFF are missing: the table has no entry for them",
                "194: error: the end-of-file mark 0x1A ends the input here: 64 mapping lines after it would give "
                "entries, but map2tbl never reads them",
                "= 64 entries, not aligned: codes 0xC0 to 0xFF have no entry"}),
            false},
        {"a copy after 0x1A", full.text("", "\x1A" + upper),
            lines({"258: note: the end-of-file mark 0x1A ends the input here: 128 mapping lines after it would give "
                   "entries, but map2tbl never reads them",
                "= 128 entries, aligned: entry k stands for code 0x80 + k"}),
            true},
        {"an unreadable code", replace(text, "0x80\t", "U+0080\t"),
            lines({"130: note: the code cannot be read (it begins with 'U+0080'): the line gives no entry",
                "131: error: code 0x80 is missing: the entries from 0x81 on stand one place early",
                "= 127 entries, not aligned: from line 131 on, the entries stand in the wrong place; mapcheck --fill "
                "repairs it"}),
            false},
        {"22 directives", directives + text,
            lines({": note: 22 lines from line 1 begin with '@' and give no entry: map2tbl cannot read their codes",
                "= 128 entries, aligned: entry k stands for code 0x80 + k"}),
            true},
        {"values written U+", u_plus,
            lines({"1: error: the value of code 0x80 cannot be read (it begins with 'U+2580'): its entry is 0x0000",
                "2: error: the value of code 0x81 cannot be read (it begins with 'U+2581'): its entry is 0x0000",
                "3: error: the value of code 0x82 cannot be read (it begins with 'U+2582'): its entry is 0x0000",
                "4: error: the value of code 0x83 cannot be read (it begins with 'U+2583'): its entry is 0x0000",
                "5: error: the value of code 0x84 cannot be read (it begins with 'U+2584'): its entry is 0x0000",
                "6: error: the value of code 0x85 cannot be read (it begins with 'U+2585'): its entry is 0x0000",
                "7: error: the value of code 0x86 cannot be read (it begins with 'U+2586'): its entry is 0x0000",
                "8: error: the value of code 0x87 cannot be read (it begins with 'U+2587'): its entry is 0x0000",
                "9: error: the value of code 0x88 cannot be read (it begins with 'U+2588'): its entry is 0x0000",
                "10: error: the value of code 0x89 cannot be read (it begins with 'U+2589'): its entry is 0x0000",
                ": error: values are written U+XXXX, which map2tbl reads as 0; write them 0xXXXX, as mapcheck --fill "
                "does (128 lines from line 1)",
                ": error: 118 more values cannot be read: their entries are 0x0000",
                "= 128 entries in place, but 128 of them are not the values that their lines say; mapcheck --fill "
                "mends them"}),
            false},
        {"a value above 0xFFFF", replace(text, "0x90\t0x2590", "0x90\t0x1FB00"),
            lines({"146: error: the value of code 0x90 is 0x1FB00, above 0xFFFF: map2tbl keeps its low 16 bits, "
                   "0xFB00, a different character",
                "= 128 entries in place, but 1 of them is not the value that its line says"}),
            false},
        {"text glued to the code", replace(text, "0xA1\t0x25A1", "0xA1+0xE9\t0x0950"),
            lines({"163: error: code 0xA1 runs into the text after it ('+0xE9'): map2tbl reads the value from that "
                   "text, so its entry is 0x00E9",
                "= 128 entries in place, but 1 of them is not the value that its line says"}),
            false},
        {"a value cut short", replace(text, "0x82\t0x2582", "0x82\t0x0041+0x0300"),
            lines({"132: error: the value of code 0x82 stops before '+0x0300': its entry is 0x0041, not what the line "
                   "says",
                "= 128 entries in place, but 1 of them is not the value that its line says"}),
            false},
        {"a value of over 32 bits", replace(text, "0x83\t0x2583", "0x83\t0x123456789"),
            lines({"133: error: the value of code 0x83 has more than 32 bits: its entry is 0xFFFF",
                "= 128 entries in place, but 1 of them is not the value that its line says"}),
            false},
        {"a negative value", replace(text, "0x84\t0x2584", "0x84\t-0x20AC"),
            lines({"134: error: the value of code 0x84 has a minus sign: its entry is 0xDF54, not 0x20AC",
                "= 128 entries in place, but 1 of them is not the value that its line says"}),
            false},
        {"decimal codes", decimal,
            lines({"91: error: the 6 codes 0x8A to 0x8F are missing: the entries from 0x90 on stand six places early",
                "100: error: the 102 codes 0x9A to 0xFF are missing: the table has no entry for them",
                "101: error: code 0x0100 is above 0xFF: it gives an entry that no byte stands for, and the entries "
                "after it stand one place late",
                "102: error: code 0x0101 is above 0xFF: it gives an entry that no byte stands for, and the entries "
                "after it stand one place late",
                "103: error: code 0x0102 is above 0xFF: it gives an entry that no byte stands for, and the entries "
                "after it stand one place late",
                "104: error: code 0x0103 is above 0xFF: it gives an entry that no byte stands for, and the entries "
                "after it stand one place late",
                "105: error: code 0x0104 is above 0xFF: it gives an entry that no byte stands for, and the entries "
                "after it stand one place late",
                "106: error: code 0x0105 is above 0xFF: it gives an entry that no byte stands for, and the entries "
                "after it stand one place late",
                "107: error: code 0x0106 is above 0xFF: it gives an entry that no byte stands for, and the entries "
                "after it stand one place late",
                "108: error: code 0x0107 is above 0xFF: it gives an entry that no byte stands for, and the entries "
                "after it stand one place late",
                "109: error: code 0x0108 is above 0xFF: it gives an entry that no byte stands for, and the entries "
                "after it stand one place late",
                "110: error: code 0x0109 is above 0xFF: it gives an entry that no byte stands for, and the entries "
                "after it stand one place late",
                ": error: 18 more lines have codes above 0xFF",
                ": note: the codes look decimal: none has a digit A to F or a 0x prefix, but map2tbl reads "
                "every code as hexadecimal; mapcheck --fill reads them as decimal",
                "= 48 entries, not aligned: from line 91 on, the entries stand in the wrong place"}),
            false},
        {"a second table", text + upper,
            lines({"258: error: the codes start again at 0x80 after 0xFF: from here on the file gives a second table, "
                   "whose entries stand after the first",
                ": error: the second table gives 128 entries for codes that the first already gives",
                "= 256 entries, not aligned: 128 more after the entry of code 0xFF; mapcheck --fill repairs it"}),
            false},
        {"no entry", "# nothing\n0x41 0x41\n",
            lines({": error: the file gives no entry: the table is the header alone",
                "= 0 entries, not aligned: codes 0x80 to 0xFF have no entry"}),
            false},
        {"undefined codes",
            replace(replace(text, "0x81\t0x2581\t#BOX 81", "0x81\t\t#UNDEFINED"), "0x9D\t0x259D\t#BOX 9D", "0x9D"),
            lines({"131: note: code 0x81 has no value, as the file marks an undefined code: its entry is 0x0000",
                "159: note: code 0x9D has no value, as the file marks an undefined code: its entry is 0x0000",
                "= 128 entries, aligned: entry k stands for code 0x80 + k"}),
            true},
    };
}
// NOLINTEND(bugprone-suspicious-missing-comma)

// Each kind of file gives its whole report: every finding and the
// summary, with the lines in order, whatever the size of the blocks read.
TEST(MappingCheck, EachFixtureGivesItsWholeReport) { expect_reports(report_fixtures()); }

// What a line gives a code below 0x80 as the rule of the pages that a
// table holds reads it: its value as map2tbl reads it, or written U+XXXX;
// not a value with a minus sign, not a code glued to text, not a line
// after the end-of-file mark; the first line of a code given twice.
TEST(MappingCheck, TheCodesBelow0x80AsTheRuleOfThePagesReadsThem)
{
    const std::string text = published().text();
    const std::string letter = ": error: codes below 0x80 are not ASCII's: 0x02 is 0x1EB2 here, and DOS software takes "
                               "0x00 to 0x7F as ASCII; convert an ASCII-based page\n";
    const std::string unheld = aligned + ", but no code table can hold the file's page\n";
    expect_reports({
        {"a letter written U+XXXX", replace(text, "0x02\t0x0002", "0x02\tU+1EB2"), letter + unheld, false},
        {"a letter written u+XXXX", replace(text, "0x02\t0x0002", "0x02\tu+1eb2"), letter + unheld, false},
        {"a letter with a minus sign", replace(text, "0x02\t0x0002", "0x02\t-0x1EB2"), aligned + "\n", true},
        {"a code glued to text", replace(text, "0x02\t0x0002", "0x02x\t0x1EB2"), aligned + "\n", true},
        {"a code glued to its value", replace(text, "0x02\t0x0002", "0x02+0x1EB2"), aligned + "\n", true},
        {"a letter given after ASCII's", text + "0x02\t0x1EB2\r\n", aligned + "\n", true},
        {"a letter given before ASCII's", "0x02\t0x1EB2\r\n" + text, letter + unheld, false},
        {"a letter after the end-of-file mark",
            text
                + "\x1A"
                  "0x02\t0x1EB2\r\n",
            aligned + "\n", true},
        {"a value written U+XXXX that is not one", replace(text, "0x02\t0x0002", "0x02\tU+1EB2x"), aligned + "\n",
            true},
        {"a DOS page's yen sign", replace(text, "0x5C\t0x005C", "0x5C\t0x00A5"),
            ": note: below 0x80, the page differs from ASCII at 1 code, as DOS pages do (0x5C is 0x00A5 here): the "
            "table holds only 0x80 to 0xFF\n"
                + aligned + "\n",
            true},
    });
}

// A value whose last digit is the line's 254th character is cut only
// where the line goes on with the value: the same digits before a blank
// or a comment are whole. A value that the cut leaves out is cut only
// where text follows. Code 0x90 is on line 146.
TEST(MappingCheck, AValueAtTheCutIsCutOnlyWhereTheLineGoesOnWithIt)
{
    const std::string text = published().text();
    // Code 0x90, white space, then its value ending at character end.
    const auto value_ending_at = [&](std::size_t end, const std::string& value, const std::string& after) {
        return replace(text, "0x90\t0x2590", "0x90" + std::string(end - 4 - value.size(), ' ') + value + after);
    };
    const std::string cut = "146: error: the line is longer than 254 characters: map2tbl reads it as 2 lines of "
                            "its own, and the value of code 0x90 is cut at the 254th character";
    const std::string rest = "146: note: the line is longer than 254 characters: map2tbl reads it as 2 lines of its "
                             "own, and what stands after its first 254 characters gives no entry";
    const std::string no_value
        = "146: note: code 0x90 has no value, as the file marks an undefined code: its entry is 0x0000";
    const std::string wrong = "= 128 entries in place, but 1 of them is not the value that its line says";
    expect_reports({
        {"at the 253rd character, then text", value_ending_at(253, "0x2590", " junk"), lines({rest, aligned}), true},
        {"at the 254th character, then its comment", value_ending_at(254, "0x2590", ""), lines({rest, aligned}), true},
        {"at the 254th character, then blanks", value_ending_at(254, "0x2590", "  \t  "), lines({rest, aligned}), true},
        {"at the 254th character, then a blank and text", value_ending_at(254, "0x2590", " junk"),
            lines({rest, aligned}), true},
        // In three pieces, the value is cut where the second goes on with
        // it, whatever the third holds.
        {"at the 254th character, then text to a third piece",
            value_ending_at(254, "0x2590", std::string(254, 'j') + " tail"),
            lines({"146: error: the line is longer than 254 characters: map2tbl reads it as 3 lines of its own, and "
                   "the value of code 0x90 is cut at the 254th character",
                wrong}),
            false},
        {"at the 254th character, then text joined to it", value_ending_at(254, "0x2590", "junk"), lines({cut, wrong}),
            false},
        {"at the 255th character, then text", value_ending_at(255, "0x2590", " junk"), lines({cut, wrong}), false},
        {"no value before the cut, then its comment", value_ending_at(254, "", ""), lines({no_value, rest, aligned}),
            true},
        {"no value before the cut, then blanks", value_ending_at(254, "", "    "), lines({no_value, rest, aligned}),
            true},
        {"no value before the cut, then a value", value_ending_at(254, "", "  41"), lines({cut, wrong}), false},
        {"no value before the cut, then text", value_ending_at(254, "", "junk"), lines({cut, wrong}), false},
    });
}

// The mapping file of a known code page, as tbl2map writes it: undefined
// codes with no value.
std::string code_page_file(const char* name, unsigned changed_code = 0, std::uint16_t changed_value = 0)
{
    const code_page page = test_support::known_page(name);
    std::string out = "# " + std::string(name) + "\n";
    for (unsigned code = 0x80; code <= 0xFF; ++code) {
        const std::uint16_t value = code == changed_code ? changed_value : page.values[code - 0x80];
        std::array<char, 32> line{};
        if (value == 0)
            (void)std::snprintf(line.data(), line.size(), "0x%02X\t#UNDEFINED\n", code);
        else
            (void)std::snprintf(line.data(), line.size(), "0x%02X\t0x%04X\n", code, unsigned{value});
        out += line.data();
    }
    return out;
}

// The summary names the code page that the table is, or the nearest; a
// file named for another code page than its table's is told so. None of
// it changes the status.
// A table that is not the values its lines say names no neighbours, even
// where map2tbl's reading of it is a known page.
TEST(MappingCheck, AWrongTableNamesNoNeighbours)
{
    std::string bytes = code_page_file("windows-1252");
    const std::string undefined = "0x81\t#UNDEFINED";
    bytes.replace(bytes.find(undefined), undefined.size(), std::string("0x81\0\t0x0041", 12));
    const check_run run = run_check(bytes, check_setup().name("mine.txt"));
    EXPECT_EQ(run.report,
        "3: note: code 0x81 has no value, as the file marks an undefined code: its entry is 0x0000\n"
        "3: error: a zero byte cuts the line short: map2tbl reads code 0x81, value 0x0000, where the text without "
        "it says code 0x81, value 0x0041\n"
        "15: note: code 0x8D has no value, as the file marks an undefined code: its entry is 0x0000\n"
        "17: note: code 0x8F has no value, as the file marks an undefined code: its entry is 0x0000\n"
        "18: note: code 0x90 has no value, as the file marks an undefined code: its entry is 0x0000\n"
        "31: note: code 0x9D has no value, as the file marks an undefined code: its entry is 0x0000\n"
        "= 128 entries in place, but 1 of them is not the value that its line says\n");
    EXPECT_FALSE(run.right);
}

TEST(MappingCheck, TellsWhichCodePageTheTableIs)
{
    struct row {
        const char* name;
        std::string bytes;
        const char* file_name;
        std::string report;
    };
    const std::string undefined_1252
        = lines({"3: note: code 0x81 has no value, as the file marks an undefined code: its entry is 0x0000",
            "15: note: code 0x8D has no value, as the file marks an undefined code: its entry is 0x0000",
            "17: note: code 0x8F has no value, as the file marks an undefined code: its entry is 0x0000",
            "18: note: code 0x90 has no value, as the file marks an undefined code: its entry is 0x0000",
            "31: note: code 0x9D has no value, as the file marks an undefined code: its entry is 0x0000"});
    std::vector<row> rows = {
        {"cp437", code_page_file("cp437"), "cp437.txt",
            "= 128 entries, aligned: entry k stands for code 0x80 + k; the table is cp437 (DOS Latin US)\n"
                + test_support::cp437_neighbours},
        {"cp437 without a name", code_page_file("cp437"), "mine.txt",
            "= 128 entries, aligned: entry k stands for code 0x80 + k; the table is cp437 (DOS Latin US)\n"
                + test_support::cp437_neighbours},
        {"cp437 named cp850", code_page_file("cp437"), "CP850.TXT",
            ": note: the file's name says cp850, but its table is cp437 (DOS Latin US)\n"
            "= 128 entries, aligned: entry k stands for code 0x80 + k; the table is cp437 (DOS Latin US)\n"
                + test_support::cp437_neighbours},
        {"cp850 without the euro, named cp858", code_page_file("cp850"), "cp858.txt",
            ": note: the file's name says cp858, but its table is cp850 (DOS Latin 1)\n"
            "= 128 entries, aligned: entry k stands for code 0x80 + k; the table is cp850 (DOS Latin 1)\n"
            ": note: 1 code from cp858 (DOS Latin 1 with the euro sign): 0xD5 is 0x0131 here, 0x20AC there\n"},
        // A page of no neighbour; one of two, the nearest first; one whose
        // neighbour's codes outgrow the note, and are counted.
        {"cp866", code_page_file("cp866"), "mine.txt",
            "= 128 entries, aligned: entry k stands for code 0x80 + k; the table is cp866 (DOS Cyrillic Russian)\n"},
        {"mac-ukrainian", code_page_file("mac-ukrainian"), "mine.txt",
            "= 128 entries, aligned: entry k stands for code 0x80 + k; the table is mac-ukrainian (Mac OS "
            "Ukrainian)\n"
            ": note: 1 code from mac-cyrillic (Mac OS Cyrillic): 0xFF is 0x00A4 here, 0x20AC there\n"
            ": note: 2 codes from cp10007 (Mac OS Cyrillic, as Windows has it): 0xA2 is 0x0490 here, 0x00A2 there; "
            "0xB6 is 0x0491 here, 0x2202 there\n"},
        {"ISO-8859-1", code_page_file("ISO-8859-1"), "mine.txt",
            "= 128 entries, aligned: entry k stands for code 0x80 + k; the table is ISO-8859-1 (Latin 1, Western "
            "European)\n"
            ": note: 4 codes from cp922 (IBM Estonian): 0xD0 is 0x00D0 here, 0x0160 there; 0xDE is 0x00DE here, "
            "0x017D there; 0xF0 is 0x00F0 here, 0x0161 there; and 1 more\n"},
        {"a variant of windows-1252", code_page_file("windows-1252", 0x81, 0x0081), "x.txt",
            replace(undefined_1252,
                "3: note: code 0x81 has no value, as the file marks an undefined code: its entry "
                "is 0x0000\n",
                "")
                + ": note: the table differs from windows-1252 at 1 code: 0x81 is 0x0081, not undefined\n"
                  "= 128 entries, aligned: entry k stands for code 0x80 + k; the nearest known code page is "
                  "windows-1252, which differs at 1 code\n"},
        {"a variant of windows-1252 named for it", code_page_file("windows-1252", 0xDB, 0x0041), "cp1252.txt",
            undefined_1252
                + ": note: the file's name says windows-1252, but its table differs from it at 1 code: 0xDB is "
                  "0x0041, not 0x00DB\n"
                  "= 128 entries, aligned: entry k stands for code 0x80 + k; the nearest known code page is "
                  "windows-1252, which differs at 1 code\n"},
        {"cp437 with a yen sign", "0x5C\t0x00A5\n" + code_page_file("cp437"), "mine.txt",
            ": note: below 0x80, the page differs from ASCII at 1 code, as DOS pages do (0x5C is 0x00A5 here): the "
            "table holds only 0x80 to 0xFF\n"
            "= 128 entries, aligned: entry k stands for code 0x80 + k; the table is cp437 (DOS Latin US)\n"
                + test_support::cp437_neighbours},
        // A long name leaves room for fewer differences than four.
        {"a variant of cp437 named for mac-centraleurope", code_page_file("cp437", 0xFF, 0x0041),
            "MAC-CENTRALEUROPE.TXT",
            ": note: the file's name says mac-centraleurope, but its table differs from it at 128 codes: 0x80 is "
            "0x00C7, not 0x00C4; 0x81 is 0x00FC, not 0x0100; and 126 more\n"
            "= 128 entries, aligned: entry k stands for code 0x80 + k; the nearest known code page is cp437, which "
            "differs at 1 code\n"},
    };
    // One past the room of a note: a third difference would make it 161
    // characters long.
    std::string last_undefined = code_page_file("windows-1250");
    for (const char* code : {"0xFC", "0xFD", "0xFE", "0xFF"}) {
        const std::size_t at = last_undefined.find(std::string(code) + "\t");
        last_undefined.replace(at, last_undefined.find('\n', at) - at, std::string(code) + "\t#UNDEFINED");
    }
    const std::string differs_1250 = ": note: the table differs from windows-1250 at 4 codes: 0xFC is undefined, "
                                     "not 0x00FC; 0xFD is undefined, not 0x00FD; and 2 more";
    const std::string aligned_1250 = "= 128 entries, aligned: entry k stands for code 0x80 + k; the nearest known "
                                     "code page is windows-1250, which differs at 4 codes";
    rows.push_back({"windows-1250 without its last four codes", last_undefined, "mine.txt",
        lines({"3: note: code 0x81 has no value, as the file marks an undefined code: its entry is 0x0000",
            "5: note: code 0x83 has no value, as the file marks an undefined code: its entry is 0x0000",
            "10: note: code 0x88 has no value, as the file marks an undefined code: its entry is 0x0000",
            "18: note: code 0x90 has no value, as the file marks an undefined code: its entry is 0x0000",
            "26: note: code 0x98 has no value, as the file marks an undefined code: its entry is 0x0000",
            "126: note: code 0xFC has no value, as the file marks an undefined code: its entry is 0x0000",
            "127: note: code 0xFD has no value, as the file marks an undefined code: its entry is 0x0000",
            "128: note: code 0xFE has no value, as the file marks an undefined code: its entry is 0x0000",
            "129: note: code 0xFF has no value, as the file marks an undefined code: its entry is 0x0000", differs_1250,
            aligned_1250})});
    // A table of zeros holds no values to compare: it resembles no page,
    // whatever its name says.
    std::string zeros = "# zeros\n";
    for (unsigned code = 0x80; code <= 0xFF; ++code) {
        std::array<char, 32> line{};
        (void)std::snprintf(line.data(), line.size(), "0x%02X\t0x0000\n", code);
        zeros += line.data();
    }
    rows.push_back({"a table of zeros named cp437", zeros, "cp437.txt",
        "= 128 entries, aligned: entry k stands for code 0x80 + k\n"});
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const check_run run = run_check(r.bytes, check_setup().name(r.file_name));
        EXPECT_EQ(run.report, r.report);
        EXPECT_LE(test_support::longest_message(run.report), test_support::max_message_chars);
        EXPECT_TRUE(run.right);
    }
}

// A small file whose repair can be written out whole.
std::string small_file(const std::string& line_end)
{
    std::string out = "# small" + line_end;
    for (unsigned code = 0x80; code <= 0xFF; ++code) {
        if (code == 0xA5 || code == 0xA6 || code == 0xF0)
            continue; // left out
        std::array<char, 40> line{};
        const unsigned shown = code == 0x91 ? 0x90 : code == 0x90 ? 0x91 : code; // swapped
        (void)std::snprintf(line.data(), line.size(), "0x%02X 0x%04X #C%02X", shown, 0x100 + shown, shown);
        out += line.data() + line_end;
    }
    return out;
}

// The repair of small_file: every code in order, the file's values and
// comments, fill for the codes left out.
std::string small_repair(const std::string& line_end, const std::string& fill, const std::string& after)
{
    std::string out = "# small" + line_end;
    for (unsigned code = 0x80; code <= 0xFF; ++code) {
        std::array<char, 48> line{};
        if (code == 0xA5 || code == 0xA6 || code == 0xF0)
            (void)std::snprintf(line.data(), line.size(), "0x%02X\t%s\t#UNDEFINED", code, fill.c_str());
        else
            (void)std::snprintf(line.data(), line.size(), "0x%02X\t0x%04X\t#C%02X", code, 0x100 + code, code);
        out += line.data() + line_end;
    }
    return out + after;
}

// A page that no table holds is no known page, nor near one: its summary
// names none, and no neighbour is told.
TEST(MappingCheck, APageThatNoTableHoldsIsNoKnownPage)
{
    const std::string letter = ": error: codes below 0x80 are not ASCII's: 0x02 is 0x1EB2 here, and DOS software takes "
                               "0x00 to 0x7F as ASCII; convert an ASCII-based page\n";
    const std::string unheld = aligned + ", but no code table can hold the file's page\n";
    expect_reports({
        {"cp437 with a letter below 0x80", "0x02\t0x1EB2\n" + code_page_file("cp437"), letter + unheld, false},
        {"a variant of cp437 with a letter below 0x80", "0x02\t0x1EB2\n" + code_page_file("cp437", 0xFF, 0x0041),
            letter + unheld, false},
    });
}
TEST(MappingCheck, ARepairIsWrittenWholeAndKeepsEveryOtherByte)
{
    const std::string invented = lines({": note: --fill gives codes 0xA5 to 0xA6, which the file leaves out, the value "
                                        "0xFFFD and the comment #UNDEFINED",
        ": note: --fill gives code 0xF0, which the file leaves out, the value 0xFFFD and the comment #UNDEFINED"});
    struct row {
        const char* name;
        std::string bytes;
        std::string repair;
    };
    // What stands after the first 0x1A is kept as it is, comments, CRs
    // and further marks included.
    const std::string after = "\x1A# kept\r\nas it is\x1A\n 0x41 0x41\n";
    const std::vector<row> rows = {
        {"LF", small_file("\n"), small_repair("\n", "0xFFFD", "")},
        {"CR LF", small_file("\r\n"), small_repair("\r\n", "0xFFFD", "")},
        {"text after 0x1A", small_file("\r\n") + after, small_repair("\r\n", "0xFFFD", after)},
        // Mixed line ends: the repair's lines take the usual one, and the
        // lines kept keep their own.
        {"mixed CR LF and LF", replace(small_file("\r\n"), "# small\r\n", "# small\n# two\r\n"),
            replace(small_repair("\r\n", "0xFFFD", ""), "# small\r\n", "# small\n# two\r\n")},
        // Lines that give no entry stay where they are; the repair's lines
        // stand in place of the first line that gives one.
        {"lines between the entries", replace(small_file("\n"), "0xC0 ", "# between\n\n0xC0 "),
            small_repair("\n", "0xFFFD", "# between\n\n")},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        for (const std::size_t storage : {std::size_t{300}, std::size_t{4096}}) {
            const check_run run = run_check(r.bytes, check_setup().block(7).storage(storage).fill(0xFFFD));
            ASSERT_TRUE(run.repair.has_value()) << run.fill_report;
            EXPECT_EQ(*run.repair, r.repair);
            EXPECT_EQ(run.fill_report, invented);
            EXPECT_TRUE(run.written.holds);
        }
    }
}

// A file that fills the store of comments is repaired as it is; one byte
// past it is refused at its last line, never cut.
void expect_store_filled(const std::string& bytes, bool repaired)
{
    const check_run run = run_check(bytes, check_setup().fill(0));
    if (repaired) {
        ASSERT_TRUE(run.repair.has_value()) << run.fill_report;
        EXPECT_EQ(*run.repair, bytes);
        EXPECT_EQ(run.fill_report, "");
    } else {
        EXPECT_FALSE(run.repair.has_value());
        EXPECT_EQ(run.fill_report,
            "128: error: not repaired: the comments of the lines up to this one are more than the "
                + std::to_string(mapping_checker::comments_room) + " bytes that mapcheck keeps for them here\n");
    }
}

// The store of comments holds the longest comment of every code: a file
// whose 128 lines have comments of the greatest length that --fill keeps
// fills it to the last byte, and is repaired as it is.
// The comments that --fill keeps fill their store to its last byte, and
// one byte more is refused, never cut.
TEST(MappingCheck, TheCommentsFillTheirStoreToTheLastByte)
{
    constexpr std::size_t each = mapping_checker::comments_room / aligned_entries;
    static_assert(each * aligned_entries == mapping_checker::comments_room);
    for (const std::size_t more : {std::size_t{0}, std::size_t{1}}) {
        SCOPED_TRACE(more);
        std::string bytes;
        for (unsigned code = first_table_code; code <= last_table_code; ++code) {
            std::array<char, 16> line{};
            (void)std::snprintf(line.data(), line.size(), "0x%02X\t0x%04X\t#", code, box_value(code));
            const std::size_t size = each - 1 + (code == last_table_code ? more : 0);
            bytes += line.data() + std::string(size, static_cast<char>('g' + code % 20)) + "\n";
        }
        expect_store_filled(bytes, more == 0);
    }
}

// The store is filled by long comments but for the last line's: a short
// line whose comment fills it to the last byte is repaired, one byte more
// is refused; so is a long line whose first piece no longer fits.
TEST(MappingCheck, AShortLinesCommentFillsTheStoreToTheLastByte)
{
    constexpr std::size_t room = mapping_checker::comments_room;
    struct row {
        const char* name;
        std::size_t last; // the bytes of the last line's comment, '#' included
        bool repaired;
    };
    const std::vector<row> rows = {
        {"a short line at the room", 100, true},
        {"a short line one past the room", 101, false},
        {"a long line whose first piece is one past the room", 600, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // The 127 lines before the last leave it room - 100 bytes.
        const std::size_t before = room - 100;
        const std::size_t each = before / (aligned_entries - 1);
        std::string bytes;
        for (unsigned code = first_table_code; code <= last_table_code; ++code) {
            std::array<char, 16> line{};
            (void)std::snprintf(line.data(), line.size(), "0x%02X\t0x%04X\t#", code, box_value(code));
            std::size_t size = code == last_table_code ? r.last : each;
            size += code == first_table_code ? before - each * (aligned_entries - 1) : 0;
            bytes += line.data() + std::string(size - 1, static_cast<char>('g' + code % 20)) + "\n";
        }
        expect_store_filled(bytes, r.repaired);
    }
}

// The end-of-file mark is told on its own line, whatever stands around
// it, with the count of the mapping lines after it that give entries, one
// or more; --fill's refusal names the first of those lines, past blank
// lines and comments. Code c is on line 2 + c.
TEST(MappingCheck, TheLinesOfTheEndOfFileMarkAndOfTheEntriesAfterIt)
{
    const std::string text = published().text();
    const auto mark = [](unsigned line, std::size_t entries) {
        return std::to_string(line) + ": error: the end-of-file mark 0x1A ends the input here: "
            + std::to_string(entries) + (entries == 1 ? " mapping line" : " mapping lines")
            + " after it would give entries, but map2tbl never reads them";
    };
    const auto refused = [](unsigned line) {
        return std::to_string(line)
            + ": error: not repaired: this mapping line stands after the end-of-file mark "
              "0x1A, and --fill cannot tell whether it belongs to the table\n";
    };
    const std::string missing_from_c0
        = "193: error: the 64 codes 0xC0 to 0xFF are missing: the table has no entry for them";
    const std::string short_of_c0 = "= 64 entries, not aligned: codes 0xC0 to 0xFF have no entry";
    struct row {
        const char* name;
        std::string bytes;
        std::string report;
        std::string refusal;
    };
    const std::vector<row> rows = {
        {"before the last line: one mapping line after it",
            replace(text, "0xFF\t",
                "\x1A"
                "0xFF\t"),
            lines({"256: error: code 0xFF is missing: the table has no entry for it", mark(257, 1),
                "= 127 entries, not aligned: code 0xFF has no entry"}),
            refused(257)},
        {"at the end of a line, a blank line after it", replace(text, "#BOX BF\r\n", "#BOX BF\x1A\r\n\r\n"),
            lines({missing_from_c0, mark(193, 64), short_of_c0}), refused(195)},
        {"alone on a line, a blank line and a comment after it",
            replace(text, "0xC0\t", "\x1A\r\n\r\n# after\r\n0xC0\t"),
            lines({missing_from_c0, mark(194, 64), short_of_c0}), refused(197)},
        // A line after the mark longer than a mapping line is one line.
        {"alone on a line, a long comment line after it",
            replace(text, "0xC0\t", "\x1A\r\n#" + std::string(300, '-') + "\r\n0xC0\t"),
            lines({missing_from_c0, mark(194, 64), short_of_c0}), refused(196)},
        {"after a line's value, before its comment", replace(text, "0x25C0\t", "0x25C0\x1A\t"),
            lines({"194: error: the 63 codes 0xC1 to 0xFF are missing: the table has no entry for them", mark(194, 63),
                "= 65 entries, not aligned: codes 0xC1 to 0xFF have no entry"}),
            refused(195)},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        for (const std::size_t block : {memory_source::never, std::size_t{1}, std::size_t{7}}) {
            const check_run run = run_check(r.bytes, check_setup().block(block).fill(0));
            EXPECT_EQ(run.report, r.report) << "blocks of " << block;
            EXPECT_EQ(run.fill_report, r.refusal);
            EXPECT_FALSE(run.right);
            EXPECT_FALSE(run.repair.has_value());
        }
    }
}

TEST(MappingCheck, ARefusalNamesTheFirstLineThatBlocksTheRepair)
{
    published fragment;
    fragment.codes.resize(0x80 + 40);
    published most;
    for (unsigned code = 0x80; code < 0x80 + 45; ++code) // as many as ISO 8859-6 leaves out
        std::erase(most.codes, code * 2 - 0x80);
    struct row {
        const char* name;
        std::string bytes;
        std::string says; // empty: repaired
    };
    const std::string text = published().text();
    // The refusal of code 0x81's value written U+XXXX above 0xFFFF.
    const auto above_ffff = [](const char* value) {
        return "131: error: not repaired: the value of code 0x81, written U+XXXX, is " + std::string(value)
            + ", above 0xFFFF: no entry of 16 bits can hold it\n";
    };
    const std::vector<row> rows = {
        {"another value", published().text("", "0x85\t0x0041\r\n"),
            "258: error: not repaired: code 0x85 is given again with another value, and --fill cannot tell which is "
            "right\n"},
        {"the same value", published().text("", "0x85\t0x2585\r\n"), ""},
        {"an unreadable value", replace(text, "0x81\t0x2581", "0x81\t?2581"),
            "131: error: not repaired: the value of code 0x81 is not what the line says, and --fill keeps the file's "
            "values\n"},
        // U+XXXX says the value it means, which the repair writes 0xXXXX.
        {"a value written U+", replace(text, "0x81\t0x2581", "0x81\tU+2581"), ""},
        {"a value written u+", replace(text, "0x81\t0x2581", "0x81 u+2581"), ""},
        {"a value written U+ above 0xFFFF", replace(text, "0x81\t0x2581", "0x81\tU+1F600"), above_ffff("0x1F600")},
        {"a value written U+ at 0x10FFFF", replace(text, "0x81\t0x2581", "0x81\tU+10FFFF"), above_ffff("0x10FFFF")},
        {"a value written U+ beyond Unicode", replace(text, "0x81\t0x2581", "0x81\tU+110000"),
            "131: error: not repaired: the value of code 0x81, written U+XXXX, is above 0x10FFFF, beyond Unicode, and "
            "no entry of 16 bits can hold it\n"},
        {"a value written U+ of many digits", replace(text, "0x81\t0x2581", "0x81\tU+0000000000001F600"),
            above_ffff("0x1F600")},
        // The first line that blocks the repair is told, with its value.
        {"two values written U+ above 0xFFFF",
            replace(replace(text, "0x81\t0x2581", "0x81\tU+1F600"), "0x82\t0x2582", "0x82\tU+20000"),
            above_ffff("0x1F600")},
        {"an unreadable value, then one written U+ above 0xFFFF",
            replace(replace(text, "0x81\t0x2581", "0x81\t?"), "0x82\t0x2582", "0x82\tU+20000"),
            "131: error: not repaired: the value of code 0x81 is not what the line says, and --fill keeps the file's "
            "values\n"},
        {"a value written U+ at 0xFFFF", replace(text, "0x81\t0x2581", "0x81\tU+FFFF"), ""},
        {"a value written U+ at 0x10000", replace(text, "0x81\t0x2581", "0x81\tU+10000"), above_ffff("0x10000")},
        {"U+ glued to text", replace(text, "0x81\t0x2581", "0x81\tU+2581+0300"),
            "131: error: not repaired: the value of code 0x81 is not what the line says, and --fill keeps the file's "
            "values\n"},
        {"a fragment", fragment.text(),
            ": error: not repaired: the file leaves out 88 of the 128 codes 0x80 to 0xFF, too many to make up; if it "
            "is a whole page, --whole-page leaves them undefined\n"},
        {"45 codes left out", most.text(), ""},
        {"double-byte lines", double_byte_file(),
            ": error: not repaired: a double-byte code page (90 codes of two bytes): a code table holds single bytes "
            "only; convert a single-byte page\n"},
        {"a long comment with a code in it",
            published().text("", "0x85\t0x2585\t#" + std::string(300, '#') + " 0x80 0x41\r\n"), ""},
        // A comment that fills its line: kept whole, the repair's longer
        // numbers would push its end into a mapping line of its own, which
        // gives an entry.
        // A whole page whose bytes from 0x80 on are all undefined: Tcl's
        // ASCII.
        {"a page of 7 bits",
            [] {
                std::string tcl = "# Encoding file: ascii, single-byte\nS\n003F 0 1\n00\n";
                for (unsigned code = 0; code < 0x100; ++code)
                    tcl += test_support::format("%04X", code < 0x80 ? code : 0) + (code % 16 == 15 ? "\n" : "");
                return tcl;
            }(),
            ": error: not repaired: the page defines no byte from 0x80 to 0xFF: its table would hold no character\n"},
        {"a comment as long as a line",
            replace(published().text(), "0x85\t0x2585\t#BOX 85", "85 2585 #" + std::string(241, 'y') + "80 "),
            "135: error: not repaired: kept whole, the comment of code 0x85 runs past 254 characters, and map2tbl "
            "would read its rest as a line that gives an entry\n"},
        // Its rest begins with a zero byte: map2tbl reads no entry of it,
        // where the text without it says one, which the repair's check
        // would refuse.
        {"a comment as long as a line, a zero byte in its rest",
            replace(published().text(), "0x85\t0x2585\t#BOX 85",
                "85 2585 #" + std::string(241, 'y') + std::string(1, '\0') + "80 "),
            "135: error: not repaired: kept whole, the comment of code 0x85 runs past 254 characters, and map2tbl "
            "would read its rest as a line that a zero byte cuts short\n"},
        {"a comment as long as a line, a harmless zero byte in its rest",
            replace(published().text(), "0x85\t0x2585\t#BOX 85",
                "85 2585 #" + std::string(241, 'y') + std::string(1, '\0') + "yy "),
            ""},
        // A console map's character followed by text and a zero byte: the
        // repair keeps the text after the zero byte as the comment, whose
        // rest is then a line of its own.
        {"a console map's long line, a zero byte in the rest of its comment",
            [] {
                std::string map;
                for (unsigned code = 0x80; code < 0x100; ++code) {
                    map += test_support::format("0x%02X\t'", code) + static_cast<char>(0xC0 | code >> 6)
                        + static_cast<char>(0x80 | (code & 0x3F)) + "'";
                    if (code == 0x82)
                        map += " a" + std::string(1, '\0') + std::string(241, 'y') + std::string(1, '\0') + "80 ";
                    map += "\n";
                }
                return map;
            }(),
            "3: error: not repaired: kept whole, the comment of code 0x82 runs past 254 characters, and map2tbl "
            "would read its rest as a line that a zero byte cuts short\n"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const check_run run = run_check(r.bytes, check_setup().fill(0));
        EXPECT_EQ(run.repair.has_value(), r.says.empty());
        if (r.says.empty()) {
            EXPECT_TRUE(run.written.holds);
            EXPECT_EQ(convert_bytes(run.repair.value_or("")).table, model::check(r.bytes, 0).repaired_table);
        } else {
            EXPECT_EQ(run.fill_report, r.says);
            EXPECT_LE(test_support::longest_message(run.fill_report), test_support::max_message_chars);
        }
    }
}

// The repair is read back as it is written: a file that changed between
// the two readings, so that the repair would not give the aligned table,
// gives a repair that does not hold, and that is told.
TEST(MappingCheck, ARepairOfAFileThatChangedDoesNotHold)
{
    const std::string bytes = small_file("\n");
    // A line more before the entries, one more entry, and a file that
    // ends inside its first line: the repair then gives no entry at all.
    for (const std::string& again : {"\n" + bytes, replace(bytes, "# small", "0x90 0x41"), std::string("# small")}) {
        const check_run run = run_check(bytes, check_setup().fill(0).read_again(again));
        ASSERT_TRUE(run.repair.has_value());
        EXPECT_FALSE(run.written.holds) << again;
        EXPECT_TRUE(run.written.changed) << again;
        EXPECT_EQ(run.written.read_error, 0);
    }
}

// Any change of the file between the two readings is seen, also where the
// repair would give the aligned table all the same: bytes after its last
// entry lost, a value changed, a byte more at its end, one byte anywhere.
TEST(MappingCheck, AnyChangeBetweenTheReadingsIsSeen)
{
    const std::string bytes = small_file("\n") + "# the end\n\x1A# kept\n";
    std::vector<std::string> changed
        = {small_file("\n"), replace(bytes, "0x0181", "0x0182"), bytes + "x", bytes.substr(0, bytes.size() - 1)};
    for (std::size_t at = 0; at < bytes.size(); at += 37) {
        std::string one = bytes;
        one[at] = static_cast<char>(one[at] ^ 0x20);
        changed.push_back(one);
    }
    for (const std::string& again : changed) {
        for (const std::size_t block : {memory_source::never, std::size_t{5}}) {
            const check_run run = run_check(bytes, check_setup().block(block).storage(300).fill(0).read_again(again));
            ASSERT_TRUE(run.repair.has_value()) << run.fill_report;
            EXPECT_TRUE(run.written.changed) << ::testing::PrintToString(again);
            EXPECT_FALSE(run.written.holds);
        }
    }
    // The same bytes, in other blocks, are no change.
    const check_run same = run_check(bytes, check_setup().block(3).storage(300).fill(0).read_again(bytes));
    EXPECT_FALSE(same.written.changed);
    EXPECT_TRUE(same.written.holds);
}

// A read failure anywhere, after a 0x1A and on the very last read
// included, is a failure: nothing that the check says may be used.
TEST(MappingCheck, AReadFailureAnywhereIsAFailure)
{
    const std::string bytes = small_file("\r\n") + "\x1A# after\n0x80 0x41\n";
    for (std::size_t offset = 0; offset <= bytes.size(); ++offset) {
        const check_run run = run_check(bytes, check_setup().block(5).fail_at(offset).storage(300));
        ASSERT_FALSE(run.read) << offset;
        ASSERT_EQ(run.read_error, EIO);
    }
    // The second reading, for the repair, fails too: that is told, and
    // the repair does not hold.
    const std::string repaired = small_file("\r\n") + "\x1A# after\n";
    for (std::size_t offset = 0; offset <= repaired.size(); offset += 97) {
        const check_run run = run_check(repaired, check_setup().block(5).fail_again_at(offset).storage(300).fill(0));
        ASSERT_EQ(run.written.read_error, EIO) << offset;
        ASSERT_FALSE(run.written.holds);
    }
}

// What the checker predicts is what convert writes; whether it finds the
// table aligned, and right, is what the plain model finds; and every
// repair converts to the table that the model predicts.
TEST(MappingCheck, AgreesWithConvertAndThePlainModel)
{
    test_support::random_mappings mappings(20261222);
    std::vector<std::string> files = {published().text(), "\xEF\xBB\xBF" + published().text(), small_file("\n")};
    for (int round = 0; round < 1500; ++round)
        files.push_back(mappings.next(mappings.engine()() % (round % 10 == 0 ? 3000 : 300)));
    // Files near the aligned table, so that many of them are repaired.
    for (int round = 0; round < 300; ++round)
        files.push_back(mappings.near_aligned());
    // Aligned files whose values are written in many ways, right or not.
    for (int round = 0; round < 600; ++round)
        files.push_back(mappings.aligned_respelled(1 + round % 3));
    std::size_t repaired = 0;
    std::size_t rights = 0;
    for (const std::string& bytes : files) {
        const check_run run
            = run_check(bytes, check_setup().block(1 + mappings.engine()() % 300).storage(300).fill(0xFFFD));
        ASSERT_TRUE(run.read);
        ASSERT_EQ(run.table, convert_bytes(bytes).table) << ::testing::PrintToString(bytes);
        const model::check_model model = model::check(bytes, 0xFFFD);
        ASSERT_EQ(run.aligned, model.aligned) << ::testing::PrintToString(bytes);
        ASSERT_EQ(run.right, model.right) << ::testing::PrintToString(bytes);
        rights += run.right ? 1 : 0;
        if (run.repair) {
            ++repaired;
            ASSERT_TRUE(run.written.holds);
            ASSERT_EQ(convert_bytes(*run.repair).table,
                model::check(test_support::mended_bytes(bytes, run.form), 0xFFFD).repaired_table)
                << ::testing::PrintToString(bytes);
        }
    }
    EXPECT_GE(repaired, 250U);
    // Both verdicts on values come up often.
    EXPECT_GE(rights, 100U);
    EXPECT_LE(rights, files.size() - 800);
}

} // namespace
} // namespace map2tbl

namespace map2tbl {
namespace {

std::string format_code(unsigned code)
{
    std::array<char, 8> text{};
    (void)std::snprintf(text.data(), text.size(), "%02X", code);
    return text.data();
}

// The bytes of text in UTF-16, with its byte order mark, little- or
// big-endian.
std::string utf16_of(const std::string& text, bool little_endian)
{
    std::string out = little_endian ? "\xFF\xFE" : "\xFE\xFF";
    for (const char c : text)
        out += little_endian ? std::string{c, '\0'} : std::string{'\0', c};
    return out;
}

// The repair of a published file, LF or CR LF, whose lines of codes
// 0x80 to 0xFF have values 0x2500 + code and the comments #BOX XX.
std::string published_text(const std::string& line_end)
{
    published file;
    file.line_end = line_end;
    return file.text();
}

// Text that does not say what map2tbl reads: a CR that ends a line in an
// editor and not for map2tbl, a zero byte that cuts a line short, numbers
// that are decimal where map2tbl reads hexadecimal, UTF-16 that UTF-8
// cannot hold. The whole report, whether the table is right, what --fill
// says and what it writes.
struct seen_case {
    const char* name;
    std::string bytes;
    std::string report;
    bool right;
    std::string fill_report;
    std::optional<std::string> repair; // none: refused
};

void expect_seen(const std::vector<seen_case>& cases)
{
    for (const seen_case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::size_t block : {memory_source::never, std::size_t{1}, std::size_t{7}}) {
            const check_run run = run_check(c.bytes, check_setup().block(block).storage(300).fill(0xFFFD));
            ASSERT_TRUE(run.read);
            EXPECT_EQ(run.report, c.report) << "blocks of " << block;
            EXPECT_EQ(run.right, c.right);
            EXPECT_EQ(model::check(c.bytes, 0xFFFD).right, c.right);
            EXPECT_EQ(run.fill_report, c.fill_report);
            EXPECT_EQ(run.repair, c.repair) << ::testing::PrintToString(run.repair.value_or(""));
            EXPECT_LE(test_support::longest_message(run.report), test_support::max_message_chars);
            EXPECT_LE(test_support::longest_message(run.fill_report), test_support::max_message_chars);
            if (run.repair) {
                EXPECT_TRUE(run.written.holds);
                EXPECT_EQ(convert_bytes(*run.repair).table,
                    model::check(test_support::mended_bytes(c.bytes, run.form), 0xFFFD).repaired_table);
            }
        }
    }
}

} // namespace
} // namespace map2tbl

namespace map2tbl {
namespace {

const std::string lone_cr_error = "error: a CR with no line feed after it ends this line in an editor, but map2tbl "
                                  "reads on to the line feed; mapcheck --fill ends it in CR LF";
const std::string cr_lf_note = ": note: --fill ends the lines in CR LF\n";

// A CR that no line feed follows, where the lines end in line feeds.
TEST(MappingCheck, ACrAloneIsToldAndEndedInCrLf)
{
    const std::string lf = published_text("\n");
    const std::string crlf = published_text("\r\n");
    // Lines of codes 0x80 + i, for i below n, whose comments have a CR
    // alone inside.
    const auto on_lines = [&](std::size_t n) {
        std::string bytes = lf;
        std::string report;
        std::string repair = lf;
        for (unsigned code = 0x80; code < 0x80 + n; ++code) {
            bytes = replace(bytes, "#BOX " + format_code(code) + "\n", "#BOX\r# " + format_code(code) + "\n");
            repair = replace(repair, "#BOX " + format_code(code) + "\n", "#BOX\n");
            if (code < 0x80 + listed_per_kind)
                report += std::to_string(code + 2) + ": " + lone_cr_error + "\n";
        }
        // The rest of each line stays where the file has it: after the
        // lines of the codes, which stand where the first one did.
        std::string rest;
        for (unsigned code = 0x80; code < 0x80 + n; ++code)
            rest += "# " + format_code(code) + "\n";
        repair += rest;
        if (n == listed_per_kind + 1)
            report += ": error: 1 more line goes on past a CR with no line feed after it\n";
        if (n == listed_per_kind + 2)
            report += ": error: 2 more lines go on past a CR with no line feed after it\n";
        report += n == 1 ? "= 128 entries in place, but map2tbl reads 1 line on past a CR that ends it in an editor; "
                           "mapcheck --fill mends it\n"
                         : "= 128 entries in place, but map2tbl reads " + std::to_string(n)
                + " lines on past a CR that ends them in an editor; mapcheck --fill mends them\n";
        return seen_case{"", bytes, report, false, cr_lf_note, repair};
    };
    std::vector<seen_case> cases = {
        {"a CR alone joins two lines of codes", replace(lf, "#BOX 81\n", "#BOX 81\r"),
            "131: " + lone_cr_error
                + "\n132: error: code 0x82 is missing: the entries from 0x83 on stand one place early\n"
                  "= 127 entries, not aligned: from line 132 on, the entries stand in the wrong place; mapcheck "
                  "--fill repairs it\n",
            false, cr_lf_note, lf},
        {"in a CR LF file", replace(crlf, "#BOX 81\r\n", "#BOX 81\r"),
            "131: " + lone_cr_error
                + "\n132: error: code 0x82 is missing: the entries from 0x83 on stand one place early\n"
                  "= 127 entries, not aligned: from line 132 on, the entries stand in the wrong place; mapcheck "
                  "--fill repairs it\n",
            false, cr_lf_note, crlf},
        // What the CR ends in an editor is a line of its own, which gives
        // code 0x81 again, without a value.
        {"a CR alone before a code", replace(lf, "#BOX 81\n", "#BOX\r81\n"),
            "131: " + lone_cr_error
                + "\n= 128 entries in place, but map2tbl reads 1 line on past a CR that ends it in an editor; "
                  "mapcheck --fill mends it\n",
            false,
            "132: error: not repaired: code 0x81 is given again with another value, and --fill cannot tell which is "
            "right\n",
            std::nullopt},
        {"two CRs alone on one line", replace(lf, "#BOX 81\n", "#B\r#O\r#X\n"),
            "131: " + lone_cr_error
                + "\n= 128 entries in place, but map2tbl reads 1 line on past a CR that ends it in an editor; "
                  "mapcheck --fill mends it\n",
            false, cr_lf_note, replace(lf, "#BOX 81\n", "#B\n") + "#O\r\n#X\n"},
        {"a CR alone at the end", lf + "\r",
            "258: " + lone_cr_error
                + "\n= 128 entries in place, but map2tbl reads 1 line on past a CR that ends it in an editor; "
                  "mapcheck --fill mends it\n",
            false, cr_lf_note, lf + "\r\n"},
        {"a CR alone before the mark 0x1A", lf + "#\r\x1A# after\r",
            "258: " + lone_cr_error
                + "\n= 128 entries in place, but map2tbl reads 1 line on past a CR that ends it in an editor; "
                  "mapcheck --fill mends it\n",
            false, cr_lf_note, lf + "#\r\n\x1A# after\r\n"},
        // map2tbl never reads what stands after the mark.
        {"a CR alone after the mark 0x1A", lf + "\x1A# after\r", aligned + "\n", true, "", lf + "\x1A# after\r"},
        // With no line feed in the file, a CR ends its one line.
        {"one CR and no line feed", "0x80\t0x41\r",
            "1: error: the 127 codes 0x81 to 0xFF are missing: the table has no entry for them\n"
            ": note: the file gives only 1 of the 128 codes 0x80 to 0xFF: it may hold only part of a code page\n"
            "= 1 entry, not aligned: codes 0x81 to 0xFF have no entry\n",
            false,
            ": error: not repaired: the file leaves out 127 of the 128 codes 0x80 to 0xFF, too many to make up; if "
            "it is a whole page, --whole-page leaves them undefined\n",
            std::nullopt},
        // The repair's lines end as most of the file's lines do.
        {"a CR before each line feed but one", replace(crlf, "#BOX 81\r\n", "#BOX 81\n"), aligned + "\n", true, "",
            crlf},
    };
    for (const std::size_t n :
        {std::size_t{1}, std::size_t{2}, listed_per_kind, listed_per_kind + 1, listed_per_kind + 2}) {
        cases.push_back(on_lines(n));
        cases.back().name = "CRs alone on lines";
    }
    expect_seen(cases);
}

} // namespace
} // namespace map2tbl

namespace map2tbl {
namespace {

// A zero byte ends the text that map2tbl reads of a line: an error only
// where the line's text without it gives another entry, or none.
TEST(MappingCheck, AZeroByteThatChangesALineIsTold)
{
    const std::string lf = published_text("\n");
    const std::string refused = "135: error: not repaired: a zero byte cuts the line short, and --fill cannot tell "
                                "what the line means\n";
    const std::string one_wrong = "= 128 entries in place, but 1 of them is not the value that its line says\n";
    // What a line of code 0x85 that gives no entry before its zero byte says.
    const std::string no_entry = "135: error: a zero byte cuts the line short: map2tbl reads no entry, where the "
                                 "text without it says code 0x85, value 0x2585\n"
                                 "136: error: code 0x85 is missing: the entries from 0x86 on stand one place early\n"
                                 "= 127 entries, not aligned: from line 136 on, the entries stand in the wrong place\n";
    const std::vector<seen_case> cases = {
        {"before the value", replace(lf, "0x85\t0x2585", "0x85\0\t0x2585"s),
            "135: note: code 0x85 has no value, as the file marks an undefined code: its entry is 0x0000\n"
            "135: error: a zero byte cuts the line short: map2tbl reads code 0x85, value 0x0000, where the text "
            "without it says code 0x85, value 0x2585\n"
                + one_wrong,
            false, refused, std::nullopt},
        {"inside the value", replace(lf, "0x85\t0x2585", "0x85\t0x25"s + '\0' + "85"),
            "135: error: a zero byte cuts the line short: map2tbl reads code 0x85, value 0x0025, where the text "
            "without it says code 0x85, value 0x2585\n"
                + one_wrong,
            false, refused, std::nullopt},
        {"before the code", replace(lf, "0x85\t0x2585", '\0' + "0x85\t0x2585"s), no_entry, false, refused,
            std::nullopt},
        {"two zero bytes inside the code", replace(lf, "0x85\t0x2585", "0x8\0\0"s + "5\t0x2585"), no_entry, false,
            refused, std::nullopt},
        // Without the zero byte, the code has more than 16 bits, and its
        // low 16 bits are negative.
        {"that makes the code another", replace(lf, "0x85\t0x2585", "0x85\0FFFF\t0x2585"s),
            "135: note: code 0x85 has no value, as the file marks an undefined code: its entry is 0x0000\n"
            "135: error: a zero byte cuts the line short: map2tbl reads code 0x85, value 0x0000, where the text "
            "without it gives no entry\n"
                + one_wrong,
            false, refused, std::nullopt},
        // Where the text without it gives the same entry, the table is
        // what the text says.
        // The repair keeps what stands after the zero byte, as a comment.
        {"after the value", replace(lf, "0x85\t0x2585", "0x85\t0x2585\0 x"s), aligned + "\n", true, "",
            replace(lf, "0x85\t0x2585", "0x85\t0x2585\t\0 x"s)},
        {"at the end of the line", replace(lf, "#BOX 85", "\0"s), aligned + "\n", true, "",
            replace(lf, "#BOX 85", "\0"s)},
        {"in a comment", replace(lf, "#BOX 85", "#BOX\0 85"s), aligned + "\n", true, "",
            replace(lf, "#BOX 85", "#BOX\0 85"s)},
        {"on a line of no entry", replace(lf, "0x05\t0x0005", "0x05\0\t0x0005"s), aligned + "\n", true, "",
            replace(lf, "0x05\t0x0005", "0x05\0\t0x0005"s)},
        {"after the mark 0x1A", lf + "\x1A"s + '\0' + "0x80 0x41\n", aligned + "\n", true, "",
            lf + "\x1A"s + '\0' + "0x80 0x41\n"},
    };
    expect_seen(cases);
}

// Decimal codes whose values are decimal too are read both as decimal;
// a decimal code of 32 bits or more stands outside both ranges.
TEST(MappingCheck, DecimalCodesAndValuesAreReadAsDecimal)
{
    const auto index = [](unsigned first, const char* value_form) {
        std::string bytes = "# an index\n";
        std::string repair = "# an index\n";
        for (unsigned n = 0; n < 128; ++n) {
            std::array<char, 40> line{};
            (void)std::snprintf(line.data(), line.size(), "%u\t", first + n);
            bytes += line.data();
            (void)std::snprintf(line.data(), line.size(), value_form, 0xC0 + n);
            bytes += std::string(line.data()) + "\n";
            (void)std::snprintf(line.data(), line.size(), "0x%02X\t0x%04X\n", 0x80 + n, 0xC0 + n);
            repair += line.data();
        }
        return std::pair{bytes, repair};
    };
    const auto [bytes, bytes_repair] = index(128, "%u");
    const auto [pointers, pointers_repair] = index(0, "%u");
    const auto [hex_values, hex_repair] = index(128, "0x%04X");
    const check_run both = run_check(bytes, check_setup().fill(0));
    EXPECT_EQ(both.form, text_form::decimal_bytes_and_values);
    EXPECT_EQ(both.repair, bytes_repair);
    EXPECT_TRUE(both.written.holds);
    EXPECT_EQ(both.fill_report,
        ": note: --fill reads the codes as decimal bytes 128 to 255 and the values as decimal, "
        "and writes them 0xXX and 0xXXXX\n");
    const std::string both_note = ": note: the codes and values look decimal: none has a digit A to F or a 0x "
                                  "prefix, but map2tbl reads them as hexadecimal; mapcheck --fill reads them as "
                                  "decimal\n";
    EXPECT_NE(both.report.find(both_note), std::string::npos) << both.report;
    EXPECT_LE(test_support::longest_message(both.report), test_support::max_message_chars);
    const check_run from_zero = run_check(pointers, check_setup().fill(0));
    EXPECT_EQ(from_zero.form, text_form::decimal_pointers_and_values);
    EXPECT_EQ(from_zero.repair, pointers_repair);
    EXPECT_EQ(from_zero.fill_report,
        ": note: --fill reads the codes as decimal pointers 0 to 127 and the values as decimal, and writes each code "
        "as the byte 0x80 + n and each value 0xXXXX\n");
    EXPECT_LE(test_support::longest_message(from_zero.fill_report), test_support::max_message_chars);
    // Values written 0xXXXX are hexadecimal; so are all of them where one
    // shows it, as a value without a digit A to F may be hexadecimal.
    const check_run hex = run_check(hex_values, check_setup().fill(0));
    EXPECT_EQ(hex.form, text_form::decimal_bytes);
    EXPECT_EQ(hex.repair, hex_repair);
    const check_run one_hex = run_check(replace(bytes, "\t192\n", "\t0x00C0\n"), check_setup().fill(0));
    EXPECT_EQ(one_hex.form, text_form::decimal_bytes);

    // Decimal values as their lines say them, or refused: a sign before
    // the digits is kept; a value above 0xFFFF, of 32 bits or more, with a
    // minus sign is refused; digits in a comment are not a value.
    struct row {
        const char* line; // of code 0x85, whose value is 197
        std::string repaired; // its line in the repair; empty: refused
    };
    const std::vector<row> rows = {
        {"133 +197", "0x85\t0x00C5"},
        {"133 -197", ""},
        {"133 65535", "0x85\t0xFFFF"},
        {"133 65536", ""},
        {"133 70000", ""},
        {"133 4294967361", ""},
        {"133 99999999999999999999", ""},
        {"133 #197", "0x85\t#197"},
        {"133 + 197", ""},
    };
    // Numbers after the value are text, as map2tbl reads them: the line
    // stays as long, and its last numbers give no entry of their own.
    const std::string numbers_after = "133\t197" +
        [] {
            std::string ones;
            for (int i = 0; i < 40; ++i)
                ones += " 1";
            return ones;
        }()
        + std::string(45, ' ') + "200 41";
    std::vector<row> all = rows;
    all.push_back({numbers_after.c_str(), "0x85\t0x00C5"});
    for (const row& r : all) {
        SCOPED_TRACE(r.line);
        const std::string file = replace(bytes, "133\t197\n", std::string(r.line) + "\n");
        const check_run run = run_check(file, check_setup().block(3).fill(0));
        EXPECT_EQ(run.form, text_form::decimal_bytes_and_values);
        if (r.repaired.empty()) {
            EXPECT_EQ(run.repair, std::nullopt);
            EXPECT_EQ(run.fill_report,
                "7: error: not repaired: the value of code 0x85 is not what the line says, "
                "and --fill keeps the file's values\n");
        } else {
            EXPECT_EQ(run.repair, replace(bytes_repair, "0x85\t0x00C5\n", r.repaired + "\n"));
            EXPECT_TRUE(run.written.holds);
        }
    }

    // Decimal codes and values on both sides of 128: the note does not say
    // that --fill reads them.
    const check_run both_sides = run_check(replace(bytes, "133\t197\n", "5\t197\n"), check_setup().fill(0));
    EXPECT_NE(both_sides.report.find(": note: the codes and values look decimal: none has a digit A to F or a 0x "
                                     "prefix, but map2tbl reads them as hexadecimal\n"),
        std::string::npos)
        << both_sides.report;
    EXPECT_EQ(both_sides.fill_report,
        ": error: not repaired: the codes look decimal, but run from 5 to 255, not 0 "
        "to 127 as pointers or 128 to 255 as bytes: --fill cannot tell what they stand "
        "for\n");

    // The largest code of 32 bits, and one more.
    for (const char* big : {"4294967295", "4294967296", "99999999999999999999"}) {
        SCOPED_TRACE(big);
        const check_run run = run_check(replace(hex_values, "133\t", std::string(big) + "\t"), check_setup().fill(0));
        EXPECT_EQ(run.repair, std::nullopt);
        EXPECT_EQ(run.fill_report,
            ": error: not repaired: the codes look decimal, but run from 128 to 4294967295 or "
            "more, not 0 to 127 as pointers or 128 to 255 as bytes: --fill cannot tell what "
            "they stand for\n");
    }
    const check_run below = run_check(replace(hex_values, "133\t", "4294967294\t"), check_setup().fill(0));
    EXPECT_EQ(below.fill_report,
        ": error: not repaired: the codes look decimal, but run from 128 to 4294967294, not "
        "0 to 127 as pointers or 128 to 255 as bytes: --fill cannot tell what they stand "
        "for\n");
}

// UTF-16 text is written as UTF-8 whole, or refused: a surrogate
// without its pair and an odd byte at the end have no UTF-8.
TEST(MappingCheck, UTF16ThatUTF8CannotHoldIsRefused)
{
    const std::string lf = published_text("\n");
    const std::string le = utf16_of(lf, true);
    const std::string be = utf16_of(lf, false);
    const std::string utf16_error = ": error: the file looks like UTF-16 text: map2tbl reads single bytes, and a zero "
                                    "byte ends each line's text; save it as ASCII or UTF-8, as mapcheck --fill does\n"
                                    "= 0 entries, not aligned: codes 0x80 to 0xFF have no entry\n";
    const std::string utf16_note = ": note: --fill writes the UTF-16 text as UTF-8, without a byte order mark\n";
    // "#BOX 81" with its last unit (little-endian) replaced.
    const auto unit = [&](const std::string& text, const std::string& units) {
        const std::string from = utf16_of("#BOX 81", true).substr(2);
        return replace(text, from, from.substr(0, 12) + units);
    };
    const std::string smile = "\x3D\xD8\x00\xDE"s; // U+1F600 as a pair
    const std::vector<seen_case> cases = {
        {"little-endian", le, utf16_error, false, utf16_note, lf},
        {"big-endian", be, utf16_error, false, utf16_note, lf},
        {"after a UTF-8 byte order mark", "\xEF\xBB\xBF" + le.substr(2), utf16_error, false, utf16_note, lf},
        {"big-endian after a UTF-8 byte order mark", "\xEF\xBB\xBF" + be.substr(2), utf16_error, false, utf16_note, lf},
        {"both marks", "\xEF\xBB\xBF" + le, utf16_error, false, utf16_note, lf},
        // A first character whose bytes begin as a UTF-8 mark does.
        {"a first character U+BBEF", "\xEF\xBB" + le.substr(2), utf16_error, false, utf16_note, "\xEB\xAF\xAF" + lf},
        {"a pair", unit(le, smile), utf16_error, false, utf16_note, replace(lf, "#BOX 81", "#BOX 8\xF0\x9F\x98\x80")},
        {"an odd byte at the end", le + "\n", utf16_error, false,
            ": error: not repaired: the UTF-16 text ends in an odd byte, half a character, which --fill cannot write "
            "as "
            "UTF-8\n",
            std::nullopt},
        {"a lead surrogate alone", unit(le, "\x3D\xD8"), utf16_error, false,
            "131: error: not repaired: the UTF-16 text has a surrogate without its pair on this line, which --fill "
            "cannot write as UTF-8\n",
            std::nullopt},
        {"a trail surrogate alone", unit(le, "\x00\xDE"s), utf16_error, false,
            "131: error: not repaired: the UTF-16 text has a surrogate without its pair on this line, which --fill "
            "cannot write as UTF-8\n",
            std::nullopt},
        {"two leads", unit(le, "\x3D\xD8\x3D\xD8\x00\xDE"s), utf16_error, false,
            "131: error: not repaired: the UTF-16 text has a surrogate without its pair on this line, which --fill "
            "cannot write as UTF-8\n",
            std::nullopt},
        {"a lead at the end", le + "\x3D\xD8", utf16_error, false,
            "258: error: not repaired: the UTF-16 text has a surrogate without its pair on this line, which --fill "
            "cannot write as UTF-8\n",
            std::nullopt},
        {"two alone",
            replace(unit(le, "\x00\xDE"s), utf16_of("#BOX 82", true).substr(2),
                utf16_of("#BOX 8", true).substr(2) + "\x00\xDE"s),
            utf16_error, false,
            "131: error: not repaired: the UTF-16 text has 2 surrogates without their pairs, the first on this line, "
            "which --fill cannot write as UTF-8\n",
            std::nullopt},
    };
    expect_seen(cases);
}

} // namespace
} // namespace map2tbl

namespace map2tbl {
namespace {

// A file in each form that --fill mends, each with codes that it leaves
// out, so that each is repaired.
std::vector<std::pair<text_form, std::string>> files_in_each_form()
{
    const std::string lf = small_file("\n");
    std::string pointers = "# an index\n";
    std::string bytes = "# an index\n";
    std::string both = "# an index\n";
    for (unsigned n = 0; n < 128; ++n) {
        if (n == 0x25)
            continue;
        std::array<char, 40> line{};
        (void)std::snprintf(line.data(), line.size(), "%u\t0x%04X\n", n, 0x2580 + n);
        pointers += line.data();
        (void)std::snprintf(line.data(), line.size(), "%u\t0x%04X\n", 128 + n, 0x2580 + n);
        bytes += line.data();
        (void)std::snprintf(line.data(), line.size(), "%u\t%u\n", 128 + n, 0xC0 + n);
        both += line.data();
    }
    return {
        {text_form::as_is, lf},
        {text_form::cr_line_ends, small_file("\r")},
        {text_form::cr_line_ends, replace(lf, "#C81\n", "#C81\r")},
        {text_form::utf16_le, utf16_of(lf, true)},
        {text_form::utf16_be, utf16_of(lf, false)},
        {text_form::without_mark, "\xEF\xBB\xBF" + lf.substr(lf.find("0x80"))},
        {text_form::decimal_pointers, pointers},
        {text_form::decimal_bytes, bytes},
        {text_form::decimal_bytes_and_values, both},
    };
}

// Every reading after the first, in the mended form and for the repair,
// is held to the bytes of the first: a change in either is seen in every
// form, and bytes that the file grows by never reach the repair.
TEST(MappingCheck, EveryReadingIsHeldToTheFirst)
{
    for (const auto& [form, bytes] : files_in_each_form()) {
        SCOPED_TRACE(::testing::PrintToString(bytes.substr(0, 24)));
        const check_run same = run_check(bytes, check_setup().block(7).storage(300).fill(0));
        ASSERT_EQ(same.form, form);
        ASSERT_TRUE(same.repair.has_value()) << same.fill_report;
        ASSERT_TRUE(same.written.holds);
        EXPECT_FALSE(same.written.changed);
        std::vector<std::string> changes = {bytes.substr(0, bytes.size() - 1), bytes + "\n", "\n" + bytes};
        for (std::size_t at = 0; at < bytes.size(); at += 41) {
            std::string one = bytes;
            one[at] = static_cast<char>(one[at] ^ 0x01);
            changes.push_back(one);
        }
        for (const std::string& changed : changes) {
            for (const bool mended : {false, true}) {
                if (mended && form == text_form::as_is)
                    continue; // read once before the repair
                check_setup setup;
                setup.block(7).storage(300).fill(0);
                if (mended)
                    setup.read_mended(changed);
                else
                    setup.read_again(changed);
                const check_run run = run_check(bytes, setup);
                // A change may make the plan unsound: nothing is written.
                if (!run.repair)
                    continue;
                EXPECT_TRUE(run.written.changed) << mended << ::testing::PrintToString(changed);
                EXPECT_FALSE(run.written.holds);
            }
        }
        // The file grown by a line: the repair is that of the file as it
        // was, with no byte of the growth, and it is told that the file
        // changed.
        const check_run grown
            = run_check(bytes, check_setup().block(7).storage(300).fill(0).read_again(bytes + "0x41 0x41\n"));
        EXPECT_EQ(grown.repair, same.repair);
        EXPECT_TRUE(grown.written.changed);
        EXPECT_FALSE(grown.written.holds);
        // Short reads of the repair's reading are no change.
        for (const std::vector<std::size_t>& blocks :
            {std::vector<std::size_t>{5}, std::vector<std::size_t>{1, 5, 2}, std::vector<std::size_t>{299}}) {
            const check_run short_reads
                = run_check(bytes, check_setup().storage(300).fill(0).again_first_blocks(blocks));
            EXPECT_EQ(short_reads.repair, same.repair);
            EXPECT_TRUE(short_reads.written.holds);
            EXPECT_FALSE(short_reads.written.changed);
        }
    }
}

} // namespace
} // namespace map2tbl

namespace map2tbl {
namespace {

// The text in each form that --fill mends, from text whose lines end in
// CR LF, such as published() gives.
std::vector<std::string> in_each_form(const std::string& text)
{
    std::string lf = text;
    std::string cr = text;
    for (std::size_t at = 0; (at = lf.find("\r\n", at)) != std::string::npos;)
        lf.erase(at, 1);
    std::erase(cr, '\n');
    // The lines of codes 0x80 and up after a UTF-8 byte order mark, and
    // with their codes in decimal, as bytes or as pointers, and their
    // values too.
    std::string high;
    std::string decimal_codes;
    std::string decimal_pointers;
    std::string decimal_both;
    std::string pointers_both;
    for (std::size_t at = 0; at < lf.size();) {
        const std::size_t end = std::min(lf.find('\n', at), lf.size() - 1) + 1;
        const std::string line = lf.substr(at, end - at);
        at = end;
        // "0xXX<TAB>0xXXXX", as published() writes a line.
        const auto hex = [&](std::size_t from, std::size_t digits, unsigned& number) {
            number = 0;
            for (std::size_t i = from; i < from + digits; ++i) {
                const int digit = i < line.size() ? model::digit_value(line[i]) : -1;
                if (digit < 0)
                    return false;
                number = number * 16 + static_cast<unsigned>(digit);
            }
            return true;
        };
        unsigned code = 0;
        unsigned value = 0;
        if (line.size() < 11 || !line.starts_with("0x") || line.compare(4, 3, "\t0x") != 0 || !hex(2, 2, code)
            || !hex(7, 4, value) || code < 0x80)
            continue;
        const std::string rest = line.substr(11);
        high += line;
        decimal_codes += std::to_string(code) + line.substr(4);
        decimal_pointers += std::to_string(code - 0x80) + line.substr(4);
        decimal_both += std::to_string(code) + "\t" + std::to_string(value) + rest;
        pointers_both += std::to_string(code - 0x80) + "\t" + std::to_string(value) + rest;
    }
    return {text, lf, cr, utf16_of(lf, true), utf16_of(text, false), "\xEF\xBB\xBF" + text.substr(text.find('\n') + 1),
        "\xEF\xBB\xBF" + utf16_of(lf, true).substr(2), "\xEF\xBB\xBF" + high, decimal_codes, decimal_pointers,
        decimal_both, pointers_both};
}

// Near the aligned table, with CRs alone and zero bytes, in every form:
// the checker finds what convert writes, its verdicts are the plain
// model's, every repair gives the model's table, and a repair of a file
// that changed between the readings is told as one.
TEST(MappingCheck, AgreesWithThePlainModelInEveryFormWithCrsAndZeroBytes)
{
    test_support::random_mappings mappings(20261223);
    std::size_t repaired = 0;
    std::size_t rights = 0;
    std::size_t runs = 0;
    std::size_t changes_seen = 0;
    std::array<std::size_t, static_cast<std::size_t>(text_form::decimal_bytes_and_values) + 1> forms_seen{};
    for (int round = 0; round < 120; ++round) {
        const std::string text = mappings.strayed(mappings.near_aligned(round % 3), round % 4);
        for (const std::string& bytes : in_each_form(text)) {
            ++runs;
            const std::size_t block = 1 + mappings.engine()() % 300;
            const check_run run = run_check(bytes, check_setup().block(block).storage(300).fill(0xFFFD));
            ASSERT_TRUE(run.read);
            ASSERT_EQ(run.table, convert_bytes(bytes).table) << ::testing::PrintToString(bytes);
            const model::check_model model = model::check(bytes, 0xFFFD);
            ASSERT_EQ(run.aligned, model.aligned) << ::testing::PrintToString(bytes);
            ASSERT_EQ(run.right, model.right) << ::testing::PrintToString(bytes);
            rights += run.right ? 1 : 0;
            if (!run.repair)
                continue;
            ++repaired;
            forms_seen[static_cast<std::size_t>(text_form::as_is)] += run.form.size() == 0 ? 1 : 0;
            for (std::size_t i = 0; i < run.form.size(); ++i)
                ++forms_seen[static_cast<std::size_t>(run.form[i])];
            ASSERT_TRUE(run.written.holds) << ::testing::PrintToString(bytes);
            ASSERT_EQ(convert_bytes(*run.repair).table,
                model::check(test_support::mended_bytes(bytes, run.form), 0xFFFD).repaired_table)
                << ::testing::PrintToString(bytes);
            // One byte changed, in the reading in the mended form or in the
            // repair's.
            std::string changed = bytes;
            const std::size_t at = mappings.engine()() % changed.size();
            changed[at] = static_cast<char>(changed[at] ^ (1 + mappings.engine()() % 255));
            for (const bool mended : {false, true}) {
                check_setup setup;
                setup.block(block).storage(300).fill(0xFFFD);
                if (mended)
                    setup.read_mended(changed);
                else
                    setup.read_again(changed);
                const check_run again = run_check(bytes, setup);
                if (!again.repair || (mended && run.form == text_form::as_is))
                    continue;
                ASSERT_TRUE(again.written.changed) << ::testing::PrintToString(bytes) << at;
                ASSERT_FALSE(again.written.holds);
                ++changes_seen;
            }
        }
    }
    // Each verdict comes up often, and many changes are there to be seen.
    EXPECT_GE(repaired, runs / 4);
    EXPECT_GE(rights, 30U);
    EXPECT_LE(rights, runs / 2);
    EXPECT_GE(changes_seen, repaired);
    // Files in every form are repaired.
    for (const std::size_t seen : forms_seen)
        EXPECT_GT(seen, 0U);
}

} // namespace
} // namespace map2tbl

namespace map2tbl {
namespace {

// Past the start of a file, where the sniffer no longer watches every
// byte, a CR alone is told all the same, on its line, in reads of every
// size.
TEST(MappingCheck, ACrAloneFarIntoALargeFileIsToldOnItsLine)
{
    const std::size_t comment_lines = sniffing_source::watched / 2 + 5;
    std::string comments;
    for (std::size_t i = 0; i < comment_lines; ++i)
        comments += "#\n";
    const std::string lf = published_text("\n");
    const std::string bytes = comments + replace(lf, "#BOX 81\n", "#BOX\r# 81\n");
    const std::string expected = std::to_string(comment_lines + 131) + ": " + lone_cr_error + "\n"
        + "= 128 entries in place, but map2tbl reads 1 line on past a CR that ends it in an editor; mapcheck --fill "
          "mends it\n";
    for (const std::size_t block : {memory_source::never, std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
        SCOPED_TRACE(block);
        const check_run run = run_check(bytes, check_setup().block(block));
        EXPECT_EQ(run.report, expected);
        EXPECT_FALSE(run.right);
    }
    // Past the start too, what stands after a 0x1A is not read.
    const check_run after_mark = run_check(comments + lf + "\x1A\r", check_setup().block(7));
    EXPECT_EQ(after_mark.report, aligned + "\n");
    EXPECT_TRUE(after_mark.right);
    // A CR alone at the very end, and just before a 0x1A, past the start.
    for (const std::string& end : {"\r"s, "\r\x1A"s}) {
        std::string file = comments;
        file += lf;
        file += end;
        const check_run run = run_check(file, check_setup().block(1));
        EXPECT_EQ(run.report,
            std::to_string(comment_lines + 258) + ": " + lone_cr_error
                + "\n= 128 entries in place, but map2tbl reads 1 line on past a CR that ends it in an editor; "
                  "mapcheck --fill mends it\n");
    }
}

// The imports that the plan keeps for --fill: each line's NAME, cut at
// 40 characters with its whole size, up to 10 of them, all counted; a
// line whose first piece is no import, and a piece after the first, are
// none.
TEST(MappingCheck, KeepsTheImportsForTheRepair)
{
    const std::string long_name = std::string(41, 'n');
    std::string file = "@import A.TXT # the lower half\n"
                       "\t@import\tB.TXT#ascii\n"
                       "@import "
        + long_name
        + "\n"
          "@importC.TXT\n"
          "# @import D.TXT\n"
        + std::string(260, ' ') + "@import E.TXT\n";
    for (int i = 0; i < 8; ++i)
        file += "@import F.TXT\n";
    mapping_checker checker;
    std::vector<unsigned char> storage(4096 + mapping_input::copy_slack);
    memory_source source(file);
    ASSERT_TRUE(checker.check(source, storage));
    const repair_plan& plan = checker.plan();
    EXPECT_EQ(plan.import_count, 11U);
    struct kept {
        line_count line;
        std::string name;
        std::size_t size;
    };
    const std::vector<kept> first
        = {{1, "A.TXT", 5}, {2, "B.TXT", 5}, {3, long_name.substr(0, 40), 41}, {7, "F.TXT", 5}, {8, "F.TXT", 5},
            {9, "F.TXT", 5}, {10, "F.TXT", 5}, {11, "F.TXT", 5}, {12, "F.TXT", 5}, {13, "F.TXT", 5}};
    ASSERT_EQ(plan.imports.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(plan.imports[i].line, first[i].line);
        EXPECT_EQ(std::string(plan.imports[i].name.data()), first[i].name);
        EXPECT_EQ(plan.imports[i].name_size, first[i].size);
    }
}

} // namespace
} // namespace map2tbl
