/*
 * Turns a code table or a known code page into the texts that tbl2map prints: a mapping file, a
 * chart, a catalogue, a description, and a verdict on which page a table is. A table must have
 * passed check_table before it is listed, drawn or identified, since those functions do not test
 * its size again. Entry k is then told as code first_table_code + k. The text is appended to the
 * caller's message, and small helpers set the form of numbers, columns and chart cells.
 */
#include "tbl2map/table_listing.hpp"

#include "tbl2map/char_names.hpp"

#include <algorithm>
#include <array>

namespace map2tbl {

namespace {

// k must be below entry_count(table), as nothing here checks it. Entry 0 lies at byte 13, behind
// the header, and entry 1 at byte 15.
std::uint16_t entry(std::span<const unsigned char> table, std::size_t k)
{
    const std::size_t at = table_header.size() + k * table_entry_size;
    return entry_value(table[at], table[at + 1]);
}

// Numbers as the listings write them.
void add_hex(message& out, unsigned number, int digits)
{
    // Filled from the right, a digit for 4 bits: 0xC7 in four digits gives 00C7. digits may be 8
    // at most, and what does not fit in them is dropped from the left.
    std::array<char, 8> text{};
    for (int i = digits - 1; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = "0123456789ABCDEF"[number & 0xF];
        number >>= 4;
    }
    out.add(text.data(), static_cast<std::size_t>(digits));
}

void add_code(message& out, std::size_t code)
{
    out.add("0x");
    // Codes up to 0xFF take two digits and larger ones four, so 0xFF is followed by 0x0100. The
    // largest code of an accepted table, 0x7FFF, still fits.
    add_hex(out, static_cast<unsigned>(code), code > 0xFF ? 4 : 2);
}

void add_value(message& out, std::uint16_t u)
{
    out.add("0x");
    add_hex(out, u, 4);
}

void add_count(message& out, std::size_t n, const char* one, const char* many)
{
    add_number(out, n);
    out.add(" ").add(n == 1 ? one : many);
}

std::size_t length(const char* text)
{
    std::size_t size = 0;
    while (text[size] != 0)
        ++size;
    return size;
}

// text, then blanks to column at (at least two).
void add_padded(message& out, const char* text, std::size_t& column, std::size_t at)
{
    out.add(text);
    column += length(text);
    // The column is tested after a blank is written, so a text that already reaches it still
    // stands apart from what follows.
    do {
        out.add(" ");
        ++column;
    } while (column < at);
}

// What stands in a chart cell for a value without a visible form of its
// own; nullptr for a value that shows itself.
const char* mark(std::uint16_t u)
{
    // Tested before the class is asked, so that an undefined entry shows as --- and not with the
    // mark of its class.
    if (u == 0)
        return "---";
    switch (class_of(u)) {
    case char_class::control:
        return "CTL";
    case char_class::format:
        return "FMT";
    case char_class::space:
        return "SPC";
    case char_class::unassigned:
        return "???";
    case char_class::surrogate:
        return "SUR";
    case char_class::private_use:
        return "PUA";
    // These three show themselves. add_cell sees to the width of a wide character and gives a
    // combining one something to sit on.
    case char_class::visible:
    case char_class::wide:
    case char_class::combining:
        break;
    }
    return nullptr;
}

void add_utf8(message& out, std::uint16_t u)
{
    std::array<char, 3> bytes{};
    std::size_t size = 0;
    // Three bytes are enough for 16 bits: 0x00C7 gives C3 87, and 0x3042 gives E3 81 82. A
    // surrogate has no valid form here, but add_cell asks mark first and does not come this far
    // with one.
    if (u < 0x80) {
        bytes[size++] = static_cast<char>(u);
    } else if (u < 0x800) {
        bytes[size++] = static_cast<char>(0xC0 | (u >> 6));
        bytes[size++] = static_cast<char>(0x80 | (u & 0x3F));
    } else {
        bytes[size++] = static_cast<char>(0xE0 | (u >> 12));
        bytes[size++] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        bytes[size++] = static_cast<char>(0x80 | (u & 0x3F));
    }
    out.add(bytes.data(), size);
}

// The columns from the start of one cell to the start of the next: a mark of three letters leaves
// one blank, a plain character three.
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
    if (const char* m = mark(u)) {
        out.add(m);
        blanks(cell_width - 3);
        return;
    }
    if (form.how == chart_form::kind::utf8) {
        // A wide character fills two columns and is owed two blanks instead of three, which keeps
        // the next cell in line. A combining mark adds no column, so the width of 1 is that of the
        // circle below it.
        std::size_t width = class_of(u) == char_class::wide ? 2 : 1;
        if (class_of(u) == char_class::combining)
            add_utf8(out, 0x25CC); // a dotted circle for the mark to sit on
        add_utf8(out, u);
        blanks(cell_width - width);
        return;
    }
    // A byte of the code page, or '?'.
    char byte = '?';
    // Values 0x20 to 0x7E are their own byte. Others are sought in the page's upper half: 0x00C7
    // stands at place 0 of cp850 and gives byte 0x80, while a value that the page lacks leaves the
    // '?'. Undefined places of the page hold 0 and cannot match, as mark has already dealt with 0.
    if (u >= 0x20 && u < 0x7F)
        byte = static_cast<char>(u);
    else if (form.how == chart_form::kind::code_page)
        for (std::size_t k = 0; k < aligned_entries; ++k)
            if (form.page[k] == u)
                byte = static_cast<char>(first_table_code + k);
    out.add(&byte, 1);
    blanks(cell_width - 1);
}

void other_names(const code_page& page, message& out)
{
    std::array<char, page_name_room> name{};
    // Starts at 1, as the callers have written the page's name before the bracket.
    for (std::size_t i = 1; i < page.main_names && code_page_name(page.index, i, name); ++i)
        out.add(i > 1 ? ", " : "").add(name.data());
}

void value_text(std::uint16_t u, message& out)
{
    // Serves both sides of a difference, where either the table or the page may have no character.
    // A value without a name is told by its number alone.
    if (u == 0) {
        out.add("nothing (undefined)");
        return;
    }
    add_value(out, u);
    char_name_text name{};
    if (char_name(u, name))
        out.add(" ").add(name.data());
}

} // namespace

