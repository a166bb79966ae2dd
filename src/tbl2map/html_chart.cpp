/*
 * Writes web pages that show code tables: one table, set beside the known page it resembles if
 * there is one, two tables compared, a known code page, or an index of the known pages. A page is
 * written from top to bottom: begin_page opens it, the text of its identification follows as a
 * list, and add_charts adds the grid, ASCII's grid and the legend and closes it. Tables and code
 * pages are both read through chart_side, so that one set of functions draws either. Text from
 * outside the markup goes through add_text or html_text, which escape it.
 */
#include "tbl2map/html_chart.hpp"

#include "code_table.hpp"
#include "tbl2map/char_names.hpp"
#include "tbl2map/chart_marks.hpp"
#include "tbl2map/identification.hpp"
#include "tbl2map/listing_text.hpp"
#include "tbl2map/page_catalogue.hpp"
#include "tbl2map/table_check.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace map2tbl {

namespace {

// What stands in HTML text for a byte that would be markup; nullptr for
// a byte that stands for itself.
const char* escape_of(unsigned char c)
{
    // Both quotes are escaped too, so that the result can stand inside an attribute's value, as
    // the index's links need.
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    case '\'':
        return "&#39;";
    default:
        return nullptr;
    }
}

// Text that is no markup, whatever it holds.
void add_text(message& out, const char* text)
{
    // Copies runs of plain bytes in one piece: from is where the run not yet written begins. For
    // "a<b" it adds "a", then "&lt;", then "b" at the closing zero, which the text has to have.
    for (const char* from = text;; ++text) {
        const char* escape = escape_of(static_cast<unsigned char>(*text));
        if (escape == nullptr && *text != 0)
            continue;
        out.add(from, static_cast<std::size_t>(text - from));
        if (*text == 0)
            return;
        out.add(escape);
        from = text + 1;
    }
}

// The length of the well-formed UTF-8 character that the size bytes at
// text, the first of them 0x80 or more, begin with, or 0 where they begin
// with none: a byte that is not a lead, a lead whose continuations are
// missing or out of range, an overlong form, a surrogate or a code past
// 0x10FFFF.
std::size_t utf8_character_length(const unsigned char* text, std::size_t size)
{
    // The first byte is read unchecked, so size has to be at least 1. 0xC0 and 0xC1, which could
    // begin just overlong forms, fall through to 0, as do the continuation bytes 0x80 to 0xBF.
    const unsigned char lead = text[0];
    std::size_t length = 0;
    unsigned char low = 0x80; // the range of the first continuation
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After 0xE0 a continuation below 0xA0 would be an overlong form; after 0xED one above
        // 0x9F would be a surrogate, as ED A0 80 is 0xD800.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After 0xF0 a continuation below 0x90 would be overlong; after 0xF4 one above 0x8F would
        // pass 0x10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size is tested first, so that text[1] is not read past the end of the data.
    if (size < length || text[1] < low || text[1] > high)
        return 0;
    // The narrowed range holds for the first continuation; the later ones may be anything from
    // 0x80 to 0xBF.
    for (std::size_t i = 2; i < length; ++i)
        if (text[i] < 0x80 || text[i] > 0xBF)
            return 0;
    return length;
}

// U+FFFD REPLACEMENT CHARACTER, in UTF-8.
constexpr const char* replacement_character = "\xEF\xBF\xBD";

// A sink that puts the bytes it is given into a message as HTML text;
// as_lines makes each line an item of a list, whose lines after the first
// two are of class "more", which a printed page leaves out. The page is
// UTF-8: a byte that does not begin a well-formed character (of a file's
// name that is not UTF-8) becomes U+FFFD, one for each such byte. A
// message gives a sink whole characters, so that none is cut in two.
class html_text final : public byte_sink {
public:
    // Keeps a reference to the message, which therefore has to outlive the sink.
    explicit html_text(message& to, bool as_lines = false)
        : to_(to)
        , as_lines_(as_lines)
    {
    }

