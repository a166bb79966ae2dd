#include "codepages/page_neighbours.hpp"

#include <gtest/gtest.h>

#include <string>

namespace map2tbl {
namespace {

// Each neighbour's words as a line of its own.
class lines final : public neighbour_words {
public:
    void begin() override { all += "["; }
    void add(const char* text) override { all += text; }
    void end() override { all += "]\n"; }
    std::string all;
};

std::string told(const char* name, neighbour_layout layout)
{
    code_page page{};
    EXPECT_TRUE(find_code_page(name, page));
    const page_values values = page.values;
    lines out;
    tell_neighbours(values, layout, page, out);
    return out.all;
}

// cp437's neighbour is cp865, three codes from it, whose words are 130
// characters long in mapcheck's layout.
const std::string cp865_head = "3 codes from cp865 (DOS Nordic):";
const std::string cp865_first = " 0x9B is 0x00A2 here, 0x00F8 there";
const std::string cp865_second = "; 0x9D is 0x00A5 here, 0x00D8 there";
const std::string cp865_rest = cp865_second + "; 0xAF is 0x00BB here, 0x00A4 there";

TEST(PageNeighbours, TheWordsTakeTheirLayoutAndRoom)
{
    const std::size_t whole = (cp865_head + cp865_first + cp865_rest).size();
    EXPECT_EQ(told("cp437", {" ", "; ", whole}), "[" + cp865_head + cp865_first + cp865_rest + "]\n");
    // One character short: the last code gives way to its count, and so
    // does the one before it, where the count would not fit after it.
    const std::string two_and_count = cp865_head + cp865_first + cp865_second + "; and 1 more";
    EXPECT_EQ(told("cp437", {" ", "; ", whole - 1}), "[" + two_and_count + "]\n");
    EXPECT_EQ(told("cp437", {" ", "; ", two_and_count.size()}), "[" + two_and_count + "]\n");
    EXPECT_EQ(told("cp437", {" ", "; ", two_and_count.size() - 1}), "[" + cp865_head + cp865_first + "; and 2 more]\n");
    // tbl2map's, one code to a line; one code stands after a blank.
    EXPECT_EQ(told("cp437", {"\n    ", "\n    ", SIZE_MAX}),
        "[3 codes from cp865 (DOS Nordic):\n    0x9B is 0x00A2 here, 0x00F8 there\n    0x9D is 0x00A5 here, 0x00D8 "
        "there\n    0xAF is 0x00BB here, 0x00A4 there]\n");
    EXPECT_EQ(told("windows-1251", {"\n    ", "\n    ", SIZE_MAX}),
        "[1 code from cp5347 (IBM Windows Cyrillic with the euro sign): 0x98 is undefined here, 0x0098 there]\n");
}

// The neighbours are the pages within neighbour_within codes, nearest
// first; a page of none has none told.
TEST(PageNeighbours, OnlyThePagesAFewCodesAwayNearestFirst)
{
    EXPECT_EQ(told("mac-ukrainian", {" ", "; ", SIZE_MAX}),
        "[1 code from mac-cyrillic (Mac OS Cyrillic): 0xFF is 0x00A4 here, 0x20AC there]\n"
        "[2 codes from cp10007 (Mac OS Cyrillic, as Windows has it): 0xA2 is 0x0490 here, 0x00A2 there; 0xB6 is "
        "0x0491 here, 0x2202 there]\n");
    EXPECT_EQ(told("cp866", {" ", "; ", SIZE_MAX}), "");
    // cp922 is 4 codes from ISO-8859-1, and cp902 5.
    EXPECT_EQ(told("ISO-8859-1", {" ", "; ", SIZE_MAX}),
        "[4 codes from cp922 (IBM Estonian): 0xD0 is 0x00D0 here, 0x0160 there; 0xDE is 0x00DE here, 0x017D there; "
        "0xF0 is 0x00F0 here, 0x0161 there; 0xFE is 0x00FE here, 0x017E there]\n");
}

} // namespace
} // namespace map2tbl
