// Runs TBL2MAP.COM under DOSBox: its listings, identifications and code
// pages must be byte for byte those of the native tbl2map, its chart is
// drawn in DOS's active code page, and a table larger than it holds is
// refused whole.
//
// MAP2TBL_DOS_PROGRAM names MAP2TBL.COM, with TBL2MAP.COM and ERR2.COM
// beside it; the native tbl2map is the one built with these tests.

#include "codepages/code_pages.hpp"
#include "platform/line_wrap.hpp"
#include "support/converter_cases.hpp"
#include "support/dosbox.hpp"
#include "support/known_page.hpp"
#include "support/lister_cases.hpp"
#include "support/memory_io.hpp"
#include "support/process.hpp"
#include "tbl2map/code_chart.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace map2tbl {
namespace {

using test_support::dos_result;
using test_support::dosbox_session;
using test_support::with_line_ends;

constexpr auto table_of = test_support::table_of_values;

// Text for a person as DOS shows it: broken at words to fit 79 columns,
// each line ended by CR LF.
std::string dos_text(const std::string& text)
{
    std::string wrapped;
    line_wrapper wrapper;
    const auto out = [&](unsigned char c) { wrapped += static_cast<char>(c); };
    for (const char c : text)
        wrapper.put(static_cast<unsigned char>(c), out);
    wrapper.finish(out);
    return with_line_ends(wrapped, "\r\n");
}

// A mapping file or a web page as TBL2MAP writes it: the text as it is,
// each line ended by CR LF, as DOS ends a text file's lines.
std::string dos_file(const std::string& text) { return with_line_ends(text, "\r\n"); }

// What tbl2map writes for a person, where its other outputs are mapping
// files: --grid, --identify and --codepages.
bool shows_text(const std::string& words)
{
    return words.starts_with("--grid") || words.starts_with("--identify") || words.starts_with("--codepages");
}

// Every line of a DOS text within 79 columns.
void expect_fits(const std::string& text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find("\r\n", at), text.size());
        EXPECT_LE(end - at, 79U) << text.substr(at, end - at);
        at = end + 2;
    }
}

class DosTbl2map : public test_support::dos_test {
protected:
    dosbox_session session() const { return dos_test::session(test_support::dos_lister()); }

    test_support::process_result native(const std::vector<std::string>& words) const
    {
        std::vector<std::string> command = {TBL2MAP_PROGRAM};
        command.insert(command.end(), words.begin(), words.end());
        return test_support::run_process(command, dir_);
    }
};

// The cases that every system shares, with DOS's texts for a missing
// file and a directory, and its line ends in the messages.
TEST_F(DosTbl2map, SharedCasesGiveTheirWholeOutputs)
{
    const code_page cp437 = test_support::known_page("cp437");
    for (const test_support::case_file& f :
        test_support::lister_files(std::vector<std::uint16_t>(cp437.values.begin(), cp437.values.end()))) {
        if (f.directory)
            std::filesystem::create_directory(dir_ / f.name);
        else
            write(f.name, f.bytes);
    }
    const std::vector<test_support::converter_case> cases
        = test_support::lister_cases("file not found", "access denied");
    const std::vector<dos_result> results = run_cases(test_support::dos_lister(), cases);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(results[i].status, cases[i].status);
        EXPECT_EQ(results[i].out, shows_text(cases[i].words) ? dos_text(cases[i].out) : dos_file(cases[i].out));
        EXPECT_EQ(results[i].err, dos_text(cases[i].err));
        if (cases[i].file != nullptr) {
            EXPECT_EQ(test_support::read_file(dir_ / cases[i].file), dos_file(cases[i].file_bytes)) << cases[i].file;
        }
    }
}