    // Plain bytes gather in a run from from to i, which is written out when something has to be
    // put in or in place of a byte, and at the end of the data. The state of the lines stays in
    // the members, so a line may be spread over several calls.
    int write(const unsigned char* data, std::size_t size) override
    {
        const char* const text = reinterpret_cast<const char*>(data);
        std::size_t from = 0;
        for (std::size_t i = 0; i < size; ++i) {
            // The item is opened at the first byte of a line, not at the end of the line before,
            // so a final line break leaves no empty item behind. The byte itself is still to be
            // handled below, hence from = i.
            if (as_lines_ && line_start_) {
                to_.add(text + from, i - from).add(lines_ < 2 ? "<li>" : "<li class=\"more\">");
                from = i;
                line_start_ = false;
            }
            const char* escape = escape_of(data[i]);
            // The line break closes the item, and the one after "</li>" takes its place in the
            // page.
            if (as_lines_ && data[i] == '\n') {
                escape = "</li>\n";
                line_start_ = true;
                ++lines_;
            }
            // A well-formed character stays in the run, and i moves to its last byte. For a broken
            // one just this byte is replaced, and the next is judged afresh: E2 41 gives U+FFFD
            // and then "A".
            if (data[i] >= 0x80) {
                const std::size_t length = utf8_character_length(data + i, size - i);
                if (length == 0)
                    escape = replacement_character;
                else
                    i += length - 1;
            }
            if (escape != nullptr) {
                to_.add(text + from, i - from).add(escape);
                from = i + 1;
            }
        }
        to_.add(text + from, size - from);
        return 0;
    }

private:
    message& to_;
    bool as_lines_;
    // True before the first byte, so that the first line gets its item too.
    bool line_start_ = true;
    // Lines ended so far: with 0 or 1 the next item is plain, from 2 on it is of class "more".
    std::size_t lines_ = 0;
};

// A name that is a text of the program's own.
class text_name final : public chart_name {
public:
    // Keeps the pointer and makes no copy, so the text has to live as long as the name is used.
    explicit text_name(const char* text)
        : text_(text)
    {
    }
    void add_to(message& out) const override { out.add(text_); }

private:
    const char* text_;
};

// A chart_name as HTML text.
void add_name_text(message& out, const chart_name& name)
{
    // The name is written to a message of its own, whose sink escapes it into out. It is sent
    // here, before the caller adds more to out, so that the name stands in its place.
    html_text escaped(out);
    message text(escaped);
    name.add_to(text);
    text.send();
}

// One side of a chart: a table's entries, or a code page's values.
struct chart_side {
    // Where page is set it is read and the table is left aside. Neither is copied, so what they
    // refer to has to outlive the side.
    std::span<const unsigned char> table{};
    const page_values* page = nullptr;
    std::size_t count = 0;

    // k has to be below count; nothing here checks it.
    std::uint16_t at(std::size_t k) const
    {
        if (page != nullptr)
            return (*page)[k];
        // The entries follow the header, at a fixed distance from one another, with the value in
        // the first two bytes of each.
        const std::size_t offset = table_header.size() + k * table_entry_size;
        return entry_value(table[offset], table[offset + 1]);
    }
};

chart_side side_of(std::span<const unsigned char> table) { return {table, nullptr, entry_count(table)}; }

// Keeps the address of values, so the argument must not be a temporary that is gone when the side
// is read.
chart_side side_of(const page_values& values) { return {{}, &values, values.size()}; }

// A cell without an entry.
constexpr cell_look no_entry{nullptr, "none", false};

// The character as a reference, which keeps the page ASCII, or its mark.
void add_glyph(message& out, std::uint16_t u, const cell_look& look)
{
    // A space and a combining mark have no mark here and go out as references; the style sheet
    // draws the dashed box or the dotted circle around them.
    if (const char* mark = look.html_mark()) {
        out.add(mark);
        return;
    }
    out.add("&#x");
    add_hex(out, u, 4);
    out.add(";");
}

void add_u(message& out, std::uint16_t u)
{
    out.add("U+");
    add_hex(out, u, 4);
}

