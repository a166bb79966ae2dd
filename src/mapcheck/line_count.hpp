// Line numbers and counts of lines, entries and codes in the checker: 64
// bits, as a device can give lines without end; 32 bits on DOS, where no
// file holds 4 GiB and the checker's state must fit in 64 KiB.
#ifndef MAP2TBL_LINE_COUNT_HPP
#define MAP2TBL_LINE_COUNT_HPP

#include <cstdint>

namespace map2tbl {

#ifdef MAP2TBL_DOS
using line_count = std::uint32_t;
#else
using line_count = std::uint64_t;
#endif

} // namespace map2tbl

#endif
