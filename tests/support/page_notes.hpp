// What mapcheck says after the summary of a table that is a known page:
// the pages a few codes from it, as tbl2map --identify tells them too.
#ifndef MAP2TBL_PAGE_NOTES_HPP
#define MAP2TBL_PAGE_NOTES_HPP

#include <string>

namespace map2tbl::test_support {

// After the file's name: cp437's one neighbour.
inline const std::string cp437_neighbours = ": note: 3 codes from cp865 (DOS Nordic): 0x9B is 0x00A2 here, 0x00F8 "
                                            "there; 0x9D is 0x00A5 here, 0x00D8 there; 0xAF is 0x00BB here, 0x00A4 "
                                            "there\n";

} // namespace map2tbl::test_support

#endif
