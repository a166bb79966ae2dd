// The words of the report at their limits: every kind of finding told for
// one line, two, the most that are told one by one and one more; every
// threshold of a guess about the file at it and one past it; each
// spelling that the rules take alike.
#include "mapcheck/check_wording.hpp"
#include "mapcheck/mapping_check.hpp"

#include "support/check_support.hpp"
#include "support/known_page.hpp"
#include "support/random_mapping.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace map2tbl {
namespace {

using test_support::box_value;
using test_support::check_run;
using test_support::check_setup;
using test_support::format;
using test_support::published;
using test_support::run_check;

// The summary for a table whose 128 entries stand in place and say what their lines say. Reports
// are compared whole, so the newline is part of the text. Tests append it after the findings that
// they expect, because the summary comes after them.
const std::string aligned = "= 128 entries, aligned: entry k stands for code 0x80 + k\n";

// The published file (code c on line 2 + c), with the lines of some codes
// written otherwise.
std::string respelled(const std::map<unsigned, std::string>& lines)
{
    // The default published file gives codes 0 to 0xFF in rising order, one to a line, after a
    // heading line. The heading is written out here because the lines are joined by hand.
    published file;
    std::string out = "#\tA test code page\r\n";
    // The loop runs over the file's codes, not over the map, so a code in the map that the file
    // does not give is passed over. Each replacement takes the place of one line, and the line
    // numbers after it stay right unless the replacement holds a line end of its own.
    for (const unsigned code : file.codes) {
        const auto other = lines.find(code);
        // A line taken from the file brings its own CR LF, while a replacement is given without
        // one and gets it here. A caller that ends its replacement in CR LF would add an empty
        // line.
        out += other == lines.end() ? file.line(code) : other->second + "\r\n";
    }
    return out;
}

unsigned line_of(unsigned code) { return 2 + code; }

// Zero takes the plural, like any count but 1.
const char* plural(std::size_t n, const char* one, const char* many) { return n == 1 ? one : many; }

// The summary for a table that is in place, with n entries that differ from what their lines say.
// It takes the count of wrong values, not of findings: a note such as a missing value does not
// count.
std::string wrong_summary(std::size_t n)
{
    // The words after the count change with it, verb included: 1 gives "1 of them is not the value
    // that its line says", 2 gives "2 of them are not the values that their lines say".
    return format("= 128 entries in place, but %zu of them %s\n", n,
        plural(n, "is not the value that its line says", "are not the values that their lines say"));
}

// Checks the bytes and compares the whole report, so a finding too many, one too few or two in the
// wrong order fails as surely as a wrong word. The flag right is the checker's verdict on the
// file, which notes alone leave true.
void expect_report(const std::string& bytes, const std::string& report, bool right)
{
    // The same bytes go through two block settings, and the report must be the same for both.
    // Blocks of 7 end inside numbers and line ends, so a reader that lost its place between blocks
    // would show here.
    for (const std::size_t block : {memory_source::never, std::size_t{7}}) {
        const check_run run = run_check(bytes, check_setup().block(block));
        // A failed ASSERT leaves only this helper; the calling test goes on with its next row.
        // Without a finished read the report below would mean nothing.
        ASSERT_TRUE(run.read);
        EXPECT_EQ(run.report, report) << "blocks of " << block;
        EXPECT_EQ(run.right, right);
        // The bound holds for the longest message of the report, so wording made longer later
        // fails here even where the expected text was changed with it.
        EXPECT_LE(test_support::longest_message(run.report), test_support::max_message_chars);
    }
}

// The counts at which a kind is told: one line, two, the most that are
// told one by one, one more and two more.
constexpr std::array<std::size_t, 5> counts = {1, 2, listed_per_kind, listed_per_kind + 1, listed_per_kind + 2};

// Kinds told of the line of a code whose value is written otherwise.
TEST(CheckWording, EachKindOfValueOnOneTwoAndPastTheCap)
{
    // The line and the finding are printf formats that get the code as their one argument, so a
    // literal percent sign in either would have to be doubled. The texts for the rest start with a
    // blank because they are put straight after a number.
    struct row {
        const char* name;
        const char* line; // of code c, with %02X for it
        const char* finding; // the same
        bool error;
        const char* more_one; // the line that counts the rest, for one
        const char* more; // and for more
    };
    // For a code such as 0x80 the code, the tab and the value take 11 characters, and 250 blanks
    // bring the line to 261. The cut after 254 therefore falls among the blanks: the value is
    // whole in the first piece, and the second holds 7 blanks and "junk". The string needs a name
    // because a row keeps only a pointer to its characters.
    const std::string long_line = "0x%02X\t0x0041" + std::string(250, ' ') + "junk";
    // Each row pairs a spelling with the entry that comes of it. A value with a minus sign wraps
    // in 16 bits: 0x10000 - 0x41 = 0xFFBF. One above 0xFFFF loses its high bits: 0x1FB00 leaves
    // 0xFB00, and 0x10000, the first that is too large, leaves 0x0000. In "0x80+0xE9" the value is
    // read from the text glued to the code, so the field 0x0950 is not used.
    const std::vector<row> rows = {
        {"a minus sign", "0x%02X\t-0x0041",
            "error: the value of code 0x%02X has a minus sign: its entry is 0xFFBF, "
            "not 0x0041",
            true, " more value has a minus sign", " more values have a minus sign"},
        {"above 0xFFFF", "0x%02X\t0x1FB00",
            "error: the value of code 0x%02X is 0x1FB00, above 0xFFFF: map2tbl keeps its low 16 bits, 0xFB00, a "
            "different character",
            true, " more value is above 0xFFFF", " more values are above 0xFFFF"},
        {"just above 0xFFFF", "0x%02X\t0x10000",
            "error: the value of code 0x%02X is 0x10000, above 0xFFFF: map2tbl keeps its low 16 bits, 0x0000, a "
            "different character",
            true, " more value is above 0xFFFF", " more values are above 0xFFFF"},
        {"more than 32 bits", "0x%02X\t0x123456789",
            "error: the value of code 0x%02X has more than 32 bits: its entry is 0xFFFF", true,
            " more value has more than 32 bits", " more values have more than 32 bits"},
        {"glued to text", "0x%02X\t0x0041+0x0300",
            "error: the value of code 0x%02X stops before '+0x0300': its entry is 0x0041, not what the line says", true,
            " more value stops before the rest of its field", " more values stop before the rest of their field"},
        {"no value", "0x%02X\t#UNDEFINED",
            "note: code 0x%02X has no value, as the file marks an undefined code: its entry is 0x0000", false,
            " more code has no value: its entry is 0x0000", " more codes have no value: their entries are 0x0000"},
        {"text glued to the code", "0x%02X+0xE9\t0x0950",
            "error: code 0x%02X runs into the text after it ('+0xE9'): map2tbl reads the value from that text, so its "
            "entry is 0x00E9",
            true, " more line has text glued to its code", " more lines have text glued to their codes"},
        {"a line cut inside its text", long_line.c_str(),
            "note: the line is longer than 254 characters: map2tbl reads it as 2 lines of its own, and what stands "
            "after its first 254 characters gives no entry",
            false, " more line is longer than 254 characters", " more lines are longer than 254 characters"},
    };
    for (const row& r : rows) {
        // The counts go from one line to two past the cap, so the line that counts the rest is met
        // absent, in the singular and in the plural.
        for (const std::size_t n : counts) {
            SCOPED_TRACE(std::string(r.name) + ", " + std::to_string(n) + " lines");
            std::map<unsigned, std::string> lines;
            std::string report;
            // The codes are taken in rising order from 0x80, which is also the order of their
            // lines, so the expected findings can be appended as they come. The lines past the cap
            // are still written to the file, but get no finding of their own.
            for (unsigned code = 0x80; code < 0x80 + n; ++code) {
                lines[code] = format(r.line, code);
                if (code < 0x80 + listed_per_kind)
                    report += format("%u: ", line_of(code)) + format(r.finding, code) + "\n";
            }
            // The line that counts the rest names no line of the file, hence the bare colon at its
            // start. One line past the cap leaves 1 and takes the singular; two past it leave 2
            // and take the plural. It keeps the severity of its kind.
            if (n > listed_per_kind)
                report += format(": %s: %zu%s\n", r.error ? "error" : "note", n - listed_per_kind,
                    plural(n - listed_per_kind, r.more_one, r.more));
            // A value cut inside the text after it is still the value.
            const bool wrong = r.error;
            // A row that is an error changes the value of n entries but moves none, so the summary
            // still says that 128 entries are in place and counts n wrong ones. The rows that are
            // notes keep the summary of a table without fault.
            report += wrong ? wrong_summary(n) : aligned;
            expect_report(respelled(lines), report, !wrong);
        }
    }
}

// Lines that give no entry, put before the table: told one by one, or
// once for all those that begin with the same byte.
TEST(CheckWording, EachKindOfLineWithoutAnEntryOnOneTwoAndPastTheCap)
{
    // The line and the finding are functions of i because some kinds need a code or a first byte
    // of their own on each line. The finding leaves out the line number and the word "note", which
    // the loop puts before it.
    struct row {
        const char* name;
        std::function<std::string(std::size_t)> line; // the i-th, from 0
        std::function<std::string(std::size_t)> finding;
        const char* more_one;
        const char* more;
    };
    // None of these lines adds an entry: a code taken as negative or brought below 0x80 has no
    // place in the table, and a code that cannot be read has none either. That is why the rows are
    // notes, and why the table after them stays aligned.
    const std::vector<row> rows = {
        {"a code with a minus sign", [](std::size_t) { return std::string("-0x41\t0x41"); },
            [](std::size_t) {
                // The same line repeated n times gives n findings: lines whose codes are negative
                // are told one by one, not gathered under their first byte as unreadable ones are.
                return std::string("the code has a minus sign: map2tbl takes it as negative, and the line gives no "
                                   "entry");
            },
            " more line has a code that map2tbl takes as negative, and gives no entry",
            " more lines have codes that map2tbl takes as negative, and give no entry"},
        {"a code above 0x7FFF", [](std::size_t i) { return format("0x%04zX\t0x41", 0x8000 + i); },
            [](std::size_t i) {
                // Code 0x8000 is the first that does not fit a signed 16-bit number, so the count
                // starts at the limit itself: 0x8000, 0x8001 and so on.
                return format("code 0x%04zX is above 0x7FFF: map2tbl takes it as negative, and the line gives no entry",
                    0x8000 + i);
            },
            " more line has a code that map2tbl takes as negative, and gives no entry",
            " more lines have codes that map2tbl takes as negative, and give no entry"},
        {"a code 0xFFFF", [](std::size_t) { return std::string("0xFFFF\t0x41"); },
            [](std::size_t) {
                // 0xFFFF is told in the words for codes above 0x7FFF and not in those for more
                // than 32 bits, although a code that is too wide also ends up as 0xFFFF.
                return std::string(
                    "code 0xFFFF is above 0x7FFF: map2tbl takes it as negative, and the line gives no entry");
            },
            " more line has a code that map2tbl takes as negative, and gives no entry",
            " more lines have codes that map2tbl takes as negative, and give no entry"},
        {"a code above 0xFFFF", [](std::size_t i) { return format("0x100%02zX\t0x41", 0x10 + i); },
            [](std::size_t i) {
                // For i = 0 the code is 0x10010. Its low 16 bits are 0x0010, a code below 0x80,
                // which gives no entry. Even at the largest count the low byte stays far below
                // 0x80; were it to reach that, the line would give an entry and the finding would
                // be another one.
                return format("code 0x100%02zX is above 0xFFFF: map2tbl keeps its low 16 bits, 0x%02zX, and the line "
                              "gives no entry",
                    0x10 + i, 0x10 + i);
            },
            " more line has a code above 0xFFFF", " more lines have codes above 0xFFFF"},
        {"a code of more than 32 bits", [](std::size_t) { return std::string("0x123456789\t0x41"); },
            [](std::size_t) {
                // A code of more than 32 bits has a finding of its own, but past the cap it is
                // counted in the same words as the codes above 0xFFFF.
                return std::string(
                    "the code has more than 32 bits: map2tbl takes it as 0xFFFF, and the line gives no entry");
            },
            " more line has a code above 0xFFFF", " more lines have codes above 0xFFFF"},
        // Each with a byte of its own, so that none is told with others.
        {"unreadable codes", [](std::size_t i) { return format("%c%zu 0x41", static_cast<char>('g' + i), i); },
            [](std::size_t i) {
                // The bytes start at 'g', the first letter that is no hexadecimal digit, and move
                // on by one for each line. Three lines with the same first byte would be gathered
                // into one note, and the cap for lines told one by one would not be reached.
                return format("the code cannot be read (it begins with '%c%zu'): the line gives no entry",
                    static_cast<char>('g' + i), i);
            },
            " more lines give no entry, as their codes cannot be read",
            " more lines give no entry, as their codes cannot be read"},
    };
    for (const row& r : rows) {
        for (const std::size_t n : counts) {
            SCOPED_TRACE(std::string(r.name) + ", " + std::to_string(n) + " lines");
            std::string before;
            std::string report;
            // The lines stand before the published file, so the i-th of them is on line i + 1.
            // They end in LF alone while the file after them ends its lines in CR LF, and the
            // report takes both.
            for (std::size_t i = 0; i < n; ++i) {
                before += r.line(i) + "\n";
                if (i < listed_per_kind)
                    report += format("%zu: note: ", i + 1) + r.finding(i) + "\n";
            }
            // A line is written only when something is left to count, so the expected report for n
            // equal to the cap ends with the last single finding.
            if (n > listed_per_kind)
                report
                    += format(": note: %zu%s\n", n - listed_per_kind, plural(n - listed_per_kind, r.more_one, r.more));
            // The published file follows whole, so its 128 entries and the summary are as they
            // would be without the lines before it, and the verdict stays right.
            expect_report(before + published().text(), report + aligned, true);
        }
    }
}

// Lines whose field begins with the same byte are told one by one up to
// two, and from three on once for all; each group in the order of its
// first line.
TEST(CheckWording, LinesOfOneCauseAreToldTogetherFromThree)
{
    // The strings are owned by the row, since most rows are built in a loop from texts that end
    // with the pass.
    struct row {
        const char* name;
        std::string bytes;
        std::string report;
        bool right;
    };
    std::vector<row> rows;
    // The three sizes are one below the grouping, the grouping's first and one past the cap. The
    // braces on 2 keep the three of one type, without which the list of the loop could not be
    // deduced.
    for (const std::size_t n : {std::size_t{2}, grouped_from, listed_per_kind + 1}) {
        std::string directives;
        for (std::size_t i = 0; i < n; ++i)
            directives += format("@name%zu\n", i);
        std::string report;
        // Two lines with the same first byte are told singly, each with its own quotation; from
        // three on the single findings are gone and one note stands for them.
        if (n < grouped_from) {
            for (std::size_t i = 0; i < n; ++i)
                report += format("%zu: note: the code cannot be read (it begins with '@name%zu'): the line gives no "
                                 "entry\n",
                    i + 1, i);
        } else {
            report = format(": note: %zu lines from line 1 begin with '@' and give no entry: map2tbl cannot read "
                            "their codes\n",
                n);
        }
        rows.push_back({"directives", directives + published().text(), report + aligned, true});

        // Values that begin with '?', and with U+ or u+, which the report
        // says how to mend.
        for (const char* form : {"?25%02X", "U+25%02X", "u+25%02X"}) {
            // Values behave otherwise than lines without an entry: each unreadable value is an
            // error and is told singly up to the cap even when the group is told as well. The
            // group's line comes after the single ones.
            std::map<unsigned, std::string> lines;
            std::string values;
            for (unsigned code = 0x80; code < 0x80 + n; ++code) {
                // Each form carries the value that the published file has for the code, 0x2580 for
                // 0x80, so only the spelling is at fault and a repair that mends the spelling
                // gives the right table.
                lines[code] = format("0x%02X\t", code) + format(form, code);
                if (code < 0x80 + listed_per_kind)
                    values += format("%u: error: the value of code 0x%02X cannot be read (it begins with '",
                                  line_of(code), code)
                        + format(form, code) + "'): its entry is 0x0000\n";
            }
            if (n >= grouped_from) {
                if (form[0] == '?')
                    values += format(": error: %zu values from line 130 begin with '?': map2tbl cannot read them, and "
                                     "their entries are 0x0000\n",
                        n);
                else
                    values += format(": error: values are written U+XXXX, which map2tbl reads as 0; write them 0xXXXX, "
                                     "as mapcheck --fill does (%zu lines from line 130)\n",
                        n);
            }
            // The cap applies to the single findings, and its count follows the group's line. Of
            // the sizes used only the largest passes it, and leaves 1, so the singular is
            // expected.
            if (n > listed_per_kind)
                values += format(": error: %zu %s\n", n - listed_per_kind,
                    plural(n - listed_per_kind, "more value cannot be read: its entry is 0x0000",
                        "more values cannot be read: their entries are 0x0000"));
            // The summary ends in a newline, and inserting at size() - 1 puts the words about
            // --fill before it. Only the U+ forms get them: nothing says what a value after '?'
            // should be.
            std::string summary = wrong_summary(n);
            if (form[0] != '?')
                summary.insert(summary.size() - 1, "; mapcheck --fill mends them");
            rows.push_back({form, respelled(lines), values + summary, false});
        }
    }
    // Two groups, told in the order of their first lines, and a line of
    // a third cause told alone.
    rows.push_back({"two groups and one alone", "!a\n@b\n!c\n@d\n!e\n@f\n%g\n" + published().text(),
        "7: note: the code cannot be read (it begins with '%g'): the line gives no entry\n"
        ": note: 3 lines from line 1 begin with '!' and give no entry: map2tbl cannot read their codes\n"
        ": note: 3 lines from line 2 begin with '@' and give no entry: map2tbl cannot read their codes\n"
            + aligned,
        true});
    // The rows made in the loop and the one with two groups go through the same check. In the
    // latter, the line told by its number comes first and the two groups after it, in the order in
    // which their first lines stand.
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        expect_report(r.bytes, r.report, r.right);
    }
}

