// What -o does with each kind of thing that its name can stand for, in
// each program: a folder, a link, a device, a FIFO, the program's own
// input, a file that may not be written, a folder that takes no file,
// every temporary name taken, a file size limit and a signal part way.
// Each case compares the whole output, every message and the status, and
// the files that stand afterwards.
#include "end_to_end/end_to_end.hpp"
#include "platform/temporary_name.hpp"
#include "support/converter_cases.hpp"
#include "support/page_notes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace map2tbl::end_to_end {
namespace {

using namespace std::string_literals;

enum class tool { map2tbl, mapcheck, tbl2map };

class Output : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        write("A.TXT", "0x80 0x41\n");
        copy_example("cp437.txt");
        write("T.TBL", old_);
    }

    static std::string program_of(tool which)
    {
        const auto named = [](const char* variable, const char* built) {
            const char* p = std::getenv(variable);
            return std::string(p != nullptr && *p != '\0' ? p : built);
        };
        switch (which) {
        case tool::mapcheck:
            return named("MAPCHECK_PROGRAM", MAPCHECK_PROGRAM);
        case tool::tbl2map:
            return named("TBL2MAP_PROGRAM", TBL2MAP_PROGRAM);
        case tool::map2tbl:
            break;
        }
        return program();
    }

    process_result run_tool(tool which, const std::vector<std::string>& words, const process_options& options = {})
    {
        return run_program(program_of(which), words, options);
    }

    // The names in the folder, in order, the temporary files of the
    // runs among them.
    std::vector<std::string> names(const std::string& folder = ".") const
    {
        std::vector<std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(path(folder)))
            if (!entry.path().filename().string().starts_with("."))
                found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    // A device to write into: as root a node of the test's own, so that a
    // fault that replaced devices could not replace the system's; as any
    // other user the system's, which no fault can replace.
    std::string device(const char* name, unsigned minor)
    {
        if (geteuid() != 0)
            return "/dev/"s + name;
        std::string own = "DEV-"s + name;
        if (!fs::exists(path(own))) {
            EXPECT_EQ(mknod(path(own).c_str(), S_IFCHR | 0666, makedev(1, minor)), 0) << own;
        }
        return own;
    }

    // Standard output by a name: as root a link of the test's own to it.
    std::string standard_output()
    {
        if (geteuid() != 0)
            return "/dev/stdout";
        if (!fs::is_symlink(path("STDOUT")))
            fs::create_symlink("/proc/self/fd/1", path("STDOUT"));
        return "STDOUT";
    }

    const std::string old_ = "an old table";
    const std::string table_ = header + "\x41\x00"s;
    const std::string cp437_said = "cp437.txt: 128 entries, aligned: entry k stands for code 0x80 + k; the table is "
                                   "cp437 (DOS Latin US)\n"
                                   "cp437.txt"
        + test_support::cp437_neighbours;
};

struct output_case {
    const char* name;
    bool native_only; // a path that only the native system has
    std::function<void()> setup;
    tool which;
    std::vector<std::string> words;
    std::string out;
    std::string err; // lines end in "\n"
    int status;
    std::vector<std::pair<std::string, std::string>> files; // what stands afterwards
};