// The name of a value, for the hover and for screen readers.
void add_char_name(message& out, std::uint16_t u, bool ascii)
{
    // 0 is settled first, as in look_of: with ascii it is a control and gets its name from
    // char_name, otherwise it stands for no character.
    char_name_text name{};
    if (u == 0 && !ascii)
        out.add("no character");
    else if (char_name(u, name))
        add_text(out, name.data());
    else
        out.add("unassigned");
}

// One cell of the grid, for code 0x80 + k. With other given, other_name must be given too, as it
// is read wherever the two differ; k may lie past the end of one side or of both.
void add_cell(message& out, std::size_t k, const chart_side& one, const chart_side* other, const chart_name* other_name)
{
    const bool here = k < one.count;
    const bool there = other != nullptr && k < other->count;
    const std::uint16_t u = here ? one.at(k) : 0;
    const std::uint16_t v = there ? other->at(k) : 0;
    // The test of here against there is needed because a missing entry reads as 0 too: without it,
    // an entry 0x0000 beside no entry would pass for equal.
    const bool differs = other != nullptr && (here != there || u != v);
    // Without an entry on either side the cell stays empty, which keeps the columns of a last,
    // partly filled row.
    if (!here && !differs) {
        out.add("<td class=\"none\"></td>");
        return;
    }
    const cell_look& look = here ? look_of(u) : no_entry;
    const char* const kind = look.html_class;
    out.add("<td");
    // The classes add up: a control that differs gets "ctl diff", a visible character that differs
    // "diff", and one that does not differ has no class attribute.
    if (*kind != 0 || differs)
        out.add(" class=\"").add(kind).add(*kind != 0 && differs ? " " : "").add(differs ? "diff" : "").add("\"");
    out.add("><span class=\"ch");
    // Class "m" sets the smaller type that a mark of three letters needs.
    if (!here || look.html_mark() != nullptr)
        out.add(" m");
    out.add("\">");
    if (here)
        add_glyph(out, u, look);
    out.add("</span><span class=\"cd\">");
    add_code(out, first_table_code + k);
    out.add("</span><span class=\"u\">");
    if (here)
        add_u(out, u);
    else
        out.add("no entry");
    out.add("</span>");
    // The other side's value follows as a line of its own. Its class goes on the inner span, so
    // that a combining mark there gets its dotted circle whatever the class of the cell.
    if (differs) {
        const cell_look& other_look = there ? look_of(v) : no_entry;
        const char* const other_kind = other_look.html_class;
        out.add("<span class=\"o\"><span class=\"och").add(*other_kind != 0 ? " " : "").add(other_kind).add("\">");
        if (there)
            add_glyph(out, v, other_look);
        out.add("</span> ");
        if (there)
            add_u(out, v);
        else
            out.add("no entry");
        out.add("</span>");
    }
    // The name to show on hover: first this side's, then, where they differ, the other's after its
    // table's name.
    out.add("<span class=\"n\">");
    if (here)
        add_char_name(out, u, false);
    else
        out.add("no entry");
    if (differs) {
        out.add("; ");
        add_name_text(out, *other_name);
        out.add(": ");
        if (there)
            add_char_name(out, v, false);
        else
            out.add("no entry");
    }
    out.add("</span></td>");
}

void add_column_heads(message& out)
{
    out.add("<tr><th></th>");
    for (unsigned digit = 0; digit < 16; ++digit) {
        out.add("<th>_");
        add_hex(out, digit, 1);
        out.add("</th>");
    }
    out.add("</tr>\n");
}

void add_row_head(message& out, std::size_t label)
{
    // Finds how many hex digits the label takes, at least one: 0 and 8 take one, and 0x10 two, as
    // 0x10 >> 4 is not 0 but 0x10 >> 8 is.
    int digits = 1;
    while (label >> (4 * digits) != 0)
        ++digits;
    out.add("<tr><th>");
    add_hex(out, static_cast<unsigned>(label), digits);
    out.add("_</th>");
}