// Runs of missing codes: told one by one up to the cap, then counted.
TEST(CheckWording, MissingRunsOnOneTwoAndPastTheCap)
{
    // The index is the number of places that an entry stands early. The report spells numbers up
    // to nine and writes larger ones in digits, which is why "10 places" follows "nine places".
    static constexpr std::array<const char*, 12> places
        = {"no places", "one place", "two places", "three places", "four places", "five places", "six places",
            "seven places", "eight places", "nine places", "10 places", "11 places"};
    for (const std::size_t n : counts) {
        SCOPED_TRACE(std::to_string(n) + " runs");
        // Codes 0x81, 0x83, ... left out: each a run of its own.
        published file;
        // Leaving out every second code keeps a given code between two missing ones, so n codes
        // make n runs. Two neighbouring codes left out would be told as one run.
        for (std::size_t i = 0; i < n; ++i)
            std::erase(file.codes, 0x81 + 2 * i);
        std::string report;
        for (std::size_t i = 0; i < n && i < listed_per_kind; ++i)
            report += format("%zu: error: code 0x%02zX is missing: the entries from 0x%02zX on stand %s early\n",
                line_of(0x82 + 2 * i) - (i + 1), 0x81 + 2 * i, 0x82 + 2 * i, places[i + 1]);
        // The rest is counted in codes and in runs. Both numbers are the same here, since each run
        // is one code long, but each has its own singular and plural.
        if (n > listed_per_kind)
            report += format(": error: %zu %s, in %zu %s\n", n - listed_per_kind,
                plural(n - listed_per_kind, "more code is missing", "more codes are missing"), n - listed_per_kind,
                plural(n - listed_per_kind, "run", "runs"));
        report += format("= %zu entries, not aligned: from line %u on, the entries stand in the wrong place; mapcheck "
                         "--fill repairs it\n",
            128 - n, line_of(0x82) - 1);
        expect_report(file.text(), report, false);
    }
}

