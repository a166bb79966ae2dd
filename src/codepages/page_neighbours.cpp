#include "codepages/page_neighbours.hpp"

#include "text/text_tools.hpp"

#include <array>

namespace map2tbl {

namespace {

// The length of a value as the words write it: "0x0098", or "undefined".
constexpr std::size_t value_chars(std::uint16_t u) { return u == 0 ? sizeof "undefined" - 1 : 6; }

// A number, or a code or a value in hexadecimal: "0x98", "0x0098"; a value
// of 0x0000 is "undefined". Gives the characters written.
std::size_t add_number(neighbour_words& out, std::size_t n, int hex_digits = 0)
{
    std::array<char, 24> text{};
    const std::size_t size = hex_digits > 0 ? write_hex(static_cast<std::uint32_t>(n), hex_digits, text.data())
                                            : write_decimal(n, text.data());
    text[size] = '\0';
    out.add(text.data());
    return size;
}

void add_value(neighbour_words& out, std::uint16_t u)
{
    if (u == 0)
        out.add("undefined");
    else
        (void)add_number(out, u, 4);
}

std::size_t add_text(neighbour_words& out, const char* text)
{
    out.add(text);
    return text_length(text);
}

} // namespace

void tell_neighbours(const page_values& values, neighbour_layout layout, code_page& page, neighbour_words& out)
{
    // The page that values equal comes first, and then the others.
    std::array<code_page_match, neighbour_room + 1> nearest{};
    nearest_code_pages(values, nearest.data(), nearest.size());
    constexpr std::size_t code_chars = sizeof "0x98 is  here,  there" - 1;
    const std::size_t more_chars = text_length(layout.next) + sizeof "and 4 more" - 1;
    for (std::size_t i = 1; i < nearest.size(); ++i) {
        const code_page_match& match = nearest[i];
        if (match.differences == 0 || match.differences > neighbour_within)
            continue;
        load_code_page(match.index, page);
        out.begin();
        std::size_t used = add_number(out, match.differences);
        used += add_text(out, match.differences == 1 ? " code from " : " codes from ");
        used += add_text(out, page.name.data());
        used += add_text(out, " (");
        used += add_text(out, page.title.data());
        used += add_text(out, "):");
        std::size_t shown = 0;
        for (std::size_t k = 0; k < aligned_entries; ++k) {
            if (page.values[k] == values[k])
                continue;
            const char* before = match.differences == 1 ? " " : shown == 0 ? layout.first : layout.next;
            const std::size_t item
                = text_length(before) + code_chars + value_chars(values[k]) + value_chars(page.values[k]);
            // The codes that the words have no room for are counted.
            const bool last = shown + 1 == match.differences;
            if (used + item + (last ? 0 : more_chars) > layout.room) {
                out.add(layout.next);
                out.add("and ");
                (void)add_number(out, match.differences - shown);
                out.add(" more");
                break;
            }
            out.add(before);
            (void)add_number(out, first_table_code + k, 2);
            out.add(" is ");
            add_value(out, values[k]);
            out.add(" here, ");
            add_value(out, page.values[k]);
            out.add(" there");
            used += item;
            ++shown;
        }
        out.end();
    }
}

} // namespace map2tbl
