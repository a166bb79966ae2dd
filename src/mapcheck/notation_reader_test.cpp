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

// All that the reader makes of bytes, read in blocks of block bytes.
std::string read_all(const std::string& bytes, notation n, std::size_t block = 7, std::size_t source_block = 5)
{
    memory_source source(bytes, source_block);
    notation_source reader(source, n);
    std::string out;
    std::vector<unsigned char> data(block);
    for (;;) {
        const byte_source::result got = reader.read(data.data(), data.size());
        EXPECT_EQ(got.error, 0);
        if (got.count == 0 || got.error != 0)
            return out;
        out.append(reinterpret_cast<const char*>(data.data()), got.count);
    }
}

std::string lines_of(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

struct rewrite_case {
    const char* name;
    notation n;
    std::string in;
    std::string out;
};

TEST(NotationReader, EachNotationIsWrittenAsAMappingFile)
{
    // A Tcl row of 16 values, the second undefined, and the lines of the
    // row that begins with the byte first.
    const std::string row = "0410000004120413041404150416041704180419041A041B041C041D041E041F";
    const auto tcl_entries = [](unsigned first) {
        std::string text;
        for (unsigned k = 0; k < 16; ++k) {
            char line[32];
            if (k == 1)
                (void)std::snprintf(line, sizeof line, "0x%02X\r\n", first + k);
            else
                (void)std::snprintf(line, sizeof line, "0x%02X\t0x%04X\r\n", first + k, 0x0410 + k);
            text += line;
        }
        return text;
    };
    const std::vector<rewrite_case> cases = {
        {"a glibc charmap", notation::glibc_charmap,
            lines_of({"<code_set_name> IBM866", "<comment_char> %", "% alias CP866", "CHARMAP",
                "<U0410>     /x80         CYRILLIC CAPITAL LETTER A", "<U0411> /x81", "%IRREVERSIBLE%<U006B> /xdf K",
                "<U0041><U0301> /x82 A WITH ACUTE", "<U00C0> /x8e/xa1 TWO BYTES", "<zero> /x30 <U0030> DIGIT ZERO",
                "<U1D400> /x83 BOLD A", "", "END CHARMAP", "WIDTH", "<U0300>...<U0301> 0", "END WIDTH"}),
            lines_of({"#<code_set_name> IBM866", "#<comment_char> %", "#% alias CP866", "#CHARMAP",
                "0x80\t0x0410\t#CYRILLIC CAPITAL LETTER A", "0x81\t0x0411", "0xDF\t0x006B\t#K",
                "0x82\t0x0041+0x0301\t#A WITH ACUTE", "0x8EA1\t0x00C0\t#TWO BYTES", "0x30\t0x0030\t#DIGIT ZERO",
                "0x83\t0x01D400\t#BOLD A", "", "#END CHARMAP", "#WIDTH", "#<U0300>...<U0301> 0", "#END WIDTH"})},
        {"an entry of three bytes, or a range, stands as it is", notation::glibc_charmap,
            lines_of({"CHARMAP", "<U00C0> /x8e/xa1/xa2 THREE", "<U0000>..<U001F> /x00"}),
            lines_of({"#CHARMAP", "<U00C0> /x8e/xa1/xa2 THREE", "<U0000>..<U001F> /x00"})},
        {"a .ucm charmap: round trips and fallbacks to Unicode count", notation::ucm_charmap,
            lines_of({"<code_set_name> \"ibm-866\"", "CHARMAP", "<U0410> \\x80 |0", "<U0411> \\x81 |3",
                "<U0412> \\x82 |1", "<U0413> \\x83 |2", "<U0414> \\x84", "<U0415> \\x85 |9", "END CHARMAP"}),
            lines_of({"#<code_set_name> \"ibm-866\"", "#CHARMAP", "0x80\t0x0410", "0x81\t0x0411", "#<U0412> \\x82 |1",
                "#<U0413> \\x83 |2", "0x84\t0x0414", "0x85\t0x0415\t#|9", "#END CHARMAP"})},
        {"a Tcl encoding file", notation::tcl_encoding,
            "# Encoding file: cp866, single-byte\r\nS\r\n003F 0 1\r\n00\r\n" + row + "\r\n" + row + "  \r\n",
            "# Encoding file: cp866, single-byte\r\n#S\r\n#003F 0 1\r\n#00\r\n" + tcl_entries(0x00)
                + tcl_entries(0x10)},
        {"a Tcl row before its page, or short, is a comment", notation::tcl_encoding, row + "\n" + row.substr(1) + "\n",
            "#" + row + "\n#" + row.substr(1) + "\n"},
        {"so is a 17th row of a page", notation::tcl_encoding,
            [&] {
                std::string text = "00\r\n";
                for (int k = 0; k < 17; ++k)
                    text += row + "\r\n";
                return text;
            }(),
            [&] {
                std::string text = "#00\r\n";
                for (unsigned k = 0; k < 16; ++k)
                    text += tcl_entries(k * 16);
                return text + "#" + row + "\r\n";
            }()},
        {"byte 0 may be 0000 in a Tcl page", notation::tcl_encoding, "00\n" + std::string(64, '0') + "\n",
            "#00\n0x00\t0x0000\n0x01\n0x02\n0x03\n0x04\n0x05\n0x06\n0x07\n0x08\n0x09\n0x0A\n0x0B\n0x0C\n0x0D\n0x0E\n"
            "0x0F\n"},
        {"a Tcl file's second page gives codes of two bytes", notation::tcl_encoding,
            "01\n" + std::string(60, '0') + "0041\n",
            "#01\n0x0100\n0x0101\n0x0102\n0x0103\n0x0104\n0x0105\n0x0106\n"
            "0x0107\n0x0108\n0x0109\n0x010A\n0x010B\n0x010C\n0x010D\n0x010E\n"
            "0x010F\t0x0041\n"},
        {"a console map's quoted characters, of every length", notation::console_map,
            lines_of(
                {"# a map", "0x41\t'A'", "0x80 '\xD0\x90' # A", "0xA0\t'\xE2\x94\x80'", "  0xA1 '\xF0\x9D\x90\x80'",
                    "0xA2\tU+2502", "0xA3 'ab'", "0xA4 '\xC0\x80'", "0xA5 '\xE0\x80\x80'", "0xA6 '\xF0\x80\x80\x80'",
                    "0xA7 '\x80'", "0xA8 '\xF5\x80\x80\x80'", "0xA9 '", "0xAA '\xD0'", "0xAB ''' "}),
            lines_of({"# a map", "0x41\t0x0041", "0x80\t0x0410 # A", "0xA0\t0x2500", "  0xA1\t0x01D400", "0xA2\tU+2502",
                "0xA3 'ab'", "0xA4 '\xC0\x80'", "0xA5 '\xE0\x80\x80'", "0xA6 '\xF0\x80\x80\x80'", "0xA7 '\x80'",
                "0xA8 '\xF5\x80\x80\x80'", "0xA9 '", "0xAA '\xD0'", "0xAB\t0x0027 "})},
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
    for (const rewrite_case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read_all(c.in, c.n), c.out);
        EXPECT_EQ(read_all(c.in, c.n, 1, 1), c.out);
        EXPECT_EQ(read_all(c.in, c.n, 4096, 4096), c.out);
    }
}

TEST(NotationReader, ALineLongerThanItsHeldPartPassesItsRest)
{
    const std::string name_at = "<U0410> /x80 ";
    for (const std::size_t size : {notation_source::head_room - 1, notation_source::head_room,
             notation_source::head_room + 1, notation_source::head_room * 3}) {
        SCOPED_TRACE(size);
        // An entry whose name runs on, and a comment line as long.
        const std::string name(size - name_at.size(), 'N');
        const std::string comment(size - 1, 'c');
        std::string in = name_at;
        in.append(name).append("\n%").append(comment).append("\n<U0411> /x81\n");
        std::string out = "0x80\t0x0410\t#";
        out.append(name).append("\n#%").append(comment).append("\n0x81\t0x0411\n");
        EXPECT_EQ(read_all(in, notation::glibc_charmap), out);
        EXPECT_EQ(read_all(in, notation::glibc_charmap, 1, 1), out);
        // An entry whose name begins past the held part: the blanks
        // after it pass as they are.
        const std::string blanks = name_at + std::string(size - name_at.size(), ' ') + "NAME\n";
        const std::size_t passed = size > notation_source::head_room ? size - notation_source::head_room : 0;
        EXPECT_EQ(read_all(blanks, notation::glibc_charmap), "0x80\t0x0410\t#" + std::string(passed, ' ') + "NAME\n");
        // A CSV line whose last field runs on.
        const std::string csv = "0x80,0x0410," + std::string(size, 'n') + "\n";
        EXPECT_EQ(read_all(csv, notation::csv), "0x80\t0x0410\t#" + std::string(size, 'n') + "\n");
    }
}

TEST(NotationReader, AFailedReadIsPassedOnAfterTheBytesBeforeIt)
{
    const std::string in = "<U0410> /x80 A\n<U0411> /x81 B\n";
    // The source fails at offset at, the end too.
    for (std::size_t at = 0; at <= in.size(); ++at) {
        SCOPED_TRACE(at);
        memory_source source(in, 3, at);
        notation_source reader(source, notation::glibc_charmap);
        std::string out;
        unsigned char data[4];
        byte_source::result got{};
        do {
            got = reader.read(data, sizeof data);
            out.append(reinterpret_cast<const char*>(data), got.count);
        } while (got.count > 0 && got.error == 0);
        EXPECT_EQ(got.error, EIO);
        // What comes before the failure is whole lines only.
        const std::string whole = "0x80\t0x0410\t#A\n0x81\t0x0411\t#B\n";
        EXPECT_EQ(out, whole.substr(0, at == in.size() ? whole.size() : at >= 15 ? 15 : 0));
    }
}

struct evidence_case {
    const char* name;
    std::vector<std::string> lines;
    notation found;
    std::string page;
};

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
        {"CSV lines half of them", {"0x80,0x0410", "0x81 0x0411"}, notation::none, ""},
        {"a mapping file", {"0x80\t0x0410", "0x81\t0x0411"}, notation::none, ""},
        {"a page name as long as it is kept", {"<code_set_name> " + std::string(45, 'P')}, notation::none,
            std::string(40, 'P')},
    };
    for (const evidence_case& c : cases) {
        SCOPED_TRACE(c.name);
        notation_evidence evidence;
        for (const std::string& line : c.lines)
            evidence.line(reinterpret_cast<const unsigned char*>(line.data()), line.size());
        EXPECT_EQ(evidence.found(), c.found);
        EXPECT_EQ(std::string(evidence.page_name()), c.page);
    }
}

