// How the charts show a value by the class of its character: the mark
// that stands in its cell for what has no visible form of its own, and
// the class of the web page's cell, which the page's legend explains.
// The text chart (code_chart) and the web page's (html_chart) both read
// them here.
#ifndef MAP2TBL_CHART_MARKS_HPP
#define MAP2TBL_CHART_MARKS_HPP

#include "tbl2map/char_names.hpp"

#include <cstdint>

namespace map2tbl {

struct cell_look {
    const char* mark; // what stands in the cell; nullptr: the character itself
    const char* html_class; // of the web page's cell; empty for a character that shows itself
    // Whether the web page shows the mark too; it draws a space in a
    // dashed box instead.
    bool html_marked;

    // The mark that the web page shows; nullptr where it shows the
    // character.
    const char* html_mark() const { return html_marked ? mark : nullptr; }
};

namespace cell_looks {

inline constexpr cell_look shown{nullptr, "", false};
inline constexpr cell_look null{"---", "null", true}; // 0x0000, no character
inline constexpr cell_look control{"CTL", "ctl", true};
inline constexpr cell_look format{"FMT", "fmt", true};
inline constexpr cell_look space{"SPC", "spc", false};
inline constexpr cell_look combining{nullptr, "cmb", false}; // on a dotted circle
inline constexpr cell_look unassigned{"???", "una", true};
inline constexpr cell_look surrogate{"SUR", "sur", true};
inline constexpr cell_look private_use{"PUA", "pua", true};

} // namespace cell_looks

// How a cell of value u looks: 0x0000 is no character, but for the
// codes below 0x80 (ascii), which are ASCII's, where it is a control.
inline const cell_look& look_of(std::uint16_t u, bool ascii = false)
{
    if (u == 0 && !ascii)
        return cell_looks::null;
    switch (class_of(u)) {
    case char_class::visible:
    case char_class::wide:
        break;
    case char_class::combining:
        return cell_looks::combining;
    case char_class::control:
        return cell_looks::control;
    case char_class::format:
        return cell_looks::format;
    case char_class::space:
        return cell_looks::space;
    case char_class::unassigned:
        return cell_looks::unassigned;
    case char_class::surrogate:
        return cell_looks::surrogate;
    case char_class::private_use:
        return cell_looks::private_use;
    }
    return cell_looks::shown;
}

} // namespace map2tbl

#endif