std::size_t entry_count(std::span<const unsigned char> table)
{
    // Needs at least the 13 bytes of the header, or the subtraction wraps round. 269 bytes give
    // 128 entries.
    return (table.size() - table_header.size()) / table_entry_size;
}

table_check check_table(std::span<const unsigned char> table)
{
    // The order of the tests counts: a table shorter than the header must be gone before its size
    // is reduced, and a lone last byte must be found before the count, whose division would drop
    // it.
    if (table.size() < table_header.size() || !std::equal(table_header.begin(), table_header.end(), table.begin()))
        return table_check::bad_header;
    if ((table.size() - table_header.size()) % table_entry_size != 0)
        return table_check::half_entry;
    if (entry_count(table) > max_listed_entries)
        return table_check::too_large;
    return table_check::ok;
}

const char* describe(table_check problem)
{
    // Without a default, a compiler can warn when a new table_check value has no case here.
    switch (problem) {
    case table_check::ok:
        break;
    case table_check::bad_header:
        return "not a code table: it does not begin with \"Unicode ()\", CR LF and the byte 0x01";
    case table_check::half_entry:
        return "not a code table: it ends in half an entry";
    case table_check::too_large:
        return "too many entries to list: codes would pass 0x7FFF";
    }
    return "";
}

namespace {

// A line of a mapping file: "0x80<TAB>0x00C7<TAB>#LATIN CAPITAL LETTER C
// WITH CEDILLA", without the comment where u has no name.
void add_mapping_line(message& out, std::size_t code, std::uint16_t u)
{
    add_code(out, code);
    out.add("\t");
    add_value(out, u);
    char_name_text name{};
    if (char_name(u, name))
        out.add("\t#").add(name.data());
    out.add("\n");
}

} // namespace