// The guesses about the whole file, each at its threshold and one short.
TEST(CheckWording, GuessesAboutTheFileAtTheirThresholds)
{
    // The expectation for files whose codes lie below 0x80 or are taken as negative: the table has
    // no entry, which is an error of the whole file.
    const std::string no_entry = ": error: the file gives no entry: the table is the header alone\n"
                                 "= 0 entries, not aligned: codes 0x80 to 0xFF have no entry\n";
    // Only the codes are said to look decimal here, since the values beside them are written with
    // 0x. The variant below is for files in which neither has a prefix.
    const std::string decimal = ": note: the codes look decimal: none has a digit A to F or a 0x prefix, but "
                                "map2tbl reads every code as hexadecimal; mapcheck --fill reads them as decimal\n";
    // Where the values are decimal digits too.
    const std::string decimal_values = ": note: the codes and values look decimal: none has a digit A to F or a 0x "
                                       "prefix, but map2tbl reads them as hexadecimal; mapcheck --fill reads them as "
                                       "decimal\n";
    // Copies of one line are enough for these guesses, because they go by the number of lines and
    // their spelling. A repeated code below 0x80 gives no entry and no finding that it is given
    // again.
    const auto repeated = [](const std::string& line, std::size_t n) {
        std::string out;
        for (std::size_t i = 0; i < n; ++i)
            out += line;
        return out;
    };
    // Codes of two bytes: the first 10 told, the rest counted.
    const auto two_byte = [](std::size_t n) {
        // Builds a file of n codes from 0x8140 on, together with the findings that map2tbl's
        // reading of them brings. These codes are above 0x7FFF, so none gives an entry.
        std::string bytes;
        std::string report;
        for (std::size_t i = 0; i < n; ++i) {
            // The second byte runs through 0xBF values, 0x40 to 0xFE, before the first byte goes
            // up by one. With 64 codes it gets only to 0x817F, so the first byte stays 0x81.
            const unsigned code = 0x8140 + static_cast<unsigned>(i % 0xBF) + 0x100 * static_cast<unsigned>(i / 0xBF);
            bytes += format("0x%04X\t0x%04X\n", code, 0x4E00 + static_cast<unsigned>(i));
            if (i < listed_per_kind)
                report += format("%zu: note: code 0x%04X is above 0x7FFF: map2tbl takes it as negative, and the line "
                                 "gives no entry\n",
                    i + 1, code);
        }
        // The plural is written out because the sizes used, 63 and 64, are far past the cap.
        report += format(": note: %zu more lines have codes that map2tbl takes as negative, and give no entry\n",
            n - listed_per_kind);
        return std::pair{bytes, report};
    };
    // map2tbl reads the code of line 99 as hexadecimal.
    const auto above_ff = [](unsigned code) {
        // Decimal 127 is read as 0x127 and 128 as 0x128. Both are above 0xFF but below 0x8000, and
        // such a code does give an entry, though no byte stands for it. The number 99 is that of
        // the last line, after 98 copies of the pointer before it.
        return format("99: error: code 0x%04X is above 0xFF: it gives an entry that no byte stands for, and the "
                      "entries after it stand one place late\n",
            code);
    };
    const std::string one_entry = "= 1 entry, not aligned: from line 99 on, the entries stand in the wrong place\n";
    // Codes of two bytes 0x21 to 0x7E, as JIS X 0208 numbers them, give
    // entries above 0xFF.
    const auto graphic = [](std::size_t n) {
        // Codes from 0x2121 on are above 0xFF without being negative, so each line gives a
        // misplaced entry, and the findings are errors where those of the codes from 0x8140 are
        // notes. Sixty-four of them end at 0x2160.
        std::string bytes;
        std::string report;
        for (std::size_t i = 0; i < n; ++i) {
            const unsigned code = 0x2121 + static_cast<unsigned>(i);
            bytes += format("0x%04X\t0x%04X\n", code, 0x3000 + static_cast<unsigned>(i));
            if (i < listed_per_kind)
                report += format("%zu: error: code 0x%04X is above 0xFF: it gives an entry that no byte stands for, "
                                 "and the entries after it stand one place late\n",
                    i + 1, code);
        }
        report += format(": error: %zu more lines have codes above 0xFF\n", n - listed_per_kind);
        return std::pair{bytes, report};
    };
    // The guess of a double-byte page needs 64 codes of two bytes. Both sizes are built for each
    // kind of code, so that the message is shown to appear with the 64th and not before.
    const auto [graphic_63, graphic_63_report] = graphic(63);
    const auto [graphic_64, graphic_64_report] = graphic(64);
    const auto misplaced = [](std::size_t n) {
        return format("= %zu entries, not aligned: from line 1 on, the entries stand in the wrong place\n", n);
    };
    const auto [two_byte_63, two_byte_63_report] = two_byte(63);
    const auto [two_byte_64, two_byte_64_report] = two_byte(64);
    const std::string double_byte = ": error: a double-byte code page (64 codes of two bytes): a code table holds "
                                    "single bytes only; convert a single-byte page\n";
    // Where map2tbl reads the codes as they stand, code 0x10 is 'A'.
    const std::string not_ascii = ": error: codes below 0x80 are not ASCII's: 0x10 is 0x0041 here, and DOS software "
                                  "takes 0x00 to 0x7F as ASCII; convert an ASCII-based page\n";
    // There is no verdict in the row: in none of these files does the table come out right, and
    // the loop expects false for each.
    struct row {
        const char* name;
        std::string bytes;
        std::string report;
    };
    // One line decides in most pairs. A hundred lines "10, 41" look decimal and 99 do not; one
    // code with a letter, small or capital, or with 0x or 0X ends the guess. Beside values with
    // 0x, a single code is enough, but one code of 128 or one value without the prefix ends it.
    // Where the guess fails, the codes count as hexadecimal, and the message that they are not
    // ASCII's takes its place.
    const std::vector<row> rows = {
        // Codes beside values without 0x are decimal from 100 lines on.
        {"99 decimal codes", repeated("10\t41\n", 99), not_ascii + no_entry},
        {"100 decimal codes", repeated("10\t41\n", 100), decimal_values + no_entry},
        {"100 decimal codes and one with a letter", repeated("10\t0x41\n", 100) + "1A\t0x41\n", not_ascii + no_entry},
        {"100 decimal codes and one with a small f", repeated("10\t0x41\n", 100) + "1f\t0x41\n", not_ascii + no_entry},
        {"100 decimal codes and one with 0x", repeated("10\t0x41\n", 100) + "0x10\t0x41\n", not_ascii + no_entry},
        {"100 decimal codes and one with 0X", repeated("10\t0x41\n", 100) + "0X10\t0x41\n", not_ascii + no_entry},
        // Codes 0 to 127 beside values written 0x are pointers, however few.
        {"one pointer", "10\t0x41\n", decimal + no_entry},
        {"99 pointers up to 127", repeated("10\t0x41\n", 98) + "127\t0x41\n", above_ff(0x127) + decimal + one_entry},
        {"99 pointers and one of 128", repeated("10\t0x41\n", 98) + "128\t0x41\n",
            above_ff(0x128) + not_ascii + one_entry},
        {"99 pointers and one value without 0x", repeated("10\t0x41\n", 98) + "10\t41\n", not_ascii + no_entry},
        {"99 pointers and one value written 0X", repeated("10\t0x41\n", 98) + "10\t0X41\n", decimal + no_entry},
        {"63 codes of two bytes", two_byte_63, two_byte_63_report + no_entry},
        {"64 codes of two bytes", two_byte_64, two_byte_64_report + double_byte + no_entry},
        {"63 codes of two bytes 0x21 to 0x7E", graphic_63, graphic_63_report + misplaced(63)},
        {"64 codes of two bytes 0x21 to 0x7E", graphic_64, graphic_64_report + double_byte + misplaced(64)},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        expect_report(r.bytes, r.report, false);
    }
}

