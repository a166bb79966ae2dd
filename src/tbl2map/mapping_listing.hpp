// A code table, or a known code page, written as the mapping file that
// map2tbl turns into it.
#ifndef MAP2TBL_MAPPING_LISTING_HPP
#define MAP2TBL_MAPPING_LISTING_HPP

#include "codepages/code_pages.hpp"
#include "message.hpp"

#include <span>

namespace map2tbl {

// Each listing goes out through a message, piece by piece, in fixed
// memory; the message's send() writes what it still holds.

// A mapping file that gives table back, one line per entry:
// "0x80<TAB>0x00C7<TAB>#LATIN CAPITAL LETTER C WITH CEDILLA"; an entry
// whose value has no name by its value alone: "0x80<TAB>0x0378".
void list_mapping(std::span<const unsigned char> table, message& out);

// The mapping file of a known code page, in the form of list_mapping,
// headed by comment lines that name the page, all its names and the
// source of its values; an undefined code as a code with no value:
// "0x81<TAB>#UNDEFINED".
void list_code_page(const code_page& page, message& out);

} // namespace map2tbl

#endif
