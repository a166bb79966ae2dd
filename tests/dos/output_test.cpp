// -o on DOS, in all three programs: another drive, a full floppy, a
// read-only file, a drive that takes no file, wildcards, NUL, taken
// temporary names and the program's own input by another spelling.
#include "platform/temporary_name.hpp"
#include "support/converter_cases.hpp"
#include "support/dosbox.hpp"
#include "support/page_notes.hpp"
#include "support/process.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace map2tbl {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test_support::dos_result;
using test_support::dosbox_session;
using test_support::read_file;
using test_support::wrapped;

// Each expected table is this header followed by its entries, so a check against a whole table
// compares the header as well as the values.
const std::string header(table_header.begin(), table_header.end());
// An entry takes two bytes, the low one first: the value 0x41 becomes 41 00. The s suffix is
// needed, because a plain literal would end at its zero byte and lose half of the entry.
const std::string table_a = header + "\x41\x00"s;
const std::string table_b = header + "\x42\x00"s;
const std::string old_table = "an old table";

// One run of a program: words is its command line without the program's name, err is the whole of
// its standard error, and status is its exit status. The name only labels a failure.
struct dos_output_case {
    const char* name;
    std::string words;
    std::string err; // lines end in "\n"
    int status;
};

// SetUp lays out the same files for each test, run() puts a list of cases through one DOS session
// and checks status and standard error, and the test then reads the files that are left.
// expect_untouched() comes last and checks what no run may have altered.
class DosOutput : public test_support::dos_test {
protected:
    void SetUp() override
    {
        dos_test::SetUp();
        // Joined to an empty dir_, the names below would be relative paths, and the files would
        // land in the current directory.
        if (dir_.empty())
            return;
        write("A.TXT", "0x80 0x41\n");
        write("B.TXT", "0x80 0x42\n");
        // No command names A.TBL outright, but the patterns A.TB? and *.TBL match it, so a program
        // that expanded a wildcard would overwrite this text, and expect_untouched() would see it.
        write("A.TBL", old_table);
        write("C.TBL", table_a);
        fs::copy_file(fs::path(MAP2TBL_SOURCE_DIR) / "examples" / "cp437.txt", dir_ / "CP437.TXT");
        fs::create_directory(dir_ / "SUB");
        fs::create_directory(dir_ / "TAKEN");
        fs::create_directory(dir_ / "ALMOST");
        // TAKEN holds all the names from M2T00000.TMP to M2T00999.TMP, while ALMOST lacks the
        // last, so a program must try all thousand there before it finds a free one.
        for (unsigned i = 0; i < 1000; ++i) {
            char name[16];
            // With an empty folder the result is a bare name such as M2T00999.TMP: 12 characters
            // and the closing zero, which fit in the 16 bytes.
            temporary_name("", static_cast<unsigned>(i), name, sizeof name);
            test_support::write_file(dir_ / "TAKEN" / name, "taken");
            if (i < 999)
                test_support::write_file(dir_ / "ALMOST" / name, "taken");
        }
    }

    // Runs a tool of the host, not of DOS, in the test's folder. A failure is recorded with the
    // tool's error text, and the test goes on.
    void disk(const std::vector<std::string>& command) const
    {
        const test_support::process_result r = test_support::run_process(command, dir_);
        EXPECT_EQ(r.status, 0) << command[0] << ": " << r.err;
    }

    // Result i belongs to case i. The cases share one session and its files, so a later case meets
    // what an earlier one wrote; a test may depend on that order.
    std::vector<dos_result> run(const fs::path& program, const std::vector<dos_output_case>& cases,
        const fs::path& image = {}, const fs::path& read_only = {}, const std::string& before = {}) const
    {
        dosbox_session dos = session(program);
        if (!before.empty())
            dos.before_runs(before);
        // The cases reach the image as E: and the read-only folder as D:. The image is E: even
        // when no read-only folder is mounted.
        if (!image.empty())
            dos.mount_image(image);
        if (!read_only.empty())
            dos.mount_read_only(read_only);
        for (const dos_output_case& c : cases)
            dos.add(c.words);
        std::vector<dos_result> results = dos.run();
        // An ASSERT cannot be used in a function that returns a value. The count is therefore only
        // expected, and the resize keeps the loop within bounds if results are missing.
        EXPECT_EQ(results.size(), cases.size());
        results.resize(cases.size());
        for (std::size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(cases[i].name);
            EXPECT_EQ(results[i].status, cases[i].status);
            // DOS programs end their lines with CR LF, while the cases are written with LF.
            // Standard output is not compared here.
            EXPECT_EQ(results[i].err, test_support::with_line_ends(cases[i].err, "\r\n"));
        }
        return results;
    }

