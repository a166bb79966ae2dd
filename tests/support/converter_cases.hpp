// The end-to-end cases of map2tbl that every system shares, for the
// harness that runs the native and the Windows program and for the one
// that runs MAP2TBL.COM under DOSBox: the files (8.3 names, which DOS can
// hold), the words after the program's name, and the whole expected
// standard output, standard error and exit status.
#ifndef MAP2TBL_CONVERTER_CASES_HPP
#define MAP2TBL_CONVERTER_CASES_HPP

#include "code_table.hpp"
#include "support/reference_model.hpp"

#include <string>
#include <vector>

namespace map2tbl::test_support {

struct case_file {
    std::string name;
    std::string bytes;
    bool directory = false;
};

struct converter_case {
    const char* name;
    std::string words; // after the program's name, split as case_words splits them
    std::string out;
    std::string err; // its lines end in "\n": each harness ends them as its system does
    int status;
    // A file that must hold these bytes when all cases have run, where
    // only this case writes it: a table written with -o, or one that a
    // failed run must have left as it was.
    const char* file = nullptr;
    std::string file_bytes{};
};

// What stands in OLD.TBL and OLD2.TBL before the cases run.
inline const std::string old_table("Unicode ()\r\n\x01\x41\x00", 15);

inline std::string long_lines()
{
    std::string mapping = std::string(600, ' ') + "0x80 0x41\n#" + std::string(300, '#') + " 0x81 0x42\r\n";
    mapping += std::string(253, ' ') + "\n" + std::string(254, ' ') + "\n0x82 0x43";
    return mapping;
}

inline std::string late_mark()
{
    std::string mapping;
    for (int i = 0; i < 420; ++i)
        mapping += "0x80 0x41\n";
    return mapping + "\x1A\n0x81 0x42\n";
}

// The files of the cases; example is the bundled examples/cp437.txt.
inline std::vector<case_file> converter_files(const std::string& example)
{
    using namespace std::string_literals;
    return {
        {"CP437.TXT", example},
        // CR LF and LF lines, entries whose bytes look like line ends and
        // an end-of-file mark, and a 0x1A with bytes after it.
        {"MIXED.TXT",
            "# test\r\n0x80\t0x000A\t#LF\r\n0x81 0x0D0A\n0x82\t0x001A\r\n0x83 0x0A0D #\n0x41 0x41\n0x84 0xFFFF\r\n"
            "\0320x85 0x1234\r\n"},
        {"CRONLY.TXT", "0x80 0x41\r0x81 0x42\r0x82 0x43\r"},
        {"LONG.TXT", long_lines()},
        {"ZEROS.TXT", "0x80 0x41\0 0x81\n\0 0x82 0x42\n0x83\0 0x43\n"s},
        // Values that end at the 254th character of their line and at
        // its 255th, text after them.
        {"CUT.TXT", "0x80" + std::string(244, ' ') + "0x20AC junk\r\n0x81" + std::string(245, ' ') + "0x20AC junk\r\n"},
        {"EMPTY.TXT", ""},
        {"COMMENTS.TXT", "# nothing here\r\n#\r\n"},
        {"WORDS.TXT", "LATIN SMALL LETTER\nXYZ 80\n"},
        {"A.TXT", "0x80 0x41\n"},
        {"B.TXT", "0x80 0x42\n"},
        {"-X", "0x80 0x43\n"},
        {"OLD.TBL", old_table},
        {"OLD2.TBL", old_table},
        {"SUB", "", true},
        // A code table of no entries, and files that begin almost so.
        {"EMPTY.TBL", std::string(table_header.begin(), table_header.end())},
        {"NEAR1.TXT", "Unicode ()\r\n"},
        {"NEAR2.TXT", "Unicode ()\n\x01\n0x80 0x41\n"},
        {"NEAR3.TXT", "Unicode ()\r\n\x02\n0x80 0x41\n"},
        {"NEAR4.TXT", "\x1AUnicode ()\r\n\x01"},
        // An end-of-file mark past the first 4 KiB, which DOS reads as one
        // block, with a line after it.
        {"LATEMARK.TXT", late_mark()},
    };
}

inline std::vector<converter_case> converter_cases(const std::string& example)
{
    using namespace std::string_literals;
    const std::string header(table_header.begin(), table_header.end());
    const std::vector<case_file> files = converter_files(example);
    const auto table_of = [&](const char* name) {
        for (const case_file& f : files)
            if (f.name == name)
                return model::convert(f.bytes).table;
        return std::string();
    };
    const std::string usage = "usage: map2tbl MAPFILE > TABLE, or map2tbl -o TABLE MAPFILE\n";
    return {
        {"the bundled example", "CP437.TXT", table_of("CP437.TXT"), "", 0},
        {"CR LF and LF lines, entries like line ends, 0x1A", "MIXED.TXT",
            header + "\x0A\x00\x0A\x0D\x1A\x00\x0D\x0A\xFF\xFF"s, "", 0},
        {"lines ending in CR alone: one line", "CRONLY.TXT", header + "\x10\x04"s, "", 0},
        {"long lines", "LONG.TXT", table_of("LONG.TXT"), "", 0},
        {"zero bytes", "ZEROS.TXT", table_of("ZEROS.TXT"), "", 0},
        {"values cut at the 254th character and after it", "CUT.TXT", header + "\xAC\x20\x0A\x02"s, "", 0},
        {"an empty file", "EMPTY.TXT", header, "", 0},
        {"comments only", "COMMENTS.TXT", header, "", 0},
        {"words and no codes", "WORDS.TXT", header, "", 0},
        {"a missing file", "MISSING.TXT", "Cannot open MISSING.TXT for reading\r\n", "", 1},
        {"only the last word counts", "MISSING.TXT -x A.TXT B.TXT", header + "\x42\x00"s, "", 0},
        {"unknown options before the last word are ignored", "--color -x=1 JUNK A.TXT", header + "\x41\x00"s, "", 0},
        // -o TABLE, before the last word: the table goes to TABLE, which
        // is replaced only when the whole table was written.
        {"-o writes the table to the file", "-o NEW.TBL B.TXT", "", "", 0, "NEW.TBL", header + "\x42\x00"s},
        {"-o replaces a table", "A.TXT -o OLD2.TBL CP437.TXT", "", "", 0, "OLD2.TBL", table_of("CP437.TXT")},
        {"-o with a file that cannot be opened leaves the table", "-o OLD.TBL MISSING.TXT",
            "Cannot open MISSING.TXT for reading\r\n", "", 1, "OLD.TBL", old_table},
        {"-o as the last word is a name", "A.TXT -o", "Cannot open -o for reading\r\n", "", 1},
        {"-o and one name: the name is the mapping file", "-o B.TXT", header + "\x42\x00"s, "", 0},
        {"a last word that names no file", "A.TXT MISSING.TXT", "Cannot open MISSING.TXT for reading\r\n", "", 1},
        {"an option-like word is a name", "--color", "Cannot open --color for reading\r\n", "", 1},
        {"a short option-like word is a name", "-y", "Cannot open -y for reading\r\n", "", 1},
        {"--help before the last word is ignored", "--help A.TXT", header + "\x41\x00"s, "", 0},
        {"-h and --version before the last word are ignored", "-h --version B.TXT", header + "\x42\x00"s, "", 0},
        {"--HELP is no call for help", "--HELP", "Cannot open --HELP for reading\r\n", "", 1},
        {"a file called -X", "-X", header + "\x43\x00"s, "", 0},
        {"a directory", "SUB", "Cannot open SUB for reading\r\n", "", 1},
        // The other spellings of -o, which its siblings read too.
        {"-oTABLE", "-oNEW2.TBL B.TXT", "", "", 0, "NEW2.TBL", header + "\x42\x00"s},
        {"--output=TABLE", "--output=NEW3.TBL B.TXT", "", "", 0, "NEW3.TBL", header + "\x42\x00"s},
        {"--output TABLE", "JUNK --output NEW4.TBL B.TXT", "", "", 0, "NEW4.TBL", header + "\x42\x00"s},
        {"-ox and a name", "-oX A.TXT", "", "", 0, "X", header + "\x41\x00"s},
        {"the last of two -o", "-o NEW6.TBL -o NEW7.TBL B.TXT", "", "", 0, "NEW7.TBL", header + "\x42\x00"s},
        {"a longer word than --output is ignored", "--outputs B.TXT", header + "\x42\x00"s, "", 0},
        {"words parted by tabs", "-o\tNEW5.TBL\tB.TXT", "", "", 0, "NEW5.TBL", header + "\x42\x00"s},
        {"-o just before the last word is ignored", "A.TXT -o B.TXT", header + "\x42\x00"s, "", 0},
        {"--output just before the last word is ignored", "--output B.TXT", header + "\x42\x00"s, "", 0},
        {"-o with an empty name", "-o \"\" A.TXT", "", "map2tbl: -o needs the name of the file to write\n" + usage, 1},
        {"--output= with an empty name", "--output= A.TXT", "",
            "map2tbl: --output needs the name of the file to write\n" + usage, 1},
        {"no argument", "", "", "map2tbl: no mapping file given\n" + usage, 1},
        // -o never replaces a folder or the mapping file itself.
        {"-o a folder", "-o SUB A.TXT", "", "map2tbl: cannot write SUB: it is a folder\n", 1},
        {"-o the mapping file", "-o B.TXT B.TXT", "", "map2tbl: cannot write B.TXT: it is the mapping file B.TXT\n", 1,
            "B.TXT", "0x80 0x42\n"},
        {"-o the mapping file by another spelling", "-o ./B.TXT B.TXT", "",
            "map2tbl: cannot write ./B.TXT: it is the mapping file B.TXT\n", 1},
        // A code table given where the mapping file belongs is refused, and
        // nothing is written or replaced.
        {"a code table as the mapping file", "OLD.TBL", "", "map2tbl: OLD.TBL is a code table, not a mapping file\n", 1,
            "OLD.TBL", old_table},
        {"a code table of no entries", "EMPTY.TBL", "", "map2tbl: EMPTY.TBL is a code table, not a mapping file\n", 1},
        {"the words the wrong way round", "-o A.TXT OLD.TBL", "",
            "map2tbl: OLD.TBL is a code table, not a mapping file\n", 1, "A.TXT", "0x80 0x41\n"},
        {"options after the mapping file", "A.TXT -o OLD.TBL", "",
            "map2tbl: OLD.TBL is a code table, not a mapping file\n", 1, "OLD.TBL", old_table},
        {"-o a folder and a code table", "-o SUB EMPTY.TBL", "",
            "map2tbl: EMPTY.TBL is a code table, not a mapping file\n", 1},
        // Files that begin almost as a table are mapping files.
        {"the header's text alone", "NEAR1.TXT", header, "", 0},
        {"the header without its CR", "NEAR2.TXT", header + "\x41\x00"s, "", 0},
        {"the header with another last byte", "NEAR3.TXT", header + "\x41\x00"s, "", 0},
        {"the header after an end-of-file mark", "NEAR4.TXT", header, "", 0},
        {"an end-of-file mark after 4 KiB", "LATEMARK.TXT", table_of("LATEMARK.TXT"), "", 0},
        {"-- makes the words after it words", "-- -o NEW8.TBL B.TXT", header + "\x42\x00"s, "", 0},
    };
}

// The words of a case, as DOS reads a command tail: parted by blanks
// and tabs, with a quoted part ("CP 850", "") kept whole and its quotes
// dropped. The DOS harness gives the case's text to DOS as it is.
inline std::vector<std::string> case_words(const std::string& words)
{
    std::vector<std::string> out;
    std::string word;
    bool in_word = false;
    bool quoted = false;
    for (const char c : words + " ") {
        if (!quoted && (c == ' ' || c == '\t')) {
            if (in_word)
                out.push_back(word);
            word.clear();
            in_word = false;
            continue;
        }
        in_word = true;
        if (c == '"')
            quoted = !quoted;
        else
            word += c;
    }
    return out;
}

// text with each "\n" as line_end.
inline std::string with_line_ends(const std::string& text, const std::string& line_end)
{
    std::string out;
    for (const char c : text)
        out += c == '\n' ? line_end : std::string(1, c);
    return out;
}

} // namespace map2tbl::test_support

#endif