TEST_F(Output, EachKindOfTargetIsReplacedWrittenIntoOrRefused)
{
    const std::string cp437 = read_file(path("cp437.txt"));
    const std::string listing_head = "0x80\t0x00C7\t#LATIN CAPITAL LETTER C WITH CEDILLA";
    const auto nothing = [] {};
    const std::string null = geteuid() == 0 ? "DEV-null" : "/dev/null";
    const std::string full = geteuid() == 0 ? "DEV-full" : "/dev/full";
    const std::string out = geteuid() == 0 ? "STDOUT" : "/dev/stdout";
    const auto folder = [&] { fs::create_directory(path("D")); };
    const auto link = [&](const std::string& to, const std::string& name) {
        return [this, to, name] { fs::create_symlink(to, path(name)); };
    };
    const std::vector<output_case> cases = {
        {"a folder is refused", false, folder, tool::map2tbl, {"-o", "D", "A.TXT"}, "",
            "map2tbl: cannot write D: it is a folder\n", 1, {}},
        {"a link to a folder is refused", true,
            [&] {
                folder();
                link("D", "LD")();
            },
            tool::map2tbl, {"-o", "LD", "A.TXT"}, "", "map2tbl: cannot write LD: it is a folder\n", 1, {}},
        {"a link: what it names is replaced", true, link("T.TBL", "LT"), tool::map2tbl, {"-o", "LT", "A.TXT"}, "", "",
            0, {{"T.TBL", table_}, {"LT", table_}}},
        {"a link that names no file: the file is made", true, link("NEW.TBL", "LN"), tool::map2tbl,
            {"-o", "LN", "A.TXT"}, "", "", 0, {{"NEW.TBL", table_}}},
        {"a link in a folder names a file beside it", true,
            [&] {
                folder();
                link("../T.TBL", "D/L")();
            },
            tool::map2tbl, {"-o", "D/L", "A.TXT"}, "", "", 0, {{"T.TBL", table_}}},
        {"a chain of links", true,
            [&] {
                link("T.TBL", "L1")();
                link("L1", "L2")();
            },
            tool::map2tbl, {"-o", "L2", "A.TXT"}, "", "", 0, {{"T.TBL", table_}}},
        {"a loop of links", true,
            [&] {
                link("L2", "L1")();
                link("L1", "L2")();
            },
            tool::map2tbl, {"-o", "L2", "A.TXT"}, "", "map2tbl: cannot write L2: Too many levels of symbolic links\n",
            1, {}},
        {"a device: standard output", true, [&] { standard_output(); }, tool::map2tbl, {"-o", out, "A.TXT"}, table_, "",
            0, {}},
        {"a device: /dev/null", true, [&] { device("null", 3); }, tool::map2tbl, {"-o", null, "A.TXT"}, "", "", 0, {}},
        {"a device that fails the write", true, [&] { device("full", 7); }, tool::map2tbl, {"-o", full, "A.TXT"}, "",
            "map2tbl: cannot write " + full + ": disk full\n", 1, {}},
        {"the mapping file", false, nothing, tool::map2tbl, {"-o", "A.TXT", "A.TXT"}, "",
            "map2tbl: cannot write A.TXT: it is the mapping file A.TXT\n", 1, {{"A.TXT", "0x80 0x41\n"}}},
        {"the mapping file by another spelling", false, nothing, tool::map2tbl, {"-o", "./A.TXT", "A.TXT"}, "",
            "map2tbl: cannot write ./A.TXT: it is the mapping file A.TXT\n", 1, {{"A.TXT", "0x80 0x41\n"}}},
        {"the mapping file through a link", true, link("A.TXT", "LA"), tool::map2tbl, {"-o", "A.TXT", "LA"}, "",
            "map2tbl: cannot write A.TXT: it is the mapping file LA\n", 1, {{"A.TXT", "0x80 0x41\n"}}},
        {"the mapping file through a hard link", true, [&] { fs::create_hard_link(path("A.TXT"), path("H.TXT")); },
            tool::map2tbl, {"-o", "H.TXT", "A.TXT"}, "", "map2tbl: cannot write H.TXT: it is the mapping file A.TXT\n",
            1, {{"H.TXT", "0x80 0x41\n"}}},
        {"a read-only file is refused", false,
            [&] { fs::permissions(path("T.TBL"), fs::perms::owner_read | fs::perms::group_read); }, tool::map2tbl,
            {"-o", "T.TBL", "A.TXT"}, "", "map2tbl: cannot write T.TBL: it is read-only\n", 1, {{"T.TBL", old_}}},
        // Other bits let root write it: root replaces it, its owner may not.
        {"a file that others may write", false, [&] { ASSERT_EQ(chmod(path("T.TBL").c_str(), 0464), 0); },
            tool::map2tbl, {"-o", "T.TBL", "A.TXT"}, "",
            geteuid() == 0 ? "" : "map2tbl: cannot write T.TBL: it is read-only\n", geteuid() == 0 ? 0 : 1,
            {{"T.TBL", geteuid() == 0 ? table_ : old_}}},
        {"a hard link keeps the old table", true, [&] { fs::create_hard_link(path("T.TBL"), path("H.TBL")); },
            tool::map2tbl, {"-o", "T.TBL", "A.TXT"}, "", "", 0, {{"T.TBL", table_}, {"H.TBL", old_}}},
        {"mapcheck: a folder", false, folder, tool::mapcheck, {"--fill", "-o", "D", "cp437.txt"}, "",
            cp437_said + "mapcheck: cannot write D: it is a folder\n", 2, {}},
        {"mapcheck: a link", true, link("T.TBL", "LT"), tool::mapcheck, {"--fill", "-o", "LT", "cp437.txt"}, "",
            cp437_said, 0, {{"T.TBL", cp437}}},
        {"mapcheck: a device", true, [&] { standard_output(); }, tool::mapcheck, {"--fill", "-o", out, "cp437.txt"},
            cp437, cp437_said, 0, {}},
        {"mapcheck: a read-only file", false, [&] { fs::permissions(path("T.TBL"), fs::perms::owner_read); },
            tool::mapcheck, {"--fill", "-o", "T.TBL", "cp437.txt"}, "",
            cp437_said + "mapcheck: cannot write T.TBL: it is read-only\n", 2, {{"T.TBL", old_}}},
        {"mapcheck: the repair in place", false, nothing, tool::mapcheck, {"--fill", "-o", "cp437.txt", "cp437.txt"},
            "", cp437_said, 0, {{"cp437.txt", cp437}}},
        {"tbl2map: a folder", false, folder, tool::tbl2map, {"--codepage", "cp437", "-o", "D"}, "",
            "tbl2map: cannot write D: it is a folder\n", 1, {}},
        {"tbl2map: its table", false,
            [&] {
                write("C.TBL", read_file(path("T.TBL")));
                write("C.TBL", header);
            },
            tool::tbl2map, {"-o", "C.TBL", "C.TBL"}, "", "tbl2map: cannot write C.TBL: it is the table C.TBL\n", 1,
            {{"C.TBL", header}}},
        {"tbl2map --html: its table", false, [&] { write("A.TBL", table_); }, tool::tbl2map,
            {"--html", "-o", "A.TBL", "A.TBL"}, "", "tbl2map: cannot write A.TBL: it is the table A.TBL\n", 1,
            {{"A.TBL", table_}}},
        {"tbl2map --html: the first of two tables", false,
            [&] {
                write("A.TBL", table_);
                write("B.TBL", header);
            },
            tool::tbl2map, {"--html", "-o", "A.TBL", "A.TBL", "B.TBL"}, "",
            "tbl2map: cannot write A.TBL: it is the table A.TBL\n", 1, {{"A.TBL", table_}, {"B.TBL", header}}},
        {"tbl2map --html: the second of two tables", false,
            [&] {
                write("A.TBL", table_);
                write("B.TBL", header);
            },
            tool::tbl2map, {"--html", "-o", "B.TBL", "A.TBL", "B.TBL"}, "",
            "tbl2map: cannot write B.TBL: it is the table B.TBL\n", 1, {{"A.TBL", table_}, {"B.TBL", header}}},
        {"tbl2map: a link", true, link("T.TBL", "LT"), tool::tbl2map, {"--codepage", "cp437", "-o", "LT"}, "", "", 0,
            {}},
        {"tbl2map: a device", true, [&] { device("null", 3); }, tool::tbl2map, {"--codepage", "cp437", "-o", null}, "",
            "", 0, {}},
        {"tbl2map: a read-only file", false, [&] { fs::permissions(path("T.TBL"), fs::perms::owner_read); },
            tool::tbl2map, {"--codepage", "cp437", "-o", "T.TBL"}, "", "tbl2map: cannot write T.TBL: it is read-only\n",
            1, {{"T.TBL", old_}}},
    };
    // Windows: NUL is a device in every folder, whatever its case.
    std::vector<output_case> all = cases;
    if (under_runner()) {
        for (const char* nul : {"NUL", "nul", "D\\NUL"})
            all.push_back({"NUL", false, folder, tool::map2tbl, {"-o", nul, "A.TXT"}, "", "", 0, {}});
        // A wildcard: the words that DOS gives.
        const std::string no_wildcard = ": a name to write may not hold * or ?\n";
        all.push_back({"a wildcard", false, nothing, tool::map2tbl, {"-o", "*.tbl", "A.TXT"}, "",
            "map2tbl: cannot write *.tbl" + no_wildcard, 1, {}});
        all.push_back({"a wildcard in a folder", false, folder, tool::map2tbl, {"-o", "D\\T.TB?", "A.TXT"}, "",
            "map2tbl: cannot write D\\T.TB?" + no_wildcard, 1, {}});
        all.push_back({"mapcheck: a wildcard", false, nothing, tool::mapcheck, {"--fill", "-o", "?.TXT", "cp437.txt"},
            "", cp437_said + "mapcheck: cannot write ?.TXT" + no_wildcard, 2, {}});
        all.push_back({"tbl2map: a wildcard", false, nothing, tool::tbl2map, {"--codepage", "cp437", "-o", "*"}, "",
            "tbl2map: cannot write *" + no_wildcard, 1, {}});
        // The ? of a name's \\?\ prefix is none: the test's folder stands
        // for <DIR>.
        all.push_back({"a name with the prefix \\\\?\\", false, nothing, tool::map2tbl,
            {"-o", "\\\\?\\Z:<DIR>\\LONG.TBL", "A.TXT"}, "", "", 0, {{"LONG.TBL", table_}}});
    }
    for (const output_case& c : all) {
        SCOPED_TRACE(c.name);
        if (c.native_only && under_runner())
            continue;
        TearDown();
        SetUp();
        c.setup();
        const std::vector<std::string> before = names();
        std::vector<std::string> words = c.words;
        for (std::string& word : words) {
            if (const std::size_t at = word.find("<DIR>"); at != std::string::npos) {
                std::string folder = dir_.string();
                std::replace(folder.begin(), folder.end(), '/', '\\');
                word.replace(at, 5, folder);
            }
        }
        const process_result r = run_tool(c.which, words);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, test_support::with_line_ends(c.err, error_line_end()));
        for (const auto& [name, bytes] : c.files)
            EXPECT_EQ(read_file(path(name)), bytes) << name;
        // No file of the run's own is left: only those it was to make.
        std::vector<std::string> expected = before;
        for (const auto& file : c.files)
            if (std::find(before.begin(), before.end(), file.first) == before.end())
                expected.push_back(file.first);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names(), expected);
        for (const fs::directory_entry& entry : fs::directory_iterator(dir_))
            if (entry.path().filename().string().starts_with("DEV-")) {
                EXPECT_TRUE(fs::is_character_file(entry.symlink_status())) << entry.path();
            }
        if (c.name == "tbl2map: a link"s) {
            EXPECT_NE(read_file(path("T.TBL")).find("\n" + listing_head), std::string::npos);
            EXPECT_TRUE(fs::is_symlink(path("LT")));
        }
    }
}

