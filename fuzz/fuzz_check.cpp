// Fuzz target: mapcheck's account of arbitrary bytes. The entries that it
// says the file gives must be the bytes that convert writes; whether it
// finds the table aligned must be what the plain model finds; whenever it
// accepts the file for repair, the repair must convert to the aligned
// table with the file's first value for each code it gives and the fill
// value for the rest, and be right when it is checked again; a status
// of 0 is what the model finds right: an aligned table whose every entry
// is the value that its line says, as its text shows it; a repair of a
// file that changed between the readings, in the mended form or for the
// repair, is told as one; and a file in another notation is refused
// where, and only where, the model finds a line that it cannot read.

#include "support/check_support.hpp"
#include "support/reference_model.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
    const std::uint16_t fill = 0xFFFD;
    const test_support::check_run run = test_support::run_check(
        bytes, test_support::check_setup().block(std::size_t{1} + (size > 0 ? data[0] : 0U)).storage(300).fill(fill));
    if (!run.read)
        fail("a read failed without a failure");
    if (run.table != convert_bytes(bytes).table)
        fail("the entries differ from what convert writes");
    const model::check_model model = model::check(bytes, fill);
    if (run.aligned != model.aligned)
        fail("aligned differs from the model");
    if (run.right != model.right)
        fail("right differs from the model: status 0 is an aligned table with the values its lines say");
    // A file in another notation that the model cannot read is refused
    // at the line where the model stops, and only such a file so. The
    // model reads the notation from the file's own bytes: where another
    // form comes first, as UTF-16 or a byte order mark, it is not asked.
    const bool judged = run.form.size() <= 1;
    const std::optional<model::notation_kind> notation
        = run.form.size() == 1 ? test_support::model_notation(run.form[0]) : std::nullopt;
    const std::size_t unread = notation ? model::read_notation(bytes, *notation).refused_line : 0;
    if (unread != 0 && (run.repair || run.why_not != refusal::notation_unread || run.blocking_line != unread))
        fail("a line that the model cannot read in the file's notation is not the line refused");
    if (judged && unread == 0 && run.why_not == refusal::notation_unread)
        fail("a line is refused that the model reads in the file's notation");
    if (!run.repair)
        return 0;
    if (!run.written.holds)
        fail("the repair does not read back");
    if (convert_bytes(*run.repair).table
        != model::check(test_support::mended_bytes(bytes, run.form), fill).repaired_table)
        fail("the repair differs from the model's");
    // The repair, checked again, is right.
    if (!test_support::run_check(*run.repair, test_support::check_setup().storage(300)).right)
        fail("the repair, checked again, is not right");
    // The file changed in one byte, or grown by one, between the readings.
    std::string changed(bytes);
    const std::size_t at = size > 1 ? data[1] % size : 0;
    changed[at] = static_cast<char>(changed[at] ^ 0x40);
    for (const std::string& again : {changed, std::string(bytes) + "\n"}) {
        for (const bool mended : {false, true}) {
            if (mended && run.form == text_form::as_is)
                continue;
            test_support::check_setup setup;
            setup.block(7).storage(300).fill(fill);
            if (mended)
                setup.read_mended(again);
            else
                setup.read_again(again);
            const test_support::check_run other = test_support::run_check(bytes, setup);
            if (other.repair && (!other.written.changed || other.written.holds))
                fail("a repair of a file that changed between the readings holds");
        }
    }
    return 0;
}
