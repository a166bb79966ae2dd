// The notations that mapcheck reads besides a mapping file's own, in a
// header of their own, so that the values that name one need not include
// the reader.
#ifndef MAP2TBL_NOTATION_HPP
#define MAP2TBL_NOTATION_HPP

namespace map2tbl {

enum class notation : unsigned char {
    none,
    glibc_charmap,
    ucm_charmap,
    tcl_encoding,
    console_map,
    csv,
};

} // namespace map2tbl

#endif
