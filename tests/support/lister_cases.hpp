// The end-to-end cases of tbl2map that every system shares, for the
// harness that runs the native and the Windows program and for the one
// that runs TBL2MAP.COM under DOSBox: the files (8.3 names), the words
// after the program's name, and the whole expected standard output,
// standard error and exit status. Standard output is the same bytes on
// every system; the messages' lines end as the system ends them.
#ifndef MAP2TBL_LISTER_CASES_HPP
#define MAP2TBL_LISTER_CASES_HPP

#include "support/converter_cases.hpp"
#include "support/process.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace map2tbl::test_support {

// The code table whose entries are values.
inline std::string table_of_values(const std::vector<std::uint16_t>& values)
{
    // The number of values is not checked, and the cases rely on that: three values give the
    // header and six bytes, a well-formed table that is too short for a code page. An empty list
    // gives the header alone.
    std::string table(table_header.begin(), table_header.end());
    for (const std::uint16_t u : values) {
        // The low byte goes first, so 0x0416 is stored as 0x16 0x04. Masking and shifting give
        // this order whatever the byte order of the host, which copying the values from memory
        // would not.
        table += static_cast<char>(u & 0xFF);
        table += static_cast<char>(u >> 8);
    }
    return table;
}

// Works on its own copy, so the caller's list stays as it was and can still be used for the
// unchanged table. The list must not be empty, since front and back need an element; with a single
// value, both writes would hit it and the second would win.
inline std::vector<std::uint16_t> variant_of(std::vector<std::uint16_t> values)
{
    // Entry i stands for code 0x80 + i, so in a list of 128 the front is 0x80 and the back, entry
    // 127, is 0xFF. In cp437 these hold 0x00C7 and 0x00A0, so exactly two codes change and the
    // other 126 still match.
    values.front() = 0x0416;
    values.back() = 0x0301;
    return values;
}

// A whole chart that a case gives, from tests/data.
inline std::string chart_data(const char* name)
{
    // The path starts at the source folder fixed when the tests are built, so the current folder
    // of the test does not matter. The file is read while the list of cases is being made, before
    // a case runs, and its whole text is the expected output: a change to the chart's HTML needs a
    // change to these files too.
    return read_file(std::string(MAP2TBL_SOURCE_DIR) + "/tests/data/" + name);
}

inline std::vector<case_file> lister_files(const std::vector<std::uint16_t>& cp437)
{
    return {
        {"SHORT.TBL", table_of_values({0x00C7, 0x0416, 0x0378})},
        // A character of each class, as the charts mark them.
        {"CLASSES.TBL", table_of_values({0x00C7, 0x0301, 0x0000, 0xD800, 0xE000, 0x00A0, 0x200E, 0x0085, 0x4E00})},
        {"ONE.TBL", table_of_values({0x00C7})},
        {"CP437.TBL", table_of_values(cp437)},
        // cp437 but at 0x80, which has ZHE, and 0xFF, a combining mark.
        {"VARIANT.TBL", table_of_values(variant_of(cp437))},
        {"TEXT.TBL", "not a table\r\n"},
        {"HALF.TBL", table_of_values({0x00C7}) + "A"},
        {"SUB", "", true},
        {"KEEP.TXT", "kept"},
    };
}

