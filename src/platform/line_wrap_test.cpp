/*
 * Runs whole texts through line_wrapper and compares every byte that comes out, line ends and
 * blanks included. Each row of the table goes through wrap, which makes a new wrapper, so no
 * column, pending blank or held word passes from one row to the next.
 */
#include "platform/line_wrap.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace map2tbl {
namespace {

std::string wrap(const std::string& text)
{
    std::string out;
    line_wrapper wrapper;
    const auto put = [&](unsigned char c) { out += static_cast<char>(c); };
    for (const char c : text)
        wrapper.put(static_cast<unsigned char>(c), put);
    // A last word with no blank or line end after it is still held back here; without finish the
    // row "no line end" would lose its nine b's.
    wrapper.finish(put);
    return out;
}

// Lines of 79 columns and less pass as they are; a longer one is broken at
// its last blank that fits, its later lines indented by two.
TEST(LineWrap, BreaksAtWordsToFit79Columns)
{
    // 70 + 1 + 8 columns fill the width exactly; one more b makes the 80 that must break.
    const std::string seventy_nine = std::string(70, 'a') + " " + std::string(8, 'b');
    const std::string eighty = std::string(70, 'a') + " " + std::string(9, 'b');
    struct row {
        const char* name;
        std::string text;
        std::string shown;
    };
    // The long words turn on the wrapper's room for 77 bytes, the width less the indent. Of 80 w's
    // the first 77 go out at once; the last 3 would end at column 80, so they move to an indented
    // line. Of 79 the last 2 still fit.
    const std::vector<row> rows = {
        {"empty", "", ""},
        {"a short line", "GAP.TXT: 127 entries\n", "GAP.TXT: 127 entries\n"},
        {"79 columns", seventy_nine + "\n", seventy_nine + "\n"},
        {"80 columns", eighty + "\n", std::string(70, 'a') + "\n  " + std::string(9, 'b') + "\n"},
        {"blanks at the start and between stay", "  --fill  write\n", "  --fill  write\n"},
        {"blanks at the end stay where they fit", "a  \n", "a  \n"},
        {"two lines, each on its own", eighty + "\n" + eighty + "\n",
            std::string(70, 'a') + "\n  " + std::string(9, 'b') + "\n" + std::string(70, 'a') + "\n  "
                + std::string(9, 'b') + "\n"},
        {"a long message over three lines",
            "GAP.TXT:167: error: code 0xA5 is missing: the entries from 0xA6 on stand one place early, and the "
            "entries after them stand one place early too, as far as 0xFF\n",
            "GAP.TXT:167: error: code 0xA5 is missing: the entries from 0xA6 on stand one\n"
            "  place early, and the entries after them stand one place early too, as far as\n"
            "  0xFF\n"},
        {"CR LF", eighty + "\r\n", std::string(70, 'a') + "\n  " + std::string(9, 'b') + "\r\n"},
        // A word longer than a line is broken where the line ends.
        {"a word of 100 characters", "x " + std::string(100, 'w') + "\n",
            "x " + std::string(77, 'w') + "\n  " + std::string(23, 'w') + "\n"},
        {"a word of 79 characters alone", std::string(79, 'w') + "\n", std::string(79, 'w') + "\n"},
        {"a word of 80 characters alone", std::string(80, 'w') + "\n",
            std::string(77, 'w') + "\n  " + std::string(3, 'w') + "\n"},
        {"no line end", eighty, std::string(70, 'a') + "\n  " + std::string(9, 'b')},
    };
    for (const row& r : rows) {
        // Names the row in a failure's message, as the loop goes on through the rest.
        SCOPED_TRACE(r.name);
        EXPECT_EQ(wrap(r.text), r.shown);
    }
}

} // namespace
} // namespace map2tbl
