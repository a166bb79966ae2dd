// Runs MAPCHECK.COM under DOSBox: the end-to-end cases of mapcheck that
// make sense on DOS, what DOS alone has (/?, the smaller store of
// comments), and random mapping files, whose reports and repairs must be
// those of the native mapcheck, with CR LF line ends.
//
// MAP2TBL_DOS_PROGRAM names MAP2TBL.COM, with MAPCHECK.COM and ERR2.COM
// beside it; the native mapcheck is the one built with these tests.

#include "codepages/code_pages.hpp"
#include "support/checker_cases.hpp"
#include "support/dosbox.hpp"
#include "support/process.hpp"
#include "support/random_mapping.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace map2tbl {
namespace {

namespace fs = std::filesystem;
using test_support::box_value;
using test_support::dos_result;
using test_support::dosbox_session;
using test_support::with_line_ends;
using test_support::wrapped;

class DosMapcheck : public test_support::dos_test {
protected:
    dosbox_session session() const { return dos_test::session(test_support::dos_checker()); }

    // The native mapcheck in the same folder, with the same words.
    test_support::process_result native(const std::vector<std::string>& words) const
    {
        std::vector<std::string> command = {MAPCHECK_PROGRAM};
        command.insert(command.end(), words.begin(), words.end());
        return test_support::run_process(command, dir_);
    }
};

TEST_F(DosMapcheck, ReportsRepairsAndStatusesAreExact)
{
    using test_support::checker_case;
    const std::string example = test_support::read_file(fs::path(MAP2TBL_SOURCE_DIR) / "examples" / "cp437.txt");
    for (const test_support::case_file& f : test_support::checker_files(example)) {
        if (f.directory)
            fs::create_directory(dir_ / f.name);
        else
            write(f.name, f.bytes);
    }
    std::vector<checker_case> cases = test_support::checker_cases("file not found", "access denied", example);

    // What DOS alone has. /? asks for help wherever it stands.
    // One screen of 25 lines, none of 80 columns.
    const std::string help = "usage: mapcheck [--stdout] [--fill[=VALUE] [-o FILE]] MAPFILE...\n"
                             "\n"
                             "Tells whether MAP2TBL gives each mapping file's aligned table: 128 entries,\n"
                             "entry k for code 0x80 + k, each the value that its line says. The findings go\n"
                             "to standard error as FILE:LINE: error: TEXT or FILE:LINE: note: TEXT, then a\n"
                             "summary line for each file.\n"
                             "\n"
                             "  --fill[=VALUE]  write a repaired mapping file: the lines that give entries\n"
                             "                  become one line for each code 0x80 to 0xFF, in order, and\n"
                             "                  a code that the file leaves out gets VALUE (0x0000)\n"
                             "  -o FILE         with --fill, write the repair to FILE, which is replaced\n"
                             "                  only by a whole repair\n"
                             "  --whole-page    with --fill, the codes that the file leaves out are undefined\n"
                             "  --stdout        write the findings to standard output, which DOS redirects:\n"
                             "                  MAPCHECK --stdout CP437.TXT > REPORT.TXT\n"
                             "  --help, /?      show this text; --version shows the version\n"
                             "  --              take the next words as names, even if they begin with '-'\n"
                             "\n"
                             "ERRORLEVEL 0: every file gives the aligned table with its lines' values, or\n"
                             "--fill wrote a repair; 1: a file does not, or --fill refused it; 2: a file\n"
                             "cannot be read, or the command line is wrong.\n"
                             "Every finding and its cause: DOC\\MAP2TBL\\MAP2TBL.TXT.\n";
    EXPECT_LE(std::count(help.begin(), help.end(), '\n'), 23);
    cases.push_back({"/?", "/?", help, "", "", 0});
    cases.push_back({"/? after a name", "GOOD.TXT /?", help, "", "", 0});
    cases.push_back({"--help", "--help", help, "", "", 0});
    cases.push_back({"--version", "--version", "mapcheck " MAP2TBL_VERSION "\n", "", "", 0});
    // After --, /? is a name like any other.
    cases.push_back({"/? after --", "-- /?", "", "", "mapcheck: cannot open /?: file not found\n", 2});
    // The comments that --fill keeps have 6 KiB here: 128 lines with 60
    // bytes of comment each fill them at the 103rd entry; with 48 bytes
    // each, '#' and 47 letters, they fill them to the last byte, and one
    // byte more on the last line is refused.
    const auto wordy = [&](const char* name, std::size_t letters, std::size_t last_letters) {
        std::string text;
        for (unsigned code = 0x80; code <= 0xFF; ++code) {
            char line[16];
            (void)std::snprintf(line, sizeof line, "0x%02X\t0x%04X\t#", code, box_value(code));
            text += line + std::string(code == 0xFF ? last_letters : letters, 'A') + "\r\n";
        }
        write(name, text);
        return text;
    };
    (void)wordy("WORDY.TXT", 59, 59);
    const std::string full = wordy("FULL.TXT", 47, 47);
    (void)wordy("OVERFULL.TXT", 47, 48);
    const std::string more_than_kept
        = ": error: not repaired: the comments of the lines up to this one are more than the 6144 bytes that mapcheck "
          "keeps for them here\n";
    const std::string aligned = ": 128 entries, aligned: entry k stands for code 0x80 + k\n";
    cases.push_back({"comments beyond the room that DOS has for them", "--fill WORDY.TXT", "", "",
        "WORDY.TXT" + aligned + "WORDY.TXT:103" + more_than_kept, 1});
    cases.push_back(
        {"comments that fill the room that DOS has for them", "--fill FULL.TXT", "", full, "FULL.TXT" + aligned, 0});
    cases.push_back({"comments one byte beyond the room that DOS has for them", "--fill OVERFULL.TXT", "", "",
        "OVERFULL.TXT" + aligned + "OVERFULL.TXT:128" + more_than_kept, 1});

    const std::vector<dos_result> results = run_cases(test_support::dos_checker(), cases);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(results[i].status, cases[i].status);
        EXPECT_EQ(results[i].out, with_line_ends(wrapped(cases[i].report), "\r\n") + cases[i].repair);
        EXPECT_EQ(results[i].err, with_line_ends(wrapped(cases[i].err), "\r\n"));
        if (cases[i].file != nullptr) {
            EXPECT_EQ(test_support::read_file(dir_ / cases[i].file), cases[i].file_bytes) << cases[i].file;
        }
    }
    // No run leaves a temporary file behind.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_))
        EXPECT_FALSE(entry.path().filename().string().starts_with("M2T")) << entry.path();
}

