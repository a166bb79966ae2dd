// The known pages a few codes from the one that a table equals, and the
// words that tell them, for every tool that names the page a table is.
#ifndef MAP2TBL_PAGE_NEIGHBOURS_HPP
#define MAP2TBL_PAGE_NEIGHBOURS_HPP

#include "codepages/code_pages.hpp"

#include <cstddef>

namespace map2tbl {

// The pages told after the page a table equals: those that differ from it
// at no more than this many codes, and at most neighbour_room of them.
inline constexpr std::size_t neighbour_within = 4;
inline constexpr std::size_t neighbour_room = 3;

// Where the words of each neighbour go, piece by piece.
class neighbour_words {
public:
    virtual void begin() = 0; // a neighbour's words begin
    virtual void add(const char* text) = 0;
    virtual void end() = 0; // and are whole

protected:
    ~neighbour_words() = default;
};

// How a neighbour's words are laid out: what stands before each code of a
// neighbour that differs at more than one, before the first and before each
// after it (one code stands after a blank), and the most characters that
// they take: the codes after the last that fits are counted, "and 2 more".
struct neighbour_layout {
    const char* first;
    const char* next;
    std::size_t room;
};

// Tells the pages a few codes from values, which equal a known page,
// nearest first, each with those codes: "1 code from windows-1251 (Windows
// Cyrillic): 0x98 is 0x0098 here, undefined there". Each is loaded into
// page, which DOS's small stack holds only once.
void tell_neighbours(const page_values& values, neighbour_layout layout, code_page& page, neighbour_words& out);

} // namespace map2tbl

#endif
