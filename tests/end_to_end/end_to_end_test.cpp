// Runs the map2tbl program as a process and checks the exact bytes of its
// standard output and standard error and its exit status.
//
// MAP2TBL_PROGRAM names the program to run (by default the one built with
// these tests); MAP2TBL_RUNNER, when set, is a command that runs it, such
// as an emulator for a program built for another system. Every name given
// to the program is relative to its working directory, a fresh temporary
// directory for each test.

#include "code_table.hpp"
#include "process.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using map2tbl::test_support::process_options;
using map2tbl::test_support::process_result;
using map2tbl::test_support::read_file;

// Each test writes its input into the fixture's directory, runs a program there through
// run_program() and compares the captured output, messages and status with literal texts. EndToEnd
// holds the directory and the way a command is put together; Tbl2map and Mapcheck build on it for
// the two companion programs and skip their tests where the program is not available. Several
// tests chain the programs: the output of one is saved as a file and fed to the next, so that
// tables, listings and repairs are checked against each other. Environment variables choose the
// programs and the runner, and the expected line ends follow from the program's name.
const std::string header(map2tbl::table_header.begin(), map2tbl::table_header.end());

// The Unicode values of codes 0x80 to 0xFF of code page 437.
// clang-format off
const std::uint16_t cp437_upper_half[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
// clang-format on

std::string program()
{
    // A variable that is set but empty counts as not set, so the built-in path is used for both.
    const char* p = std::getenv("MAP2TBL_PROGRAM");
    return p != nullptr && *p != '\0' ? p : MAP2TBL_PROGRAM;
}

// The words of MAP2TBL_RUNNER, split at blanks.
std::vector<std::string> runner()
{
    // The split knows no quoting, so a runner whose path holds a blank would fall into two words.
    // An unset or blank variable gives an empty list, which means that programs are started
    // directly.
    std::vector<std::string> words;
    if (const char* r = std::getenv("MAP2TBL_RUNNER")) {
        std::istringstream in(r);
        for (std::string w; in >> w;)
            words.push_back(w);
    }
    return words;
}

// Tests also use this as the sign of a program for another system, and choose the expected texts
// or skip by it.
bool under_runner() { return !runner().empty(); }

// Messages on standard error end their lines as text does on the system
// that the program was built for.
std::string error_line_end() { return program().ends_with(".exe") ? "\r\n" : "\n"; }

class EndToEnd : public testing::Test {
protected:
    void SetUp() override
    {
        dir_ = map2tbl::test_support::make_test_directory("map2tbl-test");
        // The fatal check ends SetUp without a directory and keeps the test body from running with
        // relative paths in the current directory.
        ASSERT_FALSE(dir_.empty());
    }

    // GoogleTest calls this also when SetUp failed or skipped. dir_ may then be empty, and
    // remove_all of an empty path removes nothing.
    void TearDown() override
    {
        // With an error code remove_all does not throw, so a file that cannot be deleted does not
        // fail a test that passed.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    fs::path path(const std::string& name) const { return dir_ / name; }

    void write(const std::string& name, const std::string& bytes)
    {
        map2tbl::test_support::write_file(path(name), bytes);
    }

    // copy_file throws if the example is missing or the target already exists, which fails the
    // test at once; a test can copy an example once.
    void copy_example(const std::string& name)
    {
        fs::copy_file(fs::path(MAP2TBL_SOURCE_DIR) / "examples" / name, path(name));
    }

    // Runs the program with the given words after its own, in the test's
    // directory.
    process_result run(const std::vector<std::string>& words, const process_options& options = {})
    {
        return run_program(program(), words, options);
    }

    // The command is the runner's words, then the program, then the arguments: with the runner
    // "wine" and the argument cp437.txt it is wine, the program, cp437.txt. Without a runner the
    // program itself comes first. The derived fixtures use this for their own programs, so those
    // go through the runner as well.
    process_result run_program(
        const std::string& name, const std::vector<std::string>& words, const process_options& options = {})
    {
        std::vector<std::string> command = runner();
        command.push_back(name);
        command.insert(command.end(), words.begin(), words.end());
        return map2tbl::test_support::run_process(command, dir_, options);
    }

    fs::path dir_;
};

// One table entry, low byte first: 0x20A7 becomes A7 20. The braces make a string of two
// characters, so a zero high byte, as in C7 00, is kept.
std::string entry(std::uint16_t u) { return {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)}; }

TEST_F(EndToEnd, ConvertsTheBundledExample)
{
    copy_example("cp437.txt");
    const process_result r = run({"cp437.txt"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    std::string want = header;
    for (const std::uint16_t u : cp437_upper_half)
        want += entry(u);
    // 13 bytes of header and 128 entries of 2 bytes: 13 + 256 = 269. The size is checked apart
    // from the bytes, as a wrong count is easier to read than two binary strings.
    EXPECT_EQ(r.out.size(), 269U);
    EXPECT_EQ(r.out, want);
}

TEST_F(EndToEnd, TablesAreByteExact)
{
    // CR LF and LF lines, entries whose bytes look like line ends and an
    // end-of-file mark, and a final 0x1A with bytes after it.
    write("mixed.txt",
        "# test\r\n0x80\t0x000A\t#LF\r\n0x81 0x0D0A\n0x82\t0x001A\r\n"
        "0x83 0x0A0D #\n0x41 0x41\n0x84 0xFFFF\r\n\0320x85 0x1234\r\n");
    // In the text above, the octal escape \032 ends after three digits, so the characters that
    // follow it are "0x85"; in a hexadecimal escape the 0 would have been taken as a further
    // digit.
    const process_result r = run({"mixed.txt"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // The entries in file order: 0x000A, 0x0D0A, 0x001A, 0x0A0D and 0xFFFF, each low byte first.
    // Code 0x41 lies below 0x80 and gives no entry, and neither does the line for 0x85 after the
    // 0x1A. An output stream in text mode would add a 0D before each 0A and so fail here.
    EXPECT_EQ(r.out, header + "\x0A\x00\x0A\x0D\x1A\x00\x0D\x0A\xFF\xFF"s);
}

TEST_F(EndToEnd, EmptyAndCommentOnlyFilesGiveTheHeaderAlone)
{
    write("empty.txt", "");
    write("comments.txt", "# nothing here\r\n#\r\n");
    // Neither line begins with a code in the form 0x80, so both are passed over without a message,
    // like the comments.
    write("words.txt", "LATIN SMALL LETTER\nXYZ 80\n");
    for (const char* name : {"empty.txt", "comments.txt", "words.txt"}) {
        SCOPED_TRACE(name);
        const process_result r = run({name});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, header);
        EXPECT_EQ(r.err, "");
    }
}

TEST_F(EndToEnd, AMissingFileGivesTheMessageAndStatus1)
{
    const process_result r = run({"missing.txt"});
    EXPECT_EQ(r.status, 1);
    // This message goes to standard output, not standard error, and ends in CR LF on every system;
    // standard error stays empty.
    EXPECT_EQ(r.out, "Cannot open missing.txt for reading\r\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(EndToEnd, OnlyTheLastWordNamesTheMappingFile)
{
    write("a.txt", "0x80 0x41\n");
    write("b.txt", "0x80 0x42\n");
    // The words before the last are not looked at: missing.txt is not reported, and -o has no
    // meaning here. The two mapping files differ in their value, so 42 00 shows that b.txt was the
    // one read.
    process_result r = run({"missing.txt", "-o", "a.txt", "b.txt"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, header + "\x42\x00"s);

    // The same rule the other way round: a readable file in front does not help when the last name
    // cannot be opened.
    r = run({"a.txt", "missing.txt"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Cannot open missing.txt for reading\r\n");
}

TEST_F(EndToEnd, WordsThatLookLikeOptionsAreNames)
{
    // No file of these names exists, so the failure to open them proves that they were taken as
    // names.
    for (const char* name : {"--help", "-h"}) {
        SCOPED_TRACE(name);
        const process_result r = run({name});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "Cannot open "s + name + " for reading\r\n");
    }
    // With the file present, the same kind of word is opened and converted.
    write("-x", "0x80 0x41\n");
    const process_result r = run({"-x"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, header + "\x41\x00"s);
}

TEST_F(EndToEnd, NamesOutsideAsciiOpenAndShowWhole)
{
    // The name also holds blanks, so it checks that one argument stays one name on its way through
    // the runner.
    const std::string name = "cp850 \xC3\xA9t\xC3\xA9 \xE2\x82\xAC.txt"; // "cp850 été €.txt" in UTF-8
    write(name, "0x80 0x00C7\r\n");
    process_result r = run({name});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, header + "\xC7\x00"s);

    // The message has to give back the same UTF-8 bytes that were passed in, not a replacement or
    // another encoding.
    const std::string missing = "\xC3\xA9t\xC3\xA9-missing.txt";
    r = run({missing});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Cannot open " + missing + " for reading\r\n");
}

TEST_F(EndToEnd, LongNamesAreUsedWhole)
{
    // The name below is 200 + 1 + 150 + 4 = 355 characters, beyond the 260 of the classic Windows
    // path limit, while each part stays under the 255 that common file systems allow.
    const std::string long_dir(200, 'd');
    fs::create_directory(path(long_dir));
    const std::string name = long_dir + "/" + std::string(150, 'n') + ".txt";
    write(name, "0x80 0x41\n");
    process_result r = run({name});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, header + "\x41\x00"s);

    // 401 characters, and the message must repeat them all: a fixed buffer for the name or for the
    // message would show as a cut text.
    const std::string missing = long_dir + "/" + std::string(200, 'm');
    r = run({missing});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Cannot open " + missing + " for reading\r\n");
}

// On Windows no file can be called /?, which asks for help there; elsewhere
// it is a name like any other.
TEST_F(EndToEnd, SlashQuestionMarkAsksForHelpOnlyOnWindows)
{
    const std::string usage = "usage: map2tbl MAPFILE > TABLE\r\n"
                              "Converts a code page mapping file into a code table on standard output.\r\n"
                              "Exit status: 0 when the whole table was written, 1 otherwise.\r\n";
    // The second list puts /? after another word, as the last word decides. a.txt is not created,
    // so opening it would give a different message.
    for (const std::vector<std::string>& words : {std::vector<std::string>{"/?"}, {"a.txt", "/?"}}) {
        const process_result r = run(words);
        // A runner is taken to mean a Windows program here; run directly, the program treats /? as
        // a path.
        if (under_runner()) {
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.out, usage);
        } else {
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out, "Cannot open /? for reading\r\n");
        }
        EXPECT_EQ(r.err, "");
    }
}

TEST_F(EndToEnd, ADirectoryIsRefusedLikeAFileThatCannotBeOpened)
{
    // On Linux a directory can be opened for reading and fails at the first read, so a program has
    // to find out by itself that it is one. An empty standard error and the absence of a header
    // show that it was refused before the conversion began.
    fs::create_directory(path("tables"));
    const process_result r = run({"tables"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Cannot open tables for reading\r\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(EndToEnd, NoFileNameGivesUsage)
{
    const process_result r = run({});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    // The usage goes to standard error, so a table redirected from standard output stays empty.
    // Just the first line is searched for, as the rest may differ between systems.
    EXPECT_NE(r.err.find("usage: map2tbl MAPFILE > TABLE"), std::string::npos) << r.err;
}

TEST_F(EndToEnd, AReadFailureIsReportedAndKeepsTheHeader)
{
    // Reading this process's own memory from offset 0 fails: nothing is
    // mapped there.
    if (under_runner() || !fs::exists("/proc/self/mem"))
        GTEST_SKIP() << "needs Linux's /proc/self/mem";
    // The file opens, so this takes another path than a missing file: the header is out before the
    // first read fails, and the reason goes to standard error.
    const process_result r = run({"/proc/self/mem"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, header);
    EXPECT_EQ(r.err, "map2tbl: cannot read /proc/self/mem: Input/output error" + error_line_end());
}

TEST_F(EndToEnd, AFailedWriteIsReported)
{
    // Linux lets /dev/full be opened but answers each write with "No space left on device". The
    // descriptor belongs to this test, serves as standard output for both runs and is closed at
    // the end.
    const int full = open("/dev/full", O_WRONLY);
    if (full < 0)
        GTEST_SKIP() << "needs /dev/full";
    copy_example("cp437.txt");
    process_result r = run({"cp437.txt"}, {.stdout_fd = full});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "map2tbl: cannot write standard output: No space left on device" + error_line_end());

    // The message about a file that cannot be opened cannot be written
    // either; the status stays 1.
    r = run({"missing.txt"}, {.stdout_fd = full});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "map2tbl: cannot write standard output: No space left on device" + error_line_end());
    close(full);
}

TEST_F(EndToEnd, AClosedPipeEndsTheRunWithoutSuccess)
{
    std::string mapping;
    // 100,000 lines of 10 bytes, about a megabyte of input, so that the program still has output
    // to write after its first buffer.
    for (int i = 0; i < 100000; ++i)
        mapping += "0x80 0x41\n";
    write("big.txt", mapping);
    const std::string message = "map2tbl: cannot write standard output: Broken pipe" + error_line_end();
    for (const bool ignored : {false, true}) {
        SCOPED_TRACE(ignored ? "SIGPIPE ignored" : "SIGPIPE by default");
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        // With the reading end closed before the program starts, its first write already meets a
        // pipe without a reader and the result does not depend on timing.
        close(ends[0]);
        const process_result r = run({"big.txt"}, {.stdout_fd = ends[1], .ignore_sigpipe = ignored});
        // The test's copy of the writing end is closed in each round, as every round makes a pipe
        // of its own.
        close(ends[1]);
        if (under_runner()) {
            // A runner may keep the signal from the program, and another
            // system may give the failed write another reason.
            EXPECT_TRUE(
                r.signal == SIGPIPE || (r.status == 1 && r.err.starts_with("map2tbl: cannot write standard output: ")))
                << r.status << " " << r.err;
        } else if (ignored) {
            // With the signal ignored, the write itself fails with EPIPE, and the program has to
            // notice and report it.
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.err, message);
        } else {
            // By default the signal ends the process during the write, so there is no exit status
            // of its own and no message to compare.
            EXPECT_EQ(r.signal, SIGPIPE) << "status " << r.status << ", " << r.err;
        }
    }
}

// tbl2map, built beside map2tbl where ICU is found.
class Tbl2map : public EndToEnd {
protected:
    // The choice to skip comes before the base SetUp, so a skipped test makes no directory.
    // GTEST_SKIP returns from this function, and GoogleTest then leaves out the test body.
    void SetUp() override
    {
#ifndef TBL2MAP_PROGRAM
        GTEST_SKIP() << "tbl2map is not built";
#else
        if (under_runner())
            GTEST_SKIP() << "tbl2map is tested natively";
        EndToEnd::SetUp();
#endif
    }

    process_result tbl2map(const std::vector<std::string>& words)
    {
#ifdef TBL2MAP_PROGRAM
        return run_program(TBL2MAP_PROGRAM, words);
#else
        (void)words;
        // Lets the tests compile where the program was not built; SetUp skips them there, so no
        // test compares this empty result.
        return {};
#endif
    }
};

TEST_F(Tbl2map, ItsListingConvertsBackToTheSameTable)
{
    copy_example("cp437.txt");
    const process_result table = run({"cp437.txt"});
    ASSERT_EQ(table.status, 0);
    // The start of a full circle: mapping file to table, table to listing, listing to table. The
    // two tables must be equal, although the listing need not match the mapping file in layout or
    // comments.
    write("cp437.tbl", table.out);
    const process_result listing = tbl2map({"cp437.tbl"});
    EXPECT_EQ(listing.status, 0);
    EXPECT_EQ(listing.err, "");
    EXPECT_TRUE(listing.out.starts_with("0x80\t0x00C7\t#LATIN CAPITAL LETTER C WITH CEDILLA\n0x81\t")) << listing.out;
    write("listing.txt", listing.out);
    const process_result again = run({"listing.txt"});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out, table.out);

    const process_result chart = tbl2map({"--grid", "cp437.tbl"});
    EXPECT_EQ(chart.status, 0);
    // Row A_ starts at code 0xA0, whose values in cp437 are 0x00E1, 0x00ED and 0x00F3. In UTF-8
    // these are C3 A1, C3 AD and C3 B3, each followed by three blanks before the next column.
    EXPECT_NE(chart.out.find("\nA_  \xC3\xA1   \xC3\xAD   \xC3\xB3"), std::string::npos) << chart.out;
    EXPECT_NE(chart.out.find("128 entries: codes 0x80 to 0xFF"), std::string::npos);
}

TEST_F(Tbl2map, ListingATableOfOtherThan128EntriesWarns)
{
    // Two entries, 0x00C7 and 0x00FC. The listing numbers them from 0x80 on, and the wrong count
    // gives a warning on standard error while the status stays 0.
    write("short.tbl", header + "\xC7\x00\xFC\x00"s);
    const process_result r = tbl2map({"short.tbl"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
        "0x80\t0x00C7\t#LATIN CAPITAL LETTER C WITH CEDILLA\n0x81\t0x00FC\t#LATIN SMALL LETTER U WITH DIAERESIS\n");
    EXPECT_EQ(r.err,
        "tbl2map: warning: short.tbl holds 2 entries, not 128: its entries do not stand for codes 0x80 to 0xFF as DOS "
        "looks them up\n");
}

TEST_F(Tbl2map, RefusesWhatIsNoCodeTable)
{
    // What map2tbl writes to standard output when it cannot open its file, so what a redirected
    // table holds after such a failed run.
    write("message.tbl", "Cannot open x.txt for reading\r\n");
    // The header is whole but one byte follows it, and an entry takes two.
    write("half.tbl", header + "\xC7");
    fs::create_directory(path("dir"));
    struct refusal {
        std::string name;
        std::string message;
    };
    const std::vector<refusal> cases = {
        {"message.tbl",
            "tbl2map: message.tbl: not a code table: it does not begin with \"Unicode ()\", CR LF and "
            "the byte 0x01\n"},
        {"half.tbl", "tbl2map: half.tbl: not a code table: it ends in half an entry\n"},
        {"missing.tbl", "tbl2map: cannot open missing.tbl: No such file or directory\n"},
        {"dir", "tbl2map: cannot open dir: Is a directory\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const process_result r = tbl2map({c.name});
        EXPECT_EQ(r.status, 1);
        // Nothing may reach standard output before the input is accepted, or a redirected listing
        // would hold a part that looks valid.
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.message);
    }
}

TEST_F(Tbl2map, TakesOptionsAndNeedsOneName)
{
    const std::string usage = "usage: tbl2map [--grid] TABLE\n"
                              "       tbl2map --identify TABLE...\n"
                              "       tbl2map --codepage NAME\n"
                              "       tbl2map --codepages\n";
    process_result r = tbl2map({});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, usage);
    r = tbl2map({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.starts_with(usage)) << r.out;
    // The line start and the two blanks in front, with the blank behind, make each search exact:
    // "--codepage " does not match the line of --codepages, nor does "-- " match that of --grid.
    for (const char* option : {"--grid", "--identify", "--codepage", "--codepages", "--help", "--version", "--"})
        EXPECT_NE(r.out.find("\n  "s + option + " "), std::string::npos) << option << " is not explained";
    r = tbl2map({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.starts_with("tbl2map ")) << r.out;
    r = tbl2map({"--color", "x.tbl"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "tbl2map: unknown option --color\n" + usage);
    r = tbl2map({"a.tbl", "b.tbl"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, usage);

    // A table of no entries under the name of an option. After "--" it is opened as a file, and
    // its listing is empty with status 0; taken as the option, it would leave no table name.
    write("--grid", header);
    r = tbl2map({"--", "--grid"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    // Wrong usage gives status 2 with --identify, where 1 already stands for a table that is no
    // known code page; the other modes give 1.
    r = tbl2map({"--identify"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, usage);
    r = tbl2map({"--codepage"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, usage);
}

// A known code page's mapping file converts to its table, and the table is
// told back as that code page; a variant is told by its nearest pages.
TEST_F(Tbl2map, WritesAndIdentifiesKnownCodePages)
{
    // The page is asked for by its other name, IBM866, while the answers below call it cp866.
    process_result r = tbl2map({"--codepage", "IBM866"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.starts_with("0x80\t0x0410\t#CYRILLIC CAPITAL LETTER A\n")) << r.out;
    write("cp866.txt", r.out);
    process_result table = run({"cp866.txt"});
    ASSERT_EQ(table.status, 0);
    write("cp866.tbl", table.out);

    // The Windows page with C1 controls for its undefined codes.
    r = tbl2map({"--codepage", "cp1252"});
    ASSERT_EQ(r.status, 0);
    // An undefined code is listed without a value, and the replacement below relies on this exact
    // form.
    EXPECT_NE(r.out.find("\n0x81\t#UNDEFINED\n"), std::string::npos) << r.out;
    std::string variant = r.out;
    // Replaces 15 characters, the code (4), the tab (1) and "#UNDEFINED" (10). code + 2 skips the
    // "0x", so the line for 0x81 gets the value 0x0081. Were the text not found, replace would
    // throw and fail the test.
    for (const char* code : {"0x81", "0x8D"})
        variant.replace(
            variant.find(std::string(code) + "\t#UNDEFINED"), 15, std::string(code) + "\t0x00" + (code + 2) + "\t#X");
    write("variant.txt", variant);
    table = run({"variant.txt"});
    ASSERT_EQ(table.status, 0);
    write("variant.tbl", table.out);
    // The length 2 keeps the zero byte, so this is one whole entry, 0x0041, and not half of one.
    write("short.tbl", header + std::string("A\0", 2));

    r = tbl2map({"--identify", "cp866.tbl"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "cp866.tbl: equals cp866 (IBM866, 866, DOS Cyrillic Russian)\n");
    r = tbl2map({"--identify", "cp866.tbl", "short.tbl"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
        "cp866.tbl: equals cp866 (IBM866, 866, DOS Cyrillic Russian)\n"
        "short.tbl: 1 entry, not 128: the table is not aligned, and is no code page\n");
    r = tbl2map({"--identify", "variant.tbl", "missing.tbl", "cp866.tbl"});
    // The worst result counts: the variant alone would give 1 and cp866.tbl 0, but the file that
    // cannot be opened makes it 2.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "tbl2map: cannot open missing.tbl: No such file or directory\n");
    // Two codes were changed from windows-1252, so it differs at 2. windows-1254 differs at those
    // two and at the eight codes from 0x8E to 0xFE listed here, where the two pages themselves
    // differ, which makes 10 and puts it second.
    EXPECT_TRUE(r.out.starts_with(
        "variant.tbl: equals no known code page\n"
        "  nearest windows-1252 (Windows Western): differs at 2 codes: 0x81 0x8D\n"
        "    0x81: the table has 0x0081 <control-0081>, windows-1252 has nothing (undefined)\n"
        "    0x8D: the table has 0x008D <control-008D>, windows-1252 has nothing (undefined)\n"
        "  nearest windows-1254 (Windows Turkish): differs at 10 codes: 0x81 0x8D 0x8E 0x9E 0xD0 0xDD 0xDE 0xF0 0xFD "
        "0xFE\n"))
        << r.out;
    // The file after the missing one is still answered, so a failure does not end the list.
    EXPECT_TRUE(r.out.ends_with("cp866.tbl: equals cp866 (IBM866, 866, DOS Cyrillic Russian)\n")) << r.out;

    r = tbl2map({"--codepage", "cp999"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "tbl2map: no known code page is called cp999: tbl2map --codepages lists them\n");
    r = tbl2map({"--codepages"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.starts_with("cp437               CP437.TBL     DOS Latin US (also IBM437, 437)\n"
                                  "cp737               CP737.TBL     DOS Greek (also IBM737, 437G, 737)\n"))
        << r.out;
    // Counts the line feeds and so fixes the length of the list; a code page added or removed
    // means that this number has to change too.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 49);
}

// mapcheck: MAPCHECK_PROGRAM names the program to run (by default the
// one built with these tests), run by MAP2TBL_RUNNER like map2tbl.
class Mapcheck : public EndToEnd {
protected:
    void SetUp() override
    {
        const char* p = std::getenv("MAPCHECK_PROGRAM");
        // A set variable wins. Under a runner without one there is no default, since the built-in
        // program belongs to this system, and the empty name leads to the skip below.
        program_ = p != nullptr && *p != '\0' ? p : under_runner() ? "" : MAPCHECK_PROGRAM;
        if (program_.empty())
            GTEST_SKIP() << "MAPCHECK_PROGRAM is not set";
        EndToEnd::SetUp();
        // Taken from mapcheck's own name and not from error_line_end(), which looks at map2tbl:
        // the two programs are chosen by separate variables.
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
            // A line is 18 characters and a terminating zero, well within 40. The value is 0x2500
            // + code, so 0xA4 gets 0x25A4 and a shifted entry can be told by its value.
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
    // One faulty file among good ones decides the status. The reports go to standard error, and
    // standard output stays empty as no repair was asked for.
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
        // Also with --fill: a file that could not be read to its end must not give a partial
        // repair.
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, lines({"mapcheck: cannot read /proc/self/mem: Input/output error"}));
    }
}
#endif

// The expected reports are lists of long lines, some of them split.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)
TEST_F(Mapcheck, FillRepairsOrRefusesWithNothingWritten)
{
    // One gap in the middle, which moves the entries after it, and one at the end, which moves
    // none but leaves the table short; the two get different messages.
    write("gap.txt", mapping({0xA5, 0xFF}));
    process_result r = mapcheck({"--fill=FFFD", "gap.txt"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(
        r.out.find("0xA4\t0x25A4\t#BOX\r\n0xA5\t0xFFFD\t#UNDEFINED\r\n0xA6\t0x25A6\t#BOX\r\n"), std::string::npos);
    // The missing last code has no line after it to be put in front of, so it has to be added at
    // the end of the file.
    EXPECT_TRUE(r.out.ends_with("0xFF\t0xFFFD\t#UNDEFINED\r\n")) << r.out;
    // The repair is checked by converting it: 269 bytes is a table with all 128 entries.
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
    // Five digits do not fit into 16 bits. a.txt does not exist in this test, so the absence of a
    // message about it shows that the command line is checked before a file is opened.
    r = mapcheck({"--fill=12345", "a.txt"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, lines({"mapcheck: not a hexadecimal value of 16 bits: 12345", usage}));
    // An equals sign with nothing behind it is an error and does not fall back to the value 0x0000
    // that a plain --fill uses.
    r = mapcheck({"--fill=", "a.txt"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, lines({"mapcheck: not a hexadecimal value of 16 bits: ", usage}));
    // A repair is written to a single output, so a second mapping file is refused and not
    // appended.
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
    // Without the "--", a name that begins with a hyphen would be read as an option.
    r = mapcheck({"--", "-x.txt"});
    EXPECT_EQ(r.status, 0) << r.err;

    // On Windows /? asks for help; elsewhere it is a name.
    r = mapcheck({"/?"});
    if (under_runner()) {
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.out.starts_with(usage)) << r.out;
    } else {
        // Status 2 is that of a file that cannot be opened, and the message without the usage
        // shows that /? was taken as a name.
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, lines({"mapcheck: cannot open /?: No such file or directory"}));
    }
}

} // namespace