// Every known page is known on DOS too, though its data stand outside the
// data segment: a file named for one page whose table is another is told
// so by name, and a page's own file is named as that page, for pages from
// the first of the stored data to the last.
TEST_F(DosMapcheck, EveryKnownCodePageIsKnown)
{
    std::vector<std::string> names;
    std::vector<test_support::process_result> expected;
    dosbox_session dos = session();
    for (std::size_t index = 0; index < known_code_pages; index += 7) {
        const std::size_t other = known_code_pages - 1 - index;
        code_page page{};
        load_code_page(other, page);
        std::string text = "# a page\r\n";
        for (std::size_t k = 0; k < aligned_entries; ++k) {
            char line[40];
            if (page.values[k] == 0)
                (void)std::snprintf(line, sizeof line, "0x%02zX\t#UNDEFINED\r\n", 0x80 + k);
            else
                (void)std::snprintf(line, sizeof line, "0x%02zX\t0x%04X\r\n", 0x80 + k, unsigned{page.values[k]});
            text += line;
        }
        load_code_page(index, page);
        const std::string name = std::string(page.file_name.data()) + ".TXT";
        write(name, text);
        expected.push_back(native({name}));
        dos.add(name);
        names.push_back(name);
    }
    const std::vector<dos_result> results = dos.run();
    ASSERT_EQ(results.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(results[i].status, expected[i].status);
        EXPECT_EQ(results[i].err, with_line_ends(wrapped(expected[i].err), "\r\n"));
    }
}

