/*
 * Tests the reader that rewrites published code page notations as a mapping file, and the evidence
 * that tells which notation a file is in. The first tests drive notation_source alone through
 * read_all, which joins its blocks and hands back the first fault with its line, and compare the
 * text byte for byte. The next ones feed bare lines to notation_evidence and ask for the notation,
 * the page name and the number bases of a CSV. The later tests send whole files through run_check,
 * where evidence, reader and repair work together, and compare tables and reports. Most cases
 * stand in tables, and each row's name goes into SCOPED_TRACE so that a failure tells its row.
 */
#include "mapcheck/notation_reader.hpp"

#include "mapcheck/check_wording.hpp"

#include "support/check_support.hpp"
#include "support/checker_cases.hpp"
#include "support/memory_io.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace map2tbl {
namespace {

// What the reader of a notation found it could not read, and where.
struct unread_line {
    // The defaults are what a reader reports when it read all its lines, so a case that expects no
    // fault can leave its unread_line out.
    notation_fault why = notation_fault::none;
    // Lines are counted from 1, which leaves 0 free to mean that there is no such line.
    line_count line = 0;
    // The comparison takes both fields, so the right fault told at the wrong line still fails a
    // case.
    bool operator==(const unread_line&) const = default;
};

// All that the reader makes of bytes, read in blocks of block bytes; and
// the first line that it could not read.
std::string read_all(const std::string& bytes, notation n, std::size_t block = 7, std::size_t source_block = 5,
    unread_line* unread = nullptr, csv_layout csv = {})
{
    // The source has a block size of its own, apart from the reader's, so that the cuts in the
    // input and the cuts in the output fall at different places in a line. The defaults of 5 and 7
    // split most entries on both sides.
    memory_source source(bytes, source_block);
    notation_source reader(source, n, csv);
    std::string out;
    std::vector<unsigned char> data(block);
    // An end shows as a count of 0 without an error. EXPECT_EQ does not stop the test, so the
    // condition below looks at the error too; without it a source that kept failing could hold the
    // loop.
    for (;;) {
        const byte_source::result got = reader.read(data.data(), data.size());
        EXPECT_EQ(got.error, 0);
        if (got.count == 0 || got.error != 0) {
            // The fault is asked for only after the last read, because some faults come to light
            // at the end: a Tcl page that stops before its 16 rows is known to be short only when
            // nothing follows it.
            if (unread != nullptr)
                *unread = {reader.fault(), reader.fault_line()};
            return out;
        }
        // Only the first got.count bytes belong to this read; the rest of the buffer may still
        // hold bytes of an earlier block.
        out.append(reinterpret_cast<const char*>(data.data()), got.count);
    }
}

// Gives each line a line feed, the last one too. Cases that need CR LF, or a last line without its
// end, write their text out instead.
std::string lines_of(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// One file in a notation and the exact text that the reader must make of it. The output is
// compared whole, so lines that turn into comments and the kind of line end count as much as the
// entries do.
struct rewrite_case {
    const char* name;
    notation n;
    std::string in;
    std::string out;
    unread_line unread{}; // none: every line was read
};

// Covers each notation with entries, comments and lines that are left as they are. The console map
// cases hold the UTF-8 decoder to strict forms: C0 80 is overlong, ED A0 80 is a surrogate and F4
// 90 80 80 lies past 0x10FFFF, so those lines pass unchanged and without a fault, while ED 9F BF
// and EE 80 80, on either side of the surrogates, give 0xD7FF and 0xE000.
TEST(NotationReader, EachNotationIsWrittenAsAMappingFile)
{
    // A Tcl row of 16 values, the second undefined, and the lines of the
    // row that begins with the byte first.
    const std::string row = "0410000004120413041404150416041704180419041A041B041C041D041E041F";
    // Builds the 16 output lines of one row, from code first on. The values start at 0x0410
    // whatever first is, because the cases repeat the same row text: tcl_entries(0x10) begins with
    // 0x10 and 0x0410, just as tcl_entries(0x00) begins with 0x00 and 0x0410.
    const auto tcl_entries = [](unsigned first) {
        std::string text;
        for (unsigned k = 0; k < 16; ++k) {
            char line[32];
            // The row's second value is 0000, which in a Tcl page means undefined for a code other
            // than 0, so the code is written alone, without a tab or a value.
            if (k == 1)
                (void)std::snprintf(line, sizeof line, "0x%02X\r\n", first + k);
            else
                (void)std::snprintf(line, sizeof line, "0x%02X\t0x%04X\r\n", first + k, 0x0410 + k);
            text += line;
        }
        return text;
    };
    // In a charmap, several characters of an entry are joined by +, and longer values are padded:
    // 1D400 gives 0x01D400 and 1000041 gives 0x01000041. The octal /201 is 2 * 64 + 1 = 129, so
    // 0x81, and /x81/d161 gives the two-byte code 0x81A1, as 161 is 0xA1. Of the .ucm marks, |0,
    // |3 and none at all give an entry; |1, |2 and |4 give a comment. A short Tcl page still has
    // its rows written, and its fault names the line of the page's number.
    const std::vector<rewrite_case> cases = {
        {"a glibc charmap", notation::glibc_charmap,
            lines_of({"<code_set_name> IBM866", "<comment_char> %", "% alias CP866", "CHARMAP",
                "<U0410>     /x80         CYRILLIC CAPITAL LETTER A", "<U0411> /x81", "%IRREVERSIBLE%<U006B> /xdf K",
                "<U0041><U0301> /x82 A WITH ACUTE", "<U00C0> /x8e/xa1 TWO BYTES", "<zero> /x30 <U0030> DIGIT ZERO",
                "<U1D400> /x83 BOLD A", "<U1000041> /x84", "", "END CHARMAP", "WIDTH", "<U0300>...<U0301> 0",
                "END WIDTH"}),
            lines_of({"#<code_set_name> IBM866", "#<comment_char> %", "#% alias CP866", "#CHARMAP",
                "0x80\t0x0410\t#CYRILLIC CAPITAL LETTER A", "0x81\t0x0411", "0xDF\t0x006B\t#K",
                "0x82\t0x0041+0x0301\t#A WITH ACUTE", "0x8EA1\t0x00C0\t#TWO BYTES", "0x30\t0x0030\t#DIGIT ZERO",
                "0x83\t0x01D400\t#BOLD A", "0x84\t0x01000041", "", "#END CHARMAP", "#WIDTH", "#<U0300>...<U0301> 0",
                "#END WIDTH"})},
        {"an entry of three bytes, or a range of them, stands as it is", notation::glibc_charmap,
            lines_of({"CHARMAP", "<U00C0> /x8e/xa1/xa2 THREE", "<U3400>..<U343F> /xe3/x90/x80 <CJK>"}),
            lines_of({"#CHARMAP", "<U00C0> /x8e/xa1/xa2 THREE", "<U3400>..<U343F> /xe3/x90/x80 <CJK>"})},
        {"bytes in decimal and in octal, as the charmap format allows", notation::glibc_charmap,
            lines_of({"CHARMAP", "<U0410> /d128 A", "<U0411> /201", "<U0412>\t/d2\tB", "<U0413> /7", "<U0414> /d255",
                "<U0415> /377", "<U0416> /x81/d161 TWO", "<U0417> /d00", "<U0418> \\d129"}),
            lines_of({"#CHARMAP", "0x80\t0x0410\t#A", "0x81\t0x0411", "0x02\t0x0412\t#B", "0x07\t0x0413",
                "0xFF\t0x0414", "0xFF\t0x0415", "0x81A1\t0x0416\t#TWO", "0x00\t0x0417", "0x81\t0x0418"})},
        {"a .ucm charmap: round trips and fallbacks to Unicode count", notation::ucm_charmap,
            lines_of(
                {"<code_set_name> \"ibm-866\"", "CHARMAP", "<U0410> \\x80 |0", "<U0411> \\x81 |3", "<U0412> \\x82 |1",
                    "<U0413> \\x83 |2", "<U0414> \\x84", "<U0415> \\x85 |4", "<U0416> \\x86\t|0\t", "END CHARMAP"}),
            lines_of({"#<code_set_name> \"ibm-866\"", "#CHARMAP", "0x80\t0x0410", "0x81\t0x0411", "#<U0412> \\x82 |1",
                "#<U0413> \\x83 |2", "0x84\t0x0414", "#<U0415> \\x85 |4", "0x86\t0x0416", "#END CHARMAP"})},
        {"a Tcl encoding file, whose page ends short", notation::tcl_encoding,
            "# Encoding file: cp866, single-byte\r\nS\r\n003F 0 1\r\n00\r\n" + row + "\r\n" + row + "  \r\n",
            "# Encoding file: cp866, single-byte\r\n#S\r\n#003F 0 1\r\n#00\r\n" + tcl_entries(0x00) + tcl_entries(0x10),
            {notation_fault::tcl_short_page, 4}},
        {"a Tcl row before its page is refused", notation::tcl_encoding, row + "\n" + row.substr(1) + "\n",
            "#" + row + "\n#" + row.substr(1) + "\n", {notation_fault::tcl_row_outside, 1}},
        {"so is a 17th row of a page", notation::tcl_encoding,
            [&] {
                std::string text = "00\r\n";
                for (int k = 0; k < 17; ++k)
                    text += row + "\r\n";
                return text;
            }(),
            [&] {
                // Sixteen rows of 16 values use up the codes 0x00 to 0xFF. The row after them has
                // no code left to give and comes out as a comment.
                std::string text = "#00\r\n";
                for (unsigned k = 0; k < 16; ++k)
                    text += tcl_entries(k * 16);
                return text + "#" + row + "\r\n";
            }(),
            {notation_fault::tcl_row_outside, 18}},
        {"byte 0 may be 0000 in a Tcl page", notation::tcl_encoding, "00\n" + std::string(64, '0') + "\n",
            "#00\n0x00\t0x0000\n0x01\n0x02\n0x03\n0x04\n0x05\n0x06\n0x07\n0x08\n0x09\n0x0A\n0x0B\n0x0C\n0x0D\n0x0E\n"
            "0x0F\n",
            {notation_fault::tcl_short_page, 1}},
        {"a Tcl file's second page gives codes of two bytes", notation::tcl_encoding,
            "01\n" + std::string(60, '0') + "0041\n",
            "#01\n0x0100\n0x0101\n0x0102\n0x0103\n0x0104\n0x0105\n0x0106\n"
            "0x0107\n0x0108\n0x0109\n0x010A\n0x010B\n0x010C\n0x010D\n0x010E\n"
            "0x010F\t0x0041\n",
            {notation_fault::tcl_short_page, 1}},
        {"a console map's quoted characters, of every length", notation::console_map,
            lines_of({"# a map", "0x41\t'A'", "0x80 '\xD0\x90' # A", "0xA0\t'\xE2\x94\x80'",
                "  0xA1 '\xF0\x9D\x90\x80'", "0xA2\tU+2502", "0xA3 'ab'", "0xA4 '\xC0\x80'", "0xA5 '\xE0\x80\x80'",
                "0xA6 '\xF0\x80\x80\x80'", "0xA7 '\x80'", "0xA8 '\xF5\x80\x80\x80'", "0xA9 '", "0xAA '\xD0'",
                "0xAB ''' ", "0xAC '\xED\xA0\x80'", "0xAD '\xED\xBF\xBF'", "0xAE '\xED\x9F\xBF'", "0xAF '\xEE\x80\x80'",
                "0xB0 '\xF4\x8F\xBF\xBF'", "0xB1 '\xF4\x90\x80\x80'", "0xB2\t'B'2", "0xB3\t'C'#", "0xB4\t'D'\t# D",
                "0xB5\t'E'\rF", "0xB6\t'F'\v"}),
            lines_of({"# a map", "0x41\t0x0041", "0x80\t0x0410 # A", "0xA0\t0x2500", "  0xA1\t0x01D400", "0xA2\tU+2502",
                "0xA3 'ab'", "0xA4 '\xC0\x80'", "0xA5 '\xE0\x80\x80'", "0xA6 '\xF0\x80\x80\x80'", "0xA7 '\x80'",
                "0xA8 '\xF5\x80\x80\x80'", "0xA9 '", "0xAA '\xD0'", "0xAB\t0x0027 ", "0xAC '\xED\xA0\x80'",
                "0xAD '\xED\xBF\xBF'", "0xAE\t0xD7FF", "0xAF\t0xE000", "0xB0\t0x10FFFF", "0xB1 '\xF4\x90\x80\x80'",
                "0xB2\t'B'2", "0xB3\t'C'#", "0xB4\t0x0044\t# D", "0xB5\t'E'\rF", "0xB6\t'F'\v"})},
        {"a console map's long line whose held part is blank is a comment", notation::console_map,
            std::string(notation_source::head_room, ' ') + "80\n81'A'\n82'B'",
            "#" + std::string(notation_source::head_room, ' ') + "80\n0x51\t0x0041\n0x52\t0x0042"},
        // A code without 0x is decimal, as console maps write it.
        {"a console map's decimal codes", notation::console_map,
            "0 'A'\n128\t'B'\n 255 'C'\n4294967295 'D'\n00129 'E'\n0x81 'F'\n",
            "0x00\t0x0041\n0x80\t0x0042\n 0xFF\t0x0043\n0xFFFFFFFF\t0x0044\n0x81\t0x0045\n0x81\t0x0046\n"},
        {"a spreadsheet's CSV", notation::csv,
            "code,unicode,name\r\n0x80,0x0410,CYRILLIC CAPITAL LETTER A\r\n\"0x81\",\"0x0411\",\"A, B\"\r\n0x82,,\r\n"
            "0x83 , 0x0413 ,\r\n# a note\r\n0x84,0x0414\r\n",
            "#code,unicode,name\r\n0x80\t0x0410\t#CYRILLIC CAPITAL LETTER A\r\n0x81\t0x0411\t#A, B\r\n0x82\r\n"
            "0x83\t0x0413\r\n# a note\r\n0x84\t0x0414\r\n"},
        {"no notation passes the bytes as they are", notation::none, "0x80 'A'\n<U0410> /x80\n",
            "0x80 'A'\n<U0410> /x80\n"},
        {"a last line without its line feed", notation::csv, "0x80,0x0410", "0x80\t0x0410"},
        // The name is the last field: a comma in it, quoted or not, is
        // the name's, and the blanks at its end are dropped.
        {"a CSV name with a comma not in quotes", notation::csv, "0x80,0x0410,NAME, MORE \r\n0x81,0x0411,A,B,C\r\n",
            "0x80\t0x0410\t#NAME, MORE\r\n0x81\t0x0411\t#A,B,C\r\n"},
    };
    // Every case is read three times. Blocks of 1 put a cut between any two bytes, 7 against a
    // source block of 5 lets the cuts drift through the lines, and 4096 takes each of these inputs
    // in one piece. The text and the fault must be the same each time.
    for (const rewrite_case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::size_t block : {std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
            // Starts from a fault and a line that no case expects, so that a read_all that left
            // the result unset would fail the comparison rather than pass as a file without a
            // fault.
            unread_line unread{notation_fault::charmap_bytes, 99};
            EXPECT_EQ(read_all(c.in, c.n, block, block == 7 ? 5 : block, &unread), c.out);
            EXPECT_EQ(unread, c.unread);
        }
    }
}

// Holds the reader to the limit of its held head: the lines are one byte under head_room, equal to
// it, one over, and three times as long, so with 160 bytes held they are 159, 160, 161 and 480
// bytes. What lies past the head must come out once and in order, whatever kind of line it is in.
TEST(NotationReader, ALineLongerThanItsHeldPartPassesItsRest)
{
    // These 13 bytes hold the whole entry, so the code and the value lie within the head at each
    // size, and only the name can run past it.
    const std::string name_at = "<U0410> /x80 ";
    for (const std::size_t size : {notation_source::head_room - 1, notation_source::head_room,
             notation_source::head_room + 1, notation_source::head_room * 3}) {
        SCOPED_TRACE(size);
        // An entry whose name runs on, and a comment line as long.
        const std::string name(size - name_at.size(), 'N');
        // One less than size, since the % put before it makes up the last byte; the comment line
        // is then as long as the entry line.
        const std::string comment(size - 1, 'c');
        // A short entry follows the two long lines. It comes out as an entry only if passing the
        // rest of a long line stops at that line's end and the next line is held afresh.
        std::string in = name_at;
        in.append(name).append("\n%").append(comment).append("\n<U0411> /x81\n");
        std::string out = "0x80\t0x0410\t#";
        out.append(name).append("\n#%").append(comment).append("\n0x81\t0x0411\n");
        EXPECT_EQ(read_all(in, notation::glibc_charmap), out);
        // With single bytes on both sides, the change from the held head to the passed rest falls
        // between two reads, and must leave no trace in the text.
        EXPECT_EQ(read_all(in, notation::glibc_charmap, 1, 1), out);
        // An entry whose name begins past the held part: the blanks
        // after it pass as they are.
        const std::string blanks = name_at + std::string(size - name_at.size(), ' ') + "NAME\n";
        // The number of blanks that lie beyond the head. At size 161 the name begins at offset
        // 161, so the one blank at offset 160 passes as it is; at 159 and 160 the blanks all lie
        // in the head, where they are dropped as the gap before the name.
        const std::size_t passed = size > notation_source::head_room ? size - notation_source::head_room : 0;
        EXPECT_EQ(read_all(blanks, notation::glibc_charmap), "0x80\t0x0410\t#" + std::string(passed, ' ') + "NAME\n");
        // A CSV line whose last field runs on.
        const std::string csv = "0x80,0x0410," + std::string(size, 'n') + "\n";
        EXPECT_EQ(read_all(csv, notation::csv), "0x80\t0x0410\t#" + std::string(size, 'n') + "\n");
        // One whose name begins past the held part.
        const std::string late = "0x80,0x0410," + std::string(size, ' ') + "NAME\n";
        // The first two CSV fields and their commas take 12 bytes, so the name begins at offset 12
        // + size. With size 159 that is 171, and 11 blanks lie past the 160 held bytes. No lower
        // bound is needed here, as 12 + 159 is already more than the head.
        const std::size_t late_passed = late.size() - std::string("NAME\n").size() - notation_source::head_room;
        EXPECT_EQ(read_all(late, notation::csv), "0x80\t0x0410\t#" + std::string(late_passed, ' ') + "NAME\n");
    }
}

// A failing source must not cost the lines read before the failure, nor let a half-read line
// through: an entry cut short could give a wrong value that looks like a right one.
TEST(NotationReader, AFailedReadIsPassedOnAfterTheBytesBeforeIt)
{
    const std::string in = "<U0410> /x80 A\n<U0411> /x81 B\n";
    // The source fails at offset at, the end too.
    for (std::size_t at = 0; at <= in.size(); ++at) {
        SCOPED_TRACE(at);
        // The third argument sets the offset at which the source fails. At in.size() it fails
        // where the end would have been, so a reader that took this for a normal end would be
        // caught.
        memory_source source(in, 3, at);
        notation_source reader(source, notation::glibc_charmap);
        std::string out;
        // Four bytes are less than one output line, so finished text has to be handed out over
        // several reads before the error may be told.
        unsigned char data[4];
        byte_source::result got{};
        // Appends before looking at the error, so bytes that came together with an error would be
        // kept and compared as well.
        do {
            got = reader.read(data, sizeof data);
            out.append(reinterpret_cast<const char*>(data), got.count);
        } while (got.count > 0 && got.error == 0);
        // The error of the source must come out unchanged for each offset, even for 0, where no
        // byte was read, and for the full size, where both lines were.
        EXPECT_EQ(got.error, EIO);
        // What comes before the failure is whole lines only.
        const std::string whole = "0x80\t0x0410\t#A\n0x81\t0x0411\t#B\n";
        // The first input line and its output line both happen to be 15 bytes long, so 15 is a
        // place in the input in the test and a length of the output in the result. At 14 the name
        // is there but its line feed is not, and nothing comes out; from 15 to 29 the first line
        // does; at 30 both do.
        EXPECT_EQ(out, whole.substr(0, at == in.size() ? whole.size() : at >= 15 ? 15 : 0));
    }
}

// Each number of a CSV without 0x or U+ in the base that its column
// writes, and where it reads two ways in a column of neither base, its
// line refused, with the field.
TEST(NotationReader, ACsvNumberIsReadAsItsColumnWritesIt)
{
    // Stands in the value column's place in a layout and says that the values carry 0x or U+, so
    // it is no base to read digits in.
    constexpr unsigned char prefixed = csv_layout::prefixed;
    // A CSV text with the layout it is read under. The layout is handed in, not gathered from the
    // text, so a case can pair any columns with any bases. The field stays empty unless the fault
    // is that a number reads two ways.
    struct row {
        const char* name;
        csv_layout csv;
        std::string in;
        std::string out;
        unread_line unread{};
        std::string field{};
    };
    const notation_fault code_two = notation_fault::csv_code_two_ways;
    const notation_fault value_two = notation_fault::csv_value_two_ways;
    // A layout is the code's base, then the value's, with 0 for not known. With no base, 10 is
    // refused, being 16 or 10, but 9 is the same either way, and 128 must be decimal, since 0x128
    // is 296 and no byte. In a decimal column 12345678 gives 0xBC614E. The first separator found
    // parts the line, so in 80,00C7;x the value is 00C7;x and is refused. Numbers that already
    // have 0x keep their digits: 0x9 stays 0x9, while a bare 9 is padded to 0x09 or 0x0009.
    const std::vector<row> rows = {
        {"quoted fields", {}, "\"0x80\",\"U+00C7\",\"C, CEDILLA\"\r\n", "0x80\tU+00C7\t#C, CEDILLA\r\n"},
        {"fields parted by ';', and a ',' in the name", {10, 10}, "128;199;A, B\n", "0x80\t0x00C7\t#A, B\n"},
        {"a ';' after a ',' is the value's", {16, 16}, "80,00C7;x\n", "#80,00C7;x\n", {notation_fault::csv_value, 1}},
        {"decimal columns", {10, 10}, "128,199\n255,65535\n0,0\n", "0x80\t0x00C7\n0xFF\t0xFFFF\n0x00\t0x0000\n"},
        {"hexadecimal columns", {16, 16}, "80,00C7\nff,fffd\n", "0x80\t0x00C7\n0xFF\t0xFFFD\n"},
        {"a letter makes a number hexadecimal in a decimal column", {10, 10}, "A0,00A0\n", "0xA0\t0x00A0\n"},
        {"a number of one digit is one number either way", {}, "9,9\n", "0x09\t0x0009\n"},
        {"0x and one digit", {}, "0x9,0x9\n", "0x9\t0x9\n"},
        {"a quoted value's blanks within its quotes", {}, "\"0x80\" , \" 0x00C7 \" ,X\n\"0x81\",\"0x00FC \",Y\n",
            "#\"0x80\" , \" 0x00C7 \" ,X\n0x81\t0x00FC\t#Y\n", {notation_fault::csv_value, 1}},
        {"a code of two digits reads two ways", {}, "10,A\n", "#10,A\n", {code_two, 1}, "10"},
        {"a code that is no byte in hexadecimal is decimal", {}, "128,A\n255,B\n", "0x80\t0x000A\n0xFF\t0x000B\n"},
        {"a code that is no byte either way is decimal", {}, "256,A\n", "0x0100\t0x000A\n"},
        {"a value of two digits reads two ways", {16, 0}, "80,10\n", "#80,10\n", {value_two, 1}, "10"},
        {"a value of eight digits", {16, 0}, "80,12345678\n", "#80,12345678\n", {value_two, 1}, "12345678"},
        {"a value of eight digits in a column that tells", {16, 10}, "80,12345678\n", "0x80\t0xBC614E\n"},
        {"a value of nine digits is none", {16, 16}, "80,123456789\n", "#80,123456789\n",
            {notation_fault::csv_value, 1}},
        {"a code of eight digits", {16, 16}, "00000080,1\n", "0x80\t0x0001\n"},
        {"a code of nine digits is none: the line is a comment", {16, 16}, "000000080,1\n", "#000000080,1\n"},
        {"a code of two letters", {}, "FF,1\n", "0xFF\t0x0001\n"},
        {"three letters are a word", {16, 16}, "DEC,HEX\n", "#DEC,HEX\n"},
        {"three digits with a letter are a code", {16, 16}, "0FF,1\n", "0xFF\t0x0001\n"},
        {"no value without 0x or U+ where the others have one", {16, prefixed}, "80,0x00C7\n81,00FC\n",
            "0x80\t0x00C7\n#81,00FC\n", {notation_fault::csv_value, 2}},
        {"a code without a separator is no line of the CSV", {16, 16}, "80\n", "#80\n"},
        {"the first field that reads two ways is the one told", {}, "0x80,11\n12,0x0410\n", "#0x80,11\n#12,0x0410\n",
            {value_two, 1}, "11"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        for (const std::size_t block : {std::size_t{1}, std::size_t{4096}}) {
            unread_line unread{notation_fault::charmap_bytes, 99};
            memory_source source(r.in, block);
            // A second reader over the same bytes, because read_all keeps its own to itself and
            // returns only the fault and the line. The field can be asked only of a reader that is
            // still at hand.
            notation_source reader(source, notation::csv, r.csv);
            EXPECT_EQ(read_all(r.in, notation::csv, block, block, &unread, r.csv), r.out);
            EXPECT_EQ(unread, r.unread);
            std::array<unsigned char, 512> data{};
            // Faults are found while lines are read, so the reader is run to its end before the
            // field is looked at; the text itself was compared above.
            while (reader.read(data.data(), data.size()).count > 0) { }
            // The longest field expected is 12345678, whose eight characters and closing zero fill
            // the reader's nine bytes. A number of nine digits is refused as no value at all, so
            // it has no field to tell.
            EXPECT_EQ(std::string(reader.fault_field()), r.field);
        }
    }
}

// The lines of a file and what they must show. The page is checked apart from the notation, as a
// file may name its page and still give too little evidence for any notation.
struct evidence_case {
    const char* name;
    std::vector<std::string> lines;
    notation found;
    std::string page;
};

// How the lines of a CSV tell its columns' bases: a letter A to F, a code
// of three digits that is a byte only in decimal; a value column takes
// the code column's base, and the code column the value column's.
TEST(NotationEvidence, HowACsvWritesItsNumbers)
{
    // As the expected value base, it means that a value with 0x or U+ was seen; a code column
    // beside it gets no base from that.
    constexpr unsigned char prefixed = csv_layout::prefixed;
    struct row {
        const char* name;
        std::vector<std::string> lines;
        csv_layout csv;
    };
    // Blanks that put a code at the very end of the head. After 156 of them, 8A,1 ends at offset
    // 160 and is seen whole. With two more, 8A fills the last two held bytes and its comma falls
    // outside, so the line shows no code.
    const std::string long_head(notation_source::head_room - 4, ' ');
    // A code tells decimal only from 100 to 255: 099 could be 0x99 or 99, both bytes, and 256 is a
    // byte in neither base. A column that tells nothing takes the base of the other one, so 8A
    // makes both columns 16. Where 100 and 8A stand in one code column they cancel each other, and
    // both bases stay 0. In 128,00C7 each column tells its own, 10 and 16.
    const std::vector<row> rows = {
        {"nothing tells", {"80,0410", "81,0411"}, {0, 0}},
        {"a code with a letter", {"80,0410", "8A,0411"}, {16, 16}},
        {"a value with a letter", {"80,0410", "81,041A"}, {16, 16}},
        {"a code of 100 is a byte only in decimal", {"100,0410", "81,0411"}, {10, 10}},
        {"so is 255", {"255,0410"}, {10, 10}},
        {"256 is a byte in neither base", {"256,0410"}, {0, 0}},
        {"99 is a byte in both", {"099,0410"}, {0, 0}},
        {"both kinds of code: no base", {"100,1", "8A,2"}, {0, 0}},
        {"a decimal code column, and a value with a letter", {"128,00C7"}, {10, 16}},
        {"values with 0x", {"80,0x0410", "8A,0x0411"}, {16, prefixed}},
        {"values with U+, and one without", {"80,U+0410", "81,0411"}, {0, prefixed}},
        {"quoted fields", {"\"80\",\"0410\"", "\"8A\",\"0411\""}, {16, 16}},
        {"fields parted by ';'", {"100;1", "101;2"}, {10, 10}},
        {"a header's words tell no base", {"Hex;Unicode (dec)", "80;10"}, {0, 0}},
        {"a letter within the held head of a line", {long_head + "8A,1"}, {16, 16}},
        {"a letter past it is not seen", {long_head + "  8A,1"}, {0, 0}},
        {"a quoted code that no separator follows is no line of a CSV", {"\"100\"", "81,0411"}, {0, 0}},
        {"a line whose quotes do not hold its fields tells nothing of its value", {"\"80\"x,0x0410", "81,0411"},
            {0, 0}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // The evidence adds up over the lines it is given and has no reset, so each row needs an
        // object of its own.
        notation_evidence evidence;
        for (const std::string& line : r.lines)
            evidence.line(reinterpret_cast<const unsigned char*>(line.data()), line.size());
        EXPECT_EQ(evidence.csv(), r.csv);
    }
}

TEST(NotationEvidence, TheNotationAndThePageThatAFileNames)
{
    const std::vector<evidence_case> cases = {
        {"a glibc charmap", {"<code_set_name> IBM866", "% alias CP866", "CHARMAP", "<U0410> /x80 A"},
            notation::glibc_charmap, "IBM866"},
        {"a charmap without CHARMAP, half its lines entries", {"<U0410> /x80 A", "x"}, notation::none, ""},
        {"a charmap without CHARMAP, most of its lines entries", {"<U0410> /x80 A", "<U0411> /x81 A", "x"},
            notation::glibc_charmap, ""},
        {"CHARMAP without an entry", {"CHARMAP", "0x80 0x0410"}, notation::none, ""},
        {"a .ucm charmap",
            {"<code_set_name> \"ibm-866\"", "CHARMAP", "<U0410> \\x80 |0", "<U0411> \\x81 |3", "<U0412> /x82"},
            notation::ucm_charmap, "ibm-866"},
        {"as many glibc as .ucm lines", {"CHARMAP", "<U0410> \\x80 |0", "<U0411> /x81"}, notation::glibc_charmap, ""},
        {"a Tcl encoding file", {"# Encoding file: cp866, single-byte", "S", "00", std::string(64, '0')},
            notation::tcl_encoding, "cp866"},
        {"a Tcl header without a row", {"# Encoding file: cp866, single-byte", "S", "00", std::string(63, '0')},
            notation::none, "cp866"},
        {"its header past the first line", {"", "# Encoding file: cp866, single-byte"}, notation::none, ""},
        {"a console map: quoted lines the most", {"# map", "0x80 'A'", "0x81 'B'", "0x82 0x0042"},
            notation::console_map, ""},
        {"quoted lines half of them", {"0x80 'A'", "0x82 0x0042"}, notation::none, ""},
        {"a CSV file", {"code,value", "0x80,0x0410", "0x81,0x0411"}, notation::csv, ""},
        {"a CSV of quoted fields", {"\"code\",\"value\"", "\"0x80\",\"U+0410\"", "\"0x81\",\"U+0411\""}, notation::csv,
            ""},
        {"a CSV parted by ';'", {"code;value", "128;1040", "129;1041"}, notation::csv, ""},
        // Its reader then refuses the lines, by their line.
        {"a CSV whose quotes do not hold its codes", {"\"0x80\" x,0x0410", "\"0x81\" x,0x0411"}, notation::csv, ""},
        {"a CSV of numbers without 0x", {"80,0410", "A1,0411"}, notation::csv, ""},
        {"words parted by commas are no CSV", {"DEC,HEX", "Code,Unicode"}, notation::none, ""},
        {"CSV lines half of them", {"0x80,0x0410", "0x81 0x0411"}, notation::none, ""},
        {"a mapping file", {"0x80\t0x0410", "0x81\t0x0411"}, notation::none, ""},
        {"a page name as long as it is kept", {"<code_set_name> " + std::string(45, 'P')}, notation::none,
            std::string(40, 'P')},
    };
    for (const evidence_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so that neither counts nor a page name pass from one file to
        // the next.
        notation_evidence evidence;
        for (const std::string& line : c.lines)
            evidence.line(reinterpret_cast<const unsigned char*>(line.data()), line.size());
        // Asked after the last line, since the answer rests on the share of all the content lines
        // and may change with each one.
        EXPECT_EQ(evidence.found(), c.found);
        EXPECT_EQ(std::string(evidence.page_name()), c.page);
    }
}

// The repair of each notation, read in blocks of many sizes, gives the
// table that the plain model reads from the same file.
TEST(NotationReader, EachRepairIsTheTableOfThePlainModel)
{
    using test_support::mended_files;
    // A file in full and the notation that the check must find in it by itself; nothing tells the
    // check beforehand what it is given.
    struct file {
        const char* name;
        std::string bytes;
        text_form form;
    };
    // Besides the plain files of each notation, these cover CSVs with quotes, with a semicolon, in
    // decimal, and in lower-case hexadecimal with blanks around the comma. The last file mixes
    // what a charmap may hold: CR LF, an entry that counts only from the byte to the character,
    // and a symbolic name whose value follows the byte.
    const std::vector<file> files = {
        {"a glibc charmap", mended_files::charmap(), text_form::glibc_charmap},
        {"a .ucm charmap", mended_files::ucm(), text_form::ucm_charmap},
        {"a Tcl encoding file", mended_files::tcl(), text_form::tcl_encoding},
        {"a console map", mended_files::console_map(), text_form::console_map},
        {"a CSV file", mended_files::sheet(), text_form::csv},
        {"a CSV of quoted fields",
            "\"Code\",\"Unicode\"\r\n" + test_support::csv_rows("\"0x%02X\",\"U+%04X\",\"BOX\"\r\n"), text_form::csv},
        {"a CSV of decimal numbers parted by ';'", "Code;Unicode\n" + test_support::csv_rows("%u;%u\n"),
            text_form::csv},
        {"a CSV of decimal numbers", test_support::csv_rows("%u,%u\n"), text_form::csv},
        {"a CSV of hexadecimal numbers without 0x", test_support::csv_rows("%02x , %04x\n"), text_form::csv},
        {"a charmap with CR LF, symbolic names and a value back only",
            "CHARMAP\r\n<U0041> /x41\r\n%IRREVERSIBLE%<U2580> /x80 X\r\n<zero> /x81 <U2581> Y\r\n<U2582> /x82\r\n",
            text_form::glibc_charmap},
    };
    for (const file& f : files) {
        SCOPED_TRACE(f.name);
        for (const std::size_t block : {std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
            // The fill value 0xFFFD is given to the check and, below, to the model as well, so
            // that codes the file leaves undefined get the same value on both sides and do not
            // show as differences.
            const test_support::check_run run = test_support::run_check(
                f.bytes, test_support::check_setup().block(block).fill(0xFFFD).as_whole_page());
            EXPECT_EQ(run.form, f.form);
            // Stops the test here, as the lines below look into the repair; the fill report is
            // printed to say why there is none.
            ASSERT_TRUE(run.repair.has_value()) << run.fill_report;
            EXPECT_TRUE(run.written.holds);
            // The expected table comes by another way: the test's own rewriting of the file, then
            // the model's check of that text. Tables are compared and not bytes, so the repair may
            // differ in its comments and layout.
            EXPECT_EQ(convert_bytes(*run.repair).table,
                model::check(test_support::mended_bytes(f.bytes, run.form), 0xFFFD).repaired_table);
            // Each CSV of all the codes gives the box page.
            if (std::string(f.name).starts_with("a CSV of")) {
                // The files are picked by how their names begin. A new CSV case named with these
                // words is held to the box page too, so it must give all of that page's codes.
                EXPECT_EQ(convert_bytes(*run.repair).table,
                    convert_bytes(test_support::box_lines(0x80, 0xFF, "", "\n")).table);
            }
        }
    }
}

// A line that a notation's reader cannot read refuses the file, by its
// line, in --fill and in the check's second reading; a file whose lines
// are all read as their notation writes them is repaired.
TEST(NotationReader, ALineThatTheReaderCannotReadRefusesTheFile)
{
    using test_support::mended_files;
    // The file with line `line` (from 1) replaced by text, or taken away
    // where text is null; a line inserted before it where insert is set.
    const auto edited = [](const std::string& file, std::size_t line, const char* text, bool insert = false) {
        std::size_t at = 0;
        for (std::size_t k = 1; k < line; ++k)
            at = file.find('\n', at) + 1;
        // For an insertion the end is the start itself, so nothing is taken out; otherwise it lies
        // just past the line's own line feed.
        const std::size_t end = insert ? at : file.find('\n', at) + 1;
        // A null text writes no line feed either, so the line is gone and those after it move up
        // by one; an empty text leaves a blank line in its place. Where edits are nested, an
        // insertion further down is made first, so that the numbers of the lines above it still
        // hold for the next.
        return file.substr(0, at) + (text != nullptr ? std::string(text) + "\n" : "") + file.substr(end);
    };
    const std::string tcl = mended_files::tcl(); // its page's number on line 4, its rows on lines 5 to 20
    const std::string row9 = tcl.substr(tcl.find('\n', tcl.find("2580")) - 64, 64); // line 13: codes 0x80 to 0x8F
    const std::string charmap = mended_files::charmap(); // code c on line 6 + c
    const std::string ucm = mended_files::ucm(); // code 0x80 on line 4
    const std::string sheet = mended_files::sheet(); // code 0x80 on line 2
    // The messages are written out here in full and not taken from the checker's wording, so a
    // change of the wording shows as a failure. Each is used twice, after "not repaired: " in the
    // fill's report and alone in the check's.
    const std::string not_row = "where the Tcl page has a row, the line is not 16 values of four hexadecimal digits, "
                                "and --fill cannot tell which codes it gives";
    const std::string outside = "the row stands outside a Tcl page, before its number or past its 16 rows, and --fill "
                                "cannot tell which codes it gives";
    const std::string short_page = "the Tcl page whose number stands here ends before its 16 rows, and --fill cannot "
                                   "tell which codes it leaves out";
    const std::string again = "the Tcl page whose number stands here is given again, and --fill cannot tell which "
                              "of its values are right";
    const std::string stray = "the line is neither a comment, the Tcl file's header, a page's number nor a row of 16 "
                              "values, and --fill cannot tell what it gives";
    // Meant for bytes that begin in one of the three forms and then go wrong, as /x8G does. With
    // /q80 no form begins at all, and the line is told as no entry of the map instead.
    const std::string bytes = "the entry's bytes are not written /xHH, /dDDD or /OOO, and --fill cannot tell which "
                              "code it gives";
    const std::string ucm_bytes = "the entry's bytes are not written \\xHH, and --fill cannot tell which code it gives";
    const std::string above = "a byte of the entry is written above 255, and --fill cannot tell which code it gives";
    const std::string no_value = "the entry gives its character by a name alone, without its value <UXXXX>, and "
                                 "--fill cannot tell what it stands for";
    const std::string range = "the line gives a range of characters, which --fill does not spell out: give each byte "
                              "a line of its own";
    const std::string in_map = "the line stands between CHARMAP and END CHARMAP, but is neither an entry nor a "
                               "comment, and --fill cannot tell what it gives";
    const std::string csv_field = "the line's code or value goes on past its closing quote, or has none, and --fill "
                                  "cannot tell where it ends";
    const std::string csv_value = "the value is not written 0xXXXX or U+XXXX, and --fill cannot tell whether it is "
                                  "hexadecimal";
    const std::string mark = "the mark after the entry's bytes is not one of |0 to |4, and --fill cannot tell "
                             "whether the byte has that value";
    struct unread_case {
        const char* name;
        std::string bytes;
        line_count line; // 0: the file is read, and repaired
        std::string message; // or the file whose repair's table it has
    };
    // All of its characters are hexadecimal digits, so only its length, past the 160 bytes that
    // are held, can keep it from being a row.
    const std::string long_row(200, '0');
    const std::vector<unread_case> cases = {
        {"a row whose first digit is G", edited(tcl, 13, ("G" + row9.substr(1)).c_str()), 13, not_row},
        {"a row of 63 digits", edited(tcl, 13, row9.substr(1).c_str()), 13, not_row},
        {"a row of 65 digits", edited(tcl, 13, (row9 + "0").c_str()), 13, not_row},
        {"a row with a blank inside", edited(tcl, 13, (row9.substr(0, 32) + " " + row9.substr(32)).c_str()), 13,
            not_row},
        {"a line longer than the reader holds, where a row is", edited(tcl, 13, long_row.c_str()), 13, not_row},
        {"a line of more blanks than the reader holds, where a row is",
            edited(tcl, 13, std::string(notation_source::head_room, ' ').c_str()), 13, not_row},
        {"a type line of two letters", edited(tcl, 2, "SS"), 2, stray},
        {"a page's number where a row is", edited(tcl, 13, "01"), 13, not_row},
        {"a 17th row", tcl + row9 + "\n", 21, outside},
        {"a row before the page's number", edited(tcl, 4, row9.c_str(), true), 4, outside},
        {"a page of 15 rows", edited(tcl, 20, nullptr), 4, short_page},
        {"a file that ends after the page's first row", tcl.substr(0, tcl.find("00\n") + 3 + 65), 4, short_page},
        {"a page given again", tcl + tcl.substr(tcl.find("00\n")), 21, again},
        {"a second type line", edited(tcl, 2, "S", true), 3, stray},
        {"a header line after the page", tcl + "S\n", 21, stray},
        {"a fallback line of three digits", edited(tcl, 3, "03F 0 1"), 3, stray},
        {"a fallback line with a letter after its digits", edited(tcl, 3, "003F 0 x"), 3, stray},
        {"comments and blank lines among the rows are read", edited(edited(tcl, 13, "# a note", true), 9, "", true), 0,
            tcl},
        {"a byte with a digit that is not hexadecimal", edited(charmap, 134, "<U2580> /x8G BOX"), 134, bytes},
        {"a byte of one hexadecimal digit", edited(charmap, 134, "<U2580> /x8 BOX"), 134, bytes},
        {"a byte of three hexadecimal digits", edited(charmap, 134, "<U2580> /x800 BOX"), 134, bytes},
        {"a decimal byte of four digits", edited(charmap, 134, "<U2580> /d1280"), 134, bytes},
        {"a decimal byte without digits", edited(charmap, 134, "<U2580> /d BOX"), 134, bytes},
        {"an octal byte with a digit 8", edited(charmap, 134, "<U2580> /2008"), 134, bytes},
        {"a byte that is a letter", edited(charmap, 134, "<U2580> /q80"), 134, in_map},
        {"an escape character after the bytes", edited(charmap, 134, "<U2580> /x80/"), 134, bytes},
        {"a name glued to the bytes", edited(charmap, 134, "<U2580> /x80BOX"), 134, bytes},
        {"a decimal byte above 255", edited(charmap, 134, "<U2580> /d256"), 134, above},
        {"an octal byte above 255", edited(charmap, 134, "<U2580> /400"), 134, above},
        {"the highest of each", edited(edited(charmap, 261, "<U25FF> /d255"), 260, "<U25FE> /376"), 0, charmap},
        {"a symbolic name without the character's value", edited(charmap, 134, "<box> /x80 BOX"), 134, no_value},
        {"a range of one-byte codes", edited(charmap, 134, "<U2580>..<U2581> /x80"), 134, range},
        {"a line in the map that is no entry", edited(charmap, 134, "U2580 /x80"), 134, in_map},
        {"a bad byte outside the map too", edited(charmap, 5, "<U2580> /d999", true), 5, above},
        {"a .ucm mark |9", edited(ucm, 4, "<U2580> \\x80 |9"), 4, mark},
        {"a .ucm mark |20", edited(ucm, 4, "<U2580> \\x80 |20"), 4, mark},
        {"a bare |", edited(ucm, 4, "<U2580> \\x80 |"), 4, mark},
        {"a | and a blank", edited(ucm, 4, "<U2580> \\x80 | 0"), 4, mark},
        {"|4 is one way, from Unicode, and the byte is given again", edited(ucm, 4, "<U0041> \\x80 |4", true), 0, ucm},
        {"a .ucm byte in decimal", edited(ucm, 4, "<U2580> \\d128 |0"), 4, ucm_bytes},
        {"a CSV code with text after its closing quote", edited(sheet, 2, "\"0x80\"x,0x2580,BOX"), 2, csv_field},
        {"a CSV code without its closing quote", edited(sheet, 2, "\"0x80,0x2580,BOX"), 2, csv_field},
        {"a CSV value with text after its closing quote", edited(sheet, 2, "0x80,\"0x2580\"x,BOX"), 2, csv_field},
        {"a CSV value of letters", edited(sheet, 2, "0x80,abc,BOX"), 2, csv_value},
        {"a CSV value without 0x", edited(sheet, 2, "0x80,2580,BOX"), 2, csv_value},
        {"a CSV value 0x alone", edited(sheet, 2, "0x80,0x,BOX"), 2, csv_value},
        {"a CSV value of nine digits", edited(sheet, 2, "0x80,0x000002580,BOX"), 2, csv_value},
        {"a CSV value with text after it", edited(sheet, 2, "0x80,0x2580 x,BOX"), 2, csv_value},
        {"a CSV code that reads two ways", edited(sheet, 2, "80,0x2580,BOX"), 2,
            "the code 80 is 0x80 in hexadecimal and 0x50 in decimal, and no other line tells which: --fill does not "
            "guess"},
        {"CSV codes without 0x that a letter tells",
            edited(edited(edited(sheet, 2, "80,0x2580,BOX"), 3, "81,0x2581,BOX"), 34, "A0,0x25A0,BOX"), 0, sheet},
        {"CSV values quoted, written U+ and 0X, with blanks, are read",
            edited(
                edited(edited(sheet, 2, "\"0x80\" , \"0x2580\" ,BOX"), 3, "0x81,u+2581,BOX"), 4, "0x82, 0X2582 ,BOX"),
            0, sheet},
    };
    for (const unread_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each file goes through two ways that must agree: the repair with fill value 0, and the
        // plain check, which is read in blocks of 3 so that its input is cut inside lines and
        // tokens.
        const test_support::check_run fill = test_support::run_check(c.bytes, test_support::check_setup().fill(0));
        const test_support::check_run check = test_support::run_check(c.bytes, test_support::check_setup().block(3));
        const std::string prefix = std::to_string(c.line) + ": error: ";
        if (c.line == 0) {
            // For a file that is read, message holds the unedited file, and its repair gives the
            // expected table: the edit changed how a line is written but not what it gives.
            const test_support::check_run base
                = test_support::run_check(c.message, test_support::check_setup().fill(0));
            ASSERT_TRUE(fill.repair.has_value()) << fill.fill_report;
            ASSERT_TRUE(base.repair.has_value());
            // Only the tables must be equal; an added note or a blank line may well make the
            // repaired bytes differ.
            EXPECT_EQ(convert_bytes(*fill.repair).table, convert_bytes(*base.repair).table);
            // The second reading tells nothing: the first reading's report.
            EXPECT_EQ(check.report, fill.report);
            continue;
        }
        EXPECT_FALSE(fill.repair.has_value());
        EXPECT_EQ(fill.fill, fill_status::refused);
        // Compared whole, so the refusal must be the only message: one fault is told, even where
        // the edit spoils more than one line.
        EXPECT_EQ(fill.fill_report, prefix + "not repaired: " + c.message + "\n");
        const std::string told = prefix + c.message + "\n";
        // Must hold before the subtractions below: the sizes are unsigned, and a report shorter
        // than the message would give a huge offset and make substr throw.
        ASSERT_GE(check.report.size(), told.size());
        EXPECT_EQ(check.report.substr(check.report.size() - told.size()), told);
        // The first reading's report, and nothing else, before it.
        EXPECT_EQ(check.report.substr(0, check.report.size() - told.size()),
            test_support::run_check(c.bytes, test_support::check_setup().fill(0)).report);
        // The fill's report is the longer of the two forms, by the words "not repaired: ", so
        // measuring it covers the check's message as well.
        EXPECT_LE(test_support::longest_message(fill.fill_report), test_support::max_message_chars);
    }
}

// The note on the page that a file names: equal, with the pages a few
// codes from it, one code and more apart, and within the limit for every
// known page, equal or not.
TEST(NotationReader, TheNoteOnTheNamedPage)
{
    // The page that the fixed texts below are written for. It is looked up by name, and the test
    // stops if that fails, since the values would then mean nothing.
    code_page cp437;
    ASSERT_TRUE(find_code_page("cp437", cp437));
    // Makes a new report for each call, so the text returned is that of this note alone and can be
    // compared as a whole.
    const auto note = [](const code_page& page, const page_values& table) {
        test_support::text_report report;
        report_named_page(page, table, report);
        return report.all;
    };
    // A copy of cp437's table with 0x2603 at the given entries. That character is not in cp437, so
    // each entry listed counts as exactly one difference.
    const auto changed = [&](std::initializer_list<std::size_t> entries) {
        page_values table = cp437.values;
        for (const std::size_t k : entries)
            table[k] = 0x2603;
        return table;
    };
    // An equal table also gets a note on each page that lies only a few codes away, with each of
    // the differing codes and both values, as the wrong one of two such pages is easily named.
    EXPECT_EQ(note(cp437, cp437.values),
        ": note: the repair's table is cp437 (DOS Latin US), which the file names\n"
        ": note: 3 codes from cp865 (DOS Nordic): 0x9B is 0x00A2 here, 0x00F8 there; 0x9D is 0x00A5 here, 0x00D8 "
        "there; 0xAF is 0x00BB here, 0x00A4 there\n");
    // One changed entry is the least that counts as different. The wording turns from "is" to
    // "differs", "code" stays in the singular, and the note on near pages is left out.
    EXPECT_EQ(note(cp437, changed({0})),
        ": note: the repair's table differs from cp437 (DOS Latin US), which the file names, at 1 code\n");
    EXPECT_EQ(note(cp437, changed({0, 1})),
        ": note: the repair's table differs from cp437 (DOS Latin US), which the file names, at 2 codes\n");
    // Goes through the known pages for length alone, since names and near pages differ from one to
    // the next and make the notes longer or shorter.
    for (std::size_t index = 0; index < known_code_pages; ++index) {
        code_page page;
        load_code_page(index, page);
        SCOPED_TRACE(page.name.data());
        // Adds one to each value, so that the table differs from its page at all codes and the
        // count in the note is as long as it can be. The cast brings 0xFFFF round to 0, which is
        // still a different value.
        page_values other = page.values;
        for (std::uint16_t& u : other)
            u = static_cast<std::uint16_t>(u + 1);
        EXPECT_LE(test_support::longest_message(note(page, other)), test_support::max_message_chars);
        // The equal table is measured too, because its notes list near pages with their codes and
        // may be the longer ones.
        EXPECT_LE(test_support::longest_message(note(page, page.values)), test_support::max_message_chars);
    }
}

// A file that gives the right table is what it is, whatever its lines
// look like; one that does not is read in the notation they show.
TEST(NotationEvidence, ARightFileIsNotReadAsAnotherNotation)
{
    // A mapping file with a Tcl header as its first line, where the header counts as evidence. The
    // mapping itself is complete, and that has to win.
    const std::string right = "# Encoding file: cp437, single-byte\n" + test_support::box_mapping();
    const test_support::check_run run = test_support::run_check(right, test_support::check_setup().fill(0));
    EXPECT_TRUE(run.right);
    EXPECT_EQ(run.form, text_form::as_is);
    // A right file with a charmap's lines among its comments.
    const std::string charmap_lines = "CHARMAP\n<U0041> /x41\n" + test_support::box_mapping();
    // Here CHARMAP and an entry stand before the mapping. That is a marker and a line in the
    // notation, but the file read as it is already gives the right table, so the notation is not
    // tried.
    const test_support::check_run lines_run
        = test_support::run_check(charmap_lines, test_support::check_setup().fill(0));
    EXPECT_TRUE(lines_run.right);
    EXPECT_EQ(lines_run.form, text_form::as_is);
    // A header alone is no evidence.
    const std::string gap = "# Encoding file: cp437, single-byte\n" + test_support::box_mapping({0xA5});
    // This file has a gap and is not right, so the evidence is looked at; but a Tcl header without
    // a row of 64 digits shows no notation, and the file is still read as it is.
    EXPECT_EQ(test_support::run_check(gap, test_support::check_setup().fill(0)).form, text_form::as_is);
    // Adds a page's number and a single row to the file with the gap. Header and row together are
    // the evidence that was missing, even though mapping lines make up nearly all of the file.
    const std::string rows = gap + "00\n" + std::string(64, '0') + "\n";
    // Only the form is checked. One row is far from a whole page, so nothing is asked here about a
    // repair.
    EXPECT_EQ(test_support::run_check(rows, test_support::check_setup().fill(0)).form, text_form::tcl_encoding);
}

} // namespace
} // namespace map2tbl