// The grid of the entries from code 0x80 on, sixteen to a row, at least
// the eight rows of 0x80 to 0xFF.
void add_grid(message& out, const chart_side& one, const chart_side* other, const chart_name* other_name)
{
    // The longer side sets the number of rows, so that the entries which just one side has are
    // shown as differences: with 128 against 130, the last row is 0x10 and has two of them.
    const std::size_t count = std::max(one.count, other != nullptr ? other->count : 0);
    const std::size_t rows = std::max<std::size_t>((count + 15) / 16, aligned_entries / 16);
    out.add("<table class=\"grid\" id=\"grid\">\n");
    add_column_heads(out);
    for (std::size_t row = 0; row < rows; ++row) {
        add_row_head(out, (first_table_code >> 4) + row);
        for (std::size_t column = 0; column < 16; ++column)
            add_cell(out, row * 16 + column, one, other, other_name);
        out.add("</tr>\n");
    }
    out.add("</table>\n");
}

// Codes 0x00 to 0x7F, which are ASCII in every table of 128 entries.
void add_ascii(message& out)
{
    out.add("<table class=\"grid\" id=\"ascii\">\n");
    add_column_heads(out);
    for (std::size_t row = 0; row < 8; ++row) {
        add_row_head(out, row);
        for (std::size_t column = 0; column < 16; ++column) {
            const auto u = static_cast<std::uint16_t>(row * 16 + column);
            // With ascii set, code 0 looks like the control that it is in ASCII, not like a
            // missing character.
            const cell_look& look = look_of(u, true);
            out.add("<td class=\"").add(look.html_class).add("\"><span class=\"ch");
            out.add(look.html_mark() != nullptr ? " m\">" : "\">");
            add_glyph(out, u, look);
            out.add("</span><span class=\"cd\">");
            add_code(out, u);
            out.add("</span><span class=\"n\">");
            add_char_name(out, u, true);
            out.add("</span></td>");
        }
        out.add("</tr>\n");
    }
    out.add("</table>\n");
}

void add_legend(message& out, const chart_name* other_name, bool ascii, bool gaps)
{
    // Each look, by its mark, or a character that the page draws as it
    // draws that look's.
    struct legend_item {
        const cell_look& look;
        // Has to be set for a look without a mark on the web page, which here are space and
        // combining: where there is no mark, this is what is written.
        const char* drawn;
        const char* text;
    };
    // A no-break space stands for the space, as a browser would drop a plain one that is alone in
    // its span.
    const std::array<legend_item, 8> items = {{
        {cell_looks::null, nullptr, "0x0000, no character"},
        {cell_looks::control, nullptr, "control"},
        {cell_looks::format, nullptr, "format character"},
        {cell_looks::space, "&#x00A0;", "space, in a dashed box"},
        {cell_looks::combining, "&#x0301;", "combining mark, on a dotted circle"},
        {cell_looks::private_use, nullptr, "private use"},
        {cell_looks::unassigned, nullptr, "unassigned"},
        {cell_looks::surrogate, nullptr, "surrogate"},
    }};
    out.add("<ul id=\"legend\">\n");
    for (const legend_item& item : items) {
        const char* const kind = item.look.html_class;
        const char* const mark = item.look.html_mark();
        // The swatch carries the look's class as a cell does, so the same rules of the style sheet
        // colour it and draw the box or the dotted circle.
        out.add("<li class=\"").add(kind).add("\"><span class=\"sw ").add(kind).add("\"><span class=\"ch");
        out.add(mark != nullptr ? " m\">" : "\">").add(mark != nullptr ? mark : item.drawn);
        out.add("</span></span> ").add(item.text).add("</li>\n");
    }
    if (gaps)
        out.add("<li class=\"none\"><span class=\"sw none\"></span> no entry</li>\n");
    // Without a second side nothing can differ, and the item is left out.
    if (other_name != nullptr) {
        out.add("<li class=\"diff\"><span class=\"sw diff\"></span> differs: the second value is ");
        add_name_text(out, *other_name);
        out.add("&#39;s</li>\n");
    }
    if (ascii)
        out.add(
            "<li class=\"ascii\"><span class=\"sw ascii\"></span> 0x00 to 0x7F: ASCII, in every table alike</li>\n");
    out.add("</ul>\n");
}

