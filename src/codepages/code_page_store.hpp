// How the generated code page data are laid out in the stored data: one
// record and one table of values to a page, and the texts of every page
// in one run of characters, each text ended by a zero. A page's texts
// stand together: its names, the one that the tools show first, then its
// title, its ready table's name and where its values come from.
#ifndef MAP2TBL_CODE_PAGE_STORE_HPP
#define MAP2TBL_CODE_PAGE_STORE_HPP

#include "codepages/code_pages.hpp"
#include "platform/stored_data.hpp"

#include <cstdint>

namespace map2tbl {

struct stored_page {
    std::uint16_t names; // where its first name begins in stored_page_texts
    std::uint16_t name_count;
    std::uint16_t main_names; // the first ones, which the tools show with the page
    std::uint16_t title;
    std::uint16_t file_name;
    std::uint16_t source;
    std::uint16_t end; // just past its texts
};

// The most that one page's texts take.
inline constexpr std::size_t page_texts_room = 1024;

extern const stored_page stored_pages[known_code_pages];
extern const std::uint16_t stored_page_values[known_code_pages][aligned_entries];
extern const char stored_page_texts[];
// The names of pages that are no code tables, each after the letter of its
// reason (unheld_reason), a double-byte page's followed by '=' and the name
// of the page of its single bytes, and ended by a zero.
extern const char stored_unheld_names[unheld_names_size];

} // namespace map2tbl

#endif
