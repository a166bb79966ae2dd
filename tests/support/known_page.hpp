// A known code page by a name that the test knows it has.
#ifndef MAP2TBL_KNOWN_PAGE_HPP
#define MAP2TBL_KNOWN_PAGE_HPP

#include "codepages/code_pages.hpp"

#include <stdexcept>
#include <string>

namespace map2tbl::test_support {

inline code_page known_page(const char* name)
{
    code_page page{};
    if (!find_code_page(name, page))
        throw std::logic_error(std::string("no one known code page is called ") + name);
    return page;
}

} // namespace map2tbl::test_support

#endif