// Writes a zero entry with its value, 0x0000, and not as undefined, so that the listing converts
// back to a table with the same count of entries. A table without entries gives no text.
void list_mapping(std::span<const unsigned char> table, message& out)
{
    const std::size_t entries = entry_count(table);
    for (std::size_t k = 0; k < entries; ++k)
        add_mapping_line(out, first_table_code + k, entry(table, k));
}

void list_code_page(const code_page& page, message& out)
{
    for (std::size_t k = 0; k < aligned_entries; ++k) {
        // Unlike list_mapping, this leaves out the value of an undefined code and gives just the
        // code and a comment.
        if (page.values[k] == 0) {
            add_code(out, first_table_code + k);
            out.add("\t#UNDEFINED\n");
        } else {
            add_mapping_line(out, first_table_code + k, page.values[k]);
        }
    }
}

void list_code_pages(message& out)
{
    code_page page{};
    for (std::size_t index = 0; index < known_code_pages; ++index) {
        load_code_page(index, page);
        std::size_t column = 0;
        add_padded(out, page.name.data(), column, 20);
        std::array<char, page_file_name_room + 4> file{};
        // file has room for the name, ".TBL" and an ending zero; the zero is there from the start,
        // as the four characters are copied without one.
        std::copy_n(page.file_name.data(), length(page.file_name.data()), file.data());
        std::copy_n(".TBL", 4, file.data() + length(page.file_name.data()));
        add_padded(out, file.data(), column, 34);
        out.add(page.title.data()).add(" (also ");
        other_names(page, out);
        out.add(")\n");
    }
}

void describe_code_page(const code_page& page, message& out)
{
    out.add(page.name.data()).add(": ").add(page.title.data()).add("\n");
    out.add("  ready table: ").add(page.file_name.data()).add(".TBL\n");
    out.add("  names:");
    std::array<char, page_name_room> name{};
    for (std::size_t i = 0; code_page_name(page.index, i, name); ++i)
        out.add(i > 0 ? ", " : " ").add(name.data());
    out.add("\n");
}

// Tells which known page a table is, and returns true just when all 128 entries agree. Each text
// starts with ": ", so the caller writes the table's name first. The answers are tried in turn:
// wrong count, equal, all zero, like no page, and last up to three near pages with their
// differences.
bool identify(std::span<const unsigned char> table, message& out)
{
    const std::size_t entries = entry_count(table);
    // Pages are compared by 128 values, and the loop below reads exactly that many entries, so a
    // table of another count must leave here.
    if (entries != aligned_entries) {
        out.add(": ");
        add_count(out, entries, "entry", "entries");
        out.add(", not 128: the table is not aligned, and is no code page\n");
        return false;
    }
    page_values values{};
    for (std::size_t k = 0; k < aligned_entries; ++k)
        values[k] = entry(table, k);
    constexpr std::size_t shown = 3;
    constexpr std::size_t listed = 16;
    // Relied on to hold the closest page first: place 0 decides equality and likeness, and the
    // loop over the matches stops at the first that is too far off.
    std::array<code_page_match, shown> nearest{};
    nearest_code_pages(values, nearest.data(), nearest.size());
    code_page page{};
    if (nearest[0].differences == 0) {
        load_code_page(nearest[0].index, page);
        out.add(": equals ").add(page.name.data()).add(" (");
        other_names(page, out);
        out.add(", ").add(page.title.data()).add(")\n");
        return true;
    }
    // Gives a table without values a reason of its own, before the general answer below.
    if (!holds_values(values)) {
        out.add(": every entry is 0x0000: the table resembles no known code page\n");
        return false;
    }
    if (!resembles(nearest[0], values)) {
        out.add(": resembles no known code page\n");
        return false;
    }
    out.add(": equals no known code page\n");
    for (const code_page_match& match : nearest) {
        if (!resembles(match, values))
            break;
        load_code_page(match.index, page);
        out.add("  nearest ").add(page.name.data()).add(" (").add(page.title.data()).add("): differs at ");
        add_count(out, match.differences, "code:", "codes:");
        // The differing codes come first, on one line. told ends the loop after 16, and the dots
        // then stand for the rest.
        for (std::size_t k = 0, told = 0; k < aligned_entries && told < listed; ++k) {
            if (page.values[k] != values[k]) {
                out.add(" ");
                add_code(out, first_table_code + k);
                ++told;
            }
        }
        out.add(match.differences > listed ? " ...\n" : "\n");
        // The same differences again, a line to a code, with what the table and the page have
        // there.
        std::size_t told = 0;
        for (std::size_t k = 0; k < aligned_entries; ++k) {
            if (page.values[k] == values[k])
                continue;
            // At the 17th difference told is 16: with 17 differences 16 are listed and the last
            // line says "and 1 more", while with 16 that line is not written.
            if (told++ == listed) {
                out.add("    and ");
                add_number(out, match.differences - listed);
                out.add(" more\n");
                break;
            }
            out.add("    ");
            add_code(out, first_table_code + k);
            out.add(": the table has ");
            value_text(values[k], out);
            out.add(", ").add(page.name.data()).add(" has ");
            value_text(page.values[k], out);
            out.add("\n");
        }
    }
    return false;
}