    // The files of C: that a run may not leave or change.
    void expect_untouched() const
    {
        EXPECT_EQ(read_file(dir_ / "A.TBL"), old_table);
        EXPECT_EQ(read_file(dir_ / "A.TXT"), "0x80 0x41\n");
        EXPECT_EQ(read_file(dir_ / "C.TBL"), table_a);
        // This looks at the top folder only, so the names put into TAKEN and ALMOST on purpose do
        // not count.
        for (const fs::directory_entry& entry : fs::directory_iterator(dir_))
            EXPECT_FALSE(entry.path().filename().string().starts_with("M2T")) << entry.path();
        // The count shows a temporary file added to or removed from TAKEN. The next check takes
        // the last name of the range, to show that a search that came to its end did not write
        // over it.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "TAKEN"), fs::directory_iterator()), 1000);
        EXPECT_EQ(read_file(dir_ / "TAKEN" / "M2T00999.TMP"), "taken");
    }
};

TEST_F(DosOutput, EachTargetIsReplacedWrittenIntoOrRefused)
{
    const fs::path image = floppy(100000);
    ASSERT_FALSE(image.empty());
    // A file on the host that serves only as the source of the two copies on the floppy; it is
    // removed before the programs run.
    test_support::write_file(dir_ / "OLD", old_table);
    disk({"mcopy", "-i", image.string(), (dir_ / "OLD").string(), "::OLD.TBL"});
    disk({"mcopy", "-i", image.string(), (dir_ / "OLD").string(), "::RO.TBL"});
    // The attribute is set after the copy, so that RO.TBL already holds the old table when it
    // becomes read-only.
    disk({"mattrib", "-i", image.string(), "+r", "::RO.TBL"});
    fs::remove(dir_ / "OLD");
    const fs::path cdrom = dir_ / "CDROM";
    fs::create_directory(cdrom);

    // A refusal repeats the target as it was typed, whatever file it leads to: a.txt stays in
    // small letters in the message, though the mapping file is named A.TXT.
    const std::vector<dos_output_case> cases = {
        {"another drive", "-o E:X.TBL A.TXT", "", 0},
        {"another drive, a table replaced", "-o E:\\OLD.TBL B.TXT", "", 0},
        {"a read-only file", "-o E:RO.TBL A.TXT", "map2tbl: cannot write E:RO.TBL: it is read-only\n", 1},
        {"a drive that takes no file", "-o D:\\T.TBL A.TXT",
            "map2tbl: cannot write D:\\T.TBL: cannot make a file in the folder D:\\: access denied\n", 1},
        {"a drive that is not there", "-o Q:T.TBL A.TXT", "map2tbl: cannot write Q:T.TBL: invalid drive\n", 1},
        {"a ? in the name", "-o A.TB? A.TXT", "map2tbl: cannot write A.TB?: a name to write may not hold * or ?\n", 1},
        {"a * in the name", "-o *.TBL A.TXT", "map2tbl: cannot write *.TBL: a name to write may not hold * or ?\n", 1},
        {"a wildcard on another drive", "-o E:\\OLD.TB? A.TXT",
            "map2tbl: cannot write E:\\OLD.TB?: a name to write may not hold * or ?\n", 1},
        {"NUL", "-o NUL A.TXT", "", 0},
        {"NUL in a folder", "-o SUB\\NUL A.TXT", "", 0},
        {"a folder", "-o SUB A.TXT", "map2tbl: cannot write SUB: it is a folder\n", 1},
        {"every temporary name taken", "-o TAKEN\\T.TBL A.TXT",
            "map2tbl: cannot write TAKEN\\T.TBL: the temporary names M2T00000.TMP to M2T00999.TMP in the folder TAKEN "
            "are all taken\n",
            1},
        {"the last temporary name free", "-o ALMOST\\T.TBL A.TXT", "", 0},
        {"the mapping file", "-o A.TXT A.TXT", "map2tbl: cannot write A.TXT: it is the mapping file A.TXT\n", 1},
        {"the mapping file with its drive", "-o C:\\A.TXT A.TXT",
            "map2tbl: cannot write C:\\A.TXT: it is the mapping file A.TXT\n", 1},
        {"the mapping file in small letters", "-o a.txt A.TXT",
            "map2tbl: cannot write a.txt: it is the mapping file A.TXT\n", 1},
        {"the mapping file through its folder", "-o SUB\\..\\A.TXT A.TXT",
            "map2tbl: cannot write SUB\\..\\A.TXT: it is the mapping file A.TXT\n", 1},
    };
    run(test_support::dos_program(), cases, image, cdrom);
    EXPECT_EQ(floppy_file(image, "X.TBL"), table_a);
    // B.TXT maps to 0x42, so table_b here proves that the old text was replaced, while RO.TBL must
    // still hold it.
    EXPECT_EQ(floppy_file(image, "OLD.TBL"), table_b);
    EXPECT_EQ(floppy_file(image, "RO.TBL"), old_table);
    EXPECT_EQ(read_file(dir_ / "ALMOST" / "T.TBL"), table_a);
    // The one free temporary name was used for the table, which now stands as T.TBL; nothing may
    // remain under the temporary name.
    EXPECT_FALSE(fs::exists(dir_ / "ALMOST" / "M2T00999.TMP"));
    // NUL is a device in any folder, so a run that writes to SUB\NUL succeeds and makes no file.
    EXPECT_FALSE(fs::exists(dir_ / "SUB" / "NUL"));
    EXPECT_TRUE(fs::is_empty(cdrom));
    expect_untouched();
}

