// One conversion: a mapping file in, its code table out.
#ifndef MAP2TBL_CONVERTER_HPP
#define MAP2TBL_CONVERTER_HPP

#include "mapping_reader.hpp"
#include "table_writer.hpp"

namespace map2tbl {

// Writes the table header, then one entry for each mapping line of
// file_1 that gives an entry (gives_entry), in file order, and
// flushes out. Stops at the first failed write. Afterwards
// file_1.failed() and out.failed() tell whether the table is whole.
void convert(mapping_input& file_1, table_output& out);

} // namespace map2tbl

#endif
