#include "codepages/code_pages.hpp"

#include "support/known_page.hpp"

#include <gtest/gtest.h>

#include <algorithm>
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
        {"cp874", nullptr}, // glibc's windows-874, ICU's and Java's cp9066, Tcl's cp1162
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
        {"x-mac-cyrillic", nullptr}, // the Encoding Standard's mac-cyrillic, Java's cp10007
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
        {"KZ-1048", "RK1048"},
        {"mac_latin2", "mac-centraleurope"},
        {"ms-mac-cyrillic", "cp10007"},
        {"IBM1167", "KOI8-RU"},
        {"DOS-720", "cp720"},
        // Each registry's names go to the page whose table it gives them.
        {"MS-ANSI", "windows-1252"},
        {"MS-EE", "windows-1250"},
        {"WINBALTRIM", "windows-1257"},
        {"CSIBM861", "cp861"},
        {"OS2LATIN1", "cp1004"},
        {"8859", "ISO-8859-1"},
        {"iso_8859_1_1987", "ISO-8859-1"},
        {"latin", "ISO-8859-1"},
        {"ibm-720", "cp720"},
        {"MS874", "windows-874"},
        {"x-IBM1129", "cp1129"},
        {"winlatin1", "windows-1252"},
        {"wincyrillic", "windows-1251"},
        {"lat1", "ISO-8859-1"},
        {"ECMA-113", "ECMA-CYRILLIC"},
        {"KEYBCS2", "kamenicky"},
        {"x-MacThai", "mac-thai"},
        {"koi8-f", "KOI8-F"},
        {"JIS0201", "JIS_X0201"},
        {"ibm-9066", "cp9066"},
        // The spellings of a page's number, and its title.
        {"dos-850", "cp850"},
        {"DOS-866", "cp866"},
        {"win1251", "windows-1251"},
        {"win-1251", "windows-1251"},
        {"ms-1251", "windows-1251"},
        {"csIBM850", "cp850"},
        {"ibm-850", "cp850"},
        {"28591", "ISO-8859-1"},
        {"10000", "macintosh"},
        {"20866", "KOI8-R"},
        {"21866", "KOI8-U"},
        {"iso-latin-1", "ISO-8859-1"},
        {"Mac OS Roman", "macintosh"},
        {"windows cyrillic", "windows-1251"},
        {"DOS Latin US", "cp437"},
        // Names of several pages name none alone.
        {"koi8", nullptr},
        {"cp867", nullptr},
        {"x-MacUkraine", nullptr},
        {"DOS Arabic", nullptr},
        // Each registry's names of a held page: glibc's of a table that
        // the data mends, Java's, Perl's and Windows' of editions a few
        // codes apart, ICU's converters, Windows' numbers and the names
        // that Windows shows.
        {"R9", "HP-ROMAN9"},
        {"ROMAN9", "HP-ROMAN9"},
        {"x-MacIceland", "mac-iceland"},
        {"x-MacCroatian", "mac-croatian"},
        {"x-MacRomania", "mac-romanian"},
        {"MacIcelandic", "mac-iceland"},
        {"MacCentralEurRoman", "mac-centraleurope"},
        {"MacRumanian", "mac-romanian"},
        {"x-mac-icelandic", "mac-iceland"},
        {"10005", "mac-hebrew"},
        {"10007", "cp10007"},
        {"10010", "mac-romanian"},
        {"10017", "mac-ukrainian"},
        {"10079", "mac-iceland"},
        {"10082", "mac-croatian"},
        {"ibm-852_P100-1995", "cp852"},
        {"windows-852", "cp852"},
        {"ibm-1250_P100-1995", "windows-1250"},
        {"ibm-1250", "windows-1250"},
        {"Cyrillic (DOS)", "cp866"},
        {"Central European (Windows)", "windows-1250"},
        {"csk", "csk"},
        {"x-IBM1046", "x-IBM1046"},
        {"x-MacArabic", "x-mac-arabic"},
        {"10004", "x-mac-arabic"},
        {"ISO-IR-158", "SAMI"},
        // Names that the registries give different pages, and words that
        // describe several, name none alone.
        {"874", nullptr},
        {"813", nullptr},
        {"ibm-1252", nullptr},
        {"IBM868", nullptr},
        {"864", nullptr},
        {"Russian", nullptr},
        {"DOS Cyrillic", nullptr},
        {"Cyrillic", nullptr},
        {"Greek", nullptr},
        {"Arabic", nullptr},
        {"Latin 2", nullptr},
        {"MS-DOS Greek", nullptr},
        // A ready table's or a mapping file's name, with its extension.
        {"CP437.TBL", "cp437"},
        {"8859-5.txt", "ISO-8859-5"},
        {"CP437.DAT", nullptr},
        {"cp999", nullptr},
        {"", nullptr},
        {"-", nullptr},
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