// DOS 2 has no call that creates only a new file and none that gives a
// file's true name: MAP2TBL.COM takes a temporary name that no file has,
// and tells the mapping file by its full name, which it makes itself.
TEST_F(DosOutput, OnDosTwoTheSamePromisesHold)
{
    write("OLD2.TBL", old_table);
    test_support::write_file(dir_ / "SUB" / "IN.TXT", "0x80 0x43\n");
    // A folder of two letters, whose name with its separator is three.
    fs::create_directory(dir_ / "TK");
    for (unsigned i = 0; i < temporary_names_tried; ++i) {
        char name[16];
        temporary_name("", i, name, sizeof name);
        test_support::write_file(dir_ / "TK" / name, "taken");
    }
    const std::string a_itself = "it is the mapping file A.TXT\n";
    // The current folder is the root of C:, so the spellings must come down to C:\A.TXT. In
    // .\SUB\.\..\.\A.TXT each . drops out and .. cancels SUB; in ..\A.TXT there is nothing above
    // the root, so .. stays there. SUB\A.TXT shares only the last name and must be written.
    const std::vector<dos_output_case> cases = {
        {"a new file", "-o X.TBL A.TXT", "", 0},
        {"a table replaced", "-o OLD2.TBL B.TXT", "", 0},
        {"a file of the same name in another folder", "-o SUB\\A.TXT A.TXT", "", 0},
        {"a folder", "-o SUB A.TXT", "map2tbl: cannot write SUB: it is a folder\n", 1},
        {"every temporary name taken", "-o TAKEN\\T.TBL A.TXT",
            "map2tbl: cannot write TAKEN\\T.TBL: the temporary names M2T00000.TMP to M2T00999.TMP in the folder TAKEN "
            "are all taken\n",
            1},
        {"the last temporary name free", "-o ALMOST\\T.TBL A.TXT", "", 0},
        {"every temporary name taken in a folder of two letters", "-o TK\\T.TBL A.TXT",
            "map2tbl: cannot write TK\\T.TBL: the temporary names M2T00000.TMP to M2T00999.TMP in the folder TK "
            "are all taken\n",
            1},
        {"the mapping file", "-o A.TXT A.TXT", "map2tbl: cannot write A.TXT: " + a_itself, 1},
        {"the mapping file in small letters", "-o a.txt A.TXT", "map2tbl: cannot write a.txt: " + a_itself, 1},
        {"the mapping file with its drive", "-o C:A.TXT A.TXT", "map2tbl: cannot write C:A.TXT: " + a_itself, 1},
        {"the mapping file from the root", "-o \\A.TXT A.TXT", "map2tbl: cannot write \\A.TXT: " + a_itself, 1},
        {"the mapping file with its drive and root", "-o c:/a.txt A.TXT", "map2tbl: cannot write c:/a.txt: " + a_itself,
            1},
        {"the mapping file through its folder", "-o SUB\\..\\A.TXT A.TXT",
            "map2tbl: cannot write SUB\\..\\A.TXT: " + a_itself, 1},
        {"the mapping file through . and ..", "-o .\\SUB\\.\\..\\.\\A.TXT A.TXT",
            "map2tbl: cannot write .\\SUB\\.\\..\\.\\A.TXT: " + a_itself, 1},
        {"past the root", "-o ..\\A.TXT A.TXT", "map2tbl: cannot write ..\\A.TXT: " + a_itself, 1},
        {"a mapping file in a folder", "-o SUB\\..\\SUB\\IN.TXT SUB\\IN.TXT",
            "map2tbl: cannot write SUB\\..\\SUB\\IN.TXT: it is the mapping file SUB\\IN.TXT\n", 1},
    };
    // This DOSBox command makes DOS report version 2.11 before the first case runs. Without it the
    // cases would not take the way meant for DOS 2.
    run(test_support::dos_program(), cases, {}, {}, "ver set 2 11");
    EXPECT_EQ(read_file(dir_ / "X.TBL"), table_a);
    EXPECT_EQ(read_file(dir_ / "OLD2.TBL"), table_b);
    EXPECT_EQ(read_file(dir_ / "SUB" / "A.TXT"), table_a);
    EXPECT_EQ(read_file(dir_ / "SUB" / "IN.TXT"), "0x80 0x43\n");
    EXPECT_EQ(read_file(dir_ / "ALMOST" / "T.TBL"), table_a);
    EXPECT_FALSE(fs::exists(dir_ / "ALMOST" / "M2T00999.TMP"));
    // expect_untouched() does not look into TK, so its first name is checked here.
    EXPECT_EQ(read_file(dir_ / "TK" / "M2T00000.TMP"), "taken");
    expect_untouched();
}

