#include "codepages/page_neighbours.hpp"

#include "text/text_tools.hpp"

#include <array>

namespace map2tbl {

namespace {

// Zero-terminated text composed in place, at most room characters.
template <std::size_t room> class short_text {
public:
    short_text& add(const char* text)
    {
        while (*text != '\0' && used_ < room)
            text_[used_++] = *text++;
        text_[used_] = '\0';
        return *this;
    }
    short_text& number(std::size_t n)
    {
        std::array<char, 24> digits{};
        digits[write_decimal(n, digits.data())] = '\0';
        return add(digits.data());
    }
    // A code, "0x98", or a value, "0x0098", or "undefined" for 0x0000.
    short_text& hex(unsigned n, int digits)
    {
        std::array<char, max_hex_chars + 1> text{};
        text[write_hex(n, digits, text.data())] = '\0';
        return add(text.data());
    }
    short_text& value(std::uint16_t u) { return u == 0 ? add("undefined") : hex(u, 4); }
    const char* c_str() const { return text_.data(); }
    std::size_t size() const { return used_; }

private:
    std::size_t used_ = 0;
    std::array<char, room + 1> text_{};
};

} // namespace

std::size_t tell_neighbours(const page_values& values, neighbour_layout layout, code_page& page, neighbour_words& out)
{
    // The page that values equal comes first, and then the others.
    std::array<code_page_match, neighbour_room + 1> nearest{};
    nearest_code_pages(values, nearest.data(), nearest.size());
    std::size_t told = 0;
    for (std::size_t i = 1; i < nearest.size(); ++i) {
        const code_page_match& match = nearest[i];
        if (match.differences == 0 || match.differences > neighbour_within)
            continue;
        load_code_page(match.index, page);
        short_text<page_name_room + page_title_room + 32> head;
        head.number(match.differences).add(match.differences == 1 ? " code from " : " codes from ");
        head.add(page.name.data()).add(" (").add(page.title.data()).add("):");
        out.begin();
        out.add(head.c_str());
        std::size_t used = head.size();
        std::size_t shown = 0;
        for (std::size_t k = 0; k < aligned_entries; ++k) {
            if (page.values[k] == values[k])
                continue;
            short_text<64> item;
            item.add(match.differences == 1 ? " " : shown == 0 ? layout.first : layout.next);
            item.hex(static_cast<unsigned>(first_table_code + k), 2).add(" is ").value(values[k]);
            item.add(" here, ").value(page.values[k]).add(" there");
            // The codes that the words have no room for are counted.
            const bool last = shown + 1 == match.differences;
            const std::size_t more_chars = last ? 0 : text_length(layout.next) + sizeof "and 4 more" - 1;
            if (used + item.size() + more_chars > layout.room) {
                short_text<32> more;
                more.add(layout.next).add("and ").number(match.differences - shown).add(" more");
                out.add(more.c_str());
                break;
            }
            out.add(item.c_str());
            used += item.size();
            ++shown;
        }
        out.end();
        ++told;
    }
    return told;
}

} // namespace map2tbl
