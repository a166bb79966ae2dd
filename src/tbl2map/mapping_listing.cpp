#include "tbl2map/mapping_listing.hpp"

#include "tbl2map/char_names.hpp"
#include "tbl2map/listing_text.hpp"
#include "tbl2map/table_check.hpp"

#include <array>
#include <string>

namespace map2tbl {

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

// The comment lines of a heading are 79 columns at most.
constexpr std::size_t heading_width = 79;

// One word of a heading's line, after a blank, or but for the line's first
// on a line of its own that "#  " begins where it would pass the width.
void add_heading_word(message& out, const char* word, std::size_t size, std::size_t& column, bool first)
{
    if (!first && column + 1 + size > heading_width) {
        out.add("\n#  ");
        column = 3;
    }
    out.add(" ").add(word, size);
    column += 1 + size;
}

// The comment lines that head a known page's mapping file: the page, all
// its names, broken to fit 79 columns with each line's comma, and where
// its values come from, broken between words.
void add_page_heading(const code_page& page, message& out)
{
    out.add("# ").add(page.name.data()).add(": ").add(page.title.data()).add("\n# Names:");
    std::size_t column = 8;
    std::array<char, page_name_room> name{};
    std::array<char, page_name_room> next{};
    bool more = code_page_name(page.index, 0, next);
    for (std::size_t i = 0; more; ++i) {
        name = next;
        more = code_page_name(page.index, i + 1, next);
        // The name and the comma that follows it, if any.
        std::size_t size = std::char_traits<char>::length(name.data());
        if (more)
            name[size++] = ',';
        add_heading_word(out, name.data(), size, column, i == 0);
    }
    out.add("\n# From tbl2map's code pages, made from");
    column = sizeof "# From tbl2map's code pages, made from" - 1;
    std::array<char, page_source_room> source{};
    code_page_source(page.index, source);
    for (const char* word = source.data(); *word != '\0';) {
        std::size_t size = 0;
        while (word[size] != '\0' && word[size] != ' ')
            ++size;
        add_heading_word(out, word, size, column, false);
        word += size;
        while (*word == ' ')
            ++word;
    }
    out.add("\n");
}

} // namespace

void list_mapping(std::span<const unsigned char> table, message& out)
{
    const std::size_t entries = entry_count(table);
    for (std::size_t k = 0; k < entries; ++k)
        add_mapping_line(out, first_table_code + k, table_entry(table, k));
}

void list_code_page(const code_page& page, message& out)
{
    add_page_heading(page, out);
    for (std::size_t k = 0; k < aligned_entries; ++k) {
        if (page.values[k] == 0) {
            add_code(out, first_table_code + k);
            out.add("\t#UNDEFINED\n");
        } else {
            add_mapping_line(out, first_table_code + k, page.values[k]);
        }
    }
}

} // namespace map2tbl
