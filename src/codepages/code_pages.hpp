// The single-byte code pages that users of DOS-era software meet: their
// names and the Unicode values of their codes 0x80 to 0xFF, in one place
// for every tool of the family and every system, DOS included. The data
// are generated (generated/code_page_data.cpp) and stored (stored_data.hpp): a page
// is copied out to be read. A code that a code page leaves undefined is
// 0x0000.
#ifndef MAP2TBL_CODE_PAGES_HPP
#define MAP2TBL_CODE_PAGES_HPP

#include "code_table.hpp"
#include "codepages/generated/code_page_count.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

namespace map2tbl {

using page_values = std::array<std::uint16_t, aligned_entries>; // entry k: the value of code 0x80 + k

// The longest name, title and file name of any page, with their ends.
inline constexpr std::size_t page_name_room = 32;
inline constexpr std::size_t page_title_room = 64;
inline constexpr std::size_t page_file_name_room = 9;
inline constexpr std::size_t page_source_room = 128;

inline constexpr std::uint16_t no_code_page = 0xFFFF;

// One known code page, copied out.
struct code_page {
    std::uint16_t index = no_code_page; // its place among the known pages
    std::uint16_t main_names = 0; // its names that the tools show with it; code_page_name gives them first
    std::array<char, page_name_room> name{}; // the name that the tools show: "cp437"
    std::array<char, page_title_room> title{}; // what it is: "DOS Latin US"
    std::array<char, page_file_name_room> file_name{}; // its ready table's, without the extension: "CP437"
    page_values values{};
};

// Copies the known page at index, below known_code_pages.
void load_code_page(std::size_t index, code_page& page);

// The name number n of the page at index, 0 being the one that the tools
// show, into name; false when the page has no more names.
bool code_page_name(std::size_t index, std::size_t n, std::array<char, page_name_room>& name);

// Where the values of the page at index come from, into source: "glibc's
// iconv and Python's codecs".
void code_page_source(std::size_t index, std::array<char, page_source_room>& source);

// The pages that name names, in any of their names or by their ready
// table's name, whatever the case and with or without '-', '_' or blanks
// ("CP-437", "iso_8859_5"), or else by their title ("Mac OS Roman"): their
// number, and the first room of their indices into found. More than one:
// the name is ambiguous.
std::size_t find_code_pages(const char* name, std::uint16_t* found, std::size_t room);

// The one page that name names into page; false when it names none, or
// more than one.
bool find_code_page(const char* name, code_page& page);

// Why an encoding that a registry knows by name is no code table: an
// EBCDIC page is not ASCII-based; one like VISCII, or a 7-bit set other
// than ASCII, puts other characters than ASCII's below 0x80; a multi-byte
// encoding (UTF-8) writes characters of more than one byte, and so does a
// double-byte page (Shift_JIS), whose single bytes are a known page of
// their own; ASCII defines no code from 0x80. none when name is no such
// encoding's, as names compare. For a double-byte page, the page of its
// single bytes goes into single_bytes, where given.
enum class unheld_reason : char {
    none = 0,
    ebcdic = 'E',
    below_0x80 = 'L',
    multi_byte = 'M',
    double_byte = 'D',
    ascii = 'A'
};
unheld_reason unheld_page(const char* name, code_page* single_bytes = nullptr);

// The known names nearest to name in their folded spelling, each of
// another page, nearest first, at most room into found: their number. None
// when no name is within a few letters of it.
std::size_t similar_code_page_names(const char* name, std::array<char, page_name_room>* found, std::size_t room);

// The one page that a file's name names, by its last part without the
// extension: "cp850" of "maps/CP850.TXT". Generic words that vendors use
// for pages of their own (CYRILLIC) name none.
bool code_page_of_file_name(const char* path, code_page& page);

// The number of codes where two tables differ.
std::size_t differences(const page_values& one, const page_values& other);

struct code_page_match {
    std::uint16_t index = no_code_page;
    std::size_t differences = 0;
};

// Whether a table resembles a known code page at all: it holds values
// (not every entry 0x0000), and the page differs from it at no more than
// nearest_within codes. The one rule of every tool that names a nearest
// page.
inline constexpr std::size_t nearest_within = 32;
bool holds_values(const page_values& values);
bool resembles(const code_page_match& match, const page_values& values);

// The count code pages nearest to values, nearest first, into nearest;
// the first has no difference when values are a known code page.
void nearest_code_pages(const page_values& values, code_page_match* nearest, std::size_t count);

} // namespace map2tbl

#endif