void draw_chart(std::span<const unsigned char> table, const chart_form& form, message& out)
{
    const std::size_t entries = entry_count(table);
    // Rounds up to whole rows, so 130 entries take 9, but draws no fewer than 8: a table of 10
    // entries still shows the rows 8_ to F_.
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
        // Counts the hex digits of the label, one for 8 and three for 0x100. The test of size
        // would give a label of 0 its one digit.
        for (std::size_t rest = label; rest > 0 || size == 0; rest >>= 4)
            ++size;
        // Filled from the last digit back, as rest gives up its lowest digit first.
        for (std::size_t i = 0, rest = label; i < size; ++i, rest >>= 4)
            digits[size - 1 - i] = "0123456789ABCDEF"[rest & 0xF];
        // The label takes up part of the first cell: 8_ is followed by two blanks and 10_ by one.
        // 100_ fills all four columns and still gets one, or the first character would touch it.
        out.add(digits.data(), size).add("_");
        // Blanks are written only before what follows them on the row.
        std::size_t pending = size + 1 < cell_width ? cell_width - size - 1 : 1;
        for (std::size_t column = 0; column < 16; ++column) {
            const std::size_t k = row * 16 + column;
            // Places past the last entry write nothing and leave the owed blanks unwritten, so a
            // row without entries is its label alone.
            if (k < entries)
                add_cell(out, entry(table, k), form, pending);
        }
        out.add("\n");
    }
    out.add("Marks: --- 0x0000, CTL control, FMT format, SPC space, ??? unassigned, SUR surrogate, PUA private use\n");
    // A chart in UTF-8 gets neither of these lines, as no character in it is replaced by '?'.
    if (form.how == chart_form::kind::code_page) {
        out.add("Drawn in ").add(form.page_name.data()).add(", the console's code page; ? for what it has not\n");
    } else if (form.how == chart_form::kind::ascii) {
        out.add("Drawn in ASCII, as the console's code page ");
        // A number of 0 is left out, and the sentence then names no page number.
        if (form.number != 0)
            add_number(out, form.number).add(" ");
        out.add("is not known; ? for the rest\n");
    }
    add_count(out, entries, "entry", "entries");
    if (entries == aligned_entries)
        out.add(": codes 0x80 to 0xFF, the full upper half\n");
    else
        out.add(". Warning: not 128, so the entries do not match codes 0x80 to 0xFF as DOS looks them up\n");
}

} // namespace map2tbl
