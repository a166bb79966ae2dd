#include "tbl2map/html_chart.hpp"

#include "support/known_page.hpp"
#include "support/lister_cases.hpp"
#include "support/memory_io.hpp"
#include "tbl2map/table_check.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace map2tbl {
namespace {

class test_name final : public chart_name {
public:
    explicit test_name(const char* text)
        : text_(text)
    {
    }
    void add_to(message& out) const override { out.add(text_); }

private:
    const char* text_;
};

std::span<const unsigned char> bytes(const std::string& s)
{
    return {reinterpret_cast<const unsigned char*>(s.data()), s.size()};
}

// What a chart writes through a message, whole, into sink.
template <typename Produce> int write_to(memory_sink& sink, Produce&& produce)
{
    message out(sink);
    produce(out);
    return out.send();
}

template <typename Produce> std::string shown(Produce&& produce)
{
    memory_sink sink;
    EXPECT_EQ(write_to(sink, produce), 0);
    return sink.bytes;
}

std::string chart(const std::string& table, const char* name)
{
    return shown([&](message& out) { html_chart(bytes(table), test_name(name), out); });
}

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

std::vector<std::uint16_t> cp437_values()
{
    const code_page page = test_support::known_page("cp437");
    return {page.values.begin(), page.values.end()};
}

// The name of a table is outside input: every character of markup in it
// is written as text, wherever the page shows the name.
TEST(HtmlChart, ATablesNameIsTextWhereverItStands)
{
    const std::string variant = test_support::table_of_values(test_support::variant_of(cp437_values()));
    const std::string plain = chart(variant, "VARIANT.TBL");
    ASSERT_EQ(plain, test_support::chart_data("chart_variant.htm"));
    EXPECT_EQ(
        chart(variant, "<b a=\"1\">&'.TBL"), replaced(plain, "VARIANT.TBL", "&lt;b a=&quot;1&quot;&gt;&amp;&#39;.TBL"));

    const std::string one = test_support::table_of_values({0x0041});
    const std::string two = test_support::table_of_values({0x0042});
    const std::string compared = shown([&](message& out) {
        html_comparison(bytes(one), test_name("ONE.TBL"), bytes(two), test_name("TWO.TBL"), out);
    });
    const std::string marked
        = shown([&](message& out) { html_comparison(bytes(one), test_name("<1>"), bytes(two), test_name("&2"), out); });
    EXPECT_EQ(marked, replaced(replaced(compared, "ONE.TBL", "&lt;1&gt;"), "TWO.TBL", "&amp;2"));
    EXPECT_NE(compared.find("<p id=\"summary\">ONE.TBL and TWO.TBL differ at 1 code: 0x80</p>\n"), std::string::npos);
}

// A name that is not UTF-8 (a file's name is bytes on POSIX, the code
// page's on DOS) is written as the UTF-8 page can hold it: each byte that
// does not begin a well-formed character becomes U+FFFD, in the title, the
// heading and the identification alike; well-formed characters stay.
TEST(HtmlChart, ANameThatIsNotUtf8IsWrittenWithReplacementCharacters)
{
    const std::string variant = test_support::table_of_values(test_support::variant_of(cp437_values()));
    const std::string plain = chart(variant, "VARIANT.TBL");
    const std::string r = "\xEF\xBF\xBD";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\xE9.TBL", r + ".TBL"}, // Latin-1
        {"\x80\xBF", r + r}, // continuations alone
        {"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"}, // well-formed
        {"\xC0\xAF\xC1\xBF", r + r + r + r}, // overlong two-byte forms
        {"\xE0\x9F\xBF", r + r + r}, // an overlong three-byte form
        {"\xED\xA0\x80", r + r + r}, // a surrogate
        {"\xF0\x8F\xBF\xBF", r + r + r + r}, // an overlong four-byte form
        {"\xF4\x90\x80\x80", r + r + r + r}, // past U+10FFFF
        {"\xF5\xF8\xFF", r + r + r}, // never a lead
        {"\xF5\x80\x80\x80", r + r + r + r}, // a lead past U+10FFFF
        {"\x7F", "\x7F"}, // the last ASCII character
        {"\xE2\x82.", r + r + "."}, // cut short
        {"A\xE2\x82", "A" + r + r}, // cut short at the end
        {"\xC3<", r + "&lt;"}, // markup after a lead stays escaped
        {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"}, // the last code
    };
    for (const auto& [name, shown] : cases) {
        SCOPED_TRACE(testing::PrintToString(name));
        EXPECT_EQ(chart(variant, name.c_str()), replaced(plain, "VARIANT.TBL", shown));
    }
    // A character cut short at the end of a name longer than a message's
    // storage, which the bytes left there from its first part would seem
    // to complete.
    const std::string first = "abc\x80" + std::string(message::storage_size - 4, 'x');
    EXPECT_EQ(chart(variant, (first + "A\xE2\x82").c_str()),
        replaced(plain, "VARIANT.TBL", "abc" + r + std::string(message::storage_size - 4, 'x') + "A" + r + r));
}

// The summary of a comparison, singular and plural, and its list of codes
// at its limit of sixteen and one past it; tables of different sizes
// differ at each code that only one of them has.
TEST(HtmlChart, AComparisonSaysWhereTheTablesDiffer)
{
    const auto summary = [](const std::vector<std::uint16_t>& first, const std::vector<std::uint16_t>& second) {
        const std::string a = test_support::table_of_values(first);
        const std::string b = test_support::table_of_values(second);
        const std::string page
            = shown([&](message& out) { html_comparison(bytes(a), test_name("A"), bytes(b), test_name("B"), out); });
        const std::size_t at = page.find("<p id=\"summary\">");
        return at == std::string::npos ? page : page.substr(at, page.find('\n', at) - at);
    };
    const std::vector<std::uint16_t> ones(17, 0x0031);
    std::vector<std::uint16_t> sixteen = ones;
    for (std::size_t k = 0; k < 16; ++k)
        sixteen[k] = 0x0032;
    const std::vector<std::uint16_t> seventeen(17, 0x0032);
    EXPECT_EQ(summary(ones, ones), "<p id=\"summary\">A and B are the same</p>");
    EXPECT_EQ(summary(ones, sixteen),
        "<p id=\"summary\">A and B differ at 16 codes: 0x80 0x81 0x82 0x83 0x84 0x85 0x86 0x87 0x88 0x89 0x8A 0x8B "
        "0x8C 0x8D 0x8E 0x8F</p>");
    EXPECT_EQ(summary(ones, seventeen),
        "<p id=\"summary\">A and B differ at 17 codes: 0x80 0x81 0x82 0x83 0x84 0x85 0x86 0x87 0x88 0x89 0x8A 0x8B "
        "0x8C 0x8D 0x8E 0x8F ...</p>");
    EXPECT_EQ(summary({0x0031, 0x0032}, {0x0031}), "<p id=\"summary\">A and B differ at 1 code: 0x81</p>");
    EXPECT_EQ(
        summary({0x0031}, {0x0031, 0x0032, 0x0033}), "<p id=\"summary\">A and B differ at 2 codes: 0x81 0x82</p>");
    EXPECT_EQ(summary({}, {}), "<p id=\"summary\">A and B are the same</p>");
    // A second table of no entries, and a first.
    EXPECT_EQ(summary({0x0031}, {}), "<p id=\"summary\">A and B differ at 1 code: 0x80</p>");
    EXPECT_EQ(summary({0x0031, 0x0032}, {}), "<p id=\"summary\">A and B differ at 2 codes: 0x80 0x81</p>");
    EXPECT_EQ(summary({}, {0x0031}), "<p id=\"summary\">A and B differ at 1 code: 0x80</p>");

    // 0x0000 against no entry differs, either way round.
    const auto cell = [](const std::vector<std::uint16_t>& first, const std::vector<std::uint16_t>& second) {
        const std::string a = test_support::table_of_values(first);
        const std::string b = test_support::table_of_values(second);
        const std::string page
            = shown([&](message& out) { html_comparison(bytes(a), test_name("A"), bytes(b), test_name("B"), out); });
        const std::size_t at = page.rfind("<td", page.find("<span class=\"cd\">0x81</span>"));
        return page.substr(at, page.find("</td>", at) + 5 - at);
    };
    EXPECT_EQ(cell({0x0041, 0x0000}, {0x0041}),
        "<td class=\"null diff\"><span class=\"ch m\">---</span><span class=\"cd\">0x81</span><span "
        "class=\"u\">U+0000</span><span class=\"o\"><span class=\"och none\"></span> no entry</span><span "
        "class=\"n\">no character; B: no entry</span></td>");
    EXPECT_EQ(cell({0x0041}, {0x0041, 0x0000}),
        "<td class=\"none diff\"><span class=\"ch m\"></span><span class=\"cd\">0x81</span><span "
        "class=\"u\">no entry</span><span class=\"o\"><span class=\"och null\">---</span> U+0000</span><span "
        "class=\"n\">no entry; B: no character</span></td>");
}

// A table of the most entries that a listing holds is drawn whole, row
// 0x7FF_ last, as tbl2map --grid draws it; with no ASCII part, which only
// a table of 128 entries has.
TEST(HtmlChart, TheLargestTableIsDrawnWhole)
{
    const std::string table = test_support::table_of_values(std::vector<std::uint16_t>(max_listed_entries, 0x0041));
    ASSERT_EQ(check_table(bytes(table)), table_check::ok);
    const std::string page = chart(table, "BIG.TBL");
    std::size_t rows = 0;
    for (std::size_t at = 0; (at = page.find("<tr><th>", at)) != std::string::npos; ++at)
        ++rows;
    EXPECT_EQ(rows, 1 + max_listed_entries / 16);
    const std::string last = "<td><span class=\"ch\">&#x0041;</span><span class=\"cd\">0x7FFF</span><span "
                             "class=\"u\">U+0041</span><span class=\"n\">LATIN CAPITAL LETTER A</span></td></tr>\n"
                             "</table>\n<ul id=\"legend\">";
    EXPECT_NE(page.find("<tr><th>7FF_</th>"), std::string::npos);
    EXPECT_NE(page.find(last), std::string::npos);
    EXPECT_EQ(page.find("id=\"ascii\""), std::string::npos);
    EXPECT_NE(page.find("<li>BIG.TBL: 32640 entries, not 128: the table is not aligned, and is no code page</li>"),
        std::string::npos);
}

// The grid has the eight rows of codes 0x80 to 0xFF at least, and a row
// more for each sixteen entries past them; a row that the entries do not
// fill has empty cells, which the legend explains.
TEST(HtmlChart, RowsFollowTheEntries)
{
    const auto page = [](std::size_t count) {
        return chart(test_support::table_of_values(std::vector<std::uint16_t>(count, 0x0041)), "T");
    };
    const auto last_row = [](const std::string& text) {
        const std::size_t end = text.find("</table>");
        const std::size_t at = text.rfind("<tr><th>", end);
        return text.substr(at, text.find("</th>", at) - at + 5);
    };
    const std::string none = "<li class=\"none\"><span class=\"sw none\"></span> no entry</li>";
    const std::string full = page(128);
    EXPECT_EQ(last_row(full), "<tr><th>F_</th>");
    EXPECT_EQ(full.find(none), std::string::npos);
    const std::string more = page(129);
    EXPECT_EQ(last_row(more), "<tr><th>10_</th>");
    EXPECT_NE(more.find("<span class=\"cd\">0x0100</span>"), std::string::npos);
    EXPECT_EQ(more.find("<span class=\"cd\">0x0101</span>"), std::string::npos);
    EXPECT_NE(more.find(none), std::string::npos);
    EXPECT_EQ(more.find("id=\"ascii\""), std::string::npos);
    const std::string rows_full = page(144);
    EXPECT_EQ(last_row(rows_full), "<tr><th>10_</th>");
    EXPECT_EQ(rows_full.find(none), std::string::npos);
    const std::string fewer = page(127);
    EXPECT_EQ(last_row(fewer), "<tr><th>F_</th>");
    EXPECT_NE(fewer.find("<td class=\"none\"></td></tr>\n</table>"), std::string::npos);
    EXPECT_NE(fewer.find(none), std::string::npos);
}

// Two tables side by side: the legend tells of the cells, or halves of
// cells, that one table has no entry for, whether the rows are short or
// both tables fill them but one has more entries than the other.
TEST(HtmlChart, TheLegendOfAComparisonTellsOfEveryMissingEntry)
{
    const std::string none = "<li class=\"none\"><span class=\"sw none\"></span> no entry</li>";
    const auto compared = [](std::size_t first, std::size_t second) {
        const std::string a = test_support::table_of_values(std::vector<std::uint16_t>(first, 0x0041));
        const std::string b = test_support::table_of_values(std::vector<std::uint16_t>(second, 0x0041));
        return shown([&](message& out) { html_comparison(bytes(a), test_name("A"), bytes(b), test_name("B"), out); });
    };
    struct row {
        std::size_t first;
        std::size_t second;
        bool told;
    };
    const row rows[] = {{128, 128, false}, {128, 127, true}, {127, 128, true}, {144, 128, true}, {128, 144, true},
        {144, 144, false}, {129, 129, true}, {127, 127, true}};
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.first) + " and " + std::to_string(r.second));
        EXPECT_EQ(compared(r.first, r.second).find(none) != std::string::npos, r.told);
    }
}

