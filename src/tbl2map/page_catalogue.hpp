// The known code pages as tbl2map tells of them: the list of them all,
// and all that is known of one.
#ifndef MAP2TBL_PAGE_CATALOGUE_HPP
#define MAP2TBL_PAGE_CATALOGUE_HPP

#include "codepages/code_pages.hpp"
#include "message.hpp"

namespace map2tbl {

// The known code pages, one to a line: the name, the name of its ready
// table, what it is, and its other main names where it has any.
void list_code_pages(message& out);

// All that is known of one page, for tbl2map --codepages NAME: what it
// is, its ready table (in folder, where given, which ends with its
// separator) and every name it has.
void describe_code_page(const code_page& page, message& out, const char* folder = nullptr);

// What a page is, after its name: " (IBM437, 437, dos-437, DOS Latin
// US)", its other main names and its title, or " (Russian)" for a page
// with one name.
void add_names_and_title(const code_page& page, message& out);

} // namespace map2tbl

#endif