// A name that the registries give different pages, or a word that
// describes several, gives each of them, in the pages' order: the DOS
// pages first.
TEST(CodePages, NamesOfSeveralPagesGiveEachCandidate)
{
    struct row {
        const char* name;
        std::vector<std::string> pages;
    };
    const std::vector<row> rows = {
        {"874", {"windows-874", "cp9066"}},
        {"cp874", {"windows-874", "cp1162", "cp9066"}},
        {"813", {"ISO-8859-7", "cp4909"}},
        {"ibm-1252", {"windows-1252", "cp1004"}},
        {"IBM868", {"cp868", "cp868-glibc"}},
        {"864", {"cp864", "cp864-recode"}},
        {"ibm-1046", {"cp1046", "x-IBM1046"}},
        {"Russian", {"cp771", "cp866", "cp866nav", "KOI8-R", "KOI8-RU", "KOI8-GOST"}},
        {"DOS Cyrillic", {"cp855", "cp866", "cp866nav"}},
        {"Cyrillic",
            {"cp855", "cp866", "cp866nav", "windows-1251", "ISO-8859-5", "GOST_19768-74", "ECMA-CYRILLIC", "IEC_P27-1",
                "mac-cyrillic", "cp10007", "cp5347"}},
        {"Greek", {"cp737", "cp851", "cp869", "windows-1253", "ISO-8859-7", "mac-greek", "cp4909", "HP-GREEK8"}},
        {"MS-DOS Greek", {"cp737", "cp851", "cp869"}},
        {"Latin 2", {"cp852", "ISO-8859-2"}},
        {"latin2", {"cp852", "ISO-8859-2"}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        std::array<std::uint16_t, 16> found{};
        const std::size_t count = find_code_pages(r.name, found.data(), found.size());
        std::vector<std::string> names;
        for (std::size_t i = 0; i < count && i < found.size(); ++i) {
            code_page page{};
            load_code_page(found[i], page);
            names.emplace_back(page.name.data());
        }
        EXPECT_EQ(names, r.pages);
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
        {"A:CP850.TXT", "cp850"},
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
            // A name names its page, alone or with the others that have it.
            std::array<std::uint16_t, 16> found{};
            const std::size_t count = find_code_pages(name.data(), found.data(), found.size());
            EXPECT_TRUE(count >= 1 && count <= found.size()) << name.data();
            EXPECT_NE(std::find(found.begin(), found.begin() + count, i), found.begin() + count) << name.data();
            EXPECT_TRUE(names.insert(std::to_string(i) + name.data()).second) << name.data();
            if (n < pages[i].main_names) {
                // The names that the tools show with a page name it alone.
                EXPECT_EQ(count, 1U) << name.data();
            }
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

// A page that a registry knows but that no code table can hold, and the
// names nearest to an unknown one.
TEST(CodePages, UnheldPagesAndSimilarNames)
{
    EXPECT_EQ(unheld_page("VISCII"), unheld_reason::below_0x80);
    EXPECT_EQ(unheld_page("TCVN"), unheld_reason::below_0x80);
    EXPECT_EQ(unheld_page("ibm-500"), unheld_reason::ebcdic);
    EXPECT_EQ(unheld_page("cp037"), unheld_reason::ebcdic);
    // The first and the last of the list.
    EXPECT_EQ(unheld_page("037"), unheld_reason::ebcdic);
    EXPECT_EQ(unheld_page("yu"), unheld_reason::below_0x80);
    EXPECT_EQ(unheld_page("cp437"), unheld_reason::none);
    EXPECT_EQ(unheld_page(""), unheld_reason::none);
    EXPECT_EQ(unheld_page("VISCI"), unheld_reason::none);
    EXPECT_EQ(unheld_page("VISCIIX"), unheld_reason::none);
    // Encodings that are no single-byte code pages, and the page of a
    // double-byte page's single bytes; a name compares up to the '=' that
    // is stored after it.
    EXPECT_EQ(unheld_page("UTF-8"), unheld_reason::multi_byte);
    EXPECT_EQ(unheld_page("unicode_escape"), unheld_reason::multi_byte);
    EXPECT_EQ(unheld_page("ascii"), unheld_reason::ascii);
    EXPECT_EQ(unheld_page("ISO646-JP"), unheld_reason::below_0x80);
    code_page single_bytes{};
    EXPECT_EQ(unheld_page("Shift_JIS", &single_bytes), unheld_reason::double_byte);
    EXPECT_STREQ(single_bytes.name.data(), "JIS_X0201");
    EXPECT_EQ(unheld_page("cp948", &single_bytes), unheld_reason::double_byte);
    EXPECT_STREQ(single_bytes.name.data(), "cp904");
    EXPECT_EQ(unheld_page("cp932"), unheld_reason::double_byte);
    EXPECT_EQ(unheld_page("cp932=JIS_X0201"), unheld_reason::none);
    EXPECT_EQ(unheld_page("JIS_X0201"), unheld_reason::none);
    // No page is found by their names, nor by a title that is spelled as
    // one of them (IBM-Thai, Java's EBCDIC page, and IBM's Thai page).
    for (const char* name : {"UTF-8", "Shift_JIS", "ascii", "IBM-Thai", "IBM Thai"}) {
        std::array<std::uint16_t, 2> found{};
        EXPECT_EQ(find_code_pages(name, found.data(), found.size()), 0U) << name;
    }

    struct row {
        const char* name;
        std::vector<std::string> similar;
    };
    const std::vector<row> rows = {
        {"kamenicki", {"kamenicky"}},
        {"hp-roman", {"HP-ROMAN8", "HP-ROMAN9"}},
        {"KOI8-FF", {"KOI8-F", "KOI8-R", "KOI8-U"}},
        // Within 1 + a quarter of the folded length: "mikk" is 1 from MIK.
        {"mikk", {"MIK"}},
        {"nope", {}},
        {"", {}},
        // A name of several pages is told once; a name that asks for a
        // script gets only pages of that script (not Mac OS Romanian for
        // Russian, nor Windows Sami for Thai); one that asks for none, any.
        {"Grek", {"Greek"}},
        {"macrussian", {"Russian"}},
        {"winthai2", {}},
        {"hebrew-88", {"hebrew8", "Hebrew"}},
        {"mac-arabi", {"mac-arabic", "x-mac-arabic", "MS-ARAB"}},
        {"mac-farsi2", {"mac-farsi"}},
        // Pages of another script and names told again take no room.
        {"cp-greek", {"Greek", "HP-GREEK8"}},
        {"isogreek", {"MS-GREEK", "Greek", "mac-greek"}},
        {"cp999", {"cp869", "cp9449", "CP819"}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        std::array<std::array<char, page_name_room>, 3> found{};
        const std::size_t count = similar_code_page_names(r.name, found.data(), found.size());
        std::vector<std::string> got;
        for (std::size_t i = 0; i < count; ++i)
            got.emplace_back(found[i].data());
        EXPECT_EQ(got, r.similar);
    }
    // No more than the room.
    std::array<std::array<char, page_name_room>, 1> one{};
    EXPECT_EQ(similar_code_page_names("KOI8-FF", one.data(), one.size()), 1U);
    EXPECT_STREQ(one[0].data(), "KOI8-F");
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