// A known page's chart marks its undefined codes, and says what the page
// is; the index lists every page, linked to its chart.
TEST(HtmlChart, CodePagesAndTheirIndex)
{
    const code_page cp1252 = test_support::known_page("cp1252");
    const std::string page = shown([&](message& out) { html_code_page_chart(cp1252, out); });
    EXPECT_NE(page.find("<title>windows-1252</title>"), std::string::npos);
    EXPECT_NE(
        page.find("<ul id=\"identify\">\n<li>windows-1252: Windows Western</li>\n<li>  ready table: CP1252.TBL</li>\n"
                  "<li class=\"more\">  names: windows-1252, "),
        std::string::npos)
        << page;
    EXPECT_NE(page.find("<td class=\"null\"><span class=\"ch m\">---</span><span class=\"cd\">0x81</span><span "
                        "class=\"u\">U+0000</span><span class=\"n\">no character</span></td>"),
        std::string::npos);
    EXPECT_NE(page.find("id=\"ascii\""), std::string::npos);
    // The same page as a table: the chart of a code page draws its values
    // as a table's, but for what tells it.
    const std::string table
        = test_support::table_of_values(std::vector<std::uint16_t>(cp1252.values.begin(), cp1252.values.end()));
    const std::string as_table = chart(table, "windows-1252");
    const auto grid = [](const std::string& text) { return text.substr(text.find("<table")); };
    EXPECT_EQ(grid(page), grid(as_table));

    const std::string index = shown([](message& out) { html_chart_index(out); });
    std::size_t rows = 0;
    for (std::size_t at = 0; (at = index.find("<tr><td>", at)) != std::string::npos; ++at)
        ++rows;
    EXPECT_EQ(rows, known_code_pages);
    EXPECT_NE(index.find("\n<tr><td>cp437</td><td>DOS Latin US</td><td><a href=\"CP437.HTM\">CP437.HTM</a></td>"
                         "<td>cp437, IBM437, 437, dos-437, "),
        std::string::npos)
        << index;
    EXPECT_TRUE(index.starts_with("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"));
    EXPECT_TRUE(index.ends_with("</td></tr>\n</table>\n</body>\n</html>\n"));
}