// not_found and directory: the system's texts for why a file that does
// not exist, and a directory, cannot be opened.
inline std::vector<converter_case> lister_cases(const std::string& not_found, const std::string& directory)
{
    const std::string usage = "usage: tbl2map [--grid | --html] [-o FILE] TABLE\n"
                              "       tbl2map --html [-o FILE] TABLE TABLE\n"
                              "       tbl2map --identify TABLE...\n"
                              "       tbl2map [--html] --codepage NAME [-o FILE]\n"
                              "       tbl2map --codepages [NAME]\n"
                              "       tbl2map --html --codepages [-o FILE]\n";
    // cp437, and cp865, which differs from it at three codes.
    const std::string cp437 = "CP437.TBL: equals cp437 (IBM437, 437, dos-437, DOS Latin US)\n"
                              "  3 codes from cp865 (DOS Nordic):\n"
                              "    0x9B is 0x00A2 here, 0x00F8 there\n"
                              "    0x9D is 0x00A5 here, 0x00D8 there\n"
                              "    0xAF is 0x00BB here, 0x00A4 there\n";
    return {
        {"a listing, with a warning of its count", "SHORT.TBL",
            "0x80\t0x00C7\t#LATIN CAPITAL LETTER C WITH CEDILLA\n"
            "0x81\t0x0416\t#CYRILLIC CAPITAL LETTER ZHE\n"
            "0x82\t0x0378\n",
            "tbl2map: warning: SHORT.TBL holds 3 entries, not 128: its entries do not stand for codes 0x80 to 0xFF as "
            "DOS looks them up\n",
            0},
        {"a listing of one entry, with a warning of its count", "ONE.TBL",
            "0x80\t0x00C7\t#LATIN CAPITAL LETTER C WITH CEDILLA\n",
            "tbl2map: warning: ONE.TBL holds 1 entry, not 128: its entries do not stand for codes 0x80 to 0xFF as "
            "DOS looks them up\n",
            0},
        {"--identify, a known page and a short table", "--identify CP437.TBL SHORT.TBL",
            cp437 + "SHORT.TBL: 3 entries, not 128: the table is not aligned, and is no code page\n", "", 1},
        {"--identify, a known page", "--identify CP437.TBL", cp437, "", 0},
        {"--identify, a missing table", "--identify MISSING.TBL CP437.TBL", cp437,
            "tbl2map: cannot open MISSING.TBL: " + not_found + "\n", 2},
        {"--codepages NAME", "--codepages ibm00858",
            "cp858: DOS Latin 1 with the euro sign\n"
            "  ready table: CP858.TBL\n"
            "  names: cp858, IBM858, 858, CP00858, dos-858, csibm858, IBM00858, CCSID00858, windows-858, "
            "ibm-858_P100-1997, CSPC858MULTILINGUAL, OEM Multilingual Latin I, PC-Multilingual-850+euro\n",
            "", 0},
        // glibc's name of a page that the data mends at one code, Windows'
        // number of a Mac page and the name that Windows shows a page by.
        {"--codepages, glibc's R9", "--codepages R9",
            "HP-ROMAN9: HP Roman-9, with the euro sign\n"
            "  ready table: HPROMAN9.TBL\n"
            "  names: HP-ROMAN9, R9, ROMAN9\n",
            "", 0},
        {"--codepages, Windows' 10007", "--codepages 10007",
            "cp10007: Mac OS Cyrillic, as Windows has it\n"
            "  ready table: CP10007.TBL\n"
            "  names: cp10007, MS-MAC-CYRILLIC, 10007, Cyrillic, windows-10007, x-MacCyrillic, Cyrillic (Mac)\n",
            "", 0},
        {"--codepages, a name that Windows shows", "--codepages \"Cyrillic (DOS)\"",
            "cp866: DOS Cyrillic Russian\n"
            "  ready table: CP866.TBL\n"
            "  names: cp866, IBM866, 866, dos-866, Russian, CSIBM866, Cyrillic, dosrussian, windows-866, DOS Cyrillic, "
            "Cyrillic (DOS), MS-DOS Russian, MS-DOS Cyrillic, ibm-866_P100-1995\n",
            "", 0},
        // Windows' 874 and ICU's are different pages; a word that describes
        // several pages names them all, the DOS ones first.
        {"--codepages, a number of two registries' pages", "--codepages 874", "",
            "tbl2map: 874 names 2 code pages: windows-874, cp9066: name one of them\n", 1},
        {"--codepages, DOS pages of a script", "--codepages \"MS-DOS Greek\"", "",
            "tbl2map: MS-DOS Greek names 3 code pages: cp737, cp851, cp869: name one of them\n", 1},
        {"--codepages, a script", "--codepages Cyrillic", "",
            "tbl2map: Cyrillic names 11 code pages: cp855, cp866, cp866nav, windows-1251, ISO-8859-5, GOST_19768-74, "
            "ECMA-CYRILLIC, IEC_P27-1: name one of them\n",
            1},
        // A suggestion keeps to the script that the name asks for, and a
        // name of several pages is suggested once.
        {"--codepages, a name that asks for a script", "--codepages macrussian", "",
            "tbl2map: no known code page is called macrussian: did you mean Russian?\n", 1},
        {"--codepages, a script's name misspelled", "--codepages Grek", "",
            "tbl2map: no known code page is called Grek: did you mean Greek?\n", 1},
        {"--codepages, an unknown name", "--codepages nope", "",
            "tbl2map: no known code page is called nope: tbl2map --codepages lists them\n", 1},
        {"--codepage, an unknown name", "--codepage cp999", "",
            "tbl2map: no known code page is called cp999: did you mean cp869, cp9449 or CP819?\n", 1},
        // A name of an encoding that no code table can hold: a multi-byte
        // one, a double-byte page, whose single bytes may be a page, and
        // ASCII; by every mode that takes a name, and nothing written.
        {"--codepage, a multi-byte encoding", "--codepage UTF-8", "",
            "tbl2map: UTF-8 is not a single-byte code page: no code table can hold it\n", 1},
        {"--codepage -o, a multi-byte encoding", "--codepage utf8 -o KEEP.TXT", "",
            "tbl2map: utf8 is not a single-byte code page: no code table can hold it\n", 1, "KEEP.TXT", "kept"},
        {"--codepages, a multi-byte encoding that decodes each byte alone", "--codepages MIME-B", "",
            "tbl2map: MIME-B is not a single-byte code page: no code table can hold it\n", 1},
        {"--codepages, a double-byte page", "--codepages Shift_JIS", "",
            "tbl2map: Shift_JIS is a double-byte code page; its single bytes are JIS_X0201: --codepage JIS_X0201\n", 1},
        {"--html --codepage, a double-byte page", "--html --codepage cp932", "",
            "tbl2map: cp932 is a double-byte code page; its single bytes are JIS_X0201: --codepage JIS_X0201\n", 1},
        {"--codepage, a double-byte page whose single bytes are another page", "--codepage cp948", "",
            "tbl2map: cp948 is a double-byte code page; its single bytes are cp904: --codepage cp904\n", 1},
        {"--codepage, ASCII", "--codepage ascii", "",
            "tbl2map: ascii is a 7-bit set: ASCII defines no code from 0x80\n", 1},
        {"--codepages, ASCII", "--codepages US-ASCII", "",
            "tbl2map: US-ASCII is a 7-bit set: ASCII defines no code from 0x80\n", 1},
        // glibc's name of cp864, whose 0x25 is the Arabic percent sign.
        {"--codepages, cp864 by glibc's name", "--codepages OSF10020360",
            "cp864: DOS Arabic\n"
            "  ready table: CP864.TBL\n"
            "  names: cp864, 864, Arabic, IBM864, dos-864, CSIBM864, dosarabic, OSF10020360, Arabic (864), "
            "MS-DOS Arabic, ibm-864_X110-1999\n",
            "", 0},
        // Java's EBCDIC page, which is no title of IBM's Thai page.
        {"--codepages, a name of an EBCDIC page", "--codepages IBM-Thai", "",
            "tbl2map: IBM-Thai is an EBCDIC code page, not ASCII-based: a code table cannot hold it\n", 1},
        {"no code table", "TEXT.TBL", "",
            "tbl2map: TEXT.TBL: not a code table: it does not begin with \"Unicode ()\", CR LF and the byte 0x01\n", 1},
        {"half an entry", "HALF.TBL", "", "tbl2map: HALF.TBL: not a code table: it ends in half an entry\n", 1},
        {"a directory", "SUB", "", "tbl2map: cannot open SUB: " + directory + "\n", 1},
        {"a missing table", "MISSING.TBL", "", "tbl2map: cannot open MISSING.TBL: " + not_found + "\n", 1},
        {"no words", "", "", "tbl2map: no table given\n" + usage, 1},
        {"--identify without a table", "--identify", "", "tbl2map: no table given\n" + usage, 2},
        {"--codepage without a name", "--codepage", "", "tbl2map: no code page name given\n" + usage, 1},
        {"an unknown option", "--color CP437.TBL", "", "tbl2map: unknown option --color\n" + usage, 1},
        {"an unknown option with --identify", "--identify --color CP437.TBL", "",
            "tbl2map: unknown option --color\n" + usage, 2},
        {"a word too many", "--codepage cp437 CP437.TXT", "", "tbl2map: one word too many: CP437.TXT\n" + usage, 1},
        {"a table too many", "CP437.TBL SHORT.TBL", "", "tbl2map: one word too many: SHORT.TBL\n" + usage, 1},
        {"a value given to an option that takes none", "--grid=yes CP437.TBL", "",
            "tbl2map: --grid takes no value: --grid=yes\n" + usage, 1},
        {"-o at the end", "CP437.TBL -o", "", "tbl2map: -o needs the name of the file to write\n" + usage, 1},
        {"-o with an empty name", "-o \"\" CP437.TBL", "", "tbl2map: -o needs the name of the file to write\n" + usage,
            1},
        {"-ox and a table", "-oLIST.TXT SHORT.TBL", "",
            "tbl2map: warning: SHORT.TBL holds 3 entries, not 128: its entries do not stand for codes 0x80 to 0xFF as "
            "DOS looks them up\n",
            0, "LIST.TXT",
            "0x80\t0x00C7\t#LATIN CAPITAL LETTER C WITH CEDILLA\n"
            "0x81\t0x0416\t#CYRILLIC CAPITAL LETTER ZHE\n"
            "0x82\t0x0378\n"},
        {"words parted by tabs", "--identify\tCP437.TBL", cp437, "", 0},
        {"a quoted name", "--identify \"CP437.TBL\"", cp437, "", 0},
        // On DOS the start-up code reads the quotes.
        {"a quoted name with a blank", "--codepages \"CP 850\"",
            "cp850: DOS Latin 1\n"
            "  ready table: CP850.TBL\n"
            "  names: cp850, IBM850, 850, pc850, dos-850, doswest, csIBM850, doslatin1, OSF10020352, windows-850, "
            "ibm-850_P100-1995, CSPC850MULTILINGUAL, Western European (DOS)\n",
            "", 0},
        {"--html, a chart of each class", "--html CLASSES.TBL", chart_data("chart_classes.htm"), "", 0},
        {"--html, two tables", "--html SHORT.TBL CLASSES.TBL", chart_data("chart_compared.htm"), "", 0},
        {"--html, a table that resembles a code page", "--html VARIANT.TBL", chart_data("chart_variant.htm"), "", 0},
        {"--html, three tables", "--html SHORT.TBL SHORT.TBL SHORT.TBL", "",
            "tbl2map: one word too many: SHORT.TBL\n" + usage, 1},
        {"--html without a table", "--html", "", "tbl2map: no table given\n" + usage, 1},
        {"--html --grid", "--html --grid SHORT.TBL", "",
            "tbl2map: --html draws its own chart, not with --grid\n" + usage, 1},
        {"--html --identify", "--html --identify SHORT.TBL", "",
            "tbl2map: --html draws a chart, and --identify tells the page\n" + usage, 2},
        {"--html --codepages NAME", "--html --codepages cp437", "", "tbl2map: one word too many: cp437\n" + usage, 1},
        {"--html --codepage without a name", "--html --codepage", "", "tbl2map: no code page name given\n" + usage, 1},
        {"--html --codepage, an unknown name", "--html --codepage cp999", "",
            "tbl2map: no known code page is called cp999: did you mean cp869, cp9449 or CP819?\n", 1},
        {"--html, the second table no code table", "--html SHORT.TBL TEXT.TBL", "",
            "tbl2map: TEXT.TBL: not a code table: it does not begin with \"Unicode ()\", CR LF and the byte 0x01\n", 1},
        {"--html, the first table missing", "--html MISSING.TBL SHORT.TBL", "",
            "tbl2map: cannot open MISSING.TBL: " + not_found + "\n", 1},
        {"--html, the second table half an entry", "--html SHORT.TBL HALF.TBL", "",
            "tbl2map: HALF.TBL: not a code table: it ends in half an entry\n", 1},
    };
}

} // namespace map2tbl::test_support

#endif
