/*
 * Appends bytes at used_, which only grows, so places given earlier stay valid.
 */
#include "mapcheck/comment_store.hpp"

#include <cstring>

namespace map2tbl {

bool comment_store::keep(const unsigned char* text, std::size_t size, place& where, char cut)
{
    // used_ never passes room, so this subtraction cannot wrap.
    if (size > room - used_)
        return false;
    char* const to = bytes_.data() + used_;
    to[0] = cut;
    // size counts cut too, so a size of 0 would wrap here.
    std::memcpy(to + 1, text, size - 1);
    where.at = static_cast<offset>(used_);
    where.size = static_cast<offset>(size);
    used_ += size;
    return true;
}

bool comment_store::extend(place& where, const unsigned char* text, std::size_t size)
{
    if (size > room - used_)
        return false;
    // These bytes join where's own only if nothing was kept since.
    std::memcpy(bytes_.data() + used_, text, size);
    used_ += size;
    where.size = static_cast<offset>(where.size + size);
    return true;
}

} // namespace map2tbl
