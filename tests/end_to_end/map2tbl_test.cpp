// map2tbl run as a process: its exact bytes, messages and statuses.
#include "end_to_end/end_to_end.hpp"
#include "support/converter_cases.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace map2tbl::end_to_end {
namespace {

using namespace std::string_literals;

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

TEST_F(EndToEnd, ConvertsTheBundledExample)
{
    copy_example("cp437.txt");
    const process_result r = run({"cp437.txt"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    std::string want = header;
    // Codes go up from 0x80 to 0xFF, so the entries of the expected table stand in the order of
    // the array.
    for (const std::uint16_t u : cp437_upper_half)
        want += entry(u);
    // With 128 entries of two bytes each, 256 in all, 269 leaves 13 for the header. The literal
    // also catches a wrong length that header and entry() might share with the program.
    EXPECT_EQ(r.out.size(), 269U);
    EXPECT_EQ(r.out, want);
}

// The cases that every system shares, with the DOS program's harness.
TEST_F(EndToEnd, TablesMessagesAndStatusesAreExact)
{
    const std::string example = read_file(fs::path(MAP2TBL_SOURCE_DIR) / "examples" / "cp437.txt");
    // Every file and directory is made before the first case runs, in the order listed, so a
    // directory has to be listed before anything inside it.
    for (const test_support::case_file& f : test_support::converter_files(example)) {
        if (f.directory)
            fs::create_directory(path(f.name));
        else
            write(f.name, f.bytes);
    }
    // The cases run in one directory with no clean-up between them, so a file that one run writes
    // is there for the next and their order can matter.
    for (const test_support::converter_case& c : test_support::converter_cases(example)) {
        SCOPED_TRACE(c.name);
        const process_result r = run(test_support::case_words(c.words));
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        // Only the expected error text is adapted to the system's line end; standard output is
        // compared byte for byte as the case gives it.
        EXPECT_EQ(r.err, test_support::with_line_ends(c.err, error_line_end()));
        // A null file means the case has no file to check after the run.
        if (c.file != nullptr) {
            EXPECT_EQ(read_file(path(c.file)), c.file_bytes) << c.file;
        }
    }
    // No run leaves a temporary file behind.
    for (const fs::directory_entry& entry : fs::directory_iterator(path(".")))
        EXPECT_FALSE(entry.path().filename().string().starts_with("M2T")) << entry.path();
}

TEST_F(EndToEnd, NamesOutsideAsciiOpenAndShowWhole)
{
    // A hex escape runs on for as long as hex digits follow. Here a t, a space or a dot ends each
    // one; a letter from a to f in that place would be taken into the escape.
    const std::string name = "cp850 \xC3\xA9t\xC3\xA9 \xE2\x82\xAC.txt"; // "cp850 été €.txt" in UTF-8
    write(name, "0x80 0x00C7\r\n");
    process_result r = run({name});
    EXPECT_EQ(r.status, 0);
    // The s suffix keeps the zero byte: a plain literal would end at it when appended, and the
    // entry would lose its second half. 0x00C7 is written low byte first, as C7 00.
    EXPECT_EQ(r.out, header + "\xC7\x00"s);

    const std::string missing = "\xC3\xA9t\xC3\xA9-missing.txt";
    r = run({missing});
    EXPECT_EQ(r.status, 1);
    // This message is expected on standard output, not on the error stream, and ends in CR LF on
    // every system.
    EXPECT_EQ(r.out, "Cannot open " + missing + " for reading\r\n");
}

TEST_F(EndToEnd, LongNamesAreUsedWhole)
{
    // The name comes to 200 + 1 + 150 + 4 = 355 characters, beyond the classic Windows path limit
    // of 260, while each part stays under the 255 bytes that common file systems allow.
    const std::string long_dir(200, 'd');
    fs::create_directory(path(long_dir));
    const std::string name = long_dir + "/" + std::string(150, 'n') + ".txt";
    write(name, "0x80 0x41\n");
    process_result r = run({name});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, header + "\x41\x00"s);

    const std::string missing = long_dir + "/" + std::string(200, 'm');
    r = run({missing});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Cannot open " + missing + " for reading\r\n");
}

// On Windows no file can be called /?, which asks for help there; elsewhere
// it is a name like any other.
TEST_F(EndToEnd, SlashQuestionMarkAsksForHelpOnlyOnWindows)
{
    const std::string usage = "usage: map2tbl MAPFILE > TABLE, or map2tbl -o TABLE MAPFILE\r\n"
                              "Converts a code page mapping file into a code table on standard output.\r\n"
                              "With -o TABLE it writes TABLE, and replaces it only when all was written.\r\n"
                              "Exit status: 0 when the whole table was written, 1 otherwise.\r\n";
    // The loop takes its element type from the first list, which is why only that one spells it
    // out. The second puts /? after another name; a.txt is not created here, yet the expected
    // message names /?.
    for (const std::vector<std::string>& words : {std::vector<std::string>{"/?"}, {"a.txt", "/?"}}) {
        const process_result r = run(words);
        // A run under a runner is taken to be the Windows program, so it must show the help; a
        // direct run must treat /? as a missing file.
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

// --help, -h and --version, as the last word, ask for the help or the
// version only where no file of that name can be opened: a file that is
// called so is converted, as it always was.
TEST_F(EndToEnd, HelpAndVersionWhereNoFileIsCalledSo)
{
    const std::string line_end = error_line_end();
    const std::string help = "usage: map2tbl MAPFILE > TABLE, or map2tbl -o TABLE MAPFILE" + line_end
        + "Converts a code page mapping file into a code table on standard output." + line_end
        + "With -o TABLE it writes TABLE, and replaces it only when all was written." + line_end
        + "Exit status: 0 when the whole table was written, 1 otherwise." + line_end;
    const std::string version = "map2tbl " MAP2TBL_VERSION + line_end;
    write("a.txt", "0x80 0x41\n");
    struct row {
        std::vector<std::string> words;
        std::string out;
    };
    const std::vector<row> asked = {
        {{"--help"}, help},
        {{"-h"}, help},
        {{"--version"}, version},
        {{"a.txt", "--help"}, help},
        {{"-o", "new.tbl", "--version"}, version},
    };
    for (const row& r : asked) {
        SCOPED_TRACE(r.words.back());
        const process_result p = run(r.words);
        EXPECT_EQ(p.status, 0);
        EXPECT_EQ(p.out, r.out);
        EXPECT_EQ(p.err, "");
    }
    EXPECT_FALSE(fs::exists(path("new.tbl")));

    // A folder of that name cannot be opened: it asks too.
    fs::create_directory(path("--version"));
    process_result p = run({"--version"});
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.out, version);

    // Files of those names are mapping files.
    write("--help", "0x80 0x42\n");
    write("-h", "0x80 0x43\n");
    p = run({"--help"});
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.out, header + "\x42\x00"s);
    EXPECT_EQ(p.err, "");
    p = run({"-o", "h.tbl", "-h"});
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.out, "");
    EXPECT_EQ(read_file(path("h.tbl")), header + "\x43\x00"s);

    // Help that cannot be written is no success.
    const int full = open("/dev/full", O_WRONLY);
    if (full >= 0) {
        for (const char* word : {"-h", "--version"}) {
            fs::remove_all(path(word));
            p = run({word}, {.stdout_fd = full});
            EXPECT_EQ(p.status, 1) << word;
            EXPECT_EQ(p.err, "map2tbl: cannot write standard output: disk full" + line_end) << word;
        }
        close(full);
    }
}

// A code table is never a mapping file, however it is reached: from a
// pipe that gives a byte at a time too.
TEST_F(EndToEnd, ACodeTableIsRefusedFromEveryKindOfFile)
{
    const std::string table = header + "\xC7\x00"s;
    write("t.tbl", table);
    const std::string refused = "map2tbl: t.tbl is a code table, not a mapping file" + error_line_end();
    process_result r = run({"t.tbl"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, refused);

    if (under_runner())
        return;
    // A FIFO that a writer fills one byte at a time: the header is still
    // seen whole, and a mapping file that begins like it still converts.
    for (const bool whole : {true, false}) {
        SCOPED_TRACE(whole ? "a table" : "12 bytes of a header");
        const std::string name = whole ? "t.fifo" : "m.fifo";
        ASSERT_EQ(mkfifo(path(name).c_str(), 0600), 0);
        const std::string bytes = whole ? table : header.substr(0, 12) + "0x80 0x41\n";
        std::thread writer([&] {
            // The program stops reading a table after its header: what
            // the writer writes then fails, and must not end the test.
            sigset_t pipe_signal;
            sigemptyset(&pipe_signal);
            sigaddset(&pipe_signal, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);
            const int fd = ::open(path(name).c_str(), O_WRONLY);
            for (const char c : bytes) {
                if (::write(fd, &c, 1) != 1)
                    break;
                usleep(1000);
            }
            close(fd);
        });
        r = run({name});
        writer.join();
        if (whole) {
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "map2tbl: t.fifo is a code table, not a mapping file\n");
        } else {
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.out, header + "\x41\x00"s);
            EXPECT_EQ(r.err, "");
        }
    }
}

