#include "mapcheck/fill_repair.hpp"

#include "support/check_support.hpp"
#include "support/checker_cases.hpp"
#include "support/mapping_lines.hpp"
#include "support/memory_io.hpp"
#include "support/page_notes.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <array>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace map2tbl {
namespace {

using test_support::check_run;
using test_support::check_setup;
using test_support::file_of;
using test_support::lines_of;
using test_support::run_check;
using namespace std::string_literals;

// The repair of file_of(line_end, 1) with the fill value 0x0000.
std::string repair_of(const std::string& line_end)
{
    std::string out = "# t" + line_end;
    for (unsigned code = 0x80; code <= 0xFF; ++code) {
        std::array<char, 32> line{};
        if (code == 0xA0)
            (void)std::snprintf(line.data(), line.size(), "0xA0\t0x0000\t#UNDEFINED");
        else
            (void)std::snprintf(line.data(), line.size(), "0x%02X\t0x%04X", code, 0x100 + code);
        out += line.data() + line_end;
    }
    return out;
}

const std::string invented
    = ": note: --fill gives code 0xA0, which the file leaves out, the value 0x0000 and the comment #UNDEFINED\n";
const std::string cr_lf_note = ": note: --fill ends the lines in CR LF\n";
// One code more than a repair makes up.
constexpr unsigned too_many_missing = repair_plan::max_invented_codes + 1;
const std::string too_many = ": error: not repaired: the file leaves out " + std::to_string(too_many_missing)
    + " of the 128 codes 0x80 to 0xFF, too many to make up; if it is a whole page, --whole-page leaves them "
      "undefined\n";

// A page that no code table can hold: the check tells why, with status 1,
// and --fill refuses it with the same words; a page that differs from
// ASCII below 0x80 only where DOS pages do is held, and told, by both.
TEST(FillRepair, TheCheckAndFillAgreeOnThePagesThatNoTableHolds)
{
    using test_support::unheld_files;
    const std::string double_byte
        = "a double-byte code page (64 codes of two bytes): a code table holds single bytes only; convert a "
          "single-byte page\n";
    const std::string no_entry = "= 0 entries, not aligned: codes 0x80 to 0xFF have no entry\n";
    const auto notation = [](const std::string& what) {
        return ": error: " + what + ", which map2tbl does not read: mapcheck --fill writes it as a mapping file\n";
    };
    const std::string held = "= 128 entries, aligned: entry k stands for code 0x80 + k";
    const std::string unheld = held + ", but no code table can hold the file's page\n";
    std::string vendor;
    for (unsigned code = 0x81; code <= 0x8A; ++code)
        vendor += test_support::format(
            "%u: note: code 0x%02X has no value, as the file marks an undefined code: its entry is 0x0000\n", code + 2,
            code);
    for (unsigned code = 0x8140; code < 0x814A; ++code)
        vendor += test_support::format(
            "%u: note: code 0x%04X is above 0x7FFF: map2tbl takes it as negative, and the line gives no entry\n",
            code - 0x8140 + 258, code);
    vendor += ": note: 54 more lines have codes that map2tbl takes as negative, and give no entry\n"
              ": note: 21 more codes have no value: their entries are 0x0000\n";
    const std::string letters = "codes below 0x80 are not ASCII's: 0x02 is 0x1EB2 here, and DOS software takes 0x00 "
                                "to 0x7F as ASCII; convert an ASCII-based page\n";
    const std::string ebcdic = "an EBCDIC code page (0xC1 is 0x0041 here): DOS software takes 0x00 to 0x7F as ASCII; "
                               "convert an ASCII-based page\n";
    const std::string variants = ": note: below 0x80, the page differs from ASCII at 4 codes, as DOS pages do (0x1A "
                                 "is 0x001C here): the table holds only 0x80 to 0xFF\n";
    struct row {
        const char* name;
        std::string bytes;
        std::string report; // of the check
        bool right;
        std::string fill_report; // of --fill, after the check's
        bool repaired;
    };
    const std::vector<row> rows = {
        {"a vendor's file of a double-byte page", unheld_files::vendor(), vendor + ": error: " + double_byte + unheld,
            false, ": error: not repaired: " + double_byte, false},
        {"glibc's charmap of a double-byte page", unheld_files::charmap(),
            notation("a glibc charmap") + no_entry + ": error: " + double_byte, false,
            ": error: not repaired: " + double_byte, false},
        {"Tcl's encoding file of a double-byte page", unheld_files::tcl(),
            notation("a Tcl encoding file")
                + "= 1 entry, not aligned: from line 21 on, the entries stand in the wrong place\n"
                  ": error: a double-byte code page (192 codes of two bytes): a code table holds single bytes only; "
                  "convert a single-byte page\n",
            false,
            ": error: not repaired: a double-byte code page (192 codes of two bytes): a code table holds single bytes "
            "only; convert a single-byte page\n",
            false},
        {"a charmap of an EBCDIC page", unheld_files::ebcdic(),
            notation("a glibc charmap") + no_entry + ": error: " + ebcdic, false, ": error: not repaired: " + ebcdic,
            false},
        {"a letter below 0x80", unheld_files::letters_below_0x80(), ": error: " + letters + unheld, false,
            ": error: not repaired: " + letters, false},
        {"where DOS pages differ", unheld_files::dos_variants(), variants + held + "\n", true, "", true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const check_run check = run_check(r.bytes, check_setup());
        EXPECT_EQ(check.report, r.report);
        EXPECT_EQ(check.right, r.right);
        const check_run fill = run_check(r.bytes, check_setup().fill(0));
        EXPECT_EQ(fill.report, check.report.substr(0, fill.report.size()));
        EXPECT_EQ(fill.fill_report, r.fill_report);
        EXPECT_EQ(fill.repair.has_value(), r.repaired);
        EXPECT_EQ(fill.fill, r.repaired ? fill_status::written : fill_status::refused);
    }
}

// Each step of --fill, and each way that it stops: how far it came, the
// error it gives, what it tells, and what it wrote.
TEST(FillRepair, EachStepAndEachWayItStops)
{
    const std::string lf = file_of("\n");
    const std::string cr = file_of("\r");
    struct row {
        const char* name;
        std::string bytes;
        check_setup setup;
        fill_status status;
        int error;
        text_form form;
        std::string told;
        std::optional<std::string> repair;
        repair_outcome written;
    };
    const repair_outcome holds{0, 0, false, true};
    const repair_outcome none{0, 0, false, false};
    const std::vector<row> rows = {
        {"repaired as it is", lf, check_setup(), fill_status::written, 0, text_form::as_is, invented, repair_of("\n"),
            holds},
        {"repaired in its mended form", cr, check_setup(), fill_status::written, 0, text_form::cr_line_ends,
            cr_lf_note + invented, repair_of("\r\n"), holds},
        {"refused", file_of("\n", too_many_missing), check_setup(), fill_status::refused, 0, text_form::as_is, too_many,
            std::nullopt, none},
        {"refused in its mended form", file_of("\r", too_many_missing), check_setup(), fill_status::refused, 0,
            text_form::cr_line_ends, too_many, std::nullopt, none},
        {"not opened again to be repaired", lf, check_setup().no_open_again(), fill_status::open_failed, ENOENT,
            text_form::as_is, invented, std::nullopt, none},
        {"not opened again to be mended", cr, check_setup().no_open_again(), fill_status::open_failed, ENOENT,
            text_form::cr_line_ends, "", std::nullopt, none},
        {"a read of the mended form fails", cr, check_setup().fail_mended_at(40), fill_status::read_failed, EIO,
            text_form::cr_line_ends, "", std::nullopt, none},
        {"no output", lf, check_setup().no_output(), fill_status::output_failed, EACCES, text_form::as_is, invented,
            std::nullopt, none},
        {"the reading for the repair fails", lf, check_setup().fail_again_at(0), fill_status::not_written, 0,
            text_form::as_is, invented, "", repair_outcome{EIO, 0, false, false}},
        {"the repair's first write fails", lf, check_setup().fail_write_at(0), fill_status::not_written, 0,
            text_form::as_is, invented, "", repair_outcome{0, ENOSPC, false, false}},
        // Read no further than its first length, the grown file gives the
        // whole repair, which is not to be used all the same.
        {"the file grew", lf, check_setup().read_again(lf + "0x80 0x41\n"), fill_status::not_written, 0,
            text_form::as_is, invented, repair_of("\n"), repair_outcome{0, 0, true, false}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        check_setup setup = r.setup;
        const check_run run = run_check(r.bytes, setup.fill(0));
        ASSERT_TRUE(run.read);
        EXPECT_EQ(run.fill, r.status);
        EXPECT_EQ(run.fill_error, r.error);
        EXPECT_EQ(run.form, r.form);
        EXPECT_EQ(run.fill_report, r.told);
        EXPECT_EQ(run.repair, r.repair);
        EXPECT_EQ(run.written.read_error, r.written.read_error);
        EXPECT_EQ(run.written.write_error, r.written.write_error);
        EXPECT_EQ(run.written.changed, r.written.changed);
        EXPECT_EQ(run.written.holds, r.written.holds);
    }
}

// What mapcheck says of a repair that is not to be used, where no read
// or write failed.
TEST(FillRepair, SaysWhyARepairIsNotToBeUsed)
{
    const check_run grown = run_check(file_of("\n"), check_setup().fill(0).read_again(file_of("\n") + "#\n"));
    ASSERT_EQ(grown.fill, fill_status::not_written);
    EXPECT_STREQ(why_unusable(grown.written), "the file changed while it was repaired");
    EXPECT_STREQ(why_unusable(repair_outcome{0, 0, false, false}), "the repair does not give the aligned table");
}

// The checker's restart for the mended reading keeps the code page that
// the file's name names, and forgets all else of the first reading.
TEST(FillRepair, TheMendedReadingKeepsTheNamedCodePage)
{
    const std::string cr = file_of("\r", 0);
    code_page named{};
    ASSERT_TRUE(code_page_of_file_name("CP437.TXT", named));
    mapping_checker checker;
    checker.name_code_page(named);
    std::vector<unsigned char> storage(4096 + mapping_input::copy_slack);
    memory_source first(cr);
    ASSERT_TRUE(checker.check(first, storage));
    EXPECT_TRUE(checker.facts().file.cr_only);
    memory_source again(cr);
    ASSERT_TRUE(checker.check_mended(again, storage, text_form::cr_line_ends));
    EXPECT_EQ(checker.facts().page.named.index, named.index);
    EXPECT_FALSE(checker.facts().file.cr_only);
    EXPECT_EQ(checker.facts().file.entries, aligned_entries);
    EXPECT_TRUE(checker.table_right());
    // The table's values are 0x0100 + code, not code page 437's.
    EXPECT_EQ(checker.facts().page.named_differences, aligned_entries);
}

// The file is read again only for what the repair needs: once to write
// it, and once more first where it is mended; never where it is refused
// before.
TEST(FillRepair, ReadsTheFileAgainOnlyAsOftenAsItNeeds)
{
    struct row {
        std::string bytes;
        int openings;
    };
    const std::vector<row> rows = {{file_of("\n"), 1}, {file_of("\r"), 2}, {file_of("\n", too_many_missing), 0},
        {file_of("\r", too_many_missing), 1}};
    for (const row& r : rows) {
        SCOPED_TRACE(::testing::PrintToString(r.bytes.substr(0, 8)));
        const check_setup setup = check_setup().fill(0);
        test_support::text_report report;
        test_support::memory_repair_files files(r.bytes, setup);
        mapping_checker checker;
        std::vector<unsigned char> storage(4096 + mapping_input::copy_slack);
        std::vector<unsigned char> raw(4096);
        memory_source source(r.bytes);
        ASSERT_TRUE(checker.check(source, storage));
        (void)fill_repair(checker, files, 0, report, raw, storage);
        EXPECT_EQ(files.openings, r.openings);
    }
}

// A file that imports its upper codes: each way that --fill reads it,
// how far it comes, what it tells, whose read failed, and how often it
// opens the file.
TEST(FillRepair, FollowsImports)
{
    const std::string file = "# t\n" + lines_of(0x80, 0xBF) + "@import UP.TXT\n";
    const std::string upper = lines_of(0xC0, 0xFF);
    // The repair: the lines of the codes 0x80 to 0xFF as --fill writes them.
    std::string repaired = "# t\n";
    for (unsigned code = 0x80; code <= 0xFF; ++code) {
        std::array<char, 16> line{};
        (void)std::snprintf(line.data(), line.size(), "0x%02X\t0x%04X\n", code, 0x100 + code);
        repaired += line.data();
    }
    const std::string read = "66: note: --fill reads UP.TXT in the place of this line\n";
    const std::string lost = "66: error: not repaired: the line imports UP.TXT, which is in none of ., .., ../.. and "
                             "../../..\n";
    struct row {
        const char* name;
        check_setup setup;
        fill_status status;
        int error;
        const char* failed_path; // nullptr: none
        std::string told;
        std::optional<std::string> repair;
        repair_outcome written;
        int openings;
    };
    const repair_outcome holds{0, 0, false, true};
    const repair_outcome none{0, 0, false, false};
    const std::vector<row> rows = {
        {"found", check_setup().with_import("UP.TXT", upper), fill_status::written, 0, nullptr, read, repaired, holds,
            2},
        {"found above", check_setup().with_import("../../UP.TXT", upper), fill_status::written, 0, nullptr,
            "66: note: --fill reads ../../UP.TXT in the place of this line\n", repaired, holds, 2},
        {"not found", check_setup(), fill_status::refused, 0, nullptr, lost, std::nullopt, none, 1},
        {"not opened again", check_setup().with_import("UP.TXT", upper).no_open_again(), fill_status::open_failed,
            ENOENT, nullptr, "", std::nullopt, none, 1},
        {"its read fails", check_setup().with_import("UP.TXT", upper, 20), fill_status::read_failed, EIO, "UP.TXT",
            read, std::nullopt, none, 1},
        {"the file's read fails", check_setup().with_import("UP.TXT", upper).fail_mended_at(30),
            fill_status::read_failed, EIO, nullptr, "", std::nullopt, none, 1},
        {"the repair's read of the file fails", check_setup().with_import("UP.TXT", upper).fail_again_at(30),
            fill_status::not_written, 0, nullptr, read, repaired, repair_outcome{EIO, 0, false, false}, 2},
        // Read no further than the first reading's length, the file that
        // imports what is not found any more is not the one repaired.
        {"the file changed, and its import is not found",
            check_setup().with_import("UP.TXT", upper).read_again("# t\n@import GONE.TXT\n" + lines_of(0x80, 0xBF)),
            fill_status::not_written, 0, nullptr, read, repaired, repair_outcome{0, 0, true, false}, 2},
        {"the file changed after the first reading, and stayed so",
            check_setup()
                .with_import("UP.TXT", upper)
                .read_mended("#\n" + lines_of(0x80, 0xBF) + "@import UP.TXT\n")
                .read_again("#\n" + lines_of(0x80, 0xBF) + "@import UP.TXT\n"),
            fill_status::not_written, 0, nullptr, read, "#\n" + repaired.substr(4), repair_outcome{0, 0, true, false},
            2},
        {"the file changed before the reading with its imports",
            check_setup().with_import("UP.TXT", upper).read_mended("#\n" + lines_of(0x80, 0xBF) + "@import UP.TXT\n"),
            fill_status::not_written, 0, nullptr, read, repaired, repair_outcome{0, 0, true, false}, 2},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        check_setup setup = r.setup;
        setup.fill(0);
        test_support::text_report report;
        test_support::memory_repair_files files(file, setup);
        mapping_checker checker;
        std::vector<unsigned char> storage(4096 + mapping_input::copy_slack);
        std::vector<unsigned char> raw(4096);
        memory_source source(file);
        ASSERT_TRUE(checker.check(source, storage));
        const fill_result result = fill_repair(checker, files, 0, report, raw, storage);
        EXPECT_EQ(result.status, r.status);
        EXPECT_EQ(result.error, r.error);
        EXPECT_EQ(result.failed_path == nullptr ? "" : std::string(result.failed_path),
            r.failed_path == nullptr ? "" : r.failed_path);
        EXPECT_EQ(report.all, r.told);
        const std::optional<std::string> repair
            = files.output ? std::optional<std::string>(files.output->bytes) : std::nullopt;
        EXPECT_EQ(repair, r.repair);
        EXPECT_EQ(result.written.read_error, r.written.read_error);
        EXPECT_EQ(result.written.changed, r.written.changed);
        EXPECT_EQ(result.written.holds, r.written.holds);
        EXPECT_EQ(files.openings, r.openings);
    }
}

// What --fill's reading of a file with imports refuses, and where it
// tells a refusal: each refusal of what an import brings in, by its path
// and line and never by its text; a line in an import or after one where
// it stands. Nothing is written, and the file is opened no more than
// twice but to find where a refused line stands.
TEST(FillRepair, AnImportBringsInOnlyAMappingFileAndARefusalIsToldWhereItStands)
{
    const std::string lower = lines_of(0x80, 0xBF);
    const std::string upper = lines_of(0xC0, 0xFF);
    const std::string file = "# t\n" + lower + "@import UP.TXT\n";
    const std::string read = "66: note: --fill reads UP.TXT in the place of this line\n";
    const std::string refused = "66: error: not repaired: the line imports UP.TXT";
    const std::string nothing = ": --fill takes nothing of it\n";
    struct row {
        const char* name;
        std::string file;
        check_setup setup;
        std::string told;
        int openings;
    };
    std::string repeat = upper;
    repeat.replace(repeat.find("0xC2 0x01C2"), 11, "0x85 0x1234");
    const std::vector<row> rows = {
        {"a hidden name", "# t\n" + lower + "@import .UP.TXT\n", check_setup().with_import(".UP.TXT", upper),
            "66: error: not repaired: the line imports .UP.TXT, a hidden name: --fill reads no hidden file\n", 1},
        {"a hidden folder", "# t\n" + lower + "@import .git/UP.TXT\n", check_setup().with_import(".git/UP.TXT", upper),
            "66: error: not repaired: the line imports .git/UP.TXT, a hidden name: --fill reads no hidden file\n", 1},
        {"a folder", file, check_setup().with_other("UP.TXT", import_trouble::folder),
            refused + ", but UP.TXT is a folder: --fill reads only regular files\n", 1},
        {"a FIFO", file, check_setup().with_other("UP.TXT", import_trouble::fifo),
            refused + ", but UP.TXT is a FIFO: --fill reads only regular files\n", 1},
        {"a device", file, check_setup().with_other("UP.TXT", import_trouble::device),
            refused + ", but UP.TXT is a device: --fill reads only regular files\n", 1},
        {"a socket", file, check_setup().with_other("UP.TXT", import_trouble::socket),
            refused + ", but UP.TXT is a socket: --fill reads only regular files\n", 1},
        {"a dangling link", file, check_setup().with_other("UP.TXT", import_trouble::dangling_link),
            refused + ", but UP.TXT is a symbolic link that leads to no file: --fill reads only regular files\n", 1},
        {"a link loop", file, check_setup().with_other("UP.TXT", import_trouble::link_loop),
            refused + ", but UP.TXT is a symbolic link in a loop of links: --fill reads only regular files\n", 1},
        {"a FIFO above", file, check_setup().with_other("../UP.TXT", import_trouble::fifo),
            refused + ", but ../UP.TXT is a FIFO: --fill reads only regular files\n", 1},
        {"a line of another kind", file, check_setup().with_import("UP.TXT", "0xC0 0x01C0\nPASSWORD=SECRET\n"),
            read + refused + ", and line 2 of UP.TXT is not a line of a mapping file" + nothing, 1},
        {"a zero byte", file, check_setup().with_import("UP.TXT", "0xC0 0x01C0 # \0SECRET\n"s),
            read + refused + ", and line 1 of UP.TXT holds a zero byte" + nothing, 1},
        {"a long line", file, check_setup().with_import("UP.TXT", "# " + std::string(300, 'S') + "\n" + upper),
            read + refused + ", and line 1 of UP.TXT is longer than 254 characters" + nothing, 1},
        {"no mapping line", file, check_setup().with_import("UP.TXT", "# SECRET\n"),
            read + refused + ", and UP.TXT holds no mapping line" + nothing, 1},
        {"inside an import", file,
            check_setup().with_import("UP.TXT", "@import IN.TXT\n").with_import("IN.TXT", "# SECRET\n"),
            read + ": note: --fill reads IN.TXT in the place of line 1 of UP.TXT\n"
                + ": error: not repaired: line 1 of UP.TXT imports IN.TXT, and IN.TXT holds no mapping line" + nothing,
            1},
        {"a refused line of an import", file, check_setup().with_import("UP.TXT", repeat),
            read
                + ": error: not repaired: line 3 of UP.TXT: code 0x85 is given again with another value, and --fill "
                  "cannot tell which is right\n",
            2},
        {"a refused line after an import", "# t\n@import UP.TXT\n" + lower + "0x90 0x9999\n",
            check_setup().with_import("UP.TXT", upper),
            "2: note: --fill reads UP.TXT in the place of this line\n"
            "67: error: not repaired: code 0x90 is given again with another value, and --fill cannot tell which is "
            "right\n",
            2},
        {"a refused line after an import line longer than a piece",
            "# t\n@import UP.TXT " + std::string(300, ' ') + "\n" + lower + "0x90 0x9999\n",
            check_setup().with_import("UP.TXT", upper),
            "2: note: --fill reads UP.TXT in the place of this line\n"
            "67: error: not repaired: code 0x90 is given again with another value, and --fill cannot tell which is "
            "right\n",
            2},
        {"a 0x1A past a long line's first piece before an import",
            "# t\n" + lower + "#" + std::string(300, 'x') + "\x1A\n@import UP.TXT\n",
            check_setup().with_import("UP.TXT", upper),
            ": error: not repaired: the file leaves out 64 of the 128 codes 0x80 to 0xFF, too many to make up; if it "
            "is "
            "a whole page, --whole-page leaves them undefined\n",
            0},
        {"a 0x1A past an import line's first piece, where map2tbl stops: the line is no import",
            "# t\n" + lower + "@import UP.TXT " + std::string(300, ' ') + "\x1A\n0x90 0x9999\n",
            check_setup().with_import("UP.TXT", upper),
            "67: error: not repaired: this mapping line stands after the end-of-file mark 0x1A, and --fill cannot tell "
            "whether it belongs to the table\n",
            2},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        check_setup setup = r.setup;
        setup.fill(0);
        test_support::text_report report;
        test_support::memory_repair_files files(r.file, setup);
        mapping_checker checker;
        std::vector<unsigned char> storage(4096 + mapping_input::copy_slack);
        std::vector<unsigned char> raw(4096);
        memory_source source(r.file);
        ASSERT_TRUE(checker.check(source, storage));
        const fill_result result = fill_repair(checker, files, 0, report, raw, storage);
        EXPECT_EQ(result.status, fill_status::refused);
        EXPECT_EQ(report.all, r.told);
        EXPECT_FALSE(files.output.has_value());
        EXPECT_EQ(report.all.find("SECRET"), std::string::npos);
        EXPECT_EQ(files.openings, r.openings);
    }
}

// An import that changes between --fill's readings, while the mapping
// file stays as it was, is named; where the file changed too, the file
// is.
TEST(FillRepair, AnImportThatChangesIsNamed)
{
    const std::string upper = lines_of(0xC0, 0xFF);
    const std::string file = "# t\n" + lines_of(0x80, 0xBF) + "@import UP.TXT\n";
    std::string other = upper;
    other.replace(other.find("0x01C2"), 6, "0x0041");
    struct row {
        const char* name;
        check_setup setup;
        std::string changed_import; // "": none
        bool changed;
    };
    const std::vector<row> rows = {
        {"its values", check_setup().with_changing_import("UP.TXT", upper, other), "UP.TXT", true},
        {"its length", check_setup().with_changing_import("UP.TXT", upper, upper + "# more\n"), "UP.TXT", true},
        {"now with no mapping line", check_setup().with_changing_import("UP.TXT", upper, "# c\n"), "UP.TXT", true},
        {"inside an import",
            check_setup().with_import("UP.TXT", "@import IN.TXT\n").with_changing_import("IN.TXT", upper, other),
            "IN.TXT", true},
        {"the file changed too",
            check_setup()
                .with_changing_import("UP.TXT", upper, other)
                .read_again("# T\n" + lines_of(0x80, 0xBF) + "@import UP.TXT\n"),
            "", true},
        {"the file changed after the first reading and stayed so, and an import after it",
            check_setup()
                .with_changing_import("UP.TXT", upper, other)
                .read_mended("# T\n" + lines_of(0x80, 0xBF) + "@import UP.TXT\n")
                .read_again("# T\n" + lines_of(0x80, 0xBF) + "@import UP.TXT\n"),
            "", true},
        {"two imports change: the first is named",
            check_setup()
                .with_changing_import("UP.TXT", "@import A.TXT\n@import B.TXT\n", "@import A.TXT\n@import B.TXT\n")
                .with_changing_import("A.TXT", upper, other)
                .with_changing_import("B.TXT", "0x00 0x0000\n", "0x00 0x0001\n"),
            "A.TXT", true},
        {"nothing changed", check_setup().with_import("UP.TXT", upper), "", false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        check_setup setup = r.setup;
        setup.fill(0);
        test_support::text_report report;
        test_support::memory_repair_files files(file, setup);
        mapping_checker checker;
        std::vector<unsigned char> storage(4096 + mapping_input::copy_slack);
        std::vector<unsigned char> raw(4096);
        memory_source source(file);
        ASSERT_TRUE(checker.check(source, storage));
        const fill_result result = fill_repair(checker, files, 0, report, raw, storage);
        EXPECT_EQ(result.status, r.changed ? fill_status::not_written : fill_status::written);
        EXPECT_EQ(result.written.changed, r.changed);
        EXPECT_EQ(result.changed_import == nullptr ? "" : std::string(result.changed_import), r.changed_import);
    }
}

} // namespace
} // namespace map2tbl

namespace map2tbl {
namespace {

// The text forms that --fill mends, each of which a file may have beside
// another.
enum class form : unsigned {
    mark, // a UTF-8 byte order mark before the first code
    utf16_le, // UTF-16 text, little-endian with its byte order mark
    utf16_be, // big-endian without one
    cr, // lines that end in CR alone
    lone_cr, // one CR alone in a file whose lines end in line feeds
    decimal, // codes and values in decimal
    pointers, // codes in decimal, 0 to 127, as an index's pointers
    u_plus, // values written U+XXXX
    zero_byte, // a zero byte that cuts a line short
};
constexpr unsigned form_count = 9;
using form_set = unsigned;
constexpr form_set with(form f) { return 1U << static_cast<unsigned>(f); }
constexpr bool has(form_set set, form f) { return (set & with(f)) != 0; }

const std::array<const char*, form_count> form_names
    = {"a mark", "UTF-16 LE", "UTF-16 BE", "CR alone", "a lone CR", "decimal", "pointers", "U+", "a zero byte"};

// The value that the lines give code c, and the comment of the first
// line: U+2580, which UTF-16 text holds in one unit and UTF-8 in three.
std::uint16_t value_of(unsigned code) { return static_cast<std::uint16_t>(0x2500 + code); }
const std::string first_comment = "# \xE2\x96\x80";
// The code that the file leaves out, and the line of the zero byte.
constexpr unsigned left_out = 0xA0;
constexpr unsigned cut_code = 0x90;

// UTF-16 of text, whose characters are all in the Basic Multilingual Plane.
std::string utf16_text(const std::string& text, bool little_endian)
{
    std::string out = little_endian ? "\xFF\xFE" : "";
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        unsigned unit = c;
        std::size_t size = 1;
        if (c >= 0xE0) {
            unit = ((c & 0x0FU) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3FU) << 6)
                | (static_cast<unsigned char>(text[i + 2]) & 0x3FU);
            size = 3;
        } else if (c >= 0xC0) {
            unit = ((c & 0x1FU) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3FU);
            size = 2;
        }
        i += size;
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        out += little_endian ? std::string{low, high} : std::string{high, low};
    }
    return out;
}

// The lines of codes 0x80 to 0xFF but left_out, in the forms of set.
std::string file_in(form_set set)
{
    std::string text;
    for (unsigned code = 0x80; code <= 0xFF; ++code) {
        if (code == left_out)
            continue;
        if (has(set, form::decimal))
            text += std::to_string(code);
        else if (has(set, form::pointers))
            text += std::to_string(code - 0x80);
        else
            text += test_support::format("0x%02X", code);
        if (has(set, form::zero_byte) && code == cut_code)
            text += '\0';
        text += '\t';
        if (has(set, form::u_plus))
            text += test_support::format("U+%04X", value_of(code));
        else if (has(set, form::decimal))
            text += std::to_string(value_of(code));
        else
            text += test_support::format("0x%04X", value_of(code));
        if (code == 0x80)
            text += "\t" + first_comment;
        text += has(set, form::cr) || (has(set, form::lone_cr) && code == 0x88) ? "\r" : "\n";
    }
    if (has(set, form::utf16_le) || has(set, form::utf16_be))
        text = utf16_text(text, has(set, form::utf16_le));
    return has(set, form::mark) ? "\xEF\xBB\xBF" + text : text;
}

// The repair of every such file: the lines of codes 0x80 to 0xFF in order,
// in UTF-8, the values in hexadecimal, left_out given 0x0000.
std::string repair_in(form_set set)
{
    const char* const line_end = has(set, form::cr) ? "\r\n" : "\n";
    std::string text;
    for (unsigned code = 0x80; code <= 0xFF; ++code) {
        if (code == left_out)
            text += test_support::format("0x%02X\t0x0000\t#UNDEFINED", code);
        else
            text += test_support::format("0x%02X\t0x%04X", code, value_of(code));
        if (code == 0x80)
            text += "\t" + first_comment;
        text += line_end;
    }
    return text;
}

// The table that the lines mean, with left_out 0x0000.
std::string table_meant()
{
    std::string table = table_header_text;
    for (unsigned code = 0x80; code <= 0xFF; ++code) {
        const std::uint16_t value = code == left_out ? 0 : value_of(code);
        table += static_cast<char>(entry_low_byte(value));
        table += static_cast<char>(entry_high_byte(value));
    }
    return table;
}

// What --fill tells of a file in the forms of set that it repairs: each
// form that it mends, in the order in which it reads them, then the
// values that it writes anew and the code that it makes up.
std::string notes_of(form_set set)
{
    std::string notes;
    if (has(set, form::utf16_le) || has(set, form::utf16_be))
        notes += ": note: --fill writes the UTF-16 text as UTF-8, without a byte order mark\n";
    if (has(set, form::cr) || has(set, form::lone_cr))
        notes += cr_lf_note;
    // A mark before UTF-16 text belongs to neither, and goes with it.
    if (has(set, form::mark) && !has(set, form::utf16_le) && !has(set, form::utf16_be))
        notes += ": note: --fill drops the UTF-8 byte order mark before the first line\n";
    if (has(set, form::pointers))
        notes += ": note: --fill reads the codes as decimal pointers 0 to 127, and writes each as the byte 0x80 + n\n";
    if (has(set, form::decimal) && has(set, form::u_plus))
        notes += ": note: --fill reads the codes as decimal bytes 128 to 255, and writes them 0xXX\n";
    else if (has(set, form::decimal))
        notes += ": note: --fill reads the codes as decimal bytes 128 to 255 and the values as decimal, and writes "
                 "them 0xXX and 0xXXXX\n";
    if (has(set, form::u_plus))
        notes += ": note: --fill: 127 values written U+XXXX are written 0xXXXX\n";
    return notes + invented;
}

// A file in two forms that imports the codes it leaves out: each reading
// in the mended forms splices the import in, is held to the first
// reading's bytes of the file itself, and tells what the import gives
// once.
TEST(FillRepair, FollowsImportsInTwoFormsAtOnce)
{
    const std::string file = "\xEF\xBB\xBF" + lines_of(0x80, 0xBF) + "@import UP.TXT\n# the end\r# of it\n";
    std::string repaired;
    std::string table = table_header_text;
    for (unsigned code = 0x80; code <= 0xFF; ++code) {
        repaired += test_support::format("0x%02X\t0x%04X\n", code, 0x100 + code);
        repaired += code == 0xFF ? "# the end\r\n# of it\n" : "";
        table += static_cast<char>(entry_low_byte(static_cast<std::uint16_t>(0x100 + code)));
        table += static_cast<char>(entry_high_byte(static_cast<std::uint16_t>(0x100 + code)));
    }
    const check_run run = run_check(file, check_setup().with_import("UP.TXT", lines_of(0xC0, 0xFF)).fill(0));
    EXPECT_EQ(run.fill, fill_status::written);
    EXPECT_EQ(run.fill_report,
        "65: note: --fill reads UP.TXT in the place of this line\n" + cr_lf_note
            + ": note: --fill drops the UTF-8 byte order mark before the first line\n");
    EXPECT_TRUE(run.written.holds);
    EXPECT_FALSE(run.written.changed);
    EXPECT_EQ(run.repair, repaired);
    EXPECT_EQ(convert_bytes(*run.repair).table, table);
    // A change that the second reading in the mended forms finds, and
    // the first does not, is told.
    const check_run changed
        = run_check(file, check_setup().with_import("UP.TXT", lines_of(0xC0, 0xFF)).read_mended(file + "\n").fill(0));
    EXPECT_TRUE(changed.written.changed);
    EXPECT_FALSE(changed.written.holds);
}

// Every form alone, and every two forms that can meet in one file: the
// repair, which gives the table that the lines mean, as the plain model
// of the forms mends them too, and which a second --fill finds right;
// or, with a zero byte that cuts a line short, the refusal, on the line
// as an editor counts it. A CR alone ends every line or is one of a few,
// UTF-16 has one byte order, and codes are bytes or pointers, so those
// pairs cannot meet.
TEST(FillRepair, TwoTextFormsAtOnce)
{
    std::vector<form_set> sets;
    for (unsigned a = 0; a < form_count; ++a) {
        sets.push_back(1U << a);
        for (unsigned b = a + 1; b < form_count; ++b) {
            const form_set set = (1U << a) | (1U << b);
            if (set != (with(form::utf16_le) | with(form::utf16_be)) && set != (with(form::cr) | with(form::lone_cr))
                && set != (with(form::decimal) | with(form::pointers)))
                sets.push_back(set);
        }
    }
    ASSERT_EQ(sets.size(), 9U + 33U);
    const std::string table = table_meant();
    for (const form_set set : sets) {
        std::string name;
        for (unsigned f = 0; f < form_count; ++f)
            name += (set & (1U << f)) != 0 ? std::string(name.empty() ? "" : " and ") + form_names[f] : "";
        SCOPED_TRACE(name);
        const std::string bytes = file_in(set);
        for (const std::size_t block : {memory_source::never, std::size_t{1}, std::size_t{7}}) {
            SCOPED_TRACE(block);
            const check_run run = run_check(bytes, check_setup().block(block).fill(0));
            ASSERT_TRUE(run.read);
            EXPECT_FALSE(run.right);
            if (has(set, form::zero_byte)) {
                EXPECT_EQ(run.fill, fill_status::refused);
                EXPECT_EQ(run.fill_report,
                    "17: error: not repaired: a zero byte cuts the line short, and --fill cannot tell what the line "
                    "means\n");
                EXPECT_FALSE(run.repair.has_value());
                continue;
            }
            EXPECT_EQ(run.fill, fill_status::written);
            EXPECT_EQ(run.fill_report, notes_of(set));
            ASSERT_TRUE(run.repair.has_value());
            EXPECT_EQ(*run.repair, repair_in(set));
            EXPECT_TRUE(run.written.holds);
            EXPECT_EQ(convert_bytes(*run.repair).table, table);
            EXPECT_EQ(model::check(test_support::mended_bytes(bytes, run.form), 0).repaired_table, table);
            // The repair, checked and repaired again, is right as it is.
            const check_run again = run_check(*run.repair, check_setup().block(block).fill(0));
            EXPECT_TRUE(again.right);
            EXPECT_EQ(again.report, "= 128 entries, aligned: entry k stands for code 0x80 + k\n");
            EXPECT_EQ(again.fill, fill_status::written);
            EXPECT_EQ(again.fill_report, "");
            EXPECT_EQ(again.repair, run.repair);
        }
    }
}

} // namespace
} // namespace map2tbl

