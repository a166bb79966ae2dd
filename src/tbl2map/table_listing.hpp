// Reading a code table back: checking that bytes are a code table, and
// showing its entries as a mapping file or as a chart.
#ifndef MAP2TBL_TABLE_LISTING_HPP
#define MAP2TBL_TABLE_LISTING_HPP

#include "code_table.hpp"
#include "codepages/code_pages.hpp"
#include "message.hpp"

#include <cstddef>
#include <cstdint>
#include <span>

namespace map2tbl {

// Entry k of a listed table stands for code first_table_code + k.

// The most entries that a mapping file can give back: the codes of its
// lines must stay below 0x8000 to be selected.
inline constexpr std::size_t max_listed_entries = 0x8000 - first_table_code;

enum class table_check {
    ok,
    bad_header, // the first 13 bytes are not the table header
    half_entry, // the entries end with a lone byte
    too_large, // more entries than a mapping file can give back
};

table_check check_table(std::span<const unsigned char> table);

// The number of entries of a table that check_table accepts.
std::size_t entry_count(std::span<const unsigned char> table);

// The text that says what is wrong with a table that check_table refuses;
// empty for ok.
const char* describe(table_check problem);

// Each listing goes out through a message, piece by piece, in fixed
// memory; the message's send() writes what it still holds.

// A mapping file that gives table back, one line per entry:
// "0x80<TAB>0x00C7<TAB>#LATIN CAPITAL LETTER C WITH CEDILLA"; an entry
// whose value has no name by its value alone: "0x80<TAB>0x0378".
void list_mapping(std::span<const unsigned char> table, message& out);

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

// The mapping file of a known code page, in the form of list_mapping; an
// undefined code as a code with no value: "0x81<TAB>#UNDEFINED".
void list_code_page(const code_page& page, message& out);

// The known code pages, one to a line: the name, the name of its ready
// table, what it is, and its other main names.
void list_code_pages(message& out);

// All that is known of one page, for tbl2map --codepages NAME: what it
// is, its ready table and every name it has.
void describe_code_page(const code_page& page, message& out);

// Which known code page a table is, for tbl2map --identify: what follows
// the table's name, from ": equals" on. True when the table is a known
// code page.
bool identify(std::span<const unsigned char> table, message& out);

} // namespace map2tbl

#endif