TEST_F(EndToEnd, AReadFailureIsReportedAndKeepsTheHeader)
{
    // Reading this process's own memory from offset 0 fails: nothing is
    // mapped there.
    if (under_runner() || !fs::exists("/proc/self/mem"))
        GTEST_SKIP() << "needs Linux's /proc/self/mem";
    // The converter opens this path itself, so self means its own process. The open succeeds and
    // the first read fails, which gets past the "Cannot open" message to the read error.
    const process_result r = run({"/proc/self/mem"});
    EXPECT_EQ(r.status, 1);
    // The header is out although no mapping line could be read.
    EXPECT_EQ(r.out, header);
    EXPECT_EQ(r.err, "map2tbl: cannot read /proc/self/mem: Input/output error" + error_line_end());

    // With -o, the table that was there stays, and the part written goes.
    write("old.tbl", "an old table");
    const process_result o = run({"-o", "old.tbl", "/proc/self/mem"});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "map2tbl: cannot read /proc/self/mem: Input/output error" + error_line_end());
    EXPECT_EQ(read_file(path("old.tbl")), "an old table");
    // The check of old.tbl would pass even with a partly written temporary file left beside it, so
    // the directory is searched too.
    for (const fs::directory_entry& entry : fs::directory_iterator(path(".")))
        EXPECT_FALSE(entry.path().filename().string().starts_with("M2T")) << entry.path();
}

