/*
 * Draws a code table as text: a line of column heads, a row of cells for each sixteen codes from
 * 0x80 on, then the legend of the marks, a line on the characters in use and the count of entries.
 * draw_chart walks the rows and hands each entry to add_cell, which writes a mark, a UTF-8
 * character or one byte. The two share a count of blanks owed, which a cell pays before it writes,
 * so the cells of a row have to be drawn from left to right.
 */
#include "tbl2map/code_chart.hpp"

#include "tbl2map/char_names.hpp"
#include "tbl2map/chart_marks.hpp"
#include "tbl2map/listing_text.hpp"
#include "tbl2map/table_check.hpp"
#include "text/text_tools.hpp"

#include <algorithm>

namespace map2tbl {

namespace {

// A mark of three characters leaves one blank, so that neighbouring marks do not touch.
constexpr std::size_t cell_width = 4;

// One cell: the blanks still owed before it, then the character or a
// mark; the blanks after it are owed to the next cell, so that a row ends
// without them.
void add_cell(message& out, std::uint16_t u, const chart_form& form, std::size_t& pending_blanks)
{
    const auto blanks = [&](std::size_t n) { pending_blanks = n; };
    const auto flush = [&] {
        for (; pending_blanks > 0; --pending_blanks)
            out.add(" ");
    };
    flush();
    if (const char* m = look_of(u).mark) {
        out.add(m);
        blanks(cell_width - 3);
        return;
    }
    if (form.how == chart_form::kind::utf8) {
        // Counted in screen columns, not in bytes: a wide character takes two and is owed two
        // blanks, another takes one and is owed three.
        std::size_t width = class_of(u) == char_class::wide ? 2 : 1;
        if (class_of(u) == char_class::combining)
            add_utf8(out, 0x25CC); // a dotted circle for the mark to sit on
        add_utf8(out, u);
        blanks(cell_width - width);
        return;
    }
    // A byte of the code page, or '?'.
    char byte = '?';
    // Printable ASCII stands for itself in either form. Another value is searched for in the page:
    // 0x00C7 in cp850 is found at k = 0 and goes out as byte 0x80.
    if (u >= 0x20 && u < 0x7F)
        byte = static_cast<char>(u);
    else if (form.how == chart_form::kind::code_page)
        for (std::size_t k = 0; k < aligned_entries; ++k)
            if (form.page[k] == u)
                byte = static_cast<char>(first_table_code + k);
    out.add(&byte, 1);
    blanks(cell_width - 1);
}

} // namespace

void draw_chart(std::span<const unsigned char> table, const chart_form& form, message& out)
{
    const std::size_t entries = entry_count(table);
    // 3 entries still get the eight rows 8_ to F_, while 130 give (130 + 15) / 16 = 9.
    const std::size_t rows = std::max<std::size_t>((entries + 15) / 16, aligned_entries / 16);
    out.add("    ");
    for (std::size_t digit = 0; digit < 16; ++digit) {
        out.add("_");
        add_hex(out, static_cast<unsigned>(digit), 1);
        if (digit < 15)
            out.add("  ");
    }
    out.add("\n");
    for (std::size_t row = 0; row < rows; ++row) {
        const std::size_t label = (first_table_code >> 4) + row;
        std::array<char, 8> digits{};
        std::size_t size = 0;
        // Counts the label's hex digits: 0x8 has one, 0x10 two.
        for (std::size_t rest = label; rest > 0 || size == 0; rest >>= 4)
            ++size;
        for (std::size_t i = 0, rest = label; i < size; ++i, rest >>= 4)
            digits[size - 1 - i] = hex_digit(rest);
        out.add(digits.data(), size).add("_");
        // Blanks are written only before what follows them on the row.
        std::size_t pending = size + 1 < cell_width ? cell_width - size - 1 : 1;
        // Past the last entry a column adds nothing, and the blanks still owed are dropped with
        // the row.
        for (std::size_t column = 0; column < 16; ++column) {
            const std::size_t k = row * 16 + column;
            if (k < entries)
                add_cell(out, table_entry(table, k), form, pending);
        }
        out.add("\n");
    }
    out.add("Marks: --- 0x0000, CTL control, FMT format, SPC space, ??? unassigned,\n"
            "       SUR surrogate, PUA private use\n");
    if (form.how == chart_form::kind::code_page) {
        out.add("Drawn in ").add(form.page_name.data()).add(", the console's code page; ? for what it has not\n");
    } else if (form.how == chart_form::kind::ascii) {
        out.add("Drawn in ASCII, as the console's code page ");
        if (form.number != 0)
            add_number(out, form.number).add(" ");
        out.add("is not known; ? for the rest\n");
    }
    add_count(out, entries, "entry", "entries");
    if (entries == aligned_entries)
        out.add(": codes 0x80 to 0xFF, the full upper half\n");
    else
        out.add(". Warning: not 128, so the entries do not match\ncodes 0x80 to 0xFF as DOS looks them up\n");
}

} // namespace map2tbl