// The class names are those of cell_looks and of the functions here, so a change on one side needs
// the same on the other. The names of class "n" are clipped to one pixel, not taken out with
// display:none, which would hide them from screen readers as well. In print the list shows its
// lines in full but leaves out those of class "more".
constexpr const char* style
    = "<style>\n"
      "@page{size:auto;margin:8mm}\n"
      "*{-webkit-print-color-adjust:exact;print-color-adjust:exact}\n"
      "body{font:14px sans-serif;margin:1em;color:#000;background:#fff}\n"
      "h1{font-size:1.3em;margin:0 0 .2em}\n"
      "#identify{list-style:none;margin:0 0 .5em;padding:0;max-height:8em;overflow:auto;font-size:.85em}\n"
      "#identify li{white-space:pre-wrap}\n"
      "#summary{margin:0 0 .5em;font-size:.85em}\n"
      "table.grid{border-collapse:collapse;table-layout:fixed;margin:0 0 .6em}\n"
      ".grid th{font:bold .75em monospace;padding:0 .3em}\n"
      ".grid td{border:1px solid #aaa;width:3.6em;min-width:3.6em;padding:1px;text-align:center;"
      "vertical-align:top;position:relative}\n"
      ".ch{display:block;font-size:1.6em;line-height:1.25em;height:1.25em;overflow:hidden}\n"
      ".ch.m{font:bold .75em/2.667em monospace;height:2.667em;color:#555}\n"
      ".cd,.u,.o{display:block;font:.62em/1.3 monospace}\n"
      ".o{color:#b00}\n"
      ".n{position:absolute;left:0;top:100%;width:1px;height:1px;overflow:hidden;clip:rect(0 0 0 0);"
      "white-space:nowrap}\n"
      "td:hover .n{clip:auto;width:auto;height:auto;z-index:1;background:#ffd;border:1px solid #000;"
      "padding:2px 4px;font-size:.8em}\n"
      ".null{background:#e4e4e4}.ctl{background:#fde0ec}.fmt{background:#e2e6ff}.cmb{background:#e2f6e2}\n"
      ".pua{background:#ffe6c8}.una{background:#cfcfcf}.sur{background:#ffc8c8}\n"
      ".spc .ch{outline:1px dashed #888;outline-offset:-3px}\n"
      ".cmb>.ch::before,.och.cmb::before{content:\"\\25CC\"}\n"
      "td.none{border-style:dotted}\n"
      "td.diff,.sw.diff{outline:2px solid #c00;outline-offset:-2px}\n"
      "#ascii td,.sw.ascii{opacity:.5}\n"
      "#ascii .ch{font-size:1.2em}#ascii .ch.m{font-size:.6em}\n"
      "#legend{list-style:none;margin:0;padding:0;font-size:.8em;columns:3}\n"
      "#legend li{margin:0 0 .2em}\n"
      ".sw{display:inline-block;vertical-align:middle;width:2.2em;height:1.6em;border:1px solid #aaa;"
      "text-align:center;overflow:hidden}\n"
      ".sw .ch{font-size:1em;line-height:1.6em;height:1.6em}\n"
      ".sw .ch.m{font-size:.7em;line-height:2.3em;height:2.3em}\n"
      "@media print{body{margin:0;font-size:9pt}#identify{max-height:none;overflow:visible}"
      "#identify .more{display:none}.grid td{width:9.6mm;min-width:9.6mm;height:13mm}#ascii td{height:7.2mm}"
      "td:hover .n{clip:rect(0 0 0 0);width:1px;height:1px}}\n"
      "</style>\n";