// The read-only rule as another user than root, whom any write bit lets
// write: a file of the user's own without the owner's bit is refused
// whatever the group and others may, and one with it is replaced. Run
// by any other user, the same is a row of the table above.
TEST_F(Output, AFileItsOwnerMayNotWriteIsRefusedWhateverOthersMay)
{
    if (under_runner() || geteuid() != 0)
        GTEST_SKIP() << "runs the program as another user, which needs root";
    constexpr int user = 4321;
    for (const fs::path& p : {dir_, path("A.TXT"), path("T.TBL")})
        ASSERT_EQ(chown(p.c_str(), user, user), 0) << p;
    for (const auto& [mode, refused] :
        std::vector<std::pair<mode_t, bool>>{{0464, true}, {0446, true}, {0644, false}}) {
        SCOPED_TRACE(mode);
        write("T.TBL", old_);
        ASSERT_EQ(chmod(path("T.TBL").c_str(), mode), 0);
        const process_result r = run({"-o", "T.TBL", "A.TXT"}, {.user = user});
        EXPECT_EQ(r.status, refused ? 1 : 0);
        EXPECT_EQ(r.err, refused ? "map2tbl: cannot write T.TBL: it is read-only\n" : "");
        EXPECT_EQ(read_file(path("T.TBL")), refused ? old_ : table_);
        EXPECT_EQ(names(), (std::vector<std::string>{"A.TXT", "T.TBL", "cp437.txt"}));
    }
}

