/*
 * Decides whether bytes form a table that can be listed, and reads its entries. check_table has to
 * accept a table before entry_count or table_entry is used on it, as these two subtract and index
 * without a test of their own.
 */
#include "tbl2map/table_check.hpp"

namespace map2tbl {

std::size_t entry_count(std::span<const unsigned char> table)
{
    return (table.size() - table_header.size()) / table_entry_size;
}

std::uint16_t table_entry(std::span<const unsigned char> table, std::size_t k)
{
    const std::size_t at = table_header.size() + k * table_entry_size;
    return entry_value(table[at], table[at + 1]);
}

table_check check_table(std::span<const unsigned char> table)
{
    // Comes first: the unsigned subtractions below would wrap for a table shorter than its header.
    if (!begins_with_table_header(table))
        return table_check::bad_header;
    if ((table.size() - table_header.size()) % table_entry_size != 0)
        return table_check::half_entry;
    // With 0x80 as the first code, 0x7F80 entries just fit: the last is code 0x7FFF.
    if (entry_count(table) > max_listed_entries)
        return table_check::too_large;
    return table_check::ok;
}

byte_source::result read_table_bytes(byte_source& source, std::span<unsigned char> storage)
{
    std::size_t size = 0;
    while (size < storage.size()) {
        // A read may give fewer bytes than asked, so the next goes on after those held; a count of
        // 0 is the end of the input.
        const byte_source::result got = source.read(storage.data() + size, storage.size() - size);
        if (got.error != 0)
            return {size, got.error};
        if (got.count == 0)
            break;
        size += got.count;
    }
    return {size, 0};
}

const char* describe(table_check problem)
{
    switch (problem) {
    case table_check::ok:
        break;
    case table_check::bad_header:
        return "not a code table: it does not begin with \"Unicode ()\", CR LF and the byte 0x01";
    case table_check::half_entry:
        return "not a code table: it ends in half an entry";
    case table_check::too_large:
        return "too many entries to list: codes would pass 0x7FFF";
    }
    return "";
}

} // namespace map2tbl
