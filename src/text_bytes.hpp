// The bytes that the family's text rules turn on, in one place: the line
// feed that ends a line, the CR that the reader removes and that a CR LF
// line end begins with, and the 0x1A that ends a file's text.
#ifndef MAP2TBL_TEXT_BYTES_HPP
#define MAP2TBL_TEXT_BYTES_HPP

namespace map2tbl {

inline constexpr unsigned char line_feed = 0x0A;
inline constexpr unsigned char carriage_return = 0x0D;
inline constexpr unsigned char end_of_file_mark = 0x1A;

} // namespace map2tbl

#endif
