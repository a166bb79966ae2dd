// mapcheck run as a process.
#include "end_to_end/end_to_end.hpp"
#include "mapcheck/repair_plan.hpp"
#include "support/checker_cases.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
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

    std::string program_;
    std::string line_end_;
};

// The cases that every system shares.
TEST_F(Mapcheck, ReportsRepairsAndStatusesAreExact)
{
    const std::string example = test_support::read_file(fs::path(MAP2TBL_SOURCE_DIR) / "examples" / "cp437.txt");
    for (const test_support::case_file& f : test_support::checker_files(example)) {
        if (f.directory)
            fs::create_directory(path(f.name));
        else
            write(f.name, f.bytes);
    }
    // Windows refuses to open a directory before the program can tell.
    const char* const directory = program_.ends_with(".exe") ? "Permission denied" : "Is a directory";
    for (const test_support::checker_case& c :
        test_support::checker_cases("No such file or directory", directory, example)) {
        SCOPED_TRACE(c.name);
        const process_result r = mapcheck(test_support::case_words(c.words));
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, test_support::with_line_ends(c.report, line_end_) + c.repair);
        EXPECT_EQ(r.err, test_support::with_line_ends(c.err, line_end_));
        if (c.file != nullptr) {
            EXPECT_EQ(read_file(path(c.file)), c.file_bytes) << c.file;
        }
    }
    // No run leaves a temporary file behind.
    for (const fs::directory_entry& entry : fs::directory_iterator(path(".")))
        EXPECT_FALSE(entry.path().filename().string().starts_with("M2T")) << entry.path();
}

