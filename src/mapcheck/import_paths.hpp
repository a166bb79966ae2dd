// The files that "@import NAME" lines name, as --fill finds them: the
// limits, the names that it refuses, the folders that it looks in, and
// what it tells of each import. NAME comes from the file, not from the
// person who runs mapcheck, so it is held to the folders of the file
// that imports it: an absolute name, a drive, ".." and a hidden name are
// refused. What it reads must be a mapping file: a line of anything else
// stops --fill, which takes nothing of it and never quotes it.
#ifndef MAP2TBL_IMPORT_PATHS_HPP
#define MAP2TBL_IMPORT_PATHS_HPP

#include "mapcheck/line_count.hpp"

#include <cstddef>

namespace map2tbl {

// The longest NAME that an import may have.
inline constexpr std::size_t max_import_name = 40;
// The folders that an import is looked for in: the importing file's own
// and the three above it, where collections keep what their pages share.
inline constexpr unsigned import_folders = 4;
// Imports inside imports that --fill follows: the mapping file's import
// is the first, and a file eight imports deep may import no more.
// Collections nest their fragments four deep; each level holds a file
// open, which DOS gives a process 20 handles for, 5 of them its own.
inline constexpr unsigned max_import_depth = 8;
// The longest path of a file that --fill reads for an import.
inline constexpr std::size_t max_import_path = 160;

// Why an import is not followed; none where it is.
enum class import_trouble : unsigned char {
    none,
    long_name, // NAME is longer than max_import_name
    absolute_name, // it begins with a folder separator
    drive_name, // it names a drive
    parent_name, // one of its folders is ".."
    not_found, // no folder that it is looked for in holds it
    too_deep, // it stands in a file max_import_depth imports deep
    loop, // it is a file that the imports are reading already
    hidden_name, // one of its parts begins with '.', but for the folder steps "." and ".."
    folder, // what stands at its path is a folder
    fifo, // a FIFO
    device, // a device
    socket, // a socket
    dangling_link, // a symbolic link to nothing
    link_loop, // a symbolic link in a loop of links
    unopened, // a regular file that cannot be opened: not passed over for one further up
    foreign_line, // a line of it is no line of a mapping file
    zero_byte, // a line of it holds a zero byte
    long_line, // a line of it is longer than map2tbl reads in one piece
    no_mapping_line, // it holds bytes, and no mapping line, in it or its imports
};

// One import as the report tells it.
struct import_event {
    import_trouble trouble = import_trouble::none;
    line_count line = 0; // of the import, in the file that holds it
    const char* holder = nullptr; // the path of the imported file that holds it; nullptr: the mapping file
    const char* name = ""; // NAME, at most max_import_name characters of it
    const char* path = nullptr; // the file read; of a loop, the file that it is again
    const char* base = nullptr; // of not_found, the file whose folders were tried
    line_count inner_line = 0; // of a line of the imported file that is refused
};

// Where a line of a spliced text comes from: the mapping file or the
// imported file at path, and its line there.
struct line_origin {
    const char* path = nullptr; // nullptr: the mapping file
    line_count line = 0;
};

// What the report tells of an import.
enum class import_told : unsigned char {
    read, // --fill reads the file at its path in its place
    unneeded, // the file at its path gives no entry
    refused, // --fill does not follow it, for its trouble
    checked, // the file that --fill would read, or its trouble
};

// Where a line's text, size bytes, is "@import NAME" as the family reads
// it: the word after white space, white space, then NAME, up to white
// space or the '#' of a comment. Gives NAME's place and size, or false.
bool find_import_name(const unsigned char* text, std::size_t size, std::size_t& at, std::size_t& name_size);

// What is wrong with the size characters of name, as a name that an
// import may read.
import_trouble import_name_trouble(const char* name, std::size_t size);

// The folder, k steps above the folder of the file at path (0: its own),
// at out, which holds max_import_path + 1 characters, written to be put
// before a name: "" for the current folder, else ending in a separator.
// False where there is none: above a root, or too long.
bool import_folder(const char* path, unsigned k, char* out);

} // namespace map2tbl

#endif
