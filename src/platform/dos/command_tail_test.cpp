// The words of a DOS command tail: blanks and tabs, quotes, the CR and
// the length, and the most words that a tail of 127 bytes holds.
#include "platform/dos/command_tail.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace map2tbl {
namespace {

// The words of tail, each between brackets, read as the start-up code
// reads them: length bytes, with argv[0] the program's.
std::string words_of(const std::string& tail, std::size_t length)
{
    std::vector<char> words(length + 1, '#');
    std::vector<char*> argv(1 + length / 2 + 2, nullptr);
    char program[] = "";
    argv[0] = program;
    const int count
        = split_command_tail(reinterpret_cast<const unsigned char*>(tail.data()), length, words.data(), argv.data(), 1);
    std::string out = std::to_string(count) + ":";
    for (int i = 1; i < count; ++i)
        out += "[" + std::string(argv[i]) + "]";
    return argv[count] == nullptr ? out : out + " no null after the last";
}

TEST(DosCommandTail, SplitsAtBlanksAndTabsAndKeepsQuotedBlanks)
{
    struct tail_case {
        std::string tail;
        std::string want;
    };
    const std::vector<tail_case> cases = {
        {"", "1:"},
        {" ", "1:"},
        {" A.TXT", "2:[A.TXT]"},
        {"  -o  T.TBL\t A.TXT ", "4:[-o][T.TBL][A.TXT]"},
        {"-o\tT.TBL\tA.TXT", "4:[-o][T.TBL][A.TXT]"},
        {" --codepages \"CP 850\"", "3:[--codepages][CP 850]"},
        {" \"A\tB\" C", "3:[A\tB][C]"},
        {" -o \"\" A.TXT", "4:[-o][][A.TXT]"},
        {" \"\"", "2:[]"},
        {" a\"b c\"d e", "3:[ab cd][e]"},
        {" \"C:\\MY DIR\\\" X", "3:[C:\\MY DIR\\][X]"},
        {" \"open to the end", "2:[open to the end]"},
        {" \"\"\"\"", "2:[]"},
        {" A\rB", "2:[A]"},
        {" A \r \"B C\"", "2:[A]"},
    };
    for (const tail_case& c : cases) {
        SCOPED_TRACE(c.tail);
        EXPECT_EQ(words_of(c.tail, c.tail.size()), c.want);
    }
    // The length ends the tail where no CR does.
    EXPECT_EQ(words_of(" AB CD", 5), "3:[AB][C]");
    EXPECT_EQ(words_of(" AB CD", 0), "1:");
}

// 127 bytes: 64 one-letter words, the most that argv's places hold, or
// 42 empty quoted words; and one word of 127 bytes.
TEST(DosCommandTail, AFullTailFitsItsPlaces)
{
    std::string tail;
    std::string want;
    for (int i = 0; i < 63; ++i) {
        tail += "a ";
        want += "[a]";
    }
    tail += "b";
    ASSERT_EQ(tail.size(), 127U);
    EXPECT_EQ(words_of(tail, 127), "65:" + want + "[b]");
    std::string quotes;
    std::string empty;
    for (int i = 0; i < 42; ++i) {
        quotes += "\"\" ";
        empty += "[]";
    }
    quotes += "x";
    ASSERT_EQ(quotes.size(), 127U);
    EXPECT_EQ(words_of(quotes, 127), "44:" + empty + "[x]");
    EXPECT_EQ(words_of(std::string(127, 'w'), 127), "2:[" + std::string(127, 'w') + "]");
}

} // namespace
} // namespace map2tbl