TEST_F(EndToEnd, AFailedWriteIsReported)
{
    // Opening /dev/full for writing succeeds, but writes to it fail with "no space left on
    // device".
    const int full = open("/dev/full", O_WRONLY);
    if (full < 0)
        GTEST_SKIP() << "needs /dev/full";
    copy_example("cp437.txt");
    process_result r = run({"cp437.txt"}, {.stdout_fd = full});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "map2tbl: cannot write standard output: disk full" + error_line_end());

    // The message about a file that cannot be opened cannot be written
    // either; the status stays 1.
    r = run({"missing.txt"}, {.stdout_fd = full});
    // "Cannot open" goes to standard output, which is full as well, so only the write error
    // reaches the error stream.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "map2tbl: cannot write standard output: disk full" + error_line_end());
    // The descriptor serves both runs, so it is closed only here. The EXPECT checks above do not
    // return on failure, so this line is still reached.
    close(full);
}

TEST_F(EndToEnd, AClosedPipeEndsTheRunWithoutSuccess)
{
    std::string mapping;
    // 100000 lines of 10 bytes make a mapping of 1,000,000 bytes, all for code 0x80.
    for (int i = 0; i < 100000; ++i)
        mapping += "0x80 0x41\n";
    write("big.txt", mapping);
    const std::string message = "map2tbl: cannot write standard output: Broken pipe" + error_line_end();
    for (const bool ignored : {false, true}) {
        SCOPED_TRACE(ignored ? "SIGPIPE ignored" : "SIGPIPE by default");
        int ends[2];
        // An ASSERT, because without a pipe the two descriptors would be uninitialised and the
        // closes below would act on arbitrary numbers.
        ASSERT_EQ(pipe(ends), 0);
        // The read end must be closed before the run: with a reader still open, writes would
        // succeed until the pipe filled and then block.
        close(ends[0]);
        const process_result r = run({"big.txt"}, {.stdout_fd = ends[1], .ignore_sigpipe = ignored});
        close(ends[1]);
        if (under_runner()) {
            // A runner may keep the signal from the program, and another
            // system may give the failed write another reason.
            EXPECT_TRUE(
                r.signal == SIGPIPE || (r.status == 1 && r.err.starts_with("map2tbl: cannot write standard output: ")))
                << r.status << " " << r.err;
        } else if (ignored) {
            // With the signal ignored, the write itself fails with EPIPE, so the program lives on
            // to report it and exit with 1.
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.err, message);
        } else {
            // By default the signal kills the program at the write, so the test looks at the
            // signal and uses the status and error text only to explain a failure.
            EXPECT_EQ(r.signal, SIGPIPE) << "status " << r.status << ", " << r.err;
        }
    }
}

} // namespace
} // namespace map2tbl::end_to_end
