// The notations that mapcheck reads besides a mapping file's own, and the
// faults of a line that their readers refuse, in a header of their own, so
// that the values that name one need not include the reader.
#ifndef MAP2TBL_NOTATION_HPP
#define MAP2TBL_NOTATION_HPP

#include <cstddef>

// The notations, one row each: its name, which names the notation and the
// text form that mends a file in it (text_form.hpp); the words in which
// the report tells it; and whether its files are a whole code page, in
// which a byte that the file does not give is undefined.
// clang-format off
#define MAP2TBL_NOTATIONS(row)                                                                                       \
    row(glibc_charmap, "a glibc charmap", true)                                                                      \
    row(ucm_charmap, "an ICU or Perl charmap (.ucm)", true)                                                          \
    row(tcl_encoding, "a Tcl encoding file", true)                                                                   \
    row(console_map, "a console map of quoted characters", true)                                                     \
    row(csv, "a spreadsheet's CSV", false)
// clang-format on

// A row's name, as an enumerator.
#define MAP2TBL_NOTATION_NAME(name, words, whole_page) name,

namespace map2tbl {

enum class notation : unsigned char { none, MAP2TBL_NOTATIONS(MAP2TBL_NOTATION_NAME) };

// The notation as the report names it; none is a mapping file.
#define MAP2TBL_NOTATION_WORDS(name, words, whole_page) words,
inline constexpr const char* notations_words[] = {"a mapping file", MAP2TBL_NOTATIONS(MAP2TBL_NOTATION_WORDS)};
#undef MAP2TBL_NOTATION_WORDS
inline constexpr const char* notation_words(notation n) { return notations_words[static_cast<std::size_t>(n)]; }

// The notations whose files are a whole code page: a byte that they do
// not give is undefined in it.
#define MAP2TBL_NOTATION_WHOLE_PAGE(name, words, whole_page) whole_page,
inline constexpr bool notations_whole_page[] = {false, MAP2TBL_NOTATIONS(MAP2TBL_NOTATION_WHOLE_PAGE)};
#undef MAP2TBL_NOTATION_WHOLE_PAGE
inline constexpr bool whole_page_notation(notation n) { return notations_whole_page[static_cast<std::size_t>(n)]; }

// A line that the reader cannot read as its notation writes it, which
// it does not guess at: the first refuses the whole file.
enum class notation_fault : unsigned char {
    none,
    tcl_not_row, // where a page has a row, a line that is not 64 hexadecimal digits
    tcl_row_outside, // a row before any page's number, or past a page's 16 rows
    tcl_short_page, // a page that ends before its 16 rows: the line of its number
    tcl_page_again, // a page's number given a second time
    tcl_stray_line, // neither a comment, the header, a page's number nor a row
    charmap_bytes, // an entry's bytes, not written as the notation writes bytes
    charmap_byte_above_ff, // a byte written in decimal or octal above 255
    charmap_no_value, // an entry whose character has no value <UXXXX>
    charmap_range, // a range of characters of one byte each
    charmap_stray_line, // between CHARMAP and END CHARMAP, neither an entry nor a comment
    ucm_precision, // a mark after the bytes that is not |0 to |4
    csv_field, // a CSV code or value whose quotes do not close it before its comma
    csv_value, // a CSV value not written 0xXXXX or U+XXXX
    csv_code_two_ways, // a CSV code without 0x that is another byte in decimal, where the file does not tell which
    csv_value_two_ways, // a CSV value without 0x or U+ that reads two ways, where the file does not tell which
};

} // namespace map2tbl

#endif
