// Fuzz target: the whole conversion of arbitrary bytes, from memory into
// memory, held against the plain model and checked for the same output
// whatever the sizes of the blocks in which the bytes arrive.

#include "converter.hpp"
#include "support/memory_io.hpp"
#include "support/reference_model.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace map2tbl;

void fail(const char* what)
{
    (void)std::fprintf(stderr, "fuzz_convert: %s\n", what);
    std::abort();
}

struct outcome {
    std::string table;
    bool read_failed;
    std::size_t lines;
};

// Converts bytes arriving in blocks of block_size (and sizes, first),
// read into a block of storage_block bytes and written through an output
// buffer of output_size bytes.
outcome run(std::string_view bytes, std::size_t block_size, const std::vector<std::size_t>& sizes,
    std::size_t fail_at = memory_source::never, std::size_t storage_block = 1024, std::size_t output_size = 64)
{
    memory_source source(bytes, block_size, fail_at);
    source.set_block_sizes(sizes);
    memory_sink sink;
    const memory_conversion got = convert_in_memory(source, sink, storage_block, output_size);
    if (got.write_error != 0)
        fail("a write to memory failed");

    // Count the mapping lines of the same bytes, for the bound on entries.
    memory_source again(bytes, memory_source::never, fail_at);
    test_input file_2(again, storage_block);
    line_buffer buffer;
    std::size_t lines = 0;
    while (file_2.read_mapping_line(buffer))
        ++lines;
    return {got.table, got.read_failed, lines};
}

void check_shape(const outcome& got)
{
    const std::string_view header(reinterpret_cast<const char*>(table_header.data()), table_header.size());
    if (got.table.compare(0, header.size(), header) != 0)
        fail("the table does not start with the header");
    if ((got.table.size() - header.size()) % table_entry_size != 0)
        fail("the table ends with half an entry");
    if ((got.table.size() - header.size()) / table_entry_size > got.lines)
        fail("more entries than mapping lines");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const model::conversion want = model::convert(bytes);

    // Split points taken from the input itself: each byte, in turn, is the
    // size of the next block.
    std::vector<std::size_t> own_sizes(bytes.begin(), bytes.end());
    std::vector<std::size_t> irregular;
    for (std::size_t i = 0; i < 32; ++i)
        irregular.push_back(1 + (i * 37 + size) % 13);

    const outcome whole = run(bytes, memory_source::never, {}, memory_source::never, 300, table_header.size());
    check_shape(whole);
    for (const outcome& got : {whole, run(bytes, 1, {}), run(bytes, 3, {}), run(bytes, 254, {}),
             run(bytes, 255, own_sizes), run(bytes, 7, irregular),
             run(bytes, memory_source::never, {}, memory_source::never, default_block_size, default_output_size)}) {
        if (got.table != whole.table)
            fail("the block sizes changed the table");
        if (got.read_failed)
            fail("a read from memory failed");
    }
    if (whole.table != want.table)
        fail("the table differs from the model's");

    // A read failure at an offset that the input chooses.
    if (size > 0) {
        const std::size_t fail_at = (data[0] * 256U + data[size - 1]) % (size + 1);
        const model::conversion cut = model::convert(bytes, fail_at);
        const outcome got = run(bytes, 1 + data[size / 2] % 64, {}, fail_at);
        check_shape(got);
        if (got.table != cut.table || got.read_failed != cut.read_failed)
            fail("a read failure gave other entries than the model's");
    }
    return 0;
}
