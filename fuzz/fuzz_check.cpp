// Fuzz target: mapcheck's account of arbitrary bytes. The entries that it
// says the file gives must be the bytes that convert writes, and whenever
// it accepts the file for repair, the repaired file must convert to the
// aligned table.

#include "mapping_check.hpp"
#include "memory_io.hpp"
#include "repair_check.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace map2tbl;

void fail(const char* what)
{
    (void)std::fprintf(stderr, "fuzz_check: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    memory_source source(bytes, 1 + (size > 0 ? data[0] : 0));
    const mapping_report report = check_mapping(source);

    if (table_of(report) != convert_bytes(bytes).table)
        fail("the entries differ from what convert writes");
    if (report.aligned && report.entries.size() != aligned_entries)
        fail("aligned without 128 entries");

    if (const std::optional<std::string> fixed = repair_mapping(report, 0xFFFD)) {
        const std::string table = convert_bytes(*fixed).table;
        if (table.size() != table_header.size() + 2 * aligned_entries)
            fail("the repair does not give 128 entries");
        // Each code keeps the value that the file gives it first, and the
        // codes it leaves out have the fill value.
        if (test_support::first_wrong_repaired_code(report, table, 0xFFFD) != 0)
            fail("the repair changed a value");
    }
    return 0;
}
