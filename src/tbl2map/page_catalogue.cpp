/*
 * Writes what is known of the code pages as text, straight into a message. Names are fetched one
 * at a time into a fixed buffer, until code_page_name gives false or the main names are used up.
 * The list and the title text show just the main names after the first, while the description of a
 * page shows all its names.
 */
#include "tbl2map/page_catalogue.hpp"

#include <algorithm>
#include <array>

namespace map2tbl {

namespace {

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
    do {
        out.add(" ");
        ++column;
    } while (column < at);
}

bool has_other_names(const code_page& page)
{
    std::array<char, page_name_room> name{};
    return page.main_names > 1 && code_page_name(page.index, 1, name);
}

// The page's main names but the first: "IBM437, 437, dos-437".
void add_other_names(const code_page& page, message& out)
{
    std::array<char, page_name_room> name{};
    for (std::size_t i = 1; i < page.main_names && code_page_name(page.index, i, name); ++i)
        out.add(i > 1 ? ", " : "").add(name.data());
}

} // namespace

void list_code_pages(message& out)
{
    code_page page{};
    for (std::size_t index = 0; index < known_code_pages; ++index) {
        load_code_page(index, page);
        // Runs on across both padded fields, so that the second is padded from the start of the
        // line, and begins at 0 again for each page.
        std::size_t column = 0;
        add_padded(out, page.name.data(), column, 20);
        // Zeros fill the buffer first because neither copy writes an end: for CP437, 5 + 4
        // characters leave file[9] as the end.
        std::array<char, page_file_name_room + 4> file{};
        std::copy_n(page.file_name.data(), length(page.file_name.data()), file.data());
        std::copy_n(".TBL", 4, file.data() + length(page.file_name.data()));
        add_padded(out, file.data(), column, 34);
        out.add(page.title.data());
        if (has_other_names(page)) {
            out.add(" (also ");
            add_other_names(page, out);
            out.add(")");
        }
        out.add("\n");
    }
}

void describe_code_page(const code_page& page, message& out, const char* folder)
{
    out.add(page.name.data()).add(": ").add(page.title.data()).add("\n");
    out.add("  ready table: ").add(folder != nullptr ? folder : "").add(page.file_name.data()).add(".TBL\n");
    out.add("  names:");
    std::array<char, page_name_room> name{};
    for (std::size_t i = 0; code_page_name(page.index, i, name); ++i)
        out.add(i > 0 ? ", " : " ").add(name.data());
    out.add("\n");
}

void add_names_and_title(const code_page& page, message& out)
{
    out.add(" (");
    // The comma goes with the names, so a page with one main name has its title alone in the
    // brackets.
    if (has_other_names(page)) {
        add_other_names(page, out);
        out.add(", ");
    }
    out.add(page.title.data()).add(")");
}

} // namespace map2tbl
