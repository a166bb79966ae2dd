// What a repair by mapcheck --fill must give: for each code 0x80 to 0xFF,
// the value that the original file gives it first, or the fill value.
#ifndef MAP2TBL_REPAIR_CHECK_HPP
#define MAP2TBL_REPAIR_CHECK_HPP

#include "mapping_check.hpp"
#include "table_writer.hpp"

#include <cstdint>
#include <string>

namespace map2tbl::test_support {

// The first code whose entry in table (a code table of 128 entries) is not
// what the repair of report's file with fill must give, or 0 when all are.
inline unsigned first_wrong_repaired_code(const mapping_report& report, const std::string& table, std::uint16_t fill)
{
    for (unsigned code = 0x80; code <= 0xFF; ++code) {
        std::uint16_t want = fill;
        for (const table_entry& e : report.entries) {
            if (static_cast<unsigned>(e.code) == code) {
                want = e.value;
                break;
            }
        }
        const std::size_t at = table_header.size() + std::size_t{2} * (code - 0x80);
        if (at + 1 >= table.size())
            return code;
        const auto got = static_cast<std::uint16_t>(
            static_cast<unsigned char>(table[at]) | (static_cast<unsigned char>(table[at + 1]) << 8));
        if (got != want)
            return code;
    }
    return 0;
}

} // namespace map2tbl::test_support

#endif