// The table of every known page, and one whose values run over the whole
// plane, whose names stand far into the stored data.
TEST_F(DosTbl2map, ListingsAndAnswersAreTheNativeOnes)
{
    std::vector<std::string> words_of_runs;
    for (std::size_t index = 0; index < known_code_pages; ++index) {
        code_page page{};
        load_code_page(index, page);
        const std::string name = std::string(page.file_name.data()) + ".TBL";
        write(name, table_of(std::vector<std::uint16_t>(page.values.begin(), page.values.end())));
        words_of_runs.push_back(name);
        if (index % 11 == 0) {
            words_of_runs.push_back("--html " + name);
            words_of_runs.push_back(std::string("--html --codepage ") + page.name.data());
            words_of_runs.push_back("--identify " + name);
            words_of_runs.push_back(std::string("--codepages ") + page.name.data());
        }
    }
    std::vector<std::uint16_t> spread;
    for (unsigned u = 0x20; u < 0x10000; u += 257)
        spread.push_back(static_cast<std::uint16_t>(u));
    write("SPREAD.TBL", table_of(spread));
    words_of_runs.push_back("SPREAD.TBL");
    // cp437 with 0xFF changed: an answer with its details.
    const code_page cp437 = test_support::known_page("cp437");
    std::vector<std::uint16_t> variant(cp437.values.begin(), cp437.values.end());
    variant.back() = 0x4E00;
    write("VARIANT.TBL", table_of(variant));
    words_of_runs.push_back("--identify VARIANT.TBL");
    words_of_runs.push_back("--codepage cp850");
    words_of_runs.push_back("--codepages");
    words_of_runs.push_back("--codepages nope");
    words_of_runs.push_back("--identify SPREAD.TBL");
    words_of_runs.push_back("--html SPREAD.TBL");
    words_of_runs.push_back("--html SPREAD.TBL CP437.TBL");
    words_of_runs.push_back("--html --codepages");
    dosbox_session dos = session();
    for (const std::string& words : words_of_runs)
        dos.add(words);
    const std::vector<dos_result> results = dos.run();
    ASSERT_EQ(results.size(), words_of_runs.size());
    for (std::size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(words_of_runs[i]);
        std::vector<std::string> words;
        for (std::size_t at = 0; at < words_of_runs[i].size();) {
            std::size_t end = words_of_runs[i].find(' ', at);
            end = end == std::string::npos ? words_of_runs[i].size() : end;
            words.push_back(words_of_runs[i].substr(at, end - at));
            at = end + 1;
        }
        const test_support::process_result expected = native(words);
        EXPECT_EQ(results[i].status, expected.status);
        if (shows_text(words_of_runs[i])) {
            EXPECT_EQ(results[i].out, dos_text(expected.out));
            expect_fits(results[i].out);
        } else {
            EXPECT_EQ(results[i].out, dos_file(expected.out));
        }
        EXPECT_EQ(results[i].err, dos_text(expected.err));
    }
}

// DOSBox's active code page is 437: the chart shows each character as its
// byte there, and '?' for one that the page does not have.
TEST_F(DosTbl2map, TheChartIsInTheActiveCodePage)
{
    const code_page cp437 = test_support::known_page("cp437");
    std::vector<std::uint16_t> values(cp437.values.begin(), cp437.values.end());
    values[0] = 0x0416; // CYRILLIC CAPITAL LETTER ZHE, which cp437 has not
    const std::string table = table_of(values);
    write("CHART.TBL", table);
    dosbox_session dos = session();
    dos.add("--grid CHART.TBL");
    const std::vector<dos_result> results = dos.run();
    ASSERT_EQ(results.size(), 1U);
    chart_form form;
    form.how = chart_form::kind::code_page;
    form.page = cp437.values;
    form.page_name = cp437.name;
    memory_sink expected;
    message out(expected);
    draw_chart(std::span(reinterpret_cast<const unsigned char*>(table.data()), table.size()), form, out);
    ASSERT_EQ(out.send(), 0);
    EXPECT_EQ(results[0].status, 0);
    EXPECT_EQ(results[0].out, dos_text(expected.bytes));
    EXPECT_NE(results[0].out.find("\r\n8_  ?   \x81   \x82"), std::string::npos) << expected.bytes;
    // The marks in two lines of their own, within 79 columns.
    EXPECT_NE(results[0].out.find("\r\nMarks: --- 0x0000, CTL control, FMT format, SPC space, ??? unassigned,\r\n"
                                  "       SUR surrogate, PUA private use\r\n"
                                  "Drawn in cp437, the console's code page; ? for what it has not\r\n"
                                  "128 entries: codes 0x80 to 0xFF, the full upper half\r\n"),
        std::string::npos)
        << results[0].out;
    expect_fits(results[0].out);
}

