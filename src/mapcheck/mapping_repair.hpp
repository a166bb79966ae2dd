// The repair that mapcheck --fill writes: the mapping file read a second
// time and given back with the lines that give entries replaced, at the
// place of the first of them, by one line for each code 0x80 to 0xFF, in
// order, with the file's value and comment, or with the fill value and
// the comment #UNDEFINED for a code that the file leaves out. Every other
// byte of the file is kept as it is, what stands after a 0x1A included.
#ifndef MAP2TBL_MAPPING_REPAIR_HPP
#define MAP2TBL_MAPPING_REPAIR_HPP

#include "byte_io.hpp"
#include "mapcheck/line_count.hpp"
#include "mapcheck/repair_plan.hpp"
#include "text/text_tools.hpp"

#include <array>
#include <cstdint>
#include <span>

namespace map2tbl {

// The repaired file as a stream of bytes, made from the original file as
// it is read again. The plan must come from a reading of the same file,
// and be sound.
class repair_source final : public byte_source {
public:
    // raw: storage for the bytes of the original file read at a time.
    repair_source(const repair_plan& plan, byte_source& original, std::uint16_t fill, std::span<unsigned char> raw);

    result read(unsigned char* data, std::size_t size) override;

private:
    void start_line();
    void compose();

    const repair_plan& plan_;
    byte_source& original_;
    std::uint16_t fill_;
    std::size_t skip_; // bytes at the start of the file that the repair drops
    std::span<unsigned char> raw_;
    std::size_t raw_pos_ = 0;
    std::size_t raw_end_ = 0;
    std::size_t mark_at_ = 0; // the first 0x1A among the raw bytes, or raw_end_
    int pending_error_ = 0;
    bool ended_ = false;
    line_count line_ = 1;
    std::size_t next_entry_line_ = 0;
    bool dropping_ = false;
    bool after_mark_ = false;
    bool placed_ = false;
    bool generating_ = false;
    unsigned code_ = 0;
    std::array<char, max_line_start> generated_{}; // the start of the line being given for code_
    std::array<std::span<const char>, 3> parts_{}; // that, its comment and its line end
    std::size_t part_ = 0;
    std::size_t part_pos_ = 0;
};

struct repair_outcome {
    int read_error; // reading the file again failed
    int write_error; // writing the repair failed
    bool changed; // the file read again is not the one that the plan was made from
    bool holds; // the repair, read back by map2tbl's rules, gives the table it must
};

// Writes the repair that plan makes of its file to out, reading the
// file's bytes again from original, in the plan's form, and reads the
// repair back as map2tbl would, as it goes: it holds when it converts to
// the aligned table with the file's values and fill for the codes it
// leaves out, and when every reading of the file found the bytes of the
// first, and no more. raw and block are storage for the reading of the
// file and of the repair.
repair_outcome write_repair(const repair_plan& plan, byte_source& original, std::uint16_t fill, byte_sink& out,
    std::span<unsigned char> raw, std::span<unsigned char> block);

} // namespace map2tbl

#endif
