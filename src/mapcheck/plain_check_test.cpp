/*
 * Runs the whole check on texts held in strings and compares what it reports, word for word, with
 * what each row expects. The first test derives its charmaps from the known pages and then damages
 * them, so that the second reading finds the named page, a different one, no repair or a failure.
 * The second test puts import lines after half a table and also compares the paths that were
 * tried. A check_setup gives each row its file name, its imports and its failures.
 */
#include "mapcheck/plain_check.hpp"

#include "support/check_support.hpp"
#include "support/mapping_lines.hpp"
#include "support/page_notes.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

namespace map2tbl {
namespace {

using test_support::check_run;
using test_support::check_setup;
using test_support::file_of;
using test_support::lines_of;
using test_support::run_check;

// The check without --fill reads a file in another notation again, as
// --fill would, to tell the page that it names: what it tells, and each
// way that the reading fails.
TEST(PlainCheck, TellsThePageThatANotationNames)
{
    // A page's charmap, which leaves out the codes that it leaves undefined.
    const auto charmap_of = [](const char* name, const char* page_name) {
        code_page page{};
        EXPECT_TRUE(find_code_page(page_name, page));
        std::string text = "<code_set_name> " + std::string(name) + "\nCHARMAP\n";
        // Entry k stands for code 0x80 + k: for cp437, k = 0 gives the line <U00C7> /x80.
        for (std::size_t k = 0; k < aligned_entries; ++k) {
            std::array<char, 32> line{};
            (void)std::snprintf(line.data(), line.size(), "<U%04X> /x%02zx\n", page.values[k], 0x80 + k);
            if (page.values[k] != 0)
                text += line.data();
        }
        return text + "END CHARMAP\n";
    };
    const std::string charmap = charmap_of("IBM437", "cp437");
    // What the first reading says of a charmap. Each charmap row starts with it, and whatever
    // follows comes from the second reading.
    const std::string found = ": error: a glibc charmap, which map2tbl does not read: mapcheck --fill writes it as a "
                              "mapping file\n"
                              "= 0 entries, not aligned: codes 0x80 to 0xFF have no entry\n";
    // A table that is the named page also draws notes on pages close to it, as the windows-1252
    // row shows with cp1004; the rows whose table differs expect the one note alone.
    const std::string is_cp437
        = ": note: the repair's table is cp437 (DOS Latin US), which the file names\n" + test_support::cp437_neighbours;
    // Only the name changes, so the table is still cp437 and must be told as differing from the
    // page now named.
    std::string other = charmap;
    other.replace(other.find("IBM437"), 6, "IBM850");
    std::string gap = charmap;
    // Removes the whole line of code 0x80. The length runs from its start to one past its line
    // feed: <U00C7> /x80 and the line feed make 13 characters.
    gap.erase(gap.find("<U00C7>"), gap.find('\n', gap.find("<U00C7>")) + 1 - gap.find("<U00C7>"));
    // Two characters for one byte, which no table holds: no repair, and
    // no page.
    std::string sequence = charmap;
    // Code 0x80 now stands for C and a combining cedilla, in place of the single character; the 7
    // characters replaced are just <U00C7>, so the rest of the line stays.
    sequence.replace(sequence.find("<U00C7>"), 7, "<U0043><U0327>");
    struct row {
        const char* name;
        std::string bytes;
        check_setup setup;
        fill_status status;
        int error;
        std::string report;
    };
    // Where the second reading fails, the report must end with the first reading's part. The row
    // that goes by the file's name cuts off the charmap's first line, which held the other name.
    // For the two mapping files, no_open_again together with the status written shows that nothing
    // tried to open them again, as the charmap with that setup gives open_failed.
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
        // The first reading succeeds in every row, even where the second is made to fail; the
        // failure shows only in fill and fill_error.
        ASSERT_TRUE(run.read);
        // A charmap whose repair would be the right page is still not a right file as it stands,
        // so the notes must not change the verdict.
        EXPECT_FALSE(run.right);
        EXPECT_EQ(run.fill, r.status);
        EXPECT_EQ(run.fill_error, r.error);
        EXPECT_EQ(run.report, r.report);
    }
}

// What the check says of imports, without --fill: only where the file
// leaves codes out, each import of the first 10, and each kind of
// trouble.
TEST(PlainCheck, TellsWhatFillWouldRead)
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
    // The last column gives the paths in the order tried: the file's own folder first, then up to
    // three folders above it, stopping at the first that opens. It is empty where the name is
    // refused or no code is missing. In the long path, 153 characters of folder and the 7 of
    // /UP.TXT make 160, which must still be found and told uncut.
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
        // Only the notes on imports are compared here, apart from what the check says of the
        // missing codes.
        EXPECT_EQ(run.import_report, r.told);
        // The paths must match in number and order, so a needless look for a refused name would
        // fail the row even if its note were right.
        EXPECT_EQ(run.tried, r.tried);
    }
}

} // namespace
} // namespace map2tbl