// TBL2MAP.COM holds 8,192 entries: a table of them is listed, one more is
// refused with the reason, and nothing of it is listed; the same in
// either table of a chart.
TEST_F(DosTbl2map, ATableLargerThanItHoldsIsRefusedWhole)
{
    write("HELD.TBL", table_of(std::vector<std::uint16_t>(8192, 0x0041)));
    write("MORE.TBL", table_of(std::vector<std::uint16_t>(8193, 0x0041)));
    dosbox_session dos = session();
    dos.add("HELD.TBL");
    dos.add("MORE.TBL");
    dos.add("/?");
    // A chart holds as many entries in each of its two tables.
    dos.add("--html HELD.TBL HELD.TBL");
    dos.add("--html HELD.TBL MORE.TBL");
    dos.add("--html MORE.TBL HELD.TBL");
    const std::vector<dos_result> results = dos.run();
    ASSERT_EQ(results.size(), 6U);
    EXPECT_EQ(results[0].status, 0);
    EXPECT_EQ(results[0].out, dos_file(native({"HELD.TBL"}).out));
    EXPECT_EQ(results[1].status, 1);
    EXPECT_EQ(results[1].out, "");
    EXPECT_EQ(results[1].err, "tbl2map: MORE.TBL: more entries than this program holds, 8192\r\n");
    EXPECT_EQ(results[2].status, 0) << results[2].err;
    // One screen: 23 lines, none past 79 columns.
    EXPECT_EQ(results[2].out,
        "usage: tbl2map [--grid | --html] [-o FILE] TABLE\r\n"
        "       tbl2map --html [-o FILE] TABLE TABLE\r\n"
        "       tbl2map --identify TABLE...\r\n"
        "       tbl2map [--html] --codepage NAME [-o FILE]\r\n"
        "       tbl2map --codepages [NAME]\r\n"
        "       tbl2map --html --codepages [-o FILE]\r\n"
        "\r\n"
        "Shows what a code table made by MAP2TBL holds, and knows the code pages that\r\n"
        "DOS, Windows, Unix and the Mac OS used. Without options, writes the mapping\r\n"
        "file that MAP2TBL turns back into the table.\r\n"
        "  --grid           draw a chart of the characters in the active code page\r\n"
        "  --html           write the chart as a web page, to open in any browser\r\n"
        "  --identify       tell the known code page each table is, or the nearest\r\n"
        "  --codepage NAME  write the mapping file of a known code page\r\n"
        "  --codepages      list the known code pages; with NAME, show that one\r\n"
        "  -o FILE          write to FILE, replaced only when all was written\r\n"
        "  --help, /?       show this text; --version its version; -- ends the options\r\n"
        "\r\n"
        "ERRORLEVEL 0: the table was shown; with --identify, every table is a known\r\n"
        "code page. 1: a table cannot be read or is no code table, a code page is\r\n"
        "unknown, or the command line is wrong; with --identify, a table is no known\r\n"
        "code page. 2: with --identify, a table cannot be read or is no code table.\r\n"
        "The ready tables are in NLS\\MAP2TBL\\; the manual is DOC\\MAP2TBL\\MAP2TBL.TXT.\r\n");
    EXPECT_LE(std::count(results[2].out.begin(), results[2].out.end(), '\n'), 23);
    expect_fits(results[2].out);
    EXPECT_EQ(results[3].status, 0) << results[3].err;
    EXPECT_EQ(results[3].out, dos_file(native({"--html", "HELD.TBL", "HELD.TBL"}).out));
    for (std::size_t i = 4; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(results[i].status, 1);
        EXPECT_EQ(results[i].out, "");
        EXPECT_EQ(results[i].err, "tbl2map: MORE.TBL: more entries than this program holds, 8192\r\n");
    }
}

// What cannot be written gives the status of each mode's failure: 1, and
// 2 for --identify, with the disk-full message; the help too. Each output
// is larger than the 512 bytes free.
TEST_F(DosTbl2map, OutputThatCannotBeWrittenIsAFailure)
{
    write("K.TBL", table_of(std::vector<std::uint16_t>(128, 0x00C7)));
    std::string tables;
    for (int i = 0; i < 18; ++i)
        tables += " K.TBL";
    ASSERT_GT(native(test_support::case_words("--identify" + tables)).out.size(), 512U);
    struct run {
        std::string words;
        int status;
    };
    // A floppy for each, as a full disk keeps the next run from starting.
    for (const run& r : {run{"K.TBL", 1}, run{"--identify" + tables, 2}, run{"--codepages", 1}, run{"/?", 1}}) {
        SCOPED_TRACE(r.words);
        const std::filesystem::path image = floppy(512);
        ASSERT_FALSE(image.empty());
        dosbox_session dos = session();
        dos.mount_image(image);
        dos.add(r.words, "E:\\OUT.TXT");
        const std::vector<dos_result> results = dos.run();
        ASSERT_EQ(results.size(), 1U);
        EXPECT_EQ(results[0].status, r.status);
        EXPECT_EQ(results[0].err, "tbl2map: cannot write standard output: disk full\r\n");
        std::filesystem::remove(image);
    }
}

} // namespace
} // namespace map2tbl
