// The end-to-end cases of mapcheck that every system shares, for the
// harness that runs the native and the Windows program and for the one
// that runs MAPCHECK.COM under DOSBox: the files (8.3 names), the words
// after the program's name, and the whole expected standard output,
// standard error and exit status.
#ifndef MAP2TBL_CHECKER_CASES_HPP
#define MAP2TBL_CHECKER_CASES_HPP

#include "converter_cases.hpp"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace map2tbl::test_support {

// A mapping file of the codes 0x00 to 0xFF but those left out, each with
// the value 0x2500 + code; filled codes get the line that mapcheck --fill
// gives them, with the value fill.
inline std::string box_mapping(
    const std::vector<unsigned>& left_out = {}, const std::vector<unsigned>& filled = {}, unsigned fill = 0)
{
    std::string text = "# a code page\r\n";
    for (unsigned code = 0; code < 256; ++code) {
        char line[40];
        if (std::find(filled.begin(), filled.end(), code) != filled.end())
            (void)std::snprintf(line, sizeof line, "0x%02X\t0x%04X\t#UNDEFINED\r\n", code, fill);
        else if (std::find(left_out.begin(), left_out.end(), code) == left_out.end())
            (void)std::snprintf(line, sizeof line, "0x%02X\t0x%04X\t#BOX\r\n", code, 0x2500 + code);
        else
            continue;
        text += line;
    }
    return text;
}

// What stands in KEEP.TXT, KEEP2.TXT and KEEP3.TXT before the cases run:
// a failed run with -o must leave them as they are.
inline const std::string kept_bytes = "a file that was here before\r\n";

// The files of the cases; example is the bundled examples/cp437.txt.
inline std::vector<case_file> checker_files(const std::string& example)
{
    return {
        {"GOOD.TXT", box_mapping()},
        {"-X.TXT", box_mapping()},
        {"GAP.TXT", box_mapping({0xA5})},
        {"GAP2.TXT", box_mapping({0xA5, 0xFF})},
        {"TWICE.TXT", box_mapping() + "0x85 0x0041\r\n"},
        {"CP850.TXT", example},
        {"KEEP.TXT", kept_bytes},
        {"KEEP2.TXT", kept_bytes},
        {"KEEP3.TXT", kept_bytes},
        {"SUB", "", true},
    };
}

struct checker_case {
    const char* name;
    std::string words; // after the program's name, split at blanks
    std::string report; // the findings on standard output (--stdout), lines ending in "\n"
    std::string repair; // the bytes of a repair on standard output (--fill)
    std::string err; // its lines end in "\n": each harness ends them as its system does
    int status;
    // A file that must hold these bytes when all cases have run, where
    // only this case writes it: a repair written with -o, or a file that
    // must have been left as it was.
    const char* file = nullptr;
    std::string file_bytes{};
};

