#include "converter.hpp"

namespace map2tbl {

// Never inlined: in a program's run the loop shares the registers with
// the rest of the run, and takes 7% longer on a large file.
[[gnu::noinline]] void convert(mapping_input& file_1, table_output& out)
{
    line_buffer buffer;
    std::int16_t char_nr = 0;
    std::uint16_t uni_symb = 0;

    out.write_table_header();
    if (!out.failed()) {
        while (file_1.read_mapping_line(buffer)) {
            if (scan_mapping_line(buffer, char_nr, uni_symb) && gives_entry(char_nr)) {
                out.write_table_entry(uni_symb);
                if (out.failed())
                    break;
            }
        }
    }
    out.flush();
}

} // namespace map2tbl
