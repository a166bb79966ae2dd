#include "codepages/code_pages.hpp"

#include "support/known_page.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace map2tbl {
namespace {

TEST(CodePages, NamesAreFoundInAnyOfTheirForms)
{
    struct row {
        const char* name;
        const char* found; // the first name of the page found, or nullptr
    };
    const std::vector<row> rows = {
        {"cp437", "cp437"},
        {"IBM437", "cp437"},
        {"437", "cp437"},
        {"CP-437", "cp437"},
        {"cp 437", "cp437"},
        {"ISO 8859 5", "ISO-8859-5"},
        {"windows-1252", "windows-1252"},
        {"cp1252", "windows-1252"},
        {"WINDOWS_1252", "windows-1252"},
        {"ISO-8859-5", "ISO-8859-5"},
        {"iso_8859_5", "ISO-8859-5"},
        {"8859-5", "ISO-8859-5"},
        {"latin1", "ISO-8859-1"},
        {"KOI8-R", "KOI8-R"},
        {"koi8r", "KOI8-R"},
        {"macintosh", "macintosh"},
        {"mac-roman", "macintosh"},
        {"MacRoman", "macintosh"},
        {"cp874", "windows-874"},
        {"RUSCII", "cp1125"},
        {"MACCYRIL", "mac-cyrillic"},
        // A name from each registry: IANA, the Encoding Standard, Windows'
        // code page numbers, IBM, glibc, Python and Apple.
        {"csisolatin1", "ISO-8859-1"},
        {"iso-ir-100", "ISO-8859-1"},
        {"l1", "ISO-8859-1"},
        {"cp819", "ISO-8859-1"},
        {"ibm819", "ISO-8859-1"},
        {"cp28591", "ISO-8859-1"},
        {"x-mac-cyrillic", "mac-cyrillic"},
        {"dos-874", "windows-874"},
        {"cp10000", "macintosh"},
        {"x-mac-roman", "macintosh"},
        {"mac", "macintosh"},
        {"cp10007", "cp10007"},
        {"cp20866", "KOI8-R"},
        {"cp21866", "KOI8-U"},
        {"ibm00858", "cp858"},
        {"ibm-1125", "cp1125"},
        {"dos-437", "cp437"},
        {"pc850", "cp850"},
        {"mac-is", "mac-iceland"},
        {"cp-is", "cp861"},
        {"ptcp154", "PT154"},
        {"kz1048", "RK1048"},
        {"mac_latin2", "mac-centraleurope"},
        {"ms-mac-cyrillic", "cp10007"},
        {"IBM1167", "KOI8-RU"},
        {"DOS-720", "cp720"},
        // A ready table's or a mapping file's name, with its extension.
        {"CP437.TBL", "cp437"},
        {"8859-5.txt", "ISO-8859-5"},
        {"CP437.DAT", nullptr},
        {"cp999", nullptr},
        {"", nullptr},
        {"-", nullptr},
        {"8859", nullptr},
        {"cp4370", nullptr},
        {"cp43", nullptr},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        code_page page{};
        ASSERT_EQ(find_code_page(r.name, page), r.found != nullptr);
        if (r.found != nullptr) {
            EXPECT_STREQ(page.name.data(), r.found);
        }
    }
}

TEST(CodePages, AFileNameNamesItsCodePage)
{
    struct row {
        const char* path;
        const char* found;
    };
    const std::vector<row> rows = {
        {"cp850.txt", "cp850"},
        {"maps/CP850.TXT", "cp850"},
        {"C:\\DOS\\KOI8-R.TBL", "KOI8-R"},
        {"8859-3.txt", "ISO-8859-3"},
        {"ISO-8859-15.TXT", "ISO-8859-15"},
        {"cp437", "cp437"},
        {"a.b/cp866.txt", "cp866"},
        {"cp866.old.txt", nullptr},
        {"1252.txt", "windows-1252"},
        {"MACCYRIL.TXT", "mac-cyrillic"},
        // Words that vendors use for pages of their own name none.
        {"CYRILLIC.TXT", nullptr},
        {"GREEK.TXT", nullptr},
        {"ARABIC.TXT", nullptr},
        {"HEBREW.TXT", nullptr},
        {"THAI.TXT", nullptr},
        {"ROMAN.TXT", nullptr},
        {"TURKISH.TXT", nullptr},
        {"ICELAND.TXT", nullptr},
        {"LATIN2.TXT", nullptr},
        {"latin1.txt", nullptr},
        {"latin10.txt", nullptr},
        {"foo.txt", nullptr},
        {".txt", nullptr},
        {"dir/", nullptr},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.path);
        code_page page{};
        ASSERT_EQ(code_page_of_file_name(r.path, page), r.found != nullptr);
        if (r.found != nullptr) {
            EXPECT_STREQ(page.name.data(), r.found);
        }
    }
}