TEST_F(DosOutput, MapcheckAndTbl2mapRefuseTheSame)
{
    // mapcheck reports on the mapping file before it tries to write, so this text comes first even
    // when the target is refused.
    const std::string cp437_said
        = "CP437.TXT: 128 entries, aligned: entry k stands for code 0x80 + k; the table is cp437 (DOS Latin US)\n"
          "CP437.TXT"
        + test_support::cp437_neighbours;
    // A refused target gives status 2 here, where the other two programs give 1. Unlike them,
    // mapcheck may replace its own input.
    const std::vector<dos_output_case> checks = {
        {"a wildcard", "--fill -o A.TB? CP437.TXT",
            wrapped(cp437_said + "mapcheck: cannot write A.TB?: a name to write may not hold * or ?\n"), 2},
        {"a folder", "--fill -o SUB CP437.TXT", wrapped(cp437_said + "mapcheck: cannot write SUB: it is a folder\n"),
            2},
        {"NUL", "--fill -o NUL CP437.TXT", wrapped(cp437_said), 0},
        {"the repair in place", "--fill -o CP437.TXT CP437.TXT", wrapped(cp437_said), 0},
    };
    run(test_support::dos_checker(), checks);
    // The example is aligned already, so its repair in place must give back the same bytes.
    EXPECT_EQ(read_file(dir_ / "CP437.TXT"), read_file(fs::path(MAP2TBL_SOURCE_DIR) / "examples" / "cp437.txt"));

    // With --codepage there is no input file to protect. The two cases that read C.TBL must be
    // refused in either spelling, and expect_untouched() then finds it whole.
    const std::vector<dos_output_case> lists = {
        {"a wildcard", "--codepage cp437 -o *.TBL",
            "tbl2map: cannot write *.TBL: a name to write may not hold * or ?\n", 1},
        {"a folder", "--codepage cp437 -o SUB", "tbl2map: cannot write SUB: it is a folder\n", 1},
        {"its table", "-o C.TBL C.TBL", "tbl2map: cannot write C.TBL: it is the table C.TBL\n", 1},
        {"its table by another spelling", "-o c.tbl C.TBL", "tbl2map: cannot write c.tbl: it is the table C.TBL\n", 1},
        {"NUL", "--codepage cp437 -o NUL", "", 0},
    };
    run(test_support::dos_lister(), lists);
    expect_untouched();
}

