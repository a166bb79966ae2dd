/*
 * Collects table bytes in the caller's storage and hands them to the sink when the next item would
 * not fit, or on flush.
 */
#include "table_writer.hpp"

#include <cstring>

namespace map2tbl {

bool table_output::flush()
{
    if (error_ == 0 && used_ > 0)
        error_ = sink_.write(buffer_.data(), used_);
    // Emptied after a failure too, so that later entries still find room and are dropped.
    used_ = 0;
    return error_ == 0;
}

void table_output::write_table_header()
{
    if (used_ + table_header.size() > buffer_.size())
        flush();
    std::memcpy(buffer_.data() + used_, table_header.data(), table_header.size());
    used_ += table_header.size();
}

void table_output::write_table_entry(std::uint16_t uni_symb)
{
    if (used_ + table_entry_size > buffer_.size())
        flush();
    buffer_[used_] = entry_low_byte(uni_symb);
    buffer_[used_ + 1] = entry_high_byte(uni_symb);
    used_ += table_entry_size;
}

} // namespace map2tbl
