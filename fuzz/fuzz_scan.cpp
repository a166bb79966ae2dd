// Fuzz target: scan_mapping_line on arbitrary text of up to 254
// characters. The line buffer is a heap object of its exact size, so that
// any access outside it is caught; the bytes after the text are filled in
// two different ways, which must not change the results.

#include "mapping_reader.hpp"
#include "support/reference_model.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

using namespace map2tbl;

void fail(const char* what)
{
    (void)std::fprintf(stderr, "fuzz_scan: %s\n", what);
    std::abort();
}

struct result {
    bool scanned;
    std::int16_t char_nr;
    std::uint16_t uni_symb;
};

result scan(std::string_view text, unsigned char filler)
{
    auto buffer = std::make_unique<line_buffer>();
    buffer->fill(filler);
    std::copy(text.begin(), text.end(), buffer->begin());
    (*buffer)[text.size()] = 0;
    result r{false, 0x1234, 0x5678};
    r.scanned = scan_mapping_line(*buffer, r.char_nr, r.uni_symb);
    if (!r.scanned && (r.char_nr != 0x1234 || r.uni_symb != 0x5678))
        fail("a skipped line changed the values");
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), std::min(size, max_line_chars));
    const result a = scan(text, '7');
    const result b = scan(text, 0xFF);
    if (a.scanned != b.scanned || a.char_nr != b.char_nr || a.uni_symb != b.uni_symb)
        fail("bytes after the text changed the result");

    const model::scan_result want = model::scan_line(text);
    if (a.scanned != want.scanned)
        fail("skipped where the model scans, or the other way round");
    if (a.scanned && (a.char_nr != want.char_nr || a.uni_symb != want.uni_symb))
        fail("the values differ from the model's");
    return 0;
}
