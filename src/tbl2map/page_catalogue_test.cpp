/*
 * Checks the catalogue's text against the known pages. The list is split into lines, and each is
 * compared with a line built again from the page's data, so a page added to the data is tested
 * without a change here. The description and the title text are compared with fixed strings, for
 * pages with several main names and with one.
 */
#include "tbl2map/page_catalogue.hpp"

#include "support/known_page.hpp"
#include "support/listing_support.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace map2tbl {
namespace {

using test_support::shown;

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    // A final line end leaves at equal to text.size(), so it adds no empty string: two ended lines
    // give two strings.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        EXPECT_NE(end, std::string::npos) << "the last line has no end";
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// Every page on a line of its own: its name to column 20, its ready table
// to column 34, its title, and its other main names where it has any.
TEST(PageCatalogue, ListsEveryPageOnALine)
{
    const std::vector<std::string> lines = lines_of(shown([](message& out) { list_code_pages(out); }));
    // Stops on a wrong count, since lines[index] below needs a line for every page.
    ASSERT_EQ(lines.size(), known_code_pages);
    EXPECT_EQ(lines[0], "cp437               CP437.TBL     DOS Latin US (also IBM437, 437, dos-437)");
    // Counts the pages with one main name, to prove that the loop met that case at all.
    std::size_t alone = 0;
    for (std::size_t index = 0; index < known_code_pages; ++index) {
        code_page page{};
        load_code_page(index, page);
        SCOPED_TRACE(page.name.data());
        std::string line = page.name.data();
        line.resize(std::max<std::size_t>(line.size() + 2, 20), ' ');
        line += std::string(page.file_name.data()) + ".TBL";
        line.resize(std::max<std::size_t>(line.size() + 2, 34), ' ');
        line += page.title.data();
        std::array<char, page_name_room> name{};
        // Name 0 already begins the line, so the others start at 1; n also chooses between the
        // opening bracket and a comma.
        for (std::size_t n = 1; n < page.main_names && code_page_name(index, n, name); ++n)
            line += std::string(n > 1 ? ", " : " (also ") + name.data();
        if (page.main_names > 1)
            line += ")";
        else
            ++alone;
        EXPECT_EQ(lines[index], line);
    }
    // Pages with one main name are listed without "(also )".
    EXPECT_GT(alone, 0U);
}

TEST(PageCatalogue, DescribesAPageAndNamesItsTitle)
{
    EXPECT_EQ(shown([](message& out) { describe_code_page(test_support::known_page("cp437"), out); }),
        "cp437: DOS Latin US\n"
        "  ready table: CP437.TBL\n"
        "  names: cp437, IBM437, 437, dos-437, doseng, csIBM437, OSF100201B5, windows-437, CSPC8CODEPAGE437, "
        "ibm-437_P100-1995, OEM United States\n");
    // With the folder of the ready tables, the table in it.
    EXPECT_EQ(
        shown([](message& out) { describe_code_page(test_support::known_page("KOI8-R"), out, "/usr/share/map2tbl/"); }),
        "KOI8-R: Russian\n"
        "  ready table: /usr/share/map2tbl/KOI8-R.TBL\n"
        "  names: KOI8-R, 878, koi, koi8, 20866, cp878, cp20866, CSKOI8R, ibm-878, Russian, csIBM878, windows-20866, "
        "Cyrillic (KOI8-R), ibm-878_P100-1996\n");
    // Four of cp437's eleven names are main names; without the first, three stand before the
    // title.
    EXPECT_EQ(shown([](message& out) { add_names_and_title(test_support::known_page("cp437"), out); }),
        " (IBM437, 437, dos-437, DOS Latin US)");
    // KOI8-R has fourteen names but one main name, so its title stands alone.
    EXPECT_EQ(shown([](message& out) { add_names_and_title(test_support::known_page("KOI8-R"), out); }), " (Russian)");
    EXPECT_EQ(shown([](message& out) { add_names_and_title(test_support::known_page("cp720"), out); }),
        " (720, DOS-720, DOS Arabic)");
}

} // namespace
} // namespace map2tbl
