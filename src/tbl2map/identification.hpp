// Which known code page a code table is: the page it equals, with the
// pages a few codes from it, or the nearest pages and where they differ.
#ifndef MAP2TBL_IDENTIFICATION_HPP
#define MAP2TBL_IDENTIFICATION_HPP

#include "message.hpp"

#include <cstddef>
#include <span>

namespace map2tbl {

// Which known code page a table is, for tbl2map --identify: what follows
// the table's name, from ": equals" on, the answer on its first lines and
// the details after it. True when the table is a known code page.
bool identify(std::span<const unsigned char> table, message& out);

} // namespace map2tbl

#endif
