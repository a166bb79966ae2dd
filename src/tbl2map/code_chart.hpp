// A code table drawn as a chart of its characters, sixteen codes to a row.
#ifndef MAP2TBL_CODE_CHART_HPP
#define MAP2TBL_CODE_CHART_HPP

#include "codepages/code_pages.hpp"
#include "message.hpp"

#include <array>
#include <span>

namespace map2tbl {

// How a chart writes its characters: in UTF-8, or as the bytes of a code
// page (DOS's active one), or in plain ASCII, with '?' for a character
// that it cannot show.
struct chart_form {
    enum class kind : unsigned char { utf8, code_page, ascii } how = kind::utf8;
    page_values page{}; // the code page's values 0x80 to 0xFF, with kind::code_page
    std::array<char, page_name_room> page_name{}; // its name, with kind::code_page
    unsigned number = 0; // the console's code page that is not known, with kind::ascii; 0: none
};

// A chart of the entries, sixteen codes to a row from 0x80 on, with marks
// for what has no visible form, a line that says in which characters it
// is drawn where that is not UTF-8, and a closing line with the number of
// entries.
void draw_chart(std::span<const unsigned char> table, const chart_form& form, message& out);

} // namespace map2tbl

#endif
