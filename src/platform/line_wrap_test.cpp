#include "platform/line_wrap.hpp"
#include "platform/text_lines.hpp"
#include "support/memory_io.hpp"

#include <gtest/gtest.h>

#include <cerrno>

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

// In UTF-8 a character is one column, however many bytes it takes: a
// chart's line of 64 characters in 97 bytes passes whole, and a longer
// line breaks where its characters reach 79 columns.
TEST(LineWrap, InUtf8ACharacterIsOneColumn)
{
    const std::string box = "\u2591"; // three bytes
    const std::string chart_line = "B_  " + [&] {
        std::string cells;
        for (int i = 0; i < 15; ++i)
            cells += box + "   ";
        return cells + box;
    }();
    ASSERT_EQ(chart_line.size(), 4U + 16U * 3U + 15U * 3U);
    const std::string seventy_nine = std::string(70, 'a') + " " + box + std::string(7, 'b');
    const std::string eighty = std::string(70, 'a') + " " + box + std::string(8, 'b');
    struct row {
        const char* name;
        std::string text;
        std::string shown;
    };
    const std::vector<row> rows = {
        {"a chart's line", chart_line + "\n", chart_line + "\n"},
        {"79 columns", seventy_nine + "\n", seventy_nine + "\n"},
        {"80 columns", eighty + "\n", std::string(70, 'a') + "\n  " + box + std::string(8, 'b') + "\n"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        std::string out;
        utf8_line_wrapper wrapper;
        const auto put = [&](unsigned char c) { out += static_cast<char>(c); };
        for (const char c : r.text)
            wrapper.put(static_cast<unsigned char>(c), put);
        wrapper.finish(put);
        EXPECT_EQ(out, r.shown);
    }
}

// The sinks of text files: CR LF for each line feed that no CR comes
// before, across the pieces that they are given, and lines broken at words
// on their way; a failed write is told and nothing is written after it.
TEST(TextLines, EndLinesInCrLfAndBreakThemToFit)
{
    struct row {
        const char* name;
        std::vector<std::string> pieces;
        std::string written;
    };
    const std::string long_piece(600, 'x');
    const std::vector<row> rows = {
        {"nothing", {}, ""},
        {"one line", {"a\n"}, "a\r\n"},
        {"a CR LF stays", {"a\r\n"}, "a\r\n"},
        {"a CR at a piece's end, its line feed in the next", {"a\r", "\nb\n"}, "a\r\nb\r\n"},
        {"a lone CR stays", {"a\rb\n"}, "a\rb\r\n"},
        {"line feeds alone and together", {"\n\n", "\n"}, "\r\n\r\n\r\n"},
        {"a piece longer than the sink's storage", {long_piece + "\n" + long_piece}, long_piece + "\r\n" + long_piece},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        memory_sink to;
        crlf_lines lines(to);
        for (const std::string& piece : r.pieces)
            ASSERT_EQ(lines.write(reinterpret_cast<const unsigned char*>(piece.data()), piece.size()), 0);
        EXPECT_EQ(to.bytes, r.written);
    }
    {
        memory_sink to;
        wrapped_lines<utf8_line_wrapper> wrapped(to);
        const std::string text = std::string(70, 'a') + " " + std::string(9, 'b') + "\nc";
        ASSERT_EQ(wrapped.write(reinterpret_cast<const unsigned char*>(text.data()), text.size()), 0);
        EXPECT_EQ(to.bytes, std::string(70, 'a') + "\n  " + std::string(9, 'b') + "\n");
        ASSERT_EQ(wrapped.finish(), 0);
        EXPECT_EQ(to.bytes, std::string(70, 'a') + "\n  " + std::string(9, 'b') + "\nc");
    }
    // A failed write is told, and nothing is written after it.
    {
        memory_sink to(1);
        crlf_lines lines(to);
        EXPECT_EQ(lines.write(reinterpret_cast<const unsigned char*>(long_piece.data()), long_piece.size()), ENOSPC);
        EXPECT_EQ(to.bytes, long_piece.substr(0, 256));
    }
    {
        memory_sink to(0);
        wrapped_lines<utf8_line_wrapper> wrapped(to);
        const std::string text = "a\nb\n";
        EXPECT_EQ(wrapped.write(reinterpret_cast<const unsigned char*>(text.data()), text.size()), ENOSPC);
        EXPECT_EQ(wrapped.write(reinterpret_cast<const unsigned char*>(text.data()), text.size()), ENOSPC);
        EXPECT_EQ(wrapped.finish(), ENOSPC);
        EXPECT_EQ(to.writes(), 1U);
    }
}

} // namespace
} // namespace map2tbl