// Hexadecimal codes beside values without 0x that read as decimal make a
// known page: map2tbl reads the values as hexadecimal, and the report
// says so.
TEST(CheckWording, DecimalValuesBesideHexadecimalCodesThatMakeAKnownPage)
{
    // The page's values are held from code 0x80 on, so the value of a code is found at code -
    // 0x80. The test stops if the page is unknown, as the files below are made from it.
    code_page cp437;
    ASSERT_TRUE(find_code_page("cp437", cp437));
    // The codes 0x80 to 0xFF, each value as form writes it, but for the
    // codes in other, written as those say.
    const auto file = [&](const char* form, const std::vector<std::pair<unsigned, std::string>>& other = {}) {
        // Writes the page's upper half with its values in the given form. The codes keep their 0x,
        // so they are hexadecimal beyond doubt and only the values are open to a guess.
        std::string text;
        for (unsigned code = 0x80; code <= 0xFF; ++code) {
            // A form without a conversion, like "1", leaves the argument unused and gives each
            // code the same value, which makes a file far from every page. An entry in other then
            // takes the place of the formed value for its code.
            std::string value = format(form, cp437.values[code - 0x80]);
            for (const auto& [c, v] : other)
                value = c == code ? v : value;
            text += format("0x%02X\t%s\n", code, value.c_str());
        }
        return text;
    };
    // The same text as the constant at the top, which this one hides inside the test. A row that
    // names a code page has more words before the line's end and is written out in full.
    const std::string aligned = "= 128 entries, aligned: entry k stands for code 0x80 + k\n";
    // The report puts the name of the page, or the number of codes by which it is missed, between
    // this beginning and the ending below.
    const std::string said = ": note: the values have no digit A to F and no 0x prefix: read as decimal they are ";
    const std::string hex = ", but map2tbl reads them as hexadecimal\n";
    struct row {
        const char* name;
        std::string bytes;
        std::string report;
    };
    // In cp437 code 0x80 is 0x00C7, which the decimal form writes 199. Written 1152 it is another
    // character, so the page is missed by one code, and 1153 at 0x81 makes it two. A single 0x or
    // a single letter among the values is enough to drop the note. Written as hexadecimal without
    // a prefix the values are read as meant, so the summary names the page itself.
    const std::vector<row> rows = {
        {"every value in decimal", file("%u"), said + "cp437 (DOS Latin US)" + hex + aligned},
        {"0x80<TAB>1152", file("%u", {{0x80, "1152"}}), said + "within 1 code of cp437 (DOS Latin US)" + hex + aligned},
        {"two values off", file("%u", {{0x80, "1152"}, {0x81, "1153"}}),
            said + "within 2 codes of cp437 (DOS Latin US)" + hex + aligned},
        {"one value with 0x", file("%u", {{0x80, "0x00C7"}}), aligned},
        {"one value with a digit A to F", file("%u", {{0x80, "00C7"}}), aligned},
        {"far from every page", file("1"), aligned},
        {"the page in hexadecimal without 0x", file("%04X"),
            "= 128 entries, aligned: entry k stands for code 0x80 + k; the table is cp437 (DOS Latin US)\n"
                + std::string(": note: 3 codes from cp865 (DOS Nordic): 0x9B is 0x00A2 here, 0x00F8 there; 0x9D is "
                              "0x00A5 here, 0x00D8 there; 0xAF is 0x00BB here, 0x00A4 there\n")},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // The verdict is right even where the note is given: the table holds what the lines say
        // when read as hexadecimal, and the decimal reading is only a guess.
        expect_report(r.bytes, r.report, true);
    }
}

