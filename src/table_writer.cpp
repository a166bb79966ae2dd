#include "table_writer.hpp"

#include <cstring>

namespace map2tbl {

bool table_output::flush()
{
    if (error_ == 0 && used_ > 0)
        error_ = sink_.write(buffer_.data(), used_);
    used_ = 0;
    return error_ == 0;
}

void write_table_header(table_output& out)
{
    static_assert(table_header.size() <= table_output::buffer_size);
    if (out.used_ + table_header.size() > out.buffer_.size())
        out.flush();
    std::memcpy(out.buffer_.data() + out.used_, table_header.data(), table_header.size());
    out.used_ += table_header.size();
}

void write_table_entry(table_output& out, std::uint16_t uni_symb)
{
    if (out.used_ + table_entry_size > out.buffer_.size())
        out.flush();
    out.buffer_[out.used_] = static_cast<unsigned char>(uni_symb & 0xFF);
    out.buffer_[out.used_ + 1] = static_cast<unsigned char>(uni_symb >> 8);
    out.used_ += table_entry_size;
}

} // namespace map2tbl