// not_found and directory: the system's texts for why a file that does
// not exist, and a directory, cannot be opened.
inline std::vector<checker_case> checker_cases(const std::string& not_found, const std::string& directory)
{
    const std::string usage = "usage: mapcheck [--stdout] [--fill[=VALUE] [-o FILE]] MAPFILE...\n";
    const std::string aligned = "128 entries, aligned: entry k stands for code 0x80 + k";
    const std::string gap
        = "GAP.TXT:167: error: code 0xA5 is missing: the entries from 0xA6 on stand one place early\n"
          "GAP.TXT: 127 entries, not aligned: from line 167 on, the entries stand in the wrong place; "
          "mapcheck --fill repairs it\n";
    // What --fill=FFFD says of GAP2.TXT.
    const std::string gap2_filled
        = "GAP2.TXT:167: error: code 0xA5 is missing: the entries from 0xA6 on stand one place early\n"
          "GAP2.TXT:255: error: code 0xFF is missing: the table has no entry for it\n"
          "GAP2.TXT: 126 entries, not aligned: from line 167 on, the entries stand in the wrong place; mapcheck "
          "--fill repairs it\n"
          "GAP2.TXT: note: --fill gives code 0xA5, which the file leaves out, the value 0xFFFD and the comment "
          "#UNDEFINED\n"
          "GAP2.TXT: note: --fill gives code 0xFF, which the file leaves out, the value 0xFFFD and the comment "
          "#UNDEFINED\n";
    const auto reports = [](const char* name, std::string words, std::string err, int status) {
        return checker_case{name, std::move(words), "", "", std::move(err), status};
    };
    const auto usage_error = [&](const char* name, std::string words, const std::string& what) {
        return reports(name, std::move(words), "mapcheck: " + what + "\n" + usage, 2);
    };
    return {
        reports("an aligned file", "GOOD.TXT", "GOOD.TXT: " + aligned + "\n", 0),
        reports("the worst status of the files", "GOOD.TXT GAP.TXT", "GOOD.TXT: " + aligned + "\n" + gap, 1),
        reports("a file that cannot be opened, and the next one", "MISSING.TXT GOOD.TXT",
            "mapcheck: cannot open MISSING.TXT: " + not_found + "\nGOOD.TXT: " + aligned + "\n", 2),
        reports("a wrong file, then a right one", "GAP.TXT GOOD.TXT", gap + "GOOD.TXT: " + aligned + "\n", 1),
        reports("a wrong file, one that cannot be opened, and a right one", "GAP.TXT MISSING.TXT GOOD.TXT",
            gap + "mapcheck: cannot open MISSING.TXT: " + not_found + "\nGOOD.TXT: " + aligned + "\n", 2),
        {"--stdout with several files", "--stdout GOOD.TXT GAP.TXT GOOD.TXT",
            "GOOD.TXT: " + aligned + "\n" + gap + "GOOD.TXT: " + aligned + "\n", "", "", 1},
        reports("a directory", "SUB", "mapcheck: cannot open SUB: " + directory + "\n", 2),
        {"--stdout", "--stdout GAP.TXT", gap, "", "", 1},
        reports("the code page that the name says and the one that the table is", "CP850.TXT",
            "CP850.TXT: note: the file's name says cp850, but its table is cp437 (DOS Latin US)\n"
            "CP850.TXT: "
                + aligned + "; the table is cp437 (DOS Latin US)\n",
            0),
        {"--fill writes the repair", "--fill=FFFD GAP2.TXT", "", box_mapping({}, {0xA5, 0xFF}, 0xFFFD), gap2_filled, 0},
        {"--fill with the largest value", "--fill=FFFF GAP.TXT", "", box_mapping({}, {0xA5}, 0xFFFF),
            gap
                + "GAP.TXT: note: --fill gives code 0xA5, which the file leaves out, the value 0xFFFF and the comment "
                  "#UNDEFINED\n",
            0},
        usage_error(
            "a fill value one past the largest", "--fill=10000 GAP.TXT", "not a hexadecimal value of 16 bits: 10000"),
        // -o: the repair goes to the file, which a failure leaves as it was.
        {"--fill -o writes the repair to the file", "--fill=FFFD -o FIXED.TXT GAP2.TXT", "", "", gap2_filled, 0,
            "FIXED.TXT", box_mapping({}, {0xA5, 0xFF}, 0xFFFD)},
        {"--output= replaces a file that was there", "--fill --output=KEEP3.TXT GOOD.TXT", "", "",
            "GOOD.TXT: " + aligned + "\n", 0, "KEEP3.TXT", box_mapping()},
        {"--stdout with --fill and -o", "--stdout --fill -o FIXED2.TXT GAP.TXT",
            gap
                + "GAP.TXT: note: --fill gives code 0xA5, which the file leaves out, the value 0x0000 and the comment "
                  "#UNDEFINED\n",
            "", "", 0, "FIXED2.TXT", box_mapping({}, {0xA5})},
        {"-o with a refused repair leaves the file", "--fill -o KEEP.TXT TWICE.TXT", "", "",
            "TWICE.TXT:258: error: code 0x85 is given again (first on line 135): its second entry stands where the "
            "next code belongs, and the entries after it stand one place late\n"
            "TWICE.TXT: 129 entries, not aligned: 1 more after the entry of code 0xFF\n"
            "TWICE.TXT:258: error: not repaired: code 0x85 is given again with another value, and --fill cannot tell "
            "which is right\n",
            1, "KEEP.TXT", kept_bytes},
        {"-o with a file that cannot be opened leaves the file", "--fill -o KEEP2.TXT MISSING.TXT", "", "",
            "mapcheck: cannot open MISSING.TXT: " + not_found + "\n", 2, "KEEP2.TXT", kept_bytes},
        usage_error("-o without --fill", "-o KEEP.TXT GOOD.TXT",
            "-o names the file of --fill's repair, and there is no --fill"),
        usage_error("-o without a name", "--fill GOOD.TXT -o", "-o needs the name of the file to write"),
        reports("--fill refuses, with nothing written", "--fill TWICE.TXT",
            "TWICE.TXT:258: error: code 0x85 is given again (first on line 135): its second entry stands where the "
            "next code belongs, and the entries after it stand one place late\n"
            "TWICE.TXT: 129 entries, not aligned: 1 more after the entry of code 0xFF\n"
            "TWICE.TXT:258: error: not repaired: code 0x85 is given again with another value, and --fill cannot tell "
            "which is right\n",
            1),
        reports("-- before a name that begins with -", "-- -X.TXT", "-X.TXT: " + aligned + "\n", 0),
        usage_error("no name", "", "no mapping file given"),
        usage_error("no name after --", "--fill --", "no mapping file given"),
        usage_error(
            "a fill value of more than 16 bits", "--fill=12345 GOOD.TXT", "not a hexadecimal value of 16 bits: 12345"),
        usage_error("an empty fill value", "--fill= GOOD.TXT", "not a hexadecimal value of 16 bits: "),
        usage_error("--fill with two files", "--fill GOOD.TXT GAP.TXT", "--fill repairs one mapping file at a time"),
        usage_error("--fill with --stdout", "--stdout --fill GAP.TXT",
            "--stdout with --fill needs -o FILE, as the repair would go to standard output"),
        usage_error("an unknown option", "--color GOOD.TXT", "unknown option --color"),
    };
}

} // namespace map2tbl::test_support

#endif
