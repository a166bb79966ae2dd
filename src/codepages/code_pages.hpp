// The single-byte code pages that users of DOS-era software meet: their
// names and the Unicode values of their codes 0x80 to 0xFF, in one place
// for every tool of the family and every system, DOS included. The values
// are generated data (code_page_data.cpp); a code that a code page leaves
// undefined is 0x0000.
#ifndef MAP2TBL_CODE_PAGES_HPP
#define MAP2TBL_CODE_PAGES_HPP

#include "code_page_count.hpp"
#include "code_table.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

namespace map2tbl {

struct code_page {
    // The name that the tools show first, then others that mean the same
    // page; nullptr after the last.
    std::array<const char*, 4> names;
    const char* title; // what it is: "DOS Latin US"
    const char* file_name; // its ready table's name, without the extension: "CP437"
    std::array<std::uint16_t, aligned_entries> values; // entry k: the value of code 0x80 + k
};

extern const std::array<code_page, known_code_pages> code_pages;

// The code page called name, in any of its names, whatever the case and
// with or without '-', '_' or blanks ("CP-437", "iso_8859_5"); nullptr
// when none is.
const code_page* find_code_page(const char* name);

// The code page that a file's name names: its last part without the
// extension, "cp850" of "maps/CP850.TXT"; nullptr when it names none.
const code_page* code_page_of_file_name(const char* path);

// The number of codes where values differ from page.
std::size_t differences(const code_page& page, const std::array<std::uint16_t, aligned_entries>& values);

struct code_page_match {
    const code_page* page;
    std::size_t differences;
};

// Whether a table resembles a known code page at all: it holds values
// (not every entry 0x0000), and the page differs from it at no more than
// nearest_within codes. The one rule of every tool that names a nearest
// page.
inline constexpr std::size_t nearest_within = 32;
bool holds_values(const std::array<std::uint16_t, aligned_entries>& values);
bool resembles(const code_page_match& match, const std::array<std::uint16_t, aligned_entries>& values);

// The count code pages nearest to values, nearest first, into nearest;
// the first has no difference when values are a known code page.
void nearest_code_pages(
    const std::array<std::uint16_t, aligned_entries>& values, code_page_match* nearest, std::size_t count);

} // namespace map2tbl

#endif