// What stands in the first bytes, at the limits of the guesses.
TEST(CheckWording, TheBytesAtTheLimitsOfTheGuesses)
{
    // The expectation for a file taken for UTF-16. The guess stands in place of the general error
    // that the file gives no entry, and only the summary follows it.
    const std::string utf16 = ": error: the file looks like UTF-16 text: map2tbl reads single bytes, and a zero byte "
                              "ends each line's text; save it as ASCII or UTF-8, as mapcheck --fill does\n"
                              "= 0 entries, not aligned: codes 0x80 to 0xFF have no entry\n";
    const std::string no_entry = ": error: the file gives no entry: the table is the header alone\n"
                                 "= 0 entries, not aligned: codes 0x80 to 0xFF have no entry\n";
    const auto times = [](const std::string& s, std::size_t n) {
        std::string out;
        for (std::size_t i = 0; i < n; ++i)
            out += s;
        return out;
    };
    // The length must be given: a string made from the literal alone would end before the zero
    // byte. The pair is a character and a zero, as UTF-16 with the low byte first writes a digit.
    const std::string eight_zero("8\0", 2);
    struct row {
        const char* name;
        std::string bytes;
        std::string report;
        // Most rows are files without a usable table, so false is the default and only the row
        // that differs has to say so.
        bool right = false;
    };
    const std::vector<row> rows = {
        {"7 pairs with a zero byte", times(eight_zero, 7), no_entry},
        {"8 pairs with a zero byte", times(eight_zero, 8), utf16},
        {"zero bytes in 8 of 10 places", times(eight_zero, 8) + "8888", utf16},
        {"zero bytes in 7 of 10 places", times(eight_zero, 7) + "888888", no_entry},
        {"the mark FE FF alone", "\xFE\xFF", utf16},
        {"the mark FF FE alone", "\xFF\xFE", utf16},
        {"FE alone", "\xFE",
            "1: note: the code cannot be read (it begins with the byte 0xFE): the line gives no entry\n" + no_entry},
        {"one CR", "0x80\t0x41\r",
            "1: error: the 127 codes 0x81 to 0xFF are missing: the table has no entry for them\n"
            ": note: the file gives only 1 of the 128 codes 0x80 to 0xFF: it may hold only part of a code page\n"
            "= 1 entry, not aligned: codes 0x81 to 0xFF have no entry\n"},
        {"two CRs", "0x80\t0x41\r0x81\t0x42\r",
            ": error: the lines end in CR alone, but map2tbl ends lines only at a line feed: it reads pieces of "
            "254 characters as lines; mapcheck --fill ends them in CR LF\n"
            "= 1 entry, not aligned: codes 0x81 to 0xFF have no entry\n"},
        // A byte order mark that does not begin the file is a byte like
        // any other.
        {"a byte order mark on line 258", published().text("", "\xEF\xBB\xBF# x\r\n"),
            "258: note: the code cannot be read (it begins with the byte 0xEF): the line gives no entry\n" + aligned,
            true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        expect_report(r.bytes, r.report, r.right);
    }
}

// Findings that depend on more than one line.
TEST(CheckWording, FindingsOfSeveralLines)
{
    // Three values written U+ and one that begins otherwise: the mend is
    // not said, as it would not mend them all.
    std::map<unsigned, std::string> mixed
        = {{0x80, "0x80\tU+2580"}, {0x81, "0x81\tU+2581"}, {0x82, "0x82\tU+2582"}, {0x83, "0x83\t?2583"}};
    std::string mixed_report;
    // The value starts after "0x80" and the tab, 5 characters in, and the rest of the line is what
    // the report quotes. Four values are told singly, and the three that begin with 'U' once more
    // as a group.
    for (unsigned code = 0x80; code <= 0x83; ++code)
        mixed_report += format("%u: error: the value of code 0x%02X cannot be read (it begins with '%s'): its entry "
                               "is 0x0000\n",
            line_of(code), code, mixed[code].substr(5).c_str());
    // With a fourth value of another kind among them, the three are counted in the general words,
    // without the advice to write 0xXXXX, and the summary does not say that --fill mends them.
    mixed_report += ": error: 3 values from line 130 begin with 'U': map2tbl cannot read them, and their entries are "
                    "0x0000\n"
        + wrong_summary(4);
    expect_report(respelled(mixed), mixed_report, false);

    // A long line whose later piece gives the entry of the code that the
    // file leaves out: the table is in place, but the line is cut.
    published without_91;
    // Code 0x91 loses its own line, so that the entry made by the long line's second piece fills
    // the gap and the table keeps 128 entries.
    std::erase(without_91.codes, 0x91);
    std::string one_later = without_91.text();
    // The code and 250 blanks are exactly 254 characters, so the second piece begins with "0x91".
    // The first piece is left with a code and no value, which is the one wrong entry of the
    // summary. The line of 0x90 is replaced together with its line end, hence the CR LF at the
    // end.
    one_later.replace(one_later.find(without_91.line(0x90)), without_91.line(0x90).size(),
        "0x90" + std::string(250, ' ') + "0x91 0x2591\r\n");
    expect_report(one_later,
        "146: error: the line is longer than 254 characters: map2tbl reads it as 2 lines of its own, and its later "
        "pieces give one more entry\n"
        "147: error: code 0x91 is missing: other entries stand in its place\n"
            + wrong_summary(1),
        false);

    // A long line whose later pieces give two entries.
    const std::string two_later
        = "0x90" + std::string(250, ' ') + "0x91 0x2591" + std::string(243, ' ') + "0x92 0x2592";
    // The first piece is 4 + 250 characters and the second 11 + 243, 254 each, so 0x91 and 0x92
    // each begin a piece. Both codes are taken out of the file, and the two entries from the long
    // line fill their places.
    published file;
    std::erase(file.codes, 0x91);
    std::erase(file.codes, 0x92);
    std::string bytes = file.text();
    const std::string line_90 = file.line(0x90);
    bytes.replace(bytes.find(line_90), line_90.size(), two_later + "\r\n");
    expect_report(bytes,
        "146: error: the line is longer than 254 characters: map2tbl reads it as 3 lines of its own, and its later "
        "pieces give 2 more entries\n"
        "147: error: the 2 codes 0x91 to 0x92 are missing: other entries stand in their places\n"
            + wrong_summary(1),
        false);
}

// Spellings that say the same value as the published form: none of them
// is a finding.
TEST(CheckWording, SpellingsThatTheRulesTakeAlike)
{
    // The prefix, its case, leading zeros, a plus sign, the kind of white space, a further field
    // and a comment glued to the value do not matter. The last two values are the entries that a
    // value of more than 32 bits and a missing value get; written out, they are what the line says
    // and bring no finding.
    for (const char* line : {"0X80\t0X2580", "0x80 0x2580", "80\t2580", "+0x80\t+0x2580", "0x80\t0x2580 extra 99",
             "0x0080\t0x00002580", "0x80\t0x2580#BOX", "0x80\v0x2580\f", "0x80\t0xFFFF", "0x80\t0x0000"}) {
        SCOPED_TRACE(line);
        expect_report(respelled({{0x80, line}}), aligned, true);
    }
}

// A quotation shows a word whole up to 20 characters.
TEST(CheckWording, AQuotationIsCutAfter20Characters)
{
    // The '@' counts as one of the characters, so these are words of 20 and 21.
    const std::string twenty = "@" + std::string(19, 'a');
    const std::string twenty_one = "@" + std::string(20, 'a');
    // Both words are quoted with the same 20 characters, and only the longer has the dots after
    // them. Two lines with the same first byte are still told singly; a third would gather them
    // into one note without quotations.
    expect_report(twenty + "\n" + twenty_one + "\n" + published().text(),
        "1: note: the code cannot be read (it begins with '" + twenty + "'): the line gives no entry\n"
            + "2: note: the code cannot be read (it begins with '" + twenty + "...'): the line gives no entry\n"
            + aligned,
        true);
}

// The aligned table of a known code page with count codes changed to
// characters that no code page has, from code from on.
std::string changed_code_page(const code_page& page, std::size_t count, unsigned from)
{
    std::string out = "# a variant\n";
    for (unsigned code = 0x80; code <= 0xFF; ++code) {
        // The changed codes run from from up to, but not including, from + count. The sum must not
        // pass 0x100, or fewer codes than asked for would be changed.
        const bool changed = code >= from && code < from + count;
        // The new value keeps the code in its low byte: code 0xE0 becomes 0x4EE0. Each changed
        // code thus has a value of its own, which the expected text can work out again.
        const unsigned value = changed ? 0x4E00 + code : page.values[code - 0x80];
        out += format("0x%02X\t0x%04X\n", code, value);
    }
    return out;
}

// The nearest known code page is named up to 32 differences, and the
// differences are listed up to 4, as many as two lines hold.
TEST(CheckWording, TheNearestCodePageAtItsLimits)
{
    const code_page cp437 = test_support::known_page("cp437");
    // Makes the list as the report words it, with the value of the file first and that of cp437
    // after "not". It uses the same 0x4E00 + code as the function above, and the two must change
    // together.
    const auto differences = [&](std::size_t count, unsigned from) {
        // Four fit in the note's two lines, or three and "and N more".
        const std::size_t listed = count <= 4 ? count : 3;
        std::string out;
        // The first item is set off by a blank and each later one by a semicolon. For 5 changed
        // codes three are listed and "and 2 more" follows; for 4 they are all listed.
        for (unsigned code = from; code < from + listed; ++code)
            out += format("%s0x%02X is 0x%04X, not 0x%04X", code == from ? " " : "; ", code, 0x4E00 + code,
                unsigned{cp437.values[code - 0x80]});
        if (count > listed)
            out += format("; and %zu more", count - listed);
        return out;
    };
    // 4 and 5 lie on either side of the limit of the list, 32 and 33 on either side of the limit
    // at which a page is still called the nearest.
    for (const std::size_t count : {std::size_t{4}, std::size_t{5}, std::size_t{32}, std::size_t{33}}) {
        SCOPED_TRACE(std::to_string(count) + " codes changed");
        // The changed codes are laid about 0xE0: 4 of them are 0xDE to 0xE1, 32 are 0xD0 to 0xEF
        // and 33 are 0xD0 to 0xF0, so even the largest set stays inside the table.
        const unsigned from = 0xE0 - static_cast<unsigned>(count / 2);
        std::string report;
        if (count <= 32)
            report = format(": note: the table differs from cp437 at %zu codes:", count) + differences(count, from)
                + "\n"
                + format("= 128 entries, aligned: entry k stands for code 0x80 + k; the nearest known code page "
                         "is cp437, which differs at %zu codes\n",
                    count);
        else
            report = aligned;
        // A table that differs from a known page is still right, since each entry is what its line
        // says. With 33 changes the page is not mentioned, and the report is the plain summary.
        expect_report(changed_code_page(cp437, count, from), report, true);
    }
}

// --fill makes up at most repair_plan::max_invented_codes codes; past
// that the file is taken for a fragment.
TEST(CheckWording, InventedCodesAtTheirLimit)
{
    constexpr std::size_t limit = repair_plan::max_invented_codes;
    for (const std::size_t missing : {limit, limit + 1}) {
        SCOPED_TRACE(std::to_string(missing) + " codes missing");
        published file;
        // Cutting the list at the end leaves codes 0 to first - 1 as they were. The gap is then
        // one run up to 0xFF, with no entry after it that could stand in the wrong place.
        file.codes.resize(256 - missing);
        const auto first = static_cast<unsigned>(256 - missing);
        std::string report
            = format("%u: error: the %zu codes 0x%02X to 0xFF are missing: the table has no entry for them\n",
                line_of(first - 1), missing, first);
        std::string fill_report;
        // Three things change together at the limit: the summary offers --fill or not, the note
        // about a mere part of a page is absent or present, and the repair is made or refused. The
        // check must not offer a repair that --fill would then refuse.
        if (missing <= limit) {
            report += format("= %zu entries, not aligned: codes 0x%02X to 0xFF have no entry; mapcheck --fill repairs "
                             "it\n",
                128 - missing, first);
            fill_report = format(": note: --fill gives codes 0x%02X to 0xFF, which the file leaves out, the value "
                                 "0x0000 and the comment #UNDEFINED\n",
                first);
        } else {
            report += format(": note: the file gives only %zu of the 128 codes 0x80 to 0xFF: it may hold only part of "
                             "a code page\n",
                128 - missing);
            report += format("= %zu entries, not aligned: codes 0x%02X to 0xFF have no entry\n", 128 - missing, first);
            fill_report = format(": error: not repaired: the file leaves out %zu of the 128 codes 0x80 to 0xFF, too "
                                 "many to make up; if it is a whole page, --whole-page leaves them undefined\n",
                missing);
        }
        // The report of the check and that of the repair are kept apart, and are compared apart.
        // With fill(0) the codes left out get the value 0x0000.
        const check_run run = run_check(file.text(), check_setup().fill(0));
        EXPECT_EQ(run.report, report);
        EXPECT_EQ(run.fill_report, fill_report);
        EXPECT_EQ(run.repair.has_value(), missing <= limit);
    }
}

// The manual tells the limit that the program has.
TEST(CheckWording, TheManualTellsTheLimitOfInventedCodes)
{
    // The folder comes from a macro that must be a string literal, since it is joined to the path
    // when compiled. The test therefore needs the source tree at hand when it runs.
    std::ifstream manual(MAP2TBL_SOURCE_DIR "/doc/mapcheck.1");
    ASSERT_TRUE(manual) << "cannot read doc/mapcheck.1";
    // The extra parentheses keep this from being read as the declaration of a function.
    const std::string text((std::istreambuf_iterator<char>(manual)), std::istreambuf_iterator<char>());
    // Each place that tells it: under --fill, and under --whole-page.
    const std::string says = "leaves out more than ";
    // The blank after the number belongs to the comparison: without it, a manual that says a
    // longer number with the same first digits would pass.
    const std::string limit = says + std::to_string(repair_plan::max_invented_codes) + " ";
    std::size_t told = 0;
    // Each place where the phrase stands is counted, and must go on with the program's number. The
    // search starts again one character later, so no place is met twice; a mismatch shows 40
    // characters of the manual.
    for (std::size_t at = text.find(says); at != std::string::npos; at = text.find(says, at + 1), ++told)
        EXPECT_EQ(text.substr(at, limit.size()), limit) << text.substr(at, 40);
    // The count makes the test fail when the phrase is reworded or taken out, where the loop alone
    // would find nothing and pass. A further place that uses the phrase needs a new number here.
    EXPECT_EQ(told, 2U);
}

// A repair takes at most 256 lines that give entries.
TEST(CheckWording, LinesThatGiveEntriesAtTheirLimit)
{
    // Only codes 0x80 to 0xFF are kept, the 128 that give entries, so a whole file followed by
    // this one has exactly 256 such lines.
    published upper;
    upper.codes.erase(upper.codes.begin(), upper.codes.begin() + 0x80);
    const std::string second = upper.text();
    const std::string second_table = second.substr(second.find('\n') + 1);
    for (const std::size_t extra : {std::size_t{0}, std::size_t{1}}) {
        SCOPED_TRACE(std::to_string(256 + extra) + " lines");
        // The extra line says the same as the published one for 0x80. It is the number of lines
        // alone that stops the repair, not a contradiction between them.
        const std::string bytes = published().text() + second_table + (extra > 0 ? "0x80\t0x2580\r\n" : "");
        const check_run run = run_check(bytes, check_setup().fill(0));
        const std::size_t entries = 256 + extra;
        // Of the entries 128 belong to the first table, and the other 128 or 129 are given again.
        // The offer of --fill in the summary goes when the limit is passed.
        EXPECT_EQ(run.report,
            "258: error: the codes start again at 0x80 after 0xFF: from here on the file gives a second table, whose "
            "entries stand after the first\n"
                + format(": error: the second table gives %zu entries for codes that the first already gives\n",
                    entries - 128)
                + format("= %zu entries, not aligned: %zu more after the entry of code 0xFF%s\n", entries,
                    entries - 128, extra == 0 ? "; mapcheck --fill repairs it" : ""));
        EXPECT_EQ(run.fill_report, extra == 0 ? "" : ": error: not repaired: more than 256 lines give entries\n");
        ASSERT_EQ(run.repair.has_value(), extra == 0);
        if (run.repair) {
            // The repair may lay out its text as it likes; what counts is that converting it gives
            // the same table as the published file. The check above keeps an empty repair from
            // being read.
            EXPECT_EQ(convert_bytes(*run.repair).table, convert_bytes(published().text()).table);
        }
    }
}

// Codes that start again from the first after at least 32 codes begin a
// second table; after fewer they are given again.
TEST(CheckWording, ASecondTableBeginsAfter32Codes)
{
    // With 31 codes the file stops at 0x9E before it starts again, with 32 at 0x9F. The lines
    // begin at 0x80 without a heading, so the code given again stands on line given + 1.
    for (const std::size_t given : {std::size_t{31}, std::size_t{32}}) {
        SCOPED_TRACE(std::to_string(given) + " codes before");
        std::string bytes;
        for (unsigned code = 0x80; code < 0x80 + given; ++code)
            bytes += format("0x%02X\t0x%04X\n", code, box_value(code));
        bytes += "0x80\t0x2580\n";
        const auto last = static_cast<unsigned>(0x80 + given - 1);
        // The same line gets one of two meanings: a stray repeat that moves what follows by one
        // place, or the start of a second table behind the first. Only the latter brings the count
        // of entries given twice.
        const std::string again = given < 32
            ? format("%zu: error: code 0x80 is given again (first on line 1): its second entry stands where the next "
                     "code belongs, and the entries after it stand one place late\n",
                given + 1)
            : format("%zu: error: the codes start again at 0x80 after 0x%02X: from here on the file gives a second "
                     "table, whose entries stand after the first\n",
                given + 1, last);
        // The missing codes are told on the last line of the first run, one before the repeat, so
        // they come first in line order. The repeated 0x80 is not a new code, and the note on the
        // whole file counts only given of them.
        const std::string report = format("%zu: error: the %zu codes 0x%02X to 0xFF are missing: the table has no "
                                          "entry for them\n",
                                       given, 128 - given, last + 1)
            + again
            + (given < 32 ? "" : ": error: the second table gives 1 entry for codes that the first already gives\n")
            + format(": note: the file gives only %zu of the 128 codes 0x80 to 0xFF: it may hold only part of a code "
                     "page\n",
                given)
            + format("= %zu entries, not aligned: from line %zu on, the entries stand in the wrong place\n", given + 1,
                given + 1);
        expect_report(bytes, report, false);
    }
}

// A code given again, once with the value 0x0000 and once with none:
// both give the entry 0x0000, but the lines differ, and --fill cannot
// tell which is meant.
TEST(CheckWording, ACodeGivenAgainWithoutItsValueIsNotRepaired)
{
    published file;
    std::string bytes = file.text("", "0x85\r\n");
    bytes.replace(bytes.find(file.line(0x85)), file.line(0x85).size(), "0x85\t0x0000\r\n");
    const check_run run = run_check(bytes, check_setup().fill(0));
    EXPECT_EQ(run.report,
        "258: note: code 0x85 has no value, as the file marks an undefined code: its entry is 0x0000\n"
        "258: error: code 0x85 is given again (first on line 135): its second entry stands where the "
        "next code belongs, and the entries after it stand one place late\n"
        "= 129 entries, not aligned: 1 more after the entry of code 0xFF\n");
    // The refusal names the line of the second giving. A comparison of the entries alone would see
    // no difference here and would drop one of the two lines without a word.
    EXPECT_EQ(run.fill_report,
        "258: error: not repaired: code 0x85 is given again with another value, and --fill "
        "cannot tell which is right\n");
    EXPECT_FALSE(run.repair.has_value());
}

// A second table that gives no code of the first, one and two: only
// entries of codes that the first gives are counted, in the singular or
// the plural.
TEST(CheckWording, ASecondTableOfNoneOneAndTwoEntriesOfTheFirst)
{
    for (const std::size_t again : {std::size_t{0}, std::size_t{1}, std::size_t{2}}) {
        SCOPED_TRACE(std::to_string(again) + " entries of the first table again");
        // 0x81 to 0xA0, then 0x80, and 0x81 on again.
        std::string bytes;
        for (unsigned code = 0x81; code <= 0xA0; ++code)
            bytes += format("0x%02X\t0x%04X\n", code, box_value(code));
        bytes += "0x80\t0x2580\n";
        for (unsigned code = 0x81; code < 0x81 + again; ++code)
            bytes += format("0x%02X\t0x%04X\n", code, box_value(code));
        // The start of the second table and the missing codes are told on the same line, 33, in
        // this order. From 0xA1 to 0xFF there are 95 codes.
        std::string report = "33: error: the codes start again at 0x80 after 0xA0: from here on the file gives a "
                             "second table, whose entries stand after the first\n"
                             "33: error: the 95 codes 0xA1 to 0xFF are missing: the table has no entry for them\n";
        if (again > 0)
            report += format(": error: the second table gives %zu %s for codes that the first already gives\n", again,
                plural(again, "entry", "entries"));
        // The 33 codes are 0x80 to 0xA0, each counted once however often it is given; the number
        // of entries in the summary grows with the repeats.
        report += ": note: the file gives only 33 of the 128 codes 0x80 to 0xFF: it may hold only part of a code "
                  "page\n";
        report
            += format("= %zu entries, not aligned: from line 1 on, the entries stand in the wrong place\n", 33 + again);
        expect_report(bytes, report, false);
    }
}

// What --fill says it mends, of one line and of two: values written
// U+XXXX, and direction hints that it drops.
TEST(CheckWording, MendsOfOneValueAndOfTwo)
{
    struct row {
        const char* name;
        std::map<unsigned, std::string> lines;
        std::string report;
        std::string fill_report;
    };
    // The finding of the check, which is the same for both spellings: U+2585 and a direction hint
    // before a value are alike text that map2tbl cannot read.
    const auto unreadable = [](unsigned code, const char* quote) {
        return format("%u: error: the value of code 0x%02X cannot be read (it begins with '%s'): its entry is "
                      "0x0000\n",
            line_of(code), code, quote);
    };
    const std::vector<row> rows = {
        {"a value written U+XXXX", {{0x85, "0x85\tU+2585"}}, unreadable(0x85, "U+2585") + wrong_summary(1),
            ": note: --fill: 1 value written U+XXXX is written 0xXXXX\n"},
        {"two values written U+XXXX", {{0x85, "0x85\tU+2585"}, {0x86, "0x86\tu+2586"}},
            unreadable(0x85, "U+2585") + unreadable(0x86, "u+2586") + wrong_summary(2),
            ": note: --fill: 2 values written U+XXXX are written 0xXXXX\n"},
        {"a direction hint", {{0xA0, "0xA0\t<RL>+0x25A0"}}, unreadable(0xA0, "<RL>+0x25A0") + wrong_summary(1),
            ": note: --fill drops the direction hint before 1 value: a table holds the value alone\n"},
        {"two direction hints", {{0xA0, "0xA0\t<RL>+0x25A0"}, {0xA1, "0xA1\t<LR>+0x25A1"}},
            unreadable(0xA0, "<RL>+0x25A0") + unreadable(0xA1, "<LR>+0x25A1") + wrong_summary(2),
            ": note: --fill drops the direction hint before 2 values: a table holds the value alone\n"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // The report's summary says that --fill mends them.
        std::string report = r.report;
        // As the summary ends in a newline, the words go in one character before the end. Each
        // row's lines can all be mended, so each summary has them.
        report.insert(report.size() - 1, "; mapcheck --fill mends them");
        const check_run run = run_check(respelled(r.lines), check_setup().fill(0));
        EXPECT_EQ(run.report, report);
        EXPECT_EQ(run.fill_report, r.fill_report);
        // The lines mended, without the comments that they did not have.
        std::map<unsigned, std::string> mended;
        // The expected repair differs from the given file in these lines only, where the value is
        // written plainly: U+2585 and <RL>+0x25A0 become 0x2585 and 0x25A0. The other lines must
        // come back unchanged, byte for byte.
        for (const auto& [code, line] : r.lines)
            mended[code] = format("0x%02X\t0x%04X", code, box_value(code));
        // A missing repair is compared as an empty text, and fails like a wrong one instead of
        // throwing.
        EXPECT_EQ(run.repair.value_or(""), respelled(mended));
    }
}

// A code above 0xFF after a code given again: each is told on its line,
// and the summary counts both entries past the table.
TEST(CheckWording, ACodeAboveFFAfterARepeat)
{
    const std::string bytes
        = respelled({{0x90, "0x90\t0x2590\r\n0x85\t0x2585"}, {0xA0, "0xA0\t0x25A0\r\n0x100\t0x0041"}});
    // The two added lines give 130 entries for 128 places. The summary names the first line that
    // moves the others, 147, and not the later one.
    expect_report(bytes,
        "147: error: code 0x85 is given again (first on line 135): its second entry stands where the next code "
        "belongs, and the entries after it stand one place late\n"
        "164: error: code 0x0100 is above 0xFF: it gives an entry that no byte stands for, and the entries after it "
        "stand one place late\n"
        "= 130 entries, not aligned: from line 147 on, the entries stand in the wrong place\n",
        false);
}

// Each thing told of an import, in whole, with every kind of trouble and
// the folders listed for one, two and four of them.
TEST(CheckWording, EachThingToldOfAnImport)
{
    using trouble = import_trouble;
    const std::string name(40, 'N');
    // Makes an event by hand, so that the wording is tested without any file being read. A null
    // holder means that the import is on a line of the mapping file itself; otherwise the text
    // names the file that holds it and can give no line number in front.
    const auto event = [](trouble why, const char* holder, const char* path, const char* base) {
        // The empty braces set members that are not assigned here to zero or null, so that no text
        // can depend on a leftover value.
        import_event e{};
        e.trouble = why;
        e.line = 7;
        e.holder = holder;
        e.name = "UP.TXT";
        e.path = path;
        e.base = base;
        return e;
    };
    struct row {
        import_event e;
        import_told told;
        std::string text;
    };
    const std::string within = ": --fill reads only in the file's folders\n";
    // The kind of trouble chooses the words, not the name: UP.TXT is told as too long because the
    // event says so. Where a file is not found, the folders come from the base: /P.TXT gives only
    // the root, C:\A\P.TXT gives two, and A/B/P.TXT gives A/B, A, . and .., four at most. In a
    // loop the path is that of the file met again.
    std::vector<row> rows = {
        {event(trouble::none, nullptr, "A/UP.TXT", nullptr), import_told::read,
            "7: note: --fill reads A/UP.TXT in the place of this line\n"},
        {event(trouble::none, "A/B.TXT", "A/UP.TXT", nullptr), import_told::read,
            ": note: --fill reads A/UP.TXT in the place of line 7 of A/B.TXT\n"},
        {event(trouble::none, "A/B.TXT", "A/UP.TXT", nullptr), import_told::unneeded,
            ": note: A/UP.TXT gives no entry: its import changes nothing in the table\n"},
        {event(trouble::long_name, nullptr, nullptr, nullptr), import_told::refused,
            "7: error: not repaired: the line imports UP.TXT..., a name longer than 40 characters\n"},
        {event(trouble::absolute_name, nullptr, nullptr, nullptr), import_told::refused,
            "7: error: not repaired: the line imports UP.TXT, an absolute name" + within},
        {event(trouble::drive_name, nullptr, nullptr, nullptr), import_told::refused,
            "7: error: not repaired: the line imports UP.TXT, a name with a drive" + within},
        {event(trouble::parent_name, "A/B.TXT", nullptr, nullptr), import_told::refused,
            ": error: not repaired: line 7 of A/B.TXT imports UP.TXT, a name with '..'" + within},
        {event(trouble::not_found, nullptr, nullptr, "/P.TXT"), import_told::refused,
            "7: error: not repaired: the line imports UP.TXT, which is not in /\n"},
        {event(trouble::not_found, nullptr, nullptr, "C:\\A\\P.TXT"), import_told::refused,
            "7: error: not repaired: the line imports UP.TXT, which is in none of C:\\A and C:\\\n"},
        {event(trouble::not_found, nullptr, nullptr, "//P.TXT"), import_told::refused,
            "7: error: not repaired: the line imports UP.TXT, which is not in //\n"},
        {event(trouble::not_found, nullptr, nullptr, "\\\\P.TXT"), import_told::refused,
            "7: error: not repaired: the line imports UP.TXT, which is not in \\\\\n"},
        {event(trouble::not_found, nullptr, nullptr, "A/B/P.TXT"), import_told::refused,
            "7: error: not repaired: the line imports UP.TXT, which is in none of A/B, A, . and ..\n"},
        {event(trouble::too_deep, "A/D.TXT", nullptr, nullptr), import_told::refused,
            ": error: not repaired: line 7 of A/D.TXT imports UP.TXT, an import inside 8 imports, deeper than "
            "--fill follows\n"},
        {event(trouble::loop, "A/L.TXT", "A/K.TXT", nullptr), import_told::refused,
            ": error: not repaired: line 7 of A/L.TXT imports UP.TXT, which is A/K.TXT again: the imports go round "
            "in a loop\n"},
        {event(trouble::none, nullptr, "../UP.TXT", nullptr), import_told::checked,
            "7: note: the line imports UP.TXT, which map2tbl does not read: mapcheck --fill reads ../UP.TXT in its "
            "place\n"},
        {event(trouble::not_found, nullptr, nullptr, "P.TXT"), import_told::checked,
            "7: note: mapcheck --fill refuses it: the line imports UP.TXT, which is in none of ., .., ../.. and "
            "../../..\n"},
        {event(trouble::absolute_name, nullptr, nullptr, nullptr), import_told::checked,
            "7: note: mapcheck --fill refuses it: the line imports UP.TXT, an absolute name" + within},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        // A fresh collector for each row keeps the text of one message from running into the next.
        test_support::text_report told;
        report_import(r.e, r.told, told);
        EXPECT_EQ(told.all, r.text);
        EXPECT_LE(test_support::longest_message(told.all), test_support::max_message_chars);
    }
    // The longest NAME, of each trouble, told either way, fits the
    // messages' two lines with short paths: only the paths make them
    // longer.
    for (const trouble why : {trouble::long_name, trouble::absolute_name, trouble::drive_name, trouble::parent_name,
             trouble::not_found, trouble::too_deep, trouble::loop}) {
        // A refusal and a note of the check differ in the words before the reason, so the length
        // is tried for both.
        for (const import_told how : {import_told::refused, import_told::checked}) {
            import_event longest = event(why, nullptr, "A/K.TXT", "P.TXT");
            // The name of 40 characters is the longest that is quoted whole. The event holds only
            // a pointer, so the string must live as long as the message is being made.
            longest.name = name.c_str();
            test_support::text_report told;
            report_import(longest, how, told);
            EXPECT_LE(test_support::longest_message(told.all), test_support::max_message_chars) << told.all;
        }
    }
}

} // namespace
} // namespace map2tbl
