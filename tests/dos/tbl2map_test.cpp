// Runs TBL2MAP.COM under DOSBox: its listings, identifications and code
// pages must be byte for byte those of the native tbl2map, its chart is
// drawn in DOS's active code page, and a table larger than it holds is
// refused whole.
//
// MAP2TBL_DOS_PROGRAM names MAP2TBL.COM, with TBL2MAP.COM and ERR2.COM
// beside it; the native tbl2map is the one built with these tests.

#include "codepages/code_pages.hpp"
#include "support/converter_cases.hpp"
#include "support/dosbox.hpp"
#include "support/known_page.hpp"
#include "support/lister_cases.hpp"
#include "support/memory_io.hpp"
#include "support/process.hpp"
#include "tbl2map/table_listing.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace map2tbl {
namespace {

using test_support::dos_result;
using test_support::dosbox_session;
using test_support::with_line_ends;

constexpr auto table_of = test_support::table_of_values;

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
        EXPECT_EQ(results[i].out, cases[i].out);
        EXPECT_EQ(results[i].err, with_line_ends(cases[i].err, "\r\n"));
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
        EXPECT_EQ(results[i].out, expected.out);
        EXPECT_EQ(results[i].err, with_line_ends(expected.err, "\r\n"));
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
    EXPECT_EQ(results[0].out, expected.bytes);
    EXPECT_NE(expected.bytes.find("\n8_  ?   \x81   \x82"), std::string::npos) << expected.bytes;
    EXPECT_NE(
        expected.bytes.find("\nDrawn in cp437, the console's code page; ? for what it has not\n"), std::string::npos);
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
    EXPECT_EQ(results[0].out, native({"HELD.TBL"}).out);
    EXPECT_EQ(results[1].status, 1);
    EXPECT_EQ(results[1].out, "");
    EXPECT_EQ(results[1].err, "tbl2map: MORE.TBL: more entries than this program holds, 8192\r\n");
    EXPECT_EQ(results[2].status, 0) << results[2].err;
    EXPECT_EQ(results[2].out, with_line_ends(native({"--help"}).out, "\r\n"));
    EXPECT_EQ(results[3].status, 0) << results[3].err;
    EXPECT_EQ(results[3].out, native({"--html", "HELD.TBL", "HELD.TBL"}).out);
    for (std::size_t i = 4; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(results[i].status, 1);
        EXPECT_EQ(results[i].out, "");
        EXPECT_EQ(results[i].err, "tbl2map: MORE.TBL: more entries than this program holds, 8192\r\n");
    }
}

} // namespace
} // namespace map2tbl
