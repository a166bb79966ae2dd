// The Unicode names of the characters that a code table can hold, those
// of the Basic Multilingual Plane, as ICU has them, and how a chart shows
// each: generated data (generated/char_name_data.cpp), the same on every system.
#ifndef MAP2TBL_CHAR_NAMES_HPP
#define MAP2TBL_CHAR_NAMES_HPP

#include "tbl2map/generated/char_name_count.hpp"

#include <array>
#include <cstdint>

namespace map2tbl {

using char_name_text = std::array<char, longest_char_name + 1>;

// The name of u into name_text: "LATIN CAPITAL LETTER A", "HANGUL SYLLABLE GA",
// or the label of a code that has none by its nature, "<control-0081>";
// false for a code that the data knows no name for, which is shown by its
// value alone.
bool char_name(std::uint16_t u, char_name_text& name_text);

// How a chart shows a code: the character itself, in one column or two,
// on a dotted circle, or a mark for what has no visible form.
enum class char_class : unsigned char {
    visible,
    wide,
    combining,
    control,
    format,
    space,
    unassigned,
    surrogate,
    private_use,
};

char_class class_of(std::uint16_t u);

} // namespace map2tbl

#endif