// A failed write ends the chart: what was written is the start of it,
// and the message gives the error; at every write of a chart and of a
// comparison.
TEST(HtmlChart, AFailedWriteAtAnyPointIsReported)
{
    const std::string variant = test_support::table_of_values(test_support::variant_of(cp437_values()));
    const std::string other = test_support::table_of_values({0x0041, 0x0000});
    const auto draw = [&](message& out) { html_chart(bytes(variant), test_name("VARIANT.TBL"), out); };
    const auto compare
        = [&](message& out) { html_comparison(bytes(variant), test_name("A"), bytes(other), test_name("B"), out); };
    for (int which = 0; which < 2; ++which) {
        const std::string whole = which == 0 ? shown(draw) : shown(compare);
        std::size_t writes = 0;
        for (std::size_t fail_at = 0;; ++fail_at) {
            memory_sink sink(fail_at, 3);
            const int error = which == 0 ? write_to(sink, draw) : write_to(sink, compare);
            if (error == 0) {
                EXPECT_EQ(sink.bytes, whole);
                writes = fail_at;
                break;
            }
            SCOPED_TRACE(fail_at);
            EXPECT_EQ(error, ENOSPC);
            EXPECT_LT(sink.bytes.size(), whole.size());
            EXPECT_EQ(sink.bytes, whole.substr(0, sink.bytes.size()));
        }
        EXPECT_GT(writes, whole.size() / message::storage_size);
    }
}

} // namespace
} // namespace map2tbl