// The page up to the end of its heading, whose text is title.
void begin_page(message& out, const chart_name& title, const chart_name* second, const char* extra_style = "")
{
    // The same words serve as the title in the head and as the heading; second is there for a
    // comparison.
    const auto add_title = [&] {
        add_name_text(out, title);
        if (second != nullptr) {
            out.add(" and ");
            add_name_text(out, *second);
        }
    };
    // The empty data: icon keeps a browser from asking for a favicon.ico.
    out.add("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
            "<link rel=\"icon\" href=\"data:,\">\n<title>");
    add_title();
    // An extra_style that is not empty takes the place of style and is not added to it, so it has
    // to be a whole style element. The body is left open for end_page.
    out.add("</title>\n").add(*extra_style != 0 ? extra_style : style).add("</head>\n<body>\n<h1>");
    add_title();
    out.add("</h1>\n");
}

void end_page(message& out) { out.add("</body>\n</html>\n"); }

// What name and then identify say of a table, a line to an item.
void add_identification(message& out, std::span<const unsigned char> table, const chart_name& name)
{
    // One sink takes both texts, so its count of lines runs on from the name into what identify
    // says. In a comparison each table has a sink of its own, and so its own two lines in print.
    html_text lines(out, true);
    message text(lines);
    name.add_to(text);
    identify(table, text);
    text.send();
}

// Where a table resembles a known code page (but equals none), that page.
bool nearest_page(std::span<const unsigned char> table, code_page& page)
{
    // The known pages have 128 values, so a table of another length cannot be set against one.
    if (entry_count(table) != aligned_entries)
        return false;
    page_values values{};
    const chart_side side = side_of(table);
    for (std::size_t k = 0; k < aligned_entries; ++k)
        values[k] = side.at(k);
    code_page_match match{};
    nearest_code_pages(values, &match, 1);
    // An exact match is refused as well, since a comparison with an equal page would have no
    // difference to show. page is filled just where the result is true.
    if (match.differences == 0 || !resembles(match, values))
        return false;
    load_code_page(match.index, page);
    return true;
}

// The page's grid, ASCII's and the legend.
void add_charts(message& out, const chart_side& one, const chart_side* other, const chart_name* other_name)
{
    // Ends the page too, so a caller must add nothing after it.
    add_grid(out, one, other, other_name);
    // With another number of entries the table does not line up with codes 0x80 to 0xFF, and
    // ASCII's half is not drawn beside it.
    const bool ascii = one.count == aligned_entries;
    if (ascii)
        add_ascii(out);
    const std::size_t count = std::max(one.count, other != nullptr ? other->count : 0);
    // Whether the grid has a cell where a side lacks an entry: in the eight rows that are drawn at
    // least, in a last row that is not full, or where the sides differ in length. 144 entries
    // against 144 have none; 130 leave 14 empty cells in the ninth row.
    const bool gaps = count < aligned_entries || count % 16 != 0 || (other != nullptr && other->count != one.count);
    add_legend(out, other_name, ascii, gaps);
    end_page(out);
}

} // namespace

void html_chart(std::span<const unsigned char> table, const chart_name& name, message& out)
{
    begin_page(out, name, nullptr);
    out.add("<ul id=\"identify\">\n");
    add_identification(out, table, name);
    out.add("</ul>\n");
    // Kept from call to call, and read just after nearest_page has filled it. other and other_name
    // point into it and copy nothing.
    static code_page page;
    const chart_side one = side_of(table);
    if (nearest_page(table, page)) {
        const chart_side other = side_of(page.values);
        const text_name other_name(page.name.data());
        add_charts(out, one, &other, &other_name);
    } else {
        add_charts(out, one, nullptr, nullptr);
    }
}

