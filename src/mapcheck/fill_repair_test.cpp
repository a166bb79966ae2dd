#include "mapcheck/fill_repair.hpp"

#include "support/check_support.hpp"
#include "support/checker_cases.hpp"
#include "support/memory_io.hpp"
#include "support/page_notes.hpp"

#include <gtest/gtest.h>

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
using test_support::run_check;

// A comment line, then "0xXX 0xXXXX" for the codes 0x80 to 0xFF with the
// value 0x0100 + code, but for the first `missing` codes from 0xA0 on.
std::string file_of(const std::string& line_end, unsigned missing = 1)
{
    std::string out = "# t" + line_end;
    for (unsigned code = 0x80; code <= 0xFF; ++code) {
        if (code >= 0xA0 && code < 0xA0 + missing)
            continue;
        std::array<char, 16> line{};
        (void)std::snprintf(line.data(), line.size(), "0x%02X 0x%04X", code, 0x100 + code);
        out += line.data() + line_end;
    }
    return out;
}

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

// The check without --fill reads a file in another notation again, as
// --fill would, to tell the page that it names: what it tells, and each
// way that the reading fails.
TEST(FillRepair, TheCheckTellsThePageThatANotationNames)
{
    // A page's charmap, which leaves out the codes that it leaves undefined.
    const auto charmap_of = [](const char* name, const char* page_name) {
        code_page page{};
        EXPECT_TRUE(find_code_page(page_name, page));
        std::string text = "<code_set_name> " + std::string(name) + "\nCHARMAP\n";
        for (std::size_t k = 0; k < aligned_entries; ++k) {
            std::array<char, 32> line{};
            (void)std::snprintf(line.data(), line.size(), "<U%04X> /x%02zx\n", page.values[k], 0x80 + k);
            if (page.values[k] != 0)
                text += line.data();
        }
        return text + "END CHARMAP\n";
    };
    const std::string charmap = charmap_of("IBM437", "cp437");
    const std::string found = ": error: a glibc charmap, which map2tbl does not read: mapcheck --fill writes it as a "
                              "mapping file\n"
                              "= 0 entries, not aligned: codes 0x80 to 0xFF have no entry\n";
    const std::string is_cp437
        = ": note: the repair's table is cp437 (DOS Latin US), which the file names\n" + test_support::cp437_neighbours;
    std::string other = charmap;
    other.replace(other.find("IBM437"), 6, "IBM850");
    std::string gap = charmap;
    gap.erase(gap.find("<U00C7>"), gap.find('\n', gap.find("<U00C7>")) + 1 - gap.find("<U00C7>"));
    // Two characters for one byte, which no table holds: no repair, and
    // no page.
    std::string sequence = charmap;
    sequence.replace(sequence.find("<U00C7>"), 7, "<U0043><U0327>");
    struct row {
        const char* name;
        std::string bytes;
        check_setup setup;
        fill_status status;
        int error;
        std::string report;
    };
    const std::vector<row> rows = {
        {"the page that it names", charmap, check_setup(), fill_status::written, 0, found + is_cp437},
        {"another page", other, check_setup(), fill_status::written, 0,
            found + ": note: the repair's table differs from cp850 (DOS Latin 1), which the file names, at 47 codes\n"},
        // A whole page leaves the code it does not give undefined.
        {"a code left out", gap, check_setup(), fill_status::written, 0,
            found + ": note: the repair's table differs from cp437 (DOS Latin US), which the file names, at 1 code\n"},
        {"a page by the file's name", charmap.substr(charmap.find('\n') + 1), check_setup().name("cp437.map"),
            fill_status::written, 0, found + is_cp437},
        {"the page's undefined codes left out", charmap_of("WINDOWS-1252", "windows-1252"), check_setup(),
            fill_status::written, 0,
            found
                + ": note: the repair's table is windows-1252 (Windows Western), which the file names\n"
                  ": note: 4 codes from cp1004 (IBM OS/2 Latin 1, as Windows): 0x80 is 0x20AC here, undefined there; "
                  "0x83 is 0x0192 here, undefined there; and 2 more\n"},
        {"no repair", sequence, check_setup(), fill_status::written, 0, found},
        {"not opened again", charmap, check_setup().no_open_again(), fill_status::open_failed, ENOENT, found},
        {"its second reading fails", charmap, check_setup().fail_mended_at(40), fill_status::read_failed, EIO, found},
        // A mapping file is what its first reading found: not read again,
        // even where --fill would read it in a mended form.
        {"a mapping file", file_of("\n"), check_setup().no_open_again(), fill_status::written, 0,
            "34: error: code 0xA0 is missing: the entries from 0xA1 on stand one place early\n"
            "= 127 entries, not aligned: from line 34 on, the entries stand in the wrong place; mapcheck --fill "
            "repairs it\n"},
        {"a mapping file whose lines end in CR", file_of("\r"), check_setup().no_open_again(), fill_status::written, 0,
            ": error: the lines end in CR alone, but map2tbl ends lines only at a line feed: it reads pieces of 254 "
            "characters as lines; mapcheck --fill ends them in CR LF\n"
            "= 4 entries, not aligned: from line 1 on, the entries stand in the wrong place\n"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const check_run run = run_check(r.bytes, r.setup);
        ASSERT_TRUE(run.read);
        EXPECT_FALSE(run.right);
        EXPECT_EQ(run.fill, r.status);
        EXPECT_EQ(run.fill_error, r.error);
        EXPECT_EQ(run.report, r.report);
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

// "0xXX 0xXXXX" LF for the codes first to last, with the value 0x0100 +
// code.
std::string lines_of(unsigned first, unsigned last)
{
    std::string out;
    for (unsigned code = first; code <= last; ++code) {
        std::array<char, 16> line{};
        (void)std::snprintf(line.data(), line.size(), "0x%02X 0x%04X\n", code, 0x100 + code);
        out += line.data();
    }
    return out;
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

// What the check says of imports, without --fill: only where the file
// leaves codes out, each import of the first 10, and each kind of
// trouble.
TEST(FillRepair, TheCheckTellsWhatItWouldRead)
{
    const std::string lower = "# t\n" + lines_of(0x80, 0xBF);
    struct row {
        const char* name;
        std::string file;
        check_setup setup;
        std::string told;
        std::vector<std::string> tried;
    };
    std::string eleven = lower;
    std::string ten_told;
    for (int i = 0; i < 11; ++i) {
        eleven += "@import UP.TXT\n";
        if (i < 10)
            ten_told += std::to_string(66 + i)
                + ": note: the line imports UP.TXT, which map2tbl does not read: mapcheck --fill reads UP.TXT in its "
                  "place\n";
    }
    const std::vector<row> rows = {
        {"found", lower + "@import UP.TXT\n", check_setup().with_import("UP.TXT", ""),
            "66: note: the line imports UP.TXT, which map2tbl does not read: mapcheck --fill reads UP.TXT in its "
            "place\n",
            {"UP.TXT"}},
        {"not found", lower + "@import UP.TXT\n", check_setup(),
            "66: note: mapcheck --fill refuses it: the line imports UP.TXT, which is in none of ., .., ../.. "
            "and ../../..\n",
            {"UP.TXT", "../UP.TXT", "../../UP.TXT", "../../../UP.TXT"}},
        {"a name that is refused is not looked for", lower + "@import ../UP.TXT\n",
            check_setup().with_import("../UP.TXT", ""),
            "66: note: mapcheck --fill refuses it: the line imports ../UP.TXT, a name with '..': --fill reads "
            "only in the file's folders\n",
            {}},
        {"a name of 41 characters, cut", lower + "@import " + std::string(41, 'x') + "\n", check_setup(),
            "66: note: mapcheck --fill refuses it: the line imports " + std::string(40, 'x')
                + "..., a name longer than 40 characters\n",
            {}},
        {"a path of 160 characters", lower + "@import UP.TXT\n",
            check_setup().called(std::string(153, 'f') + "/MAP.TXT").with_import(std::string(153, 'f') + "/UP.TXT", ""),
            "66: note: the line imports UP.TXT, which map2tbl does not read: mapcheck --fill reads "
                + std::string(153, 'f') + "/UP.TXT in its place\n",
            {std::string(153, 'f') + "/UP.TXT"}},
        {"10 imports told of 11", eleven, check_setup().with_import("UP.TXT", ""), ten_told,
            std::vector<std::string>(10, "UP.TXT")},
        {"a file that gives every code needs no import", lower + lines_of(0xC0, 0xFF) + "@import UP.TXT\n",
            check_setup().with_import("UP.TXT", ""), "", {}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const check_run run = run_check(r.file, r.setup);
        ASSERT_TRUE(run.read);
        EXPECT_EQ(run.import_report, r.told);
        EXPECT_EQ(run.tried, r.tried);
    }
}

} // namespace
} // namespace map2tbl
