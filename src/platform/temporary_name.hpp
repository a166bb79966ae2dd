// The name of a replacing file's temporary file: the folder of the file
// that it is to become, then an 8.3 name, M2T and five digits of number,
// with the extension TMP. The same on every system.
#ifndef MAP2TBL_TEMPORARY_NAME_HPP
#define MAP2TBL_TEMPORARY_NAME_HPP

#include "text/text_tools.hpp"

#include <cstddef>

namespace map2tbl {

// The length of the folder's part of name, up to and with its last
// separator ('/', '\\' or a drive's ':'); 0 for a name without one.
template <class Char> std::size_t folder_part(const Char* name)
{
    std::size_t folder = 0;
    for (std::size_t length = 0; name[length] != 0; ++length)
        if (is_path_separator(name[length]))
            folder = length + 1;
    return folder;
}

// Writes the folder of name into out, which holds size characters, as a
// message names it: the folder's part without its last separator, but a
// root ("/", "C:\\", "C:") whole, and "." for a name without a folder.
template <class Char> void folder_name(const Char* name, Char* out, std::size_t size)
{
    std::size_t folder = folder_part(name);
    if (folder > 1 && name[folder - 1] != ':' && !(folder == 3 && name[1] == ':'))
        --folder;
    if (folder == 0 || folder + 1 > size) {
        out[0] = '.';
        out[1] = 0;
        return;
    }
    for (std::size_t i = 0; i < folder; ++i)
        out[i] = name[i];
    out[folder] = 0;
}

// Writes the name into out, which holds size characters; false when the
// folder's part of name does not leave room for it.
template <class Char> bool temporary_name(const Char* name, unsigned number, Char* out, std::size_t size)
{
    const std::size_t folder = folder_part(name);
    constexpr std::size_t own = 12; // M2Tnnnnn.TMP
    if (folder + own + 1 > size)
        return false;
    for (std::size_t i = 0; i < folder; ++i)
        out[i] = name[i];
    const char* const start = "M2T";
    for (std::size_t i = 0; i < 3; ++i)
        out[folder + i] = static_cast<Char>(start[i]);
    for (std::size_t i = 0; i < 5; ++i) {
        out[folder + 7 - i] = static_cast<Char>('0' + number % 10);
        number /= 10;
    }
    const char* const extension = ".TMP";
    for (std::size_t i = 0; i < 4; ++i)
        out[folder + 8 + i] = static_cast<Char>(extension[i]);
    out[folder + own] = 0;
    return true;
}

// Names tried before giving up, numbers 0 up: each is taken only where no
// file has it.
inline constexpr unsigned temporary_names_tried = 1000;

} // namespace map2tbl

#endif