// Every page can be told from every other, and no name stands for two.
TEST(CodePages, PagesAndNamesAreDistinct)
{
    std::set<std::string> names;
    std::set<std::string> files;
    std::vector<code_page> pages(known_code_pages);
    for (std::size_t i = 0; i < known_code_pages; ++i) {
        load_code_page(i, pages[i]);
        EXPECT_EQ(pages[i].index, i);
    }
    for (std::size_t i = 0; i < known_code_pages; ++i) {
        for (std::size_t j = i + 1; j < known_code_pages; ++j)
            EXPECT_NE(pages[i].values, pages[j].values) << pages[i].name.data() << " and " << pages[j].name.data();
        std::array<char, page_name_room> name{};
        ASSERT_TRUE(code_page_name(i, 0, name));
        EXPECT_STREQ(name.data(), pages[i].name.data());
        for (std::size_t n = 0; code_page_name(i, n, name); ++n) {
            code_page found{};
            EXPECT_TRUE(find_code_page(name.data(), found)) << name.data();
            EXPECT_EQ(found.index, i) << name.data();
            EXPECT_TRUE(names.insert(name.data()).second) << name.data();
        }
        // The ready tables' names are 8.3 names for DOS.
        const std::string file = pages[i].file_name.data();
        EXPECT_LE(file.size(), 8U) << file;
        EXPECT_EQ(file.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-"), std::string::npos) << file;
        EXPECT_TRUE(files.insert(file).second) << file;
        code_page found{};
        EXPECT_TRUE(code_page_of_file_name((file + ".TBL").c_str(), found)) << file;
        EXPECT_EQ(found.index, i) << file;
    }
}

TEST(CodePages, TheNearestComeFirst)
{
    const code_page cp850 = test_support::known_page("cp850");
    const code_page cp858 = test_support::known_page("cp858");
    page_values values = cp850.values;
    std::array<code_page_match, 3> nearest{};
    nearest_code_pages(values, nearest.data(), nearest.size());
    EXPECT_EQ(nearest[0].index, cp850.index);
    EXPECT_EQ(nearest[0].differences, 0U);
    // cp858 is cp850 with the euro sign at 0xD5.
    EXPECT_EQ(nearest[1].index, cp858.index);
    EXPECT_EQ(nearest[1].differences, 1U);
    EXPECT_LE(nearest[1].differences, nearest[2].differences);
    values[0x7F] = 0x1234;
    nearest_code_pages(values, nearest.data(), nearest.size());
    EXPECT_EQ(nearest[0].index, cp850.index);
    EXPECT_EQ(nearest[0].differences, 1U);
    EXPECT_EQ(differences(cp858.values, values), 2U);

    // As far from cp850 as from cp858: the first of equals comes first.
    values = cp850.values;
    values[0xD5 - 0x80] = 0x1234;
    nearest_code_pages(values, nearest.data(), nearest.size());
    EXPECT_EQ(nearest[0].index, cp850.index);
    EXPECT_EQ(nearest[1].index, cp858.index);
    EXPECT_EQ(nearest[0].differences, 1U);
    EXPECT_EQ(nearest[1].differences, 1U);
}

} // namespace
} // namespace map2tbl
