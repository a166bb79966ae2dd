#include "converter.hpp"

namespace map2tbl {

void convert(mapping_input& file_1, table_output& out)
{
    line_buffer buffer;
    std::int16_t char_nr = 0;
    std::uint16_t uni_symb = 0;

    write_table_header(out);
    while (!out.failed() && read_mapping_line(file_1, buffer)) {
        if (scan_mapping_line(buffer, char_nr, uni_symb) && char_nr >= first_table_code)
            write_table_entry(out, uni_symb);
    }
    out.flush();
}

} // namespace map2tbl
