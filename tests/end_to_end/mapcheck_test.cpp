// mapcheck run as a process.
#include "end_to_end.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace map2tbl::end_to_end {
namespace {

using namespace std::string_literals;

// mapcheck: MAPCHECK_PROGRAM names the program to run (by default the
// one built with these tests), run by MAP2TBL_RUNNER like map2tbl.
class Mapcheck : public EndToEnd {
protected:
    void SetUp() override
    {
        const char* p = std::getenv("MAPCHECK_PROGRAM");
        program_ = p != nullptr && *p != '\0' ? p : under_runner() ? "" : MAPCHECK_PROGRAM;
        if (program_.empty())
            GTEST_SKIP() << "MAPCHECK_PROGRAM is not set";
        EndToEnd::SetUp();
        line_end_ = program_.ends_with(".exe") ? "\r\n" : "\n";
    }

    process_result mapcheck(const std::vector<std::string>& words) { return run_program(program_, words); }

    // The text that standard error gets for these lines.
    std::string lines(const std::vector<std::string>& text) const
    {
        std::string all;
        for (const std::string& t : text)
            all += t + line_end_;
        return all;
    }

    // A mapping file of the codes 0x00 to 0xFF but those left out.
    static std::string mapping(const std::vector<unsigned>& left_out = {})
    {
        std::string text = "# a code page\r\n";
        for (unsigned code = 0; code < 256; ++code) {
            if (std::find(left_out.begin(), left_out.end(), code) != left_out.end())
                continue;
            char line[40];
            (void)std::snprintf(line, sizeof line, "0x%02X\t0x%04X\t#BOX\r\n", code, 0x2500 + code);
            text += line;
        }
        return text;
    }

    std::string program_;
    std::string line_end_;
};

TEST_F(Mapcheck, ReportsEachFileAndGivesTheWorstStatus)
{
    write("good.txt", mapping());
    write("gap.txt", mapping({0xA5}));
    const std::string aligned = "128 entries, aligned: entry k stands for code 0x80 + k";
    process_result r = mapcheck({"good.txt"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, lines({"good.txt: " + aligned}));

    r = mapcheck({"good.txt", "gap.txt"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
        lines({"good.txt: " + aligned,
            "gap.txt:167: error: code 0xA5 is missing: the entries from 0xA6 on stand one place early",
            "gap.txt: 127 entries, not aligned: from line 167 on, the entries stand in the wrong place; mapcheck "
            "--fill repairs it"}));

    // The files after one that cannot be opened are checked too.
    r = mapcheck({"missing.txt", "good.txt"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, lines({"mapcheck: cannot open missing.txt: No such file or directory", "good.txt: " + aligned}));
}

#ifdef __linux__
TEST_F(Mapcheck, AReadFailureGivesStatus2AndNoRepair)
{
    if (under_runner())
        GTEST_SKIP() << "needs Linux's /proc";
    // Reading this file fails with EIO at its start.
    for (const std::vector<std::string>& words :
        {std::vector<std::string>{"/proc/self/mem"}, std::vector<std::string>{"--fill", "/proc/self/mem"}}) {
        const process_result r = mapcheck(words);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, lines({"mapcheck: cannot read /proc/self/mem: Input/output error"}));
    }
}
#endif

// The expected reports are lists of long lines, some of them split.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)
TEST_F(Mapcheck, FillRepairsOrRefusesWithNothingWritten)
{
    write("gap.txt", mapping({0xA5, 0xFF}));
    process_result r = mapcheck({"--fill=FFFD", "gap.txt"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(
        r.out.find("0xA4\t0x25A4\t#BOX\r\n0xA5\t0xFFFD\t#UNDEFINED\r\n0xA6\t0x25A6\t#BOX\r\n"), std::string::npos);
    EXPECT_TRUE(r.out.ends_with("0xFF\t0xFFFD\t#UNDEFINED\r\n")) << r.out;
    write("fixed.txt", r.out);
    const process_result table = run({"fixed.txt"});
    EXPECT_EQ(table.status, 0);
    EXPECT_EQ(table.out.size(), 269U);

    r = mapcheck({"--fill", "gap.txt"});
    EXPECT_NE(r.out.find("0xA5\t0x0000\t#UNDEFINED\r\n"), std::string::npos);

    EXPECT_EQ(r.err,
        lines({"gap.txt:167: error: code 0xA5 is missing: the entries from 0xA6 on stand one place early",
            "gap.txt:255: error: code 0xFF is missing: the table has no entry for it",
            "gap.txt: 126 entries, not aligned: from line 167 on, the entries stand in the wrong place; mapcheck "
            "--fill repairs it",
            "gap.txt: note: --fill gives code 0xA5, which the file leaves out, the value 0x0000 and the comment "
            "#UNDEFINED",
            "gap.txt: note: --fill gives code 0xFF, which the file leaves out, the value 0x0000 and the comment "
            "#UNDEFINED"}));

    write("twice.txt", mapping() + "0x85 0x0041\r\n");
    r = mapcheck({"--fill", "twice.txt"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
        lines({"twice.txt:258: error: code 0x85 is given again (first on line 135): its second entry stands where the "
               "next code belongs, and the entries after it stand one place late",
            "twice.txt: 129 entries, not aligned: 1 more after the entry of code 0xFF",
            "twice.txt:258: error: not repaired: code 0x85 is given again with another value, and --fill cannot "
            "tell which is right"}));
}
// NOLINTEND(bugprone-suspicious-missing-comma)

TEST_F(Mapcheck, CommandLineErrorsGiveStatus2)
{
    const std::string usage = "usage: mapcheck [--fill[=VALUE]] MAPFILE...";
    process_result r = mapcheck({});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, lines({"mapcheck: no mapping file given", usage}));
    r = mapcheck({"--fill=12345", "a.txt"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, lines({"mapcheck: not a hexadecimal value of 16 bits: 12345", usage}));
    r = mapcheck({"--fill=", "a.txt"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, lines({"mapcheck: not a hexadecimal value of 16 bits: ", usage}));
    r = mapcheck({"--fill", "a.txt", "b.txt"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, lines({"mapcheck: --fill repairs one mapping file at a time", usage}));
    r = mapcheck({"--color", "a.txt"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, lines({"mapcheck: unknown option --color", usage}));

    r = mapcheck({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.starts_with(usage)) << r.out;
    r = mapcheck({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.starts_with("mapcheck ")) << r.out;

    write("-x.txt", mapping());
    r = mapcheck({"--", "-x.txt"});
    EXPECT_EQ(r.status, 0) << r.err;

    // On Windows /? asks for help; elsewhere it is a name.
    r = mapcheck({"/?"});
    if (under_runner()) {
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.out.starts_with(usage)) << r.out;
    } else {
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, lines({"mapcheck: cannot open /?: No such file or directory"}));
    }
}

} // namespace
} // namespace map2tbl::end_to_end