// The new file keeps the permission bits of the old one, but for
// set-user-ID and set-group-ID.
TEST_F(Output, TheNewFileKeepsThePermissionsButTheSpecialBits)
{
    if (under_runner())
        GTEST_SKIP() << "POSIX permissions";
    const std::vector<std::pair<mode_t, mode_t>> cases
        = {{0640, 0640}, {0755, 0755}, {04755, 0755}, {02775, 0775}, {06711, 0711}, {01644, 01644}, {0200, 0200}};
    for (const auto& [before, after] : cases) {
        SCOPED_TRACE(before);
        ASSERT_EQ(chmod(path("T.TBL").c_str(), before), 0);
        const process_result r = run({"-o", "T.TBL", "A.TXT"});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        struct stat info { };
        ASSERT_EQ(stat(path("T.TBL").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, after);
        EXPECT_EQ(read_file(path("T.TBL")), table_);
    }
    // The owner and the group stay, where the user may give them.
    if (geteuid() == 0) {
        ASSERT_EQ(chown(path("T.TBL").c_str(), 1234, 4321), 0);
        const process_result r = run({"-o", "T.TBL", "A.TXT"});
        EXPECT_EQ(r.status, 0);
        struct stat info { };
        ASSERT_EQ(stat(path("T.TBL").c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, 1234U);
        EXPECT_EQ(info.st_gid, 4321U);
    }
}

// A folder that takes no file, whoever runs the program: the message
// names the folder. Linux's /sys is one, also as Wine's Z:\\sys.
TEST_F(Output, AFolderThatTakesNoFileIsNamed)
{
    if (!fs::is_directory("/sys"))
        GTEST_SKIP() << "needs Linux's /sys";
    const std::string folder = under_runner() ? "Z:\\sys" : "/sys";
    const std::string name = folder + (under_runner() ? "\\T.TBL" : "/T.TBL");
    const process_result r = run({"-o", name, "A.TXT"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
        "map2tbl: cannot write " + name + ": cannot make a file in the folder " + folder + ": Permission denied"
            + error_line_end());
}

// All 1000 temporary names taken: refused, and no taken file is touched;
// with one free, it is used.
TEST_F(Output, EveryTemporaryNameTakenIsToldWithTheNames)
{
    fs::create_directory(path("SUB"));
    for (int i = 0; i < 999; ++i) {
        char name[16];
        temporary_name("", static_cast<unsigned>(i), name, sizeof name);
        write("SUB/"s + name, "taken");
    }
    process_result r = run({"-o", "SUB/T.TBL", "A.TXT"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(read_file(path("SUB/T.TBL")), table_);
    EXPECT_FALSE(fs::exists(path("SUB/M2T00999.TMP")));

    write("SUB/M2T00999.TMP", "taken");
    write("SUB/T.TBL", old_);
    r = run({"-o", "SUB/T.TBL", "A.TXT"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
        test_support::with_line_ends(
            "map2tbl: cannot write SUB/T.TBL: the temporary names M2T00000.TMP to M2T00999.TMP in the folder SUB "
            "are all taken\n",
            error_line_end()));
    EXPECT_EQ(read_file(path("SUB/T.TBL")), old_);
    EXPECT_EQ(read_file(path("SUB/M2T00999.TMP")), "taken");
    EXPECT_EQ(names("SUB").size(), 1001U);
}

// Standard output that is a file a run reads, as a shell makes it with
// >>, 1<> or >: refused in each program before a byte is written, with
// the file as it was. Where standard output goes elsewhere, or where the
// program writes nothing to it, the run is as any other.
TEST_F(Output, StandardOutputIntoAnInputIsRefused)
{
    enum class opened { append, read_write, truncate };
    struct own_case {
        const char* name;
        bool native_only;
        tool which;
        std::vector<std::string> words;
        std::string output; // the file standard output is
        opened how;
        std::string err; // lines end in "\n"
        int status;
        std::vector<std::pair<std::string, std::string>> files; // what stands afterwards
    };
    const std::string a = "0x80 0x41\n";
    const std::string cp437 = read_file(path("cp437.txt"));
    const auto refused = [](const char* program, const char* name) {
        return program + ": cannot write standard output: it is the input file "s + name + "\n";
    };
    const std::string null = geteuid() == 0 ? "DEV-null" : "/dev/null";
    const std::vector<own_case> cases = {
        {"map2tbl >>", false, tool::map2tbl, {"A.TXT"}, "A.TXT", opened::append, refused("map2tbl", "A.TXT"), 1,
            {{"A.TXT", a}}},
        {"map2tbl 1<>", false, tool::map2tbl, {"A.TXT"}, "A.TXT", opened::read_write, refused("map2tbl", "A.TXT"), 1,
            {{"A.TXT", a}}},
        {"map2tbl >: the file is already empty", false, tool::map2tbl, {"A.TXT"}, "A.TXT", opened::truncate,
            refused("map2tbl", "A.TXT"), 1, {{"A.TXT", ""}}},
        {"map2tbl: a hard link", true, tool::map2tbl, {"H.TXT"}, "A.TXT", opened::append, refused("map2tbl", "H.TXT"),
            1, {{"A.TXT", a}}},
        {"map2tbl: another file", false, tool::map2tbl, {"A.TXT"}, "T.TBL", opened::append, "", 0,
            {{"T.TBL", old_ + table_}, {"A.TXT", a}}},
        {"map2tbl -o: nothing goes to standard output", false, tool::map2tbl, {"-o", "C.TBL", "A.TXT"}, "A.TXT",
            opened::append, "", 0, {{"A.TXT", a}, {"C.TBL", table_}}},
        {"map2tbl: /dev/null into itself", true, tool::map2tbl, {null}, null, opened::append, "", 0, {}},
        {"tbl2map >>", false, tool::tbl2map, {"C.TBL"}, "C.TBL", opened::append, refused("tbl2map", "C.TBL"), 1,
            {{"C.TBL", table_}}},
        {"tbl2map --grid 1<>", false, tool::tbl2map, {"--grid", "C.TBL"}, "C.TBL", opened::read_write,
            refused("tbl2map", "C.TBL"), 1, {{"C.TBL", table_}}},
        {"tbl2map --html 1<>", false, tool::tbl2map, {"--html", "C.TBL"}, "C.TBL", opened::read_write,
            refused("tbl2map", "C.TBL"), 1, {{"C.TBL", table_}}},
        {"tbl2map --html, the second table", false, tool::tbl2map, {"--html", "B.TBL", "C.TBL"}, "C.TBL",
            opened::append, refused("tbl2map", "C.TBL"), 1, {{"B.TBL", table_}, {"C.TBL", table_}}},
        {"tbl2map --identify, the second table", false, tool::tbl2map, {"--identify", "B.TBL", "C.TBL"}, "C.TBL",
            opened::append, refused("tbl2map", "C.TBL"), 2, {{"B.TBL", table_}, {"C.TBL", table_}}},
        {"tbl2map --identify, the first table", false, tool::tbl2map, {"--identify", "C.TBL", "B.TBL"}, "C.TBL",
            opened::append, refused("tbl2map", "C.TBL"), 2, {{"B.TBL", table_}, {"C.TBL", table_}}},
        {"tbl2map -o: nothing goes to standard output", false, tool::tbl2map, {"--grid", "-o", "T.TBL", "C.TBL"},
            "C.TBL", opened::append, "", 0, {{"C.TBL", table_}}},
        {"tbl2map --codepage: a name, not a file", false, tool::tbl2map, {"--codepage", "cp437"}, "cp437",
            opened::truncate, "", 0, {}},
        {"mapcheck --fill >>", false, tool::mapcheck, {"--fill", "cp437.txt"}, "cp437.txt", opened::append,
            refused("mapcheck", "cp437.txt"), 2, {{"cp437.txt", cp437}}},
        {"mapcheck --stdout 1<>", false, tool::mapcheck, {"--stdout", "cp437.txt"}, "cp437.txt", opened::read_write,
            refused("mapcheck", "cp437.txt"), 2, {{"cp437.txt", cp437}}},
        {"mapcheck --stdout, the second file", false, tool::mapcheck, {"--stdout", "A.TXT", "cp437.txt"}, "cp437.txt",
            opened::append, refused("mapcheck", "cp437.txt"), 2, {{"cp437.txt", cp437}}},
        {"mapcheck --fill -o: the report on standard error", false, tool::mapcheck,
            {"--fill", "-o", "T.TBL", "cp437.txt"}, "cp437.txt", opened::append, cp437_said, 0,
            {{"cp437.txt", cp437}, {"T.TBL", cp437}}},
        {"mapcheck --stdout, the first file", false, tool::mapcheck, {"--stdout", "cp437.txt", "A.TXT"}, "cp437.txt",
            opened::append, refused("mapcheck", "cp437.txt"), 2, {{"cp437.txt", cp437}}},
        {"mapcheck: the report on standard error", false, tool::mapcheck, {"cp437.txt"}, "cp437.txt", opened::append,
            cp437_said, 0, {{"cp437.txt", cp437}}},
    };
    for (const own_case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.native_only && under_runner())
            continue;
        TearDown();
        SetUp();
        write("B.TBL", table_);
        write("C.TBL", table_);
        if (c.name == "map2tbl: a hard link"s)
            fs::create_hard_link(path("A.TXT"), path("H.TXT"));
        if (c.output == null)
            (void)device("null", 3);
        const int flags = c.how == opened::append ? O_WRONLY | O_APPEND
            : c.how == opened::read_write         ? O_RDWR
                                                  : O_WRONLY | O_CREAT | O_TRUNC;
        const int out = open(path(c.output).c_str(), flags, 0644);
        ASSERT_GE(out, 0);
        const process_result r = run_tool(c.which, c.words, {.stdout_fd = out});
        close(out);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, test_support::with_line_ends(c.err, error_line_end()));
        for (const auto& [name, bytes] : c.files)
            EXPECT_EQ(read_file(path(name)), bytes) << name;
        if (c.output == "cp437"s) {
            EXPECT_TRUE(read_file(path("cp437")).starts_with("# cp437: DOS Latin US" + error_line_end()));
        }
    }
}

// A file size limit, with SIGXFSZ as the system sends it: an output of
// its size is written, one byte more is told in the words of a full disk
// and fails the run, with the old table kept and no temporary file left;
// on standard output what fits stands.
TEST_F(Output, AFileSizeLimitKeepsTheOldTable)
{
    if (under_runner())
        GTEST_SKIP() << "a POSIX resource limit";
    std::string mapping;
    for (int i = 0; i < 1000; ++i)
        mapping += "0x80 0x41\n";
    write("BIG.TXT", mapping);
    const std::size_t listing = run_tool(tool::tbl2map, {"--codepage", "cp437"}).out.size();
    // map2tbl's table, mapcheck's repair and tbl2map's listing, each from
    // both sides, into -o's file or standard output ("").
    struct limit_case {
        tool which;
        std::vector<std::string> words;
        std::string into;
        std::size_t size;
        std::string said;
        std::string failed;
        int status;
    };
    const std::vector<limit_case> cases = {
        {tool::map2tbl, {"-o", "T.TBL", "BIG.TXT"}, "T.TBL", header.size() + 2000, "",
            "map2tbl: cannot write T.TBL: file too large\n", 1},
        {tool::map2tbl, {"BIG.TXT"}, "", header.size() + 2000, "",
            "map2tbl: cannot write standard output: file too large\n", 1},
        {tool::mapcheck, {"--fill", "-o", "T.TBL", "cp437.txt"}, "T.TBL", read_file(path("cp437.txt")).size(),
            cp437_said, "mapcheck: cannot write T.TBL: file too large\n", 2},
        {tool::tbl2map, {"--codepage", "cp437", "-o", "T.TBL"}, "T.TBL", listing, "",
            "tbl2map: cannot write T.TBL: file too large\n", 1},
        {tool::tbl2map, {"--codepage", "cp437"}, "", listing, "",
            "tbl2map: cannot write standard output: file too large\n", 1},
    };
    for (const limit_case& c : cases) {
        for (const std::size_t limit : {c.size, c.size - 1}) {
            SCOPED_TRACE(c.words[0] + " " + c.words[c.words.size() - 1] + " at " + std::to_string(limit));
            write("T.TBL", old_);
            const process_result r = run_tool(c.which, c.words, {.file_size_limit = static_cast<long>(limit)});
            const bool fits = limit == c.size;
            EXPECT_EQ(r.signal, 0);
            EXPECT_EQ(r.status, fits ? 0 : c.status);
            EXPECT_EQ(r.err, c.said + (fits ? "" : c.failed));
            if (c.into.empty()) {
                EXPECT_EQ(r.out.size(), limit);
                EXPECT_EQ(read_file(path("T.TBL")), old_);
            } else {
                EXPECT_EQ(r.out, "");
                EXPECT_EQ(read_file(path("T.TBL")).size(), fits ? c.size : old_.size());
            }
            EXPECT_EQ(names(), (std::vector<std::string>{"A.TXT", "BIG.TXT", "T.TBL", "cp437.txt"}));
        }
    }
}

// A FIFO is written into, as there is nothing to replace: its reader gets
// the table.
TEST_F(Output, AFifoIsWrittenInto)
{
    if (under_runner())
        GTEST_SKIP() << "a POSIX FIFO";
    ASSERT_EQ(mkfifo(path("F").c_str(), 0644), 0);
    std::string got;
    std::thread reader([&] { got = read_file(path("F")); });
    const process_result r = run({"-o", "F", "A.TXT"});
    reader.join();
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(got, table_);
    EXPECT_TRUE(fs::is_fifo(path("F")));
}

// A signal part way removes the temporary file and ends the run as the
// signal does; the old table stays. The mapping file is a FIFO that the
// test holds open, so that the run waits with its temporary file made.
TEST_F(Output, ASignalPartWayRemovesTheTemporaryFile)
{
    if (under_runner())
        GTEST_SKIP() << "POSIX signals";
    ASSERT_EQ(mkfifo(path("IN").c_str(), 0644), 0);
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal_number);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            if (chdir(dir_.c_str()) != 0)
                _exit(126);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            signal(signal_number, SIG_DFL); // NOLINT(cert-err33-c)
            const std::string name = program();
            execl(name.c_str(), name.c_str(), "-o", "T.TBL", "IN", static_cast<char*>(nullptr));
            _exit(127);
        }
        const int in = open(path("IN").c_str(), O_WRONLY);
        ASSERT_GE(in, 0);
        // More bytes than a table's header: the run makes its temporary
        // file once it has seen that the mapping file is no table.
        ASSERT_EQ(::write(in, "0x80 0x41\n0x81 0x42\n", 20), 20);
        for (int i = 0; i < 6000 && !fs::exists(path("M2T00000.TMP")); ++i)
            usleep(10000);
        EXPECT_TRUE(fs::exists(path("M2T00000.TMP")));
        ASSERT_EQ(kill(pid, signal_number), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        close(in);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << status;
        EXPECT_FALSE(fs::exists(path("M2T00000.TMP")));
        EXPECT_EQ(read_file(path("T.TBL")), old_);
    }
}

} // namespace
} // namespace map2tbl::end_to_end