namespace map2tbl {
namespace {

// A file in another notation is read as such in the text that the forms
// before it give: a spreadsheet's CSV whose lines end in CR alone, a
// glibc charmap in UTF-16, and a console map with a CR alone in a line.
// Each repair gives the table that its lines mean, which the plain
// model's notation reader finds too, and it is right as it is.
TEST(FillRepair, ANotationInTheTextThatAnotherFormGives)
{
    std::string sheet = "code,unicode,name\r";
    std::string charmap = "<code_set_name> BOX\nCHARMAP\n";
    std::string console = "# box\rdrawing\n";
    std::string table = table_header_text;
    for (unsigned code = 0x80; code <= 0xFF; ++code) {
        const auto value = static_cast<std::uint16_t>(code == 0x90 ? 0 : 0x2500 + code);
        if (code != 0x90) {
            sheet += test_support::format("0x%02X,0x%04X,BOX\r", code, value);
            charmap += test_support::format("<U%04X> /x%02x BOX\n", value, code);
            console += test_support::format(
                "0x%02X '\xE2%c%c'\n", code, 0x80 | ((value >> 6) & 0x3F), 0x80 | (value & 0x3F));
        }
        table += static_cast<char>(entry_low_byte(value));
        table += static_cast<char>(entry_high_byte(value));
    }
    charmap += "END CHARMAP\n";
    const std::string gap
        = ": note: --fill gives code 0x90, which the file leaves out, the value 0x0000 and the comment #UNDEFINED\n";
    struct row {
        const char* name;
        std::string bytes;
        text_forms forms;
        std::string told;
    };
    // A console map that a lone CR parts: the notation is read in the
    // lines that the CR ends, as an editor shows them.
    std::string parted = "# box drawing\n";
    for (unsigned code = 0x80; code <= 0xFF; ++code) {
        if (code == 0x90)
            continue;
        const auto value = static_cast<std::uint16_t>(0x2500 + code);
        parted += test_support::format("0x%02X\t'", code);
        parted += static_cast<char>(0xE0 | (value >> 12));
        parted += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        parted += static_cast<char>(0x80 | (value & 0x3F));
        parted += code == 0x80 ? "'\r" : "'\n";
    }
    text_forms cr_console(text_form::cr_line_ends);
    cr_console.add(text_form::console_map);
    text_forms cr_csv(text_form::cr_line_ends);
    cr_csv.add(text_form::csv);
    text_forms utf16_charmap(text_form::utf16_le);
    utf16_charmap.add(text_form::glibc_charmap);
    const std::vector<row> rows = {
        {"a CSV whose lines end in CR alone", sheet, cr_csv,
            cr_lf_note + ": note: --fill reads the file as a spreadsheet's CSV\n" + gap},
        {"a console map that a lone CR parts", parted, cr_console,
            cr_lf_note + ": note: --fill reads the file as a console map of quoted characters\n" + gap},
        {"a charmap in UTF-16", utf16_text(charmap, true), utf16_charmap,
            ": note: --fill writes the UTF-16 text as UTF-8, without a byte order mark\n"
            ": note: --fill reads the file as a glibc charmap\n"
                + gap},
        {"a console map one of whose comments holds a CR alone", console, cr_console,
            cr_lf_note + ": note: --fill reads the file as a console map of quoted characters\n" + gap},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        for (const std::size_t block : {memory_source::never, std::size_t{1}, std::size_t{7}}) {
            const check_run run = run_check(r.bytes, check_setup().block(block).fill(0));
            EXPECT_EQ(run.fill, fill_status::written);
            EXPECT_EQ(run.form, r.forms);
            EXPECT_EQ(run.fill_report, r.told);
            ASSERT_TRUE(run.repair.has_value());
            EXPECT_TRUE(run.written.holds);
            EXPECT_EQ(convert_bytes(*run.repair).table, table);
            EXPECT_EQ(model::check(test_support::mended_bytes(r.bytes, run.form), 0).repaired_table, table);
            EXPECT_TRUE(run_check(*run.repair).right);
        }
    }
}

// A zero byte that cuts off a value written U+XXXX, or one after a
// direction hint, changes what the line means as --fill reads it, and
// the repair is refused; one after the value changes nothing.
TEST(FillRepair, AZeroByteBeforeAValueThatFillMends)
{
    const std::string refused
        = "17: error: not repaired: a zero byte cuts the line short, and --fill cannot tell what the line means\n";
    struct row {
        const char* name;
        std::string line; // of code 0x90
        std::string told;
    };
    const std::vector<row> rows = {
        {"before U+XXXX", std::string("0x90\0\tU+2590", 12), refused},
        {"before a direction hint", std::string("0x90\0\t<RL>+0x2590", 17), refused},
        {"after U+XXXX", std::string("0x90\tU+2590\0 #", 14),
            ": note: --fill: 1 value written U+XXXX is written 0xXXXX\n"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        std::string text;
        for (unsigned code = 0x80; code <= 0xFF; ++code)
            text += (code == 0x90 ? r.line : test_support::format("0x%02X\t0x%04X", code, 0x2500 + code)) + "\n";
        const check_run run = run_check(text, check_setup().fill(0));
        EXPECT_EQ(run.fill_report, r.told);
        EXPECT_EQ(run.fill, r.told == refused ? fill_status::refused : fill_status::written);
        if (run.repair) {
            EXPECT_EQ(convert_bytes(*run.repair).table.substr(13 + 2 * 0x10, 2), "\x90\x25");
        }
    }
}

// A zero byte in the first line after the UTF-8 byte order mark that
// --fill drops: map2tbl reads no entry of the line either way, which is
// told as a note, but --fill would read the text after the mark, and it
// refuses the repair, alone and with lines that end in CR alone.
TEST(FillRepair, AZeroByteAfterTheMarkBeforeTheFirstLine)
{
    const std::string refused
        = "1: error: not repaired: a zero byte cuts the line short, and --fill cannot tell what the line means\n";
    for (const char* line_end : {"\n", "\r"}) {
        SCOPED_TRACE(line_end);
        const std::string first = "\xEF\xBB\xBF"
            + std::string("0x8\0"
                          "0\t0x2580",
                12);
        std::string text = first + line_end;
        for (unsigned code = 0x81; code <= 0xFF; ++code)
            text += test_support::format("0x%02X\t0x%04X", code, 0x2500 + code) + line_end;
        const check_run run = run_check(text, check_setup().fill(0));
        EXPECT_EQ(run.fill, fill_status::refused);
        EXPECT_EQ(run.fill_report, refused);
        // With every code on the lines after it, the table is right, as
        // the plain model finds it, and --fill refuses all the same.
        const std::string whole
            = first + line_end + std::string("0x80\t0x2580") + line_end + text.substr(first.size() + 1);
        const check_run right = run_check(whole, check_setup().fill(0));
        EXPECT_EQ(right.right, std::string(line_end) == "\n");
        EXPECT_EQ(right.right, model::check(whole, 0).right);
        EXPECT_EQ(right.fill_report, refused);
        if (std::string(line_end) == "\n") {
            EXPECT_EQ(run.report.substr(0, run.report.find('\n', run.report.find('\n') + 1) + 1),
                "1: note: a UTF-8 byte order mark stands before the first line: map2tbl cannot read the line's code, "
                "and the line gives no entry; mapcheck --fill drops the mark\n"
                "1: note: a zero byte cuts the line short: map2tbl reads no entry, where the text without it says "
                "code 0x80, value 0x2580\n");
        }
    }
}

// The line after a byte order mark is read as the repair gives it, so its
// code below 0x80 is judged as the page's, as the repair's own check
// judges it, in whatever form the lines end.
TEST(FillRepair, ACodeBelow0x80AfterTheMarkIsJudgedAsTheRepairGivesIt)
{
    std::string upper;
    for (unsigned code = 0x80; code <= 0xFF; ++code)
        upper += test_support::format("0x%02X\t0x%04X\n", code, 0x2500 + code);
    std::string cr_upper = upper;
    std::replace(cr_upper.begin(), cr_upper.end(), '\n', '\r');
    const std::string mark = "\xEF\xBB\xBF";
    const std::string refused = ": error: not repaired: codes below 0x80 are not ASCII's: 0x0A is 0x25AA here, and DOS "
                                "software takes 0x00 to 0x7F as ASCII; convert an ASCII-based page\n";
    struct row {
        const char* name;
        std::string bytes;
        fill_status status;
        std::string told;
    };
    const std::vector<row> rows = {
        {"LF lines", mark + "0x0A\t0x25AA\n" + upper, fill_status::refused, refused},
        {"lines that end in CR alone", mark + "0x0A\t0x25AA\r" + cr_upper, fill_status::refused, refused},
        {"an ASCII code", mark + "0x41\t0x0041\n" + upper, fill_status::written,
            ": note: --fill drops the UTF-8 byte order mark before the first line\n"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const check_run run = run_check(r.bytes, check_setup().fill(0));
        EXPECT_EQ(run.fill, r.status);
        EXPECT_EQ(run.fill_report, r.told);
        EXPECT_EQ(run.repair.has_value(), r.status == fill_status::written);
        if (run.repair) {
            EXPECT_TRUE(run_check(*run.repair).right);
        }
    }
}

} // namespace
} // namespace map2tbl