// Random files and files near the aligned table: MAPCHECK.COM, which
// reads 2 KiB at a time and counts in 32 bits, says what the native
// mapcheck says, and repairs the same way.
TEST_F(DosMapcheck, RandomFilesGiveTheNativeReportsAndRepairs)
{
    test_support::random_mappings mappings(20261223);
    struct run {
        std::vector<std::string> words;
        test_support::process_result expected;
    };
    std::vector<run> runs;
    dosbox_session dos = session();
    for (std::size_t i = 0; i < 200; ++i) {
        const std::string name = "M" + std::to_string(i) + ".TXT";
        const bool near = i % 2 == 1;
        if (near) {
            write(name, mappings.near_aligned(1 + static_cast<int>(i % 5)));
        } else {
            const std::size_t size = mappings.engine()() % 10 == 0 ? 9000 : 400;
            write(name, mappings.next(mappings.engine()() % size));
        }
        std::vector<std::string> words = {name};
        if (near)
            words.insert(words.begin(), "--fill=FFFD");
        runs.push_back({words, native(words)});
        dos.add((near ? "--fill=FFFD " : "") + name);
    }
    const std::vector<dos_result> results = dos.run();
    ASSERT_EQ(results.size(), runs.size());
    std::size_t repaired = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(runs[i].words.back());
        EXPECT_EQ(results[i].status, runs[i].expected.status);
        EXPECT_EQ(results[i].out, runs[i].expected.out);
        EXPECT_EQ(results[i].err, with_line_ends(wrapped(runs[i].expected.err), "\r\n"));
        repaired += runs[i].words.size() == 2 && runs[i].expected.status == 0 ? 1 : 0;
    }
    EXPECT_GE(repaired, 30U);
}

// A report on standard output that fills the disk is a failure, and what
// was written is an exact beginning of the report.
TEST_F(DosMapcheck, AReportThatFillsTheDiskIsAFailure)
{
    const fs::path image = floppy(512);
    ASSERT_FALSE(image.empty());
    // Ten missing codes: a report of about 900 bytes.
    write("GAPS.TXT", test_support::box_mapping({0x81, 0x83, 0x85, 0x87, 0x89, 0x8B, 0x8D, 0x8F, 0x91, 0x93}));
    const std::string report = with_line_ends(wrapped(native({"--stdout", "GAPS.TXT"}).out), "\r\n");
    ASSERT_GT(report.size(), 512U);
    dosbox_session dos = session();
    dos.mount_image(image);
    dos.add("--stdout GAPS.TXT", "E:\\REPORT.TXT");
    const std::vector<dos_result> results = dos.run();
    ASSERT_EQ(results.size(), 1U);
    EXPECT_EQ(results[0].status, 2);
    EXPECT_EQ(results[0].err, "mapcheck: cannot write standard output: disk full\r\n");
    const std::string written = floppy_file(image, "REPORT.TXT");
    EXPECT_GT(written.size(), 0U);
    EXPECT_LT(written.size(), report.size());
    EXPECT_EQ(written, report.substr(0, written.size())) << "what was written is not a beginning of the report";
}

// MAPCHECK --fill -o FIXED.TXT GAP.TXT >> GAP.TXT: the repair goes to
// FIXED.TXT, and nothing is added to GAP.TXT.
TEST_F(DosMapcheck, ARepairWithOAddsNothingToStandardOutput)
{
    const std::string gap = test_support::box_mapping({0xA5});
    write("GAP.TXT", gap);
    dosbox_session dos = session();
    dos.add("--fill -o FIXED.TXT GAP.TXT", ">GAP.TXT");
    const std::vector<dos_result> results = dos.run();
    ASSERT_EQ(results.size(), 1U);
    EXPECT_EQ(results[0].status, 0);
    EXPECT_EQ(results[0].err, with_line_ends(wrapped(native({"--fill", "GAP.TXT"}).err), "\r\n"));
    EXPECT_EQ(test_support::read_file(dir_ / "GAP.TXT"), gap);
    EXPECT_EQ(test_support::read_file(dir_ / "FIXED.TXT"), test_support::box_mapping({}, {0xA5}));
}

} // namespace
} // namespace map2tbl