// Unlike html_chart this looks for no known page: the second table is the other side, and the
// legend names it.
void html_comparison(std::span<const unsigned char> first, const chart_name& first_name,
    std::span<const unsigned char> second, const chart_name& second_name, message& out)
{
    begin_page(out, first_name, &second_name);
    out.add("<ul id=\"identify\">\n");
    add_identification(out, first, first_name);
    add_identification(out, second, second_name);
    out.add("</ul>\n<p id=\"summary\">");
    const chart_side one = side_of(first);
    const chart_side other = side_of(second);
    const std::size_t count = std::max(one.count, other.count);
    std::size_t differing = 0;
    // The same test as add_cell's, so the summary counts the cells that the grid outlines. The
    // lengths are tested first, so at is not called past the end of a side: 3 entries against 5
    // count at least 2.
    for (std::size_t k = 0; k < count; ++k)
        differing += k >= one.count || k >= other.count || one.at(k) != other.at(k) ? 1 : 0;
    add_name_text(out, first_name);
    out.add(" and ");
    add_name_text(out, second_name);
    if (differing == 0) {
        out.add(" are the same");
    } else {
        add_number(out.add(" differ at "), differing).add(differing == 1 ? " code:" : " codes:");
        constexpr std::size_t listed = 16;
        // Tells the first 16 codes that differ and then stops; with 20 of them, 16 are listed and
        // " ..." stands for the other four.
        for (std::size_t k = 0, told = 0; k < count && told < listed; ++k) {
            if (k >= one.count || k >= other.count || one.at(k) != other.at(k)) {
                add_code(out.add(" "), first_table_code + k);
                ++told;
            }
        }
        if (differing > listed)
            out.add(" ...");
    }
    out.add("</p>\n");
    add_charts(out, one, &other, &second_name);
}

void html_code_page_chart(const code_page& page, message& out)
{
    const text_name name(page.name.data());
    begin_page(out, name, nullptr);
    out.add("<ul id=\"identify\">\n");
    {
        // The description is escaped and split into items on its way, and sent before the list is
        // closed below.
        html_text lines(out, true);
        message text(lines);
        describe_code_page(page, text);
        text.send();
    }
    out.add("</ul>\n");
    // A known page is one side with no other, so no cell is marked as differing. Having 128
    // values, it gets ASCII's grid too and no item for gaps.
    add_charts(out, side_of(page.values), nullptr, nullptr);
}

void html_chart_index(message& out)
{
    const text_name title("The known code pages");
    // The index has no grid and no legend, so it brings a short style sheet of its own in place of
    // the charts'.
    begin_page(out, title, nullptr,
        "<style>\nbody{font-family:sans-serif;margin:1em}\ntable{border-collapse:collapse}\n"
        "th,td{border:1px solid #aaa;padding:.2em .4em;text-align:left;vertical-align:top}\n"
        "td:nth-child(4){font-size:.85em}\n</style>\n");
    out.add("<p>Each chart shows a code page&#39;s codes 0x80 to 0xFF, sixteen to a row, and 0x00 to 0x7F, "
            "ASCII, apart. A page is listed with all its names: search this page for the one you have.</p>\n"
            "<table id=\"pages\">\n<tr><th>Code page</th><th>What it is</th><th>Chart</th><th>Its names</th></tr>\n");
    static code_page page;
    std::array<char, page_name_room> name{};
    // One row for each known page, which is loaded into the same page over and over, so the row
    // has to be written before the next is loaded.
    for (std::size_t index = 0; index < known_code_pages; ++index) {
        load_code_page(index, page);
        out.add("<tr><td>");
        add_text(out, page.name.data());
        out.add("</td><td>");
        add_text(out, page.title.data());
        // The link is a bare file name, so a chart has to lie beside the index under the page's
        // file_name with .HTM.
        out.add("</td><td><a href=\"");
        add_text(out, page.file_name.data());
        out.add(".HTM\">");
        add_text(out, page.file_name.data());
        out.add(".HTM</a></td><td>");
        // code_page_name puts the n-th name into name and ends the loop by returning false; the
        // comma goes before each name but the first.
        for (std::size_t n = 0; code_page_name(page.index, n, name); ++n) {
            out.add(n > 0 ? ", " : "");
            add_text(out, name.data());
        }
        out.add("</td></tr>\n");
    }
    out.add("</table>\n");
    end_page(out);
}

} // namespace map2tbl