// A floppy with one cluster free: a table of one cluster fits, and then
// one more cannot be made beside it, which leaves the old one whole.
TEST_F(DosOutput, AFullFloppyKeepsTheOldTable)
{
    const fs::path image = floppy(512);
    ASSERT_FALSE(image.empty());
    const std::vector<dos_output_case> cases = {
        {"one cluster free", "-o E:NEW.TBL A.TXT", "", 0},
        {"none free", "-o E:NEW.TBL B.TXT", "map2tbl: cannot write E:NEW.TBL: disk full\n", 1},
    };
    // The order matters: the first case uses up the only free cluster, and the second then tries
    // to replace that table.
    run(test_support::dos_program(), cases, image);
    EXPECT_EQ(floppy_file(image, "NEW.TBL"), table_a);
    expect_untouched();
}

// The free space from both sides, by mapcheck's repair of an aligned
// file, which is the file itself, onto a floppy with four clusters free:
// a repair of their size is written, one of a byte more is refused before
// anything is written.
TEST_F(DosOutput, ARepairOfTheFreeSpaceFitsAndOneByteMoreDoesNot)
{
    std::string aligned;
    // The shift picks the first hexadecimal digit and the mask the second: 0xA5 gives A and 5.
    // Each line has 12 bytes, so the 128 lines make 1536.
    for (int code = 0x80; code <= 0xFF; ++code)
        aligned += "0x" + std::string(1, "0123456789ABCDEF"[code >> 4]) + "0123456789ABCDEF"[code & 15] + "\t0x0041\n";
    const std::size_t room = 2048;
    for (const std::size_t size : {room, room + 1}) {
        SCOPED_TRACE(size);
        // The 2 stands for the # and the line end. For 2048 bytes there are 2048 - 1536 - 2 = 510
        // dashes, for 2049 there are 511. A size below 1538 would wrap round, as the subtraction
        // is unsigned.
        std::string file = aligned + "#" + std::string(size - aligned.size() - 2, '-') + "\n";
        write("R.TXT", file);
        // Each size gets a new floppy, or the first repair would already fill the room that the
        // second is measured against.
        const fs::path image = floppy(room);
        ASSERT_FALSE(image.empty());
        const std::string said = "R.TXT: 128 entries, aligned: entry k stands for code 0x80 + k\n";
        const std::vector<dos_output_case> cases = {
            {"the repair", "--fill -o E:R.TXT R.TXT",
                wrapped(said + (size <= room ? "" : "mapcheck: cannot write E:R.TXT: disk full\n")),
                size <= room ? 0 : 2},
        };
        run(test_support::dos_checker(), cases, image);
        EXPECT_EQ(floppy_file(image, "R.TXT"), size <= room ? file : "");
        // Both files go, so that the pass with 2049 bytes finds nothing left by the one with 2048.
        fs::remove(image);
        fs::remove(dir_ / "FROM-R.TXT");
    }
}

} // namespace
} // namespace map2tbl
