// Data that the programs read but seldom, and that may be large: the code
// pages and their names. On DOS they live outside the 64 KiB data segment,
// in a segment of their own after the code (com.ld), and are read only
// through copy_stored; everywhere else they are plain constant data.
#ifndef MAP2TBL_STORED_DATA_HPP
#define MAP2TBL_STORED_DATA_HPP

#include <cstddef>
#include <cstring>

// Marks a definition of stored data. Such an object is never read
// directly, only through copy_stored: on DOS its address is an offset in
// the stored segment, not in the data segment.
#ifdef MAP2TBL_DOS
#define MAP2TBL_STORED [[gnu::section(".stored")]]
#else
#define MAP2TBL_STORED
#endif

namespace map2tbl {

// Copies size bytes of stored data from stored to to, a buffer of the
// data segment.
#ifdef MAP2TBL_DOS
void copy_stored(const void* stored, void* to, std::size_t size);
#else
inline void copy_stored(const void* stored, void* to, std::size_t size) { std::memcpy(to, stored, size); }
#endif

} // namespace map2tbl

#endif
