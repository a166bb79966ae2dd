// The texts of the C library's error numbers, for the systems that have
// one (POSIX and Windows; DOS tells its own codes).
#include "platform/system_io.hpp"

#include <cerrno>
#include <cstring>

namespace map2tbl {

const char* error_text(int error)
{
    // A full disk and a file size limit are told in the same words on
    // every system.
    if (error == ENOSPC)
        return "disk full";
    if (error == EFBIG)
        return "file too large";
    const char* text = std::strerror(error);
    return text != nullptr ? text : "unknown error";
}

} // namespace map2tbl