// The repair of each notation, read in blocks of many sizes, gives the
// table that the plain model reads from the same file.
TEST(NotationReader, EachRepairIsTheTableOfThePlainModel)
{
    using test_support::mended_files;
    struct file {
        const char* name;
        std::string bytes;
        text_form form;
    };
    const std::vector<file> files = {
        {"a glibc charmap", mended_files::charmap(), text_form::glibc_charmap},
        {"a .ucm charmap", mended_files::ucm(), text_form::ucm_charmap},
        {"a Tcl encoding file", mended_files::tcl(), text_form::tcl_encoding},
        {"a console map", mended_files::console_map(), text_form::console_map},
        {"a CSV file", mended_files::sheet(), text_form::csv},
        {"a charmap with CR LF, symbolic names and a value back only",
            "CHARMAP\r\n<U0041> /x41\r\n%IRREVERSIBLE%<U2580> /x80 X\r\n<zero> /x81 <U2581> Y\r\n<U2582> /x82\r\n",
            text_form::glibc_charmap},
    };
    for (const file& f : files) {
        SCOPED_TRACE(f.name);
        for (const std::size_t block : {std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
            const test_support::check_run run = test_support::run_check(
                f.bytes, test_support::check_setup().block(block).fill(0xFFFD).as_whole_page());
            EXPECT_EQ(run.form, f.form);
            ASSERT_TRUE(run.repair.has_value()) << run.fill_report;
            EXPECT_TRUE(run.written.holds);
            EXPECT_EQ(convert_bytes(*run.repair).table,
                model::check(test_support::mended_bytes(f.bytes, run.form), 0xFFFD).repaired_table);
        }
    }
}

// The note on the page that a file names: equal, with the pages a few
// codes from it, one code and more apart, and within the limit for every
// known page, equal or not.
TEST(NotationReader, TheNoteOnTheNamedPage)
{
    code_page cp437;
    ASSERT_TRUE(find_code_page("cp437", cp437));
    const auto note = [](const code_page& page, const page_values& table) {
        test_support::text_report report;
        report_named_page(page, table, report);
        return report.all;
    };
    const auto changed = [&](std::initializer_list<std::size_t> entries) {
        page_values table = cp437.values;
        for (const std::size_t k : entries)
            table[k] = 0x2603;
        return table;
    };
    EXPECT_EQ(note(cp437, cp437.values),
        ": note: the repair's table is cp437 (DOS Latin US), which the file names\n"
        ": note: 3 codes from cp865 (DOS Nordic): 0x9B is 0x00A2 here, 0x00F8 there; 0x9D is 0x00A5 here, 0x00D8 "
        "there; 0xAF is 0x00BB here, 0x00A4 there\n");
    EXPECT_EQ(note(cp437, changed({0})),
        ": note: the repair's table differs from cp437 (DOS Latin US), which the file names, at 1 code\n");
    EXPECT_EQ(note(cp437, changed({0, 1})),
        ": note: the repair's table differs from cp437 (DOS Latin US), which the file names, at 2 codes\n");
    for (std::size_t index = 0; index < known_code_pages; ++index) {
        code_page page;
        load_code_page(index, page);
        SCOPED_TRACE(page.name.data());
        page_values other = page.values;
        for (std::uint16_t& u : other)
            u = static_cast<std::uint16_t>(u + 1);
        EXPECT_LE(test_support::longest_message(note(page, other)), test_support::max_message_chars);
        EXPECT_LE(test_support::longest_message(note(page, page.values)), test_support::max_message_chars);
    }
}

// A file that gives the right table is what it is, whatever its lines
// look like; one that does not is read in the notation they show.
TEST(NotationEvidence, ARightFileIsNotReadAsAnotherNotation)
{
    const std::string right = "# Encoding file: cp437, single-byte\n" + test_support::box_mapping();
    const test_support::check_run run = test_support::run_check(right, test_support::check_setup().fill(0));
    EXPECT_TRUE(run.right);
    EXPECT_EQ(run.form, text_form::as_is);
    // A right file with a charmap's lines among its comments.
    const std::string charmap_lines = "CHARMAP\n<U0041> /x41\n" + test_support::box_mapping();
    const test_support::check_run lines_run
        = test_support::run_check(charmap_lines, test_support::check_setup().fill(0));
    EXPECT_TRUE(lines_run.right);
    EXPECT_EQ(lines_run.form, text_form::as_is);
    // A header alone is no evidence.
    const std::string gap = "# Encoding file: cp437, single-byte\n" + test_support::box_mapping({0xA5});
    EXPECT_EQ(test_support::run_check(gap, test_support::check_setup().fill(0)).form, text_form::as_is);
    const std::string rows = gap + "00\n" + std::string(64, '0') + "\n";
    EXPECT_EQ(test_support::run_check(rows, test_support::check_setup().fill(0)).form, text_form::tcl_encoding);
}

} // namespace
} // namespace map2tbl