// The repair of a file that imports others, written with -o, is
// converted by map2tbl, which reads no import, to the whole table: the
// box page's values, and the fill value for a code that no file gives.
TEST_F(Mapcheck, TheRepairOfAFileWithImportsConvertsToTheWholeTable)
{
    for (const test_support::case_file& f : test_support::import_files()) {
        if (f.directory)
            fs::create_directory(path(f.name));
        else
            write(f.name, f.bytes);
    }
    std::string box = header;
    std::string gap = header;
    for (unsigned code = 0x80; code <= 0xFF; ++code) {
        box += entry(static_cast<std::uint16_t>(0x2500 + code));
        gap += entry(code == 0xA5 ? 0xFFFD : static_cast<std::uint16_t>(0x2500 + code));
    }
    for (const auto& [page, table] : {std::pair<std::string, std::string>{"SAME.TXT", box}, {"PARENT.TXT", gap},
             {"TWO.TXT", box}, {"NEST.TXT", box}, {"DEEP.TXT", box}}) {
        SCOPED_TRACE(page);
        const process_result repaired = mapcheck({"--fill=FFFD", "-o", "FIXED.TXT", "IMP/PAGES/" + page});
        EXPECT_EQ(repaired.status, 0) << repaired.err;
        const process_result converted = run({"FIXED.TXT"});
        EXPECT_EQ(converted.status, 0);
        EXPECT_EQ(converted.err, "");
        EXPECT_EQ(converted.out, table);
    }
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

// Where a process sleeps, as the kernel tells it: "" while it runs, or
// where the kernel does not tell (a "0" in place of the name).
std::string wait_channel(pid_t pid)
{
    const std::string stat = test_support::read_file("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t end = stat.rfind(')');
    if (end == std::string::npos || end + 2 >= stat.size() || stat[end + 2] != 'S')
        return "";
    return test_support::read_file("/proc/" + std::to_string(pid) + "/wchan");
}

// Waits until the process sleeps where its wait channel ends in what, or
// has ended; false, with the process ended, where the kernel does not tell
// wait channels or the process never gets there. The bound is for a machine that never
// shows it, not a timing: each look is 1 ms apart, up to 10 minutes.
bool wait_until_sleeping_in(pid_t pid, const std::string& what)
{
    for (int look = 0; look < 600000; ++look) {
        const std::string channel = wait_channel(pid);
        if (channel.ends_with(what))
            return true;
        // Ended before it got there: the test's own checks tell how.
        if (channel.empty() && waitpid(pid, nullptr, WNOHANG) == pid)
            return true;
        if (channel == "0")
            break;
        usleep(1000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return false;
}

// The check reads a file in another notation a second time, to tell the
// page that it names; a second reading that fails is a failure, after the
// report of the first. The file is taken away between the two readings
// while mapcheck waits to write its report into a full pipe.
TEST_F(Mapcheck, ASecondReadingThatFailsGivesStatus2AfterTheReport)
{
    if (under_runner())
        GTEST_SKIP() << "needs Linux's /proc";
    const std::string example = test_support::read_file(fs::path(MAP2TBL_SOURCE_DIR) / "examples" / "cp437.txt");
    std::string charmap;
    for (const test_support::case_file& f : test_support::checker_files(example))
        charmap = f.name == "DOSUS.MAP"s ? f.bytes : charmap;
    ASSERT_FALSE(charmap.empty());
    const std::string report = "DOSUS.MAP: error: a glibc charmap, which map2tbl does not read: mapcheck --fill "
                               "writes it as a mapping file\n"
                               "DOSUS.MAP: 0 entries, not aligned: codes 0x80 to 0xFF have no entry\n";
    struct taken_away {
        const char* name;
        bool to_mem; // the file becomes a link to a file whose reading fails
        const char* failure;
    };
    for (const taken_away& c :
        {taken_away{"removed", false, "mapcheck: cannot open DOSUS.MAP: No such file or directory\n"},
            taken_away{"unreadable", true, "mapcheck: cannot read DOSUS.MAP: Input/output error\n"}}) {
        SCOPED_TRACE(c.name);
        write("DOSUS.MAP", charmap);
        std::array<int, 2> pipe_ends{};
        ASSERT_EQ(pipe(pipe_ends.data()), 0);
        // The pipe filled to the last byte, then made to block.
        ASSERT_EQ(fcntl(pipe_ends[1], F_SETFL, O_NONBLOCK), 0);
        std::size_t filled = 0;
        for (char byte = 'x'; ::write(pipe_ends[1], &byte, 1) == 1;)
            ++filled;
        ASSERT_EQ(fcntl(pipe_ends[1], F_SETFL, 0), 0);
        const std::string folder = path("").string();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            dup2(pipe_ends[1], 2);
            if (chdir(folder.c_str()) == 0)
                execl(program_.c_str(), program_.c_str(), "DOSUS.MAP", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipe_ends[1]);
        // Waits until mapcheck, done with the first reading, is held in its
        // first write of the report.
        if (!wait_until_sleeping_in(child, "pipe_write")) {
            close(pipe_ends[0]);
            GTEST_SKIP() << "the kernel does not tell where mapcheck waits";
        }
        fs::remove(path("DOSUS.MAP"));
        if (c.to_mem)
            fs::create_symlink("/proc/self/mem", path("DOSUS.MAP"));
        std::string err;
        std::array<char, 4096> block{};
        for (ssize_t got = 0; (got = read(pipe_ends[0], block.data(), block.size())) > 0;)
            err.append(block.data(), static_cast<std::size_t>(got));
        close(pipe_ends[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
        ASSERT_GE(err.size(), filled);
        EXPECT_EQ(err.substr(filled), report + c.failure);
    }
}

// A FIFO is read once: the page that the file names is not told, as a
// second reading would not find the same bytes. The test writes the file
// into the FIFO, and again where mapcheck opens it a second time.
TEST_F(Mapcheck, AFifoInAnotherNotationIsReadOnce)
{
    if (under_runner())
        GTEST_SKIP() << "needs Linux's FIFOs and /proc";
    const std::string example = test_support::read_file(fs::path(MAP2TBL_SOURCE_DIR) / "examples" / "cp437.txt");
    std::string charmap;
    for (const test_support::case_file& f : test_support::checker_files(example))
        charmap = f.name == "DOSUS.MAP"s ? f.bytes : charmap;
    const std::string fifo = path("DOSUS.MAP").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = path("").string();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (chdir(folder.c_str()) == 0) {
            const int report = open("REPORT", O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (report >= 0 && dup2(report, 1) == 1 && dup2(report, 2) == 2)
                execl(program_.c_str(), program_.c_str(), "--stdout", "DOSUS.MAP", static_cast<char*>(nullptr));
        }
        _exit(127);
    }
    const auto offer = [&] {
        const int fd = open(fifo.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, charmap.data(), charmap.size()), static_cast<ssize_t>(charmap.size()));
        close(fd);
    };
    offer();
    // Until mapcheck ends, or waits in a second open of the FIFO.
    int status = 0;
    bool reopened = false;
    for (pid_t ended = 0; (ended = waitpid(child, &status, WNOHANG)) == 0;) {
        ASSERT_GE(ended, 0);
        if (!reopened && wait_channel(child) == "wait_for_partner") {
            reopened = true;
            offer();
        }
        usleep(1000);
    }
    EXPECT_FALSE(reopened);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(read_file(path("REPORT")),
        "DOSUS.MAP: error: a glibc charmap, which map2tbl does not read: mapcheck --fill writes it as a mapping "
        "file\nDOSUS.MAP: 0 entries, not aligned: codes 0x80 to 0xFF have no entry\n");
}
#endif

// An import is read only from a regular file: a FIFO, which could keep
// the open waiting, is no file of that name; and a read of an import that
// fails is told by the import's path.
TEST_F(Mapcheck, AnImportIsReadOnlyFromARegularFileAndItsReadFailureIsTold)
{
    if (under_runner())
        GTEST_SKIP() << "needs Linux's FIFOs and /proc";
    std::string page;
    for (unsigned code = 0x80; code <= 0xBF; ++code)
        page += "0x" + std::string(1, "0123456789ABCDEF"[code >> 4]) + "0123456789ABCDEF"[code & 0xF] + " 0x0041\n";
    write("PIPE.TXT", page + "@import PIPE\n");
    write("MEM.TXT", page + "@import SELF.MEM\n");
    ASSERT_EQ(mkfifo(path("PIPE").c_str(), 0600), 0);
    fs::create_symlink("/proc/self/mem", path("SELF.MEM"));
    const process_result pipe = mapcheck({"--fill", "PIPE.TXT"});
    EXPECT_EQ(pipe.status, 1);
    EXPECT_TRUE(pipe.err.ends_with(
        lines({"PIPE.TXT:65: error: not repaired: the line imports PIPE, but PIPE is a FIFO: --fill reads only "
               "regular files"})))
        << pipe.err;
    const process_result mem = mapcheck({"--fill", "MEM.TXT"});
    EXPECT_EQ(mem.status, 2);
    EXPECT_EQ(mem.out, "");
    EXPECT_TRUE(mem.err.ends_with(lines({"MEM.TXT:65: note: --fill reads SELF.MEM in the place of this line",
        "mapcheck: cannot read SELF.MEM: Input/output error"})))
        << mem.err;
}

// An import that is there and cannot be opened, as when the process has
// no descriptor left for it, is told by its name, and never passed over
// for a file of that name in a folder further up. The chain reads with
// seven descriptors: the three standard ones, the mapping file, two
// imports and the repair.
TEST_F(Mapcheck, AnImportThatCannotBeOpenedIsToldAndNotPassedOver)
{
    if (under_runner())
        GTEST_SKIP() << "needs Linux's limit of open files";
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' runtime opens descriptors of its own as it checks.
    GTEST_SKIP() << "the sanitizers need descriptors beyond the limit";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the sanitizers need descriptors beyond the limit";
#endif
#endif
    std::string upper;
    std::string highest;
    for (unsigned code = 0x80; code <= 0xFF; ++code) {
        const std::string hex{"0123456789ABCDEF"[code >> 4], "0123456789ABCDEF"[code & 0xF]};
        std::string& part = code < 0xC0 ? upper : highest;
        part.append("0x").append(hex).append("\t0x00").append(hex).append("\n");
    }
    fs::create_directories(path("UP/HERE"));
    write("UP/HERE/PAGE.TXT", "@import H1.TXT\n");
    write("UP/HERE/H1.TXT", upper + "@import H2.TXT\n");
    write("UP/HERE/H2.TXT", highest);
    // What the search would find one folder up, were the import passed over.
    write("UP/H2.TXT", "0xC0\t0x0041\n");
    // The check without the imports, then --fill's reading with them.
    const std::string reads = "UP/HERE/PAGE.TXT:1: note: the code cannot be read (it begins with '@import'): the line "
                              "gives no entry\n"
                              "UP/HERE/PAGE.TXT: error: the file gives no entry: the table is the header alone\n"
                              "UP/HERE/PAGE.TXT: 0 entries, not aligned: codes 0x80 to 0xFF have no entry\n"
                              "UP/HERE/PAGE.TXT:1: note: --fill reads UP/HERE/H1.TXT in the place of this line\n";
    const std::string second
        = "UP/HERE/PAGE.TXT: note: --fill reads UP/HERE/H2.TXT in the place of line 65 of UP/HERE/H1.TXT\n";
    struct row {
        int limit;
        int status;
        std::string err;
    };
    const std::vector<row> rows = {
        {7, 0, reads + second},
        {6, 2, reads + second + "mapcheck: cannot write FIXED.TXT: Too many open files\n"},
        {5, 1,
            reads + "UP/HERE/PAGE.TXT: error: not repaired: line 65 of UP/HERE/H1.TXT imports H2.TXT, but "
                + "UP/HERE/H2.TXT cannot be opened: --fill takes nothing of it\n"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.limit);
        fs::remove(path("FIXED.TXT"));
        const process_result run
            = run_program(program_, {"--fill", "-o", "FIXED.TXT", "UP/HERE/PAGE.TXT"}, {.open_files_limit = r.limit});
        EXPECT_EQ(run.status, r.status);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, r.err);
        EXPECT_EQ(fs::exists(path("FIXED.TXT")), r.status == 0);
        if (r.status == 0) {
            EXPECT_EQ(read_file(path("FIXED.TXT")), upper + highest);
        }
    }
}

// A mapping file can come from anywhere: nothing of a private file in
// the folders above it, of what stands there and is no regular file, or
// of the process's environment reaches a repair or a message, checked or
// repaired, and each refusal says what it met.
TEST_F(Mapcheck, NothingPrivateAboveTheFileOrInTheEnvironmentReachesARepairOrAMessage)
{
    if (under_runner())
        GTEST_SKIP() << "needs Linux's FIFOs, sockets, links and /proc";
    ASSERT_EQ(setenv("MAP2TBL_PRIVATE", ("SECRET" + std::string(300, 'x')).c_str(), 1), 0);
    std::string lower;
    for (unsigned code = 0x80; code <= 0xBF; ++code)
        lower += "0x" + std::string(1, "0123456789ABCDEF"[code >> 4]) + "0123456789ABCDEF"[code & 0xF] + " 0x0041\n";
    fs::create_directories(path("HOME/Downloads"));
    fs::create_directories(path("ROOT/a/b/c"));
    write("HOME/.profile", "0xC0 0x0041\nexport PASSWORD=SECRET\n");
    write("HOME/private.txt", "0xC0 0x0041\nPASSWORD=SECRET\n");
    write("HOME/notes.txt", "# SECRET\n#\n");
    write("HOME/zero.txt", "0xC0 0x0041 # \0SECRET\n"s);
    fs::create_symlink("/proc", path("ROOT/proc"));
    fs::create_symlink("/proc/self/environ", path("HOME/env.txt"));
    fs::create_symlink("nowhere", path("HOME/Downloads/dangle.txt"));
    fs::create_symlink("loop.txt", path("HOME/Downloads/loop.txt"));
    fs::create_symlink("/dev/null", path("HOME/Downloads/null.txt"));
    ASSERT_EQ(mkfifo(path("HOME/Downloads/fifo.txt").c_str(), 0600), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string sock_path = path("HOME/Downloads/sock.txt").string();
    ASSERT_LT(sock_path.size(), sizeof address.sun_path);
    std::copy(sock_path.begin(), sock_path.end(), address.sun_path);
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    struct row {
        const char* page;
        const char* imported;
        std::string refusal; // after "PAGE:65: error: not repaired: the line imports NAME"
    };
    const std::string regular = ": --fill reads only regular files";
    const std::string nothing = ": --fill takes nothing of it";
    const std::vector<row> rows = {
        {"HOME/Downloads/PROFILE.TXT", ".profile", ", a hidden name: --fill reads no hidden file"},
        {"HOME/Downloads/PRIVATE.TXT", "private.txt",
            ", and line 2 of HOME/private.txt is not a line of a mapping file" + nothing},
        {"HOME/Downloads/NOTES.TXT", "notes.txt", ", and HOME/notes.txt holds no mapping line" + nothing},
        {"HOME/Downloads/ZERO.TXT", "zero.txt", ", and line 1 of HOME/zero.txt holds a zero byte" + nothing},
        {"HOME/Downloads/ENV.TXT", "env.txt", ", and line 1 of HOME/env.txt is longer than 254 characters" + nothing},
        {"ROOT/a/b/c/ENV.TXT", "proc/self/environ",
            ", and line 1 of ROOT/proc/self/environ is longer than 254 characters" + nothing},
        {"HOME/Downloads/DANGLE.TXT", "dangle.txt",
            ", but HOME/Downloads/dangle.txt is a symbolic link that leads to no file" + regular},
        {"HOME/Downloads/LOOP.TXT", "loop.txt",
            ", but HOME/Downloads/loop.txt is a symbolic link in a loop of links" + regular},
        {"HOME/Downloads/NULL.TXT", "null.txt", ", but HOME/Downloads/null.txt is a device" + regular},
        {"HOME/Downloads/FIFO.TXT", "fifo.txt", ", but HOME/Downloads/fifo.txt is a FIFO" + regular},
        {"HOME/Downloads/SOCK.TXT", "sock.txt", ", but HOME/Downloads/sock.txt is a socket" + regular},
        {"HOME/Downloads/DIR.TXT", "..x/y", ", a hidden name: --fill reads no hidden file"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.page);
        write(r.page, lower + "@import " + r.imported + "\n");
        const std::string told = std::string(r.page) + ":65: error: not repaired: the line imports " + r.imported;
        const process_result repaired = mapcheck({"--fill", "-o", "FIXED.TXT", r.page});
        EXPECT_EQ(repaired.status, 1);
        EXPECT_EQ(repaired.out, "");
        EXPECT_TRUE(repaired.err.ends_with(told + r.refusal + "\n")) << repaired.err;
        EXPECT_FALSE(fs::exists(path("FIXED.TXT")));
        EXPECT_EQ(repaired.err.find("SECRET"), std::string::npos);
        const process_result to_stdout = mapcheck({"--fill", r.page});
        EXPECT_EQ(to_stdout.status, 1);
        EXPECT_EQ(to_stdout.out, "");
        EXPECT_EQ(to_stdout.err, repaired.err);
        const process_result checked = mapcheck({r.page});
        EXPECT_EQ(checked.status, 1);
        EXPECT_EQ(checked.err.find("SECRET"), std::string::npos);
    }
    ::close(sock);
}

// An import that changes between --fill's readings, while the mapping
// file stays as it was, is named; the mapping file is where it changed.
// mapcheck is held in the opening of -o's FIFO, after the reading with
// the imports and before the repair's.
TEST_F(Mapcheck, AnImportThatChangesWhileItIsRepairedIsNamed)
{
    if (under_runner())
        GTEST_SKIP() << "needs Linux's FIFOs and /proc";
    std::string lower;
    std::string upper;
    for (unsigned code = 0x80; code <= 0xFF; ++code)
        (code < 0xC0 ? lower : upper)
            += "0x" + std::string(1, "0123456789ABCDEF"[code >> 4]) + "0123456789ABCDEF"[code & 0xF] + " 0x0041\n";
    const std::string report = "PAGE.TXT:64: error: the 64 codes 0xC0 to 0xFF are missing: the table has no entry "
                               "for them\n"
                               "PAGE.TXT:65: note: the code cannot be read (it begins with '@import'): the line gives "
                               "no entry\n"
                               "PAGE.TXT: note: the file gives only 64 of the 128 codes 0x80 to 0xFF: it may hold only "
                               "part of a code page\n"
                               "PAGE.TXT: 64 entries, not aligned: codes 0xC0 to 0xFF have no entry\n"
                               "PAGE.TXT:65: note: --fill reads UP.TXT in the place of this line\n";
    struct change {
        const char* name;
        std::function<void()> make;
        std::string told;
    };
    const std::vector<change> changes = {
        {"its values", [&] { write("UP.TXT", upper.substr(0, upper.size() - 2) + "2\n"); },
            "mapcheck: PAGE.TXT: UP.TXT, which it imports, changed while it was repaired: OUT is left as it was\n"},
        {"removed", [&] { fs::remove(path("UP.TXT")); },
            "mapcheck: PAGE.TXT: UP.TXT, which it imports, changed while it was repaired: OUT is left as it was\n"},
        {"now a FIFO",
            [&] {
                fs::remove(path("UP.TXT"));
                ASSERT_EQ(mkfifo(path("UP.TXT").c_str(), 0600), 0);
            },
            "mapcheck: PAGE.TXT: UP.TXT, which it imports, changed while it was repaired: OUT is left as it was\n"},
        {"the mapping file", [&] { write("PAGE.TXT", "#\n" + lower + "@import UP.TXT\n"); },
            "mapcheck: PAGE.TXT: the file changed while it was repaired: OUT is left as it was\n"},
    };
    for (const change& c : changes) {
        SCOPED_TRACE(c.name);
        fs::remove(path("UP.TXT"));
        fs::remove(path("OUT"));
        write("PAGE.TXT", lower + "@import UP.TXT\n");
        write("UP.TXT", upper);
        ASSERT_EQ(mkfifo(path("OUT").c_str(), 0600), 0);
        std::array<int, 2> pipe_ends{};
        ASSERT_EQ(pipe(pipe_ends.data()), 0);
        const std::string folder = path("").string();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            dup2(pipe_ends[1], 2);
            if (chdir(folder.c_str()) == 0)
                execl(
                    program_.c_str(), program_.c_str(), "--fill", "-o", "OUT", "PAGE.TXT", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipe_ends[1]);
        if (!wait_until_sleeping_in(child, "wait_for_partner")) {
            close(pipe_ends[0]);
            GTEST_SKIP() << "the kernel does not tell where mapcheck waits";
        }
        c.make();
        const int out = ::open(path("OUT").c_str(), O_RDONLY);
        ASSERT_GE(out, 0);
        std::array<char, 4096> block{};
        while (read(out, block.data(), block.size()) > 0) { }
        close(out);
        std::string err;
        for (ssize_t got = 0; (got = read(pipe_ends[0], block.data(), block.size())) > 0;)
            err.append(block.data(), static_cast<std::size_t>(got));
        close(pipe_ends[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
        EXPECT_EQ(err, report + c.told);
    }
}

// With --stdout, a report that cannot be written is a failure, and the
// next file is checked all the same. The help and the version that cannot
// be written are failures too.
TEST_F(Mapcheck, AReportThatCannotBeWrittenGivesStatus2)
{
    const int full = open("/dev/full", O_WRONLY);
    if (full < 0)
        GTEST_SKIP() << "needs /dev/full";
    write("good.txt", test_support::box_mapping());
    const process_result r = run_program(program_, {"--stdout", "good.txt", "missing.txt"}, {.stdout_fd = full});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err,
        lines({"mapcheck: cannot write standard output: disk full",
            "mapcheck: cannot open missing.txt: No such file or directory"}));
    // Under Wine a write to /dev/full fails only now and then.
    for (const char* word : {"--help", "--version"}) {
        if (under_runner())
            break;
        SCOPED_TRACE(word);
        const process_result told = run_program(program_, {word}, {.stdout_fd = full});
        EXPECT_EQ(told.status, 2);
        EXPECT_EQ(told.err, lines({"mapcheck: cannot write standard output: disk full"}));
    }
    close(full);
}

// A repair reads its file twice: a FIFO, a device or standard output
// itself are refused before anything is read or written.
TEST_F(Mapcheck, ARepairNeedsARegularFileThatIsNotItsOutput)
{
    if (under_runner())
        GTEST_SKIP() << "FIFOs and devices as POSIX has them";
    write("gap.txt", test_support::box_mapping({0xA5}));
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
    process_result r = mapcheck({"--fill", "fifo"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, lines({"mapcheck: cannot repair fifo: it is not a regular file, and --fill reads it twice"}));
    r = mapcheck({"--fill", "/dev/zero"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, lines({"mapcheck: cannot repair /dev/zero: it is not a regular file, and --fill reads it twice"}));

    // A charmap on a pipe is checked, but not read again for the page
    // that it names: the second reading would find the pipe empty.
    std::string charmap = "<code_set_name> IBM437\nCHARMAP\n";
    for (unsigned code = 0x80; code <= 0xFF; ++code) {
        std::array<char, 32> line{};
        (void)std::snprintf(line.data(), line.size(), "<U%04X> /x%02x\n", 0x2500 + code, code);
        charmap += line.data();
    }
    charmap += "END CHARMAP\n";
    std::array<int, 2> pipe_ends{};
    ASSERT_EQ(pipe(pipe_ends.data()), 0);
    ASSERT_EQ(::write(pipe_ends[1], charmap.data(), charmap.size()), static_cast<ssize_t>(charmap.size()));
    close(pipe_ends[1]);
    r = run_program(program_, {"/dev/stdin"}, {.stdin_fd = pipe_ends[0]});
    close(pipe_ends[0]);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
        lines(
            {"/dev/stdin: error: a glibc charmap, which map2tbl does not read: mapcheck --fill writes it as a mapping "
             "file",
                "/dev/stdin: 0 entries, not aligned: codes 0x80 to 0xFF have no entry"}));

    // mapcheck --fill gap.txt >> gap.txt
    const std::string before = read_file(path("gap.txt"));
    const int appended = open(path("gap.txt").c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(appended, 0);
    r = run_program(program_, {"--fill", "gap.txt"}, {.stdout_fd = appended});
    close(appended);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, lines({"mapcheck: cannot write standard output: it is the input file gap.txt"}));
    EXPECT_EQ(read_file(path("gap.txt")), before);

    // Checked without --fill, they are read as any file.
    r = mapcheck({"--stdout", "gap.txt"});
    EXPECT_EQ(r.status, 1);
}

// mapcheck --fill -o fixed.txt gap.txt >> gap.txt: the repair goes to
// fixed.txt, and standard output, the file itself, gets nothing.
TEST_F(Mapcheck, ARepairWithOWritesNothingToStandardOutput)
{
    const std::string gap = test_support::box_mapping({0xA5});
    write("gap.txt", gap);
    const int appended = open(path("gap.txt").c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(appended, 0);
    const process_result r = run_program(program_, {"--fill", "-o", "fixed.txt", "gap.txt"}, {.stdout_fd = appended});
    close(appended);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err,
        lines({"gap.txt:167: error: code 0xA5 is missing: the entries from 0xA6 on stand one place early",
            "gap.txt: 127 entries, not aligned: from line 167 on, the entries stand in the wrong place; mapcheck "
            "--fill repairs it",
            "gap.txt: note: --fill gives code 0xA5, which the file leaves out, the value 0x0000 and the comment "
            "#UNDEFINED"}));
    EXPECT_EQ(read_file(path("gap.txt")), gap);
    EXPECT_EQ(read_file(path("fixed.txt")), test_support::box_mapping({}, {0xA5}));
}

// -o onto the file itself repairs it in place; the repair takes the old
// file's permissions; a folder that does not exist is told.
TEST_F(Mapcheck, TheRepairReplacesItsFileOnlyWhenWhole)
{
    if (under_runner())
        GTEST_SKIP() << "permissions as POSIX has them";
    write("gap.txt", test_support::box_mapping({0xA5}));
    ASSERT_EQ(chmod(path("gap.txt").c_str(), 0640), 0);
    process_result r = mapcheck({"--fill", "-o", "gap.txt", "gap.txt"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_file(path("gap.txt")), test_support::box_mapping({}, {0xA5}));
    struct stat info { };
    ASSERT_EQ(stat(path("gap.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640U);

    r = mapcheck({"--fill", "-o", "nowhere/fixed.txt", "gap.txt"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err,
        lines({"gap.txt: 128 entries, aligned: entry k stands for code 0x80 + k",
            "mapcheck: cannot write nowhere/fixed.txt: No such file or directory"}));
    for (const fs::directory_entry& entry : fs::directory_iterator(path(".")))
        EXPECT_FALSE(entry.path().filename().string().starts_with("M2T")) << entry.path();
}

// When standard error fails, nothing can be told there: the status is the
// check's own. With --stdout, the report is what fails, and the status is 2.
TEST_F(Mapcheck, AFailedStandardErrorLeavesTheStatusOfTheCheck)
{
    const int full = open("/dev/full", O_WRONLY);
    if (full < 0 || under_runner())
        GTEST_SKIP() << "needs /dev/full";
    write("good.txt", test_support::box_mapping());
    write("gap.txt", test_support::box_mapping({0xA5}));
    EXPECT_EQ(run_program(program_, {"good.txt"}, {.stderr_fd = full}).status, 0);
    EXPECT_EQ(run_program(program_, {"gap.txt"}, {.stderr_fd = full}).status, 1);
    EXPECT_EQ(run_program(program_, {"good.txt", "gap.txt"}, {.stderr_fd = full}).status, 1);
    close(full);
}

// The repair converts to the aligned table.
TEST_F(Mapcheck, TheRepairConvertsToTheAlignedTable)
{
    write("gap.txt", test_support::box_mapping({0xA5, 0xFF}));
    const process_result r = mapcheck({"--fill=FFFD", "gap.txt"});
    EXPECT_EQ(r.status, 0);
    write("fixed.txt", r.out);
    const process_result table = run({"fixed.txt"});
    EXPECT_EQ(table.status, 0);
    EXPECT_EQ(table.out.size(), 269U);
}

// A UTF-8 byte order mark before lines that end in CR alone: map2tbl
// converts the repair to the table that the lines mean, code 0x80 to the
// value that the first line gives it.
TEST_F(Mapcheck, TheRepairOfTwoTextFormsAtOnceConvertsToTheTableTheLinesMean)
{
    write("markcr.txt", test_support::mended_files::marked_cr_only());
    const process_result r = mapcheck({"--fill", "-o", "fixed.txt", "markcr.txt"});
    EXPECT_EQ(r.status, 0) << r.err;
    std::string table = header;
    for (unsigned code = 0x80; code <= 0xFF; ++code)
        table += entry(static_cast<std::uint16_t>(0x2500 + code));
    const process_result converted = run({"fixed.txt"});
    EXPECT_EQ(converted.status, 0);
    EXPECT_EQ(converted.err, "");
    EXPECT_EQ(converted.out, table);
}

TEST_F(Mapcheck, HelpVersionAndSlashQuestionMark)
{
    const process_result help = mapcheck({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with(
        "usage: mapcheck [--stdout] [--fill[=VALUE] [-o FILE]] MAPFILE..." + line_end_ + line_end_))
        << help.out;
    EXPECT_TRUE(help.out.ends_with("the command line is" + line_end_ + "wrong." + line_end_)) << help.out;
    // The limit of the codes that a repair makes up is the program's own.
    EXPECT_NE(help.out.find("would make up more than " + std::to_string(repair_plan::max_invented_codes)
                  + " codes. An @import NAME" + line_end_),
        std::string::npos)
        << help.out;
    EXPECT_EQ(help.err, "");
    const process_result version = mapcheck({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "mapcheck " MAP2TBL_VERSION + line_end_);

    // After --, /? is a name on Windows too.
    const process_result named = mapcheck({"--", "/?"});
    EXPECT_EQ(named.status, 2);
    EXPECT_EQ(named.out, "");
    EXPECT_EQ(named.err,
        lines({"mapcheck: cannot open /?: "s + (under_runner() ? "Invalid argument" : "No such file or directory")}));
    // On Windows /? asks for help; elsewhere it is a name.
    const process_result r = mapcheck({"/?"});
    if (under_runner()) {
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, help.out);
        EXPECT_EQ(r.err, "");
    } else {
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, lines({"mapcheck: cannot open /?: No such file or directory"}));
    }
}

} // namespace
} // namespace map2tbl::end_to_end
