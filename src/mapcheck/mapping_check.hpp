// Checking a mapping file before it is converted: what table map2tbl will
// make of it, whether that is the aligned table (128 entries, entry k
// standing for code 0x80 + k), and, where it is not, which lines make it
// so and why. The file is read and scanned by the converter's own reader
// and scanner; this unit only looks at what they give.
#ifndef MAP2TBL_MAPPING_CHECK_HPP
#define MAP2TBL_MAPPING_CHECK_HPP

#include "byte_io.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace map2tbl {

// The aligned table has this many entries, for codes 0x80 to 0xFF.
inline constexpr std::size_t aligned_entries = 128;

struct finding {
    enum class severity { error, note };
    severity level;
    std::size_t line; // the physical line of the file, from 1; 0 for the file as a whole
    std::string text;
    bool order = false; // a code missing, repeated or out of order, which --fill mends
};

// One entry of the table, as convert writes it, and where it came from.
struct table_entry {
    std::int16_t code;
    std::uint16_t value;
    std::size_t line;
    bool has_value; // the line gives a value; without one the entry is 0
    bool from_later_piece = false; // from the part of a long line after its first 254 characters
};

// A physical line of the file, for the repair.
struct file_line {
    std::string text; // without its line end and CRs
    std::optional<std::size_t> entry; // the entry its first piece gives
};

struct mapping_report {
    std::vector<table_entry> entries; // in table order
    std::vector<finding> findings; // in line order
    std::vector<file_line> lines;
    bool aligned = false;
    bool crlf = false; // the file ends its lines with CR LF
    int read_error = 0; // the system's error number when reading failed
    bool repairable = false; // nothing but the order of codes 0x80 to 0xFF is wrong

    bool has_errors() const;
    std::size_t first_misplaced() const; // the first entry out of place, or entries.size()
};

// Reads the whole mapping file from source by the converter's rules.
mapping_report check_mapping(byte_source& source);

// The code table that map2tbl writes for the file: the header and the
// report's entries.
std::string table_of(const mapping_report& report);

// The summary line of a report, without the file's name: its number of
// entries and whether the table is aligned.
std::string summarize(const mapping_report& report);

// A mapping file that gives the aligned table, where a sound repair
// exists: the lines that give no entry as the file has them, and at the
// place of the first entry one line for each code 0x80 to 0xFF, with the
// file's value and comment, or with fill and the comment #UNDEFINED for a
// code the file leaves out. The repair is read back by the same rules and
// given only when it is aligned and keeps every value the file gives.
std::optional<std::string> repair_mapping(const mapping_report& report, std::uint16_t fill);

// Code values as the messages write them: 0x80, 0x0100.
std::string code_text(unsigned code);

} // namespace map2tbl

#endif
