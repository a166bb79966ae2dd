#include "mapcheck/fill_repair.hpp"

#include "mapcheck/check_wording.hpp"
#include "mapcheck/mended_form.hpp"

namespace map2tbl {

namespace {

// The table that a file in another notation gives, against the page that
// it names.
void tell_page_named(const mapping_checker& checker, text_form form, std::uint16_t fill, check_report& report)
{
    const code_page& named = checker.facts().page.named;
    if (notation_of(form) == notation::none || named.index == no_code_page)
        return;
    const repair_plan& plan = checker.plan();
    page_values table{};
    for (unsigned code = first_table_code; code <= last_table_code; ++code) {
        const repair_plan::code& given = plan.of(code);
        table[code - first_table_code] = !plan.given(code) ? fill : given.has_value ? given.value : 0;
    }
    report_named_page(named, table, report);
}

// Reads the file again in the form that --fill mends it in, where that is
// not as it is; false, with the status and error in result, when that
// fails.
bool read_mended(mapping_checker& checker, repair_files& files, std::span<unsigned char> block, fill_result& result)
{
    if (result.form == text_form::as_is)
        return true;
    byte_source* const again = files.open_again(repair_files::reading::mended_check, result.error);
    if (again == nullptr) {
        result.status = fill_status::open_failed;
        return false;
    }
    if (!checker.check_mended(*again, block, result.form)) {
        result.status = fill_status::read_failed;
        result.error = checker.read_error();
        return false;
    }
    return true;
}

} // namespace

fill_result fill_repair(mapping_checker& checker, repair_files& files, std::uint16_t fill, check_report& report,
    std::span<unsigned char> raw, std::span<unsigned char> block)
{
    fill_result result{fill_status::written, 0, mended_form(checker.facts()), repair_outcome{}};
    if (!read_mended(checker, files, block, result))
        return result;
    const repair_plan& plan = checker.plan();
    if (!plan.sound()) {
        report_refusal(plan, report);
        result.status = fill_status::refused;
        return result;
    }
    report_form(result.form, report);
    report_invented(plan, fill, report);
    tell_page_named(checker, result.form, fill, report);
    byte_source* const original = files.open_again(repair_files::reading::repair, result.error);
    if (original == nullptr) {
        result.status = fill_status::open_failed;
        return result;
    }
    byte_sink* const out = files.open_output(result.error);
    if (out == nullptr) {
        result.status = fill_status::output_failed;
        return result;
    }
    // The repair reads the file's bytes as they are, held to the first
    // reading's, in the form that the plan says.
    result.written = write_repair(plan, *original, fill, *out, raw, block);
    if (!result.written.holds)
        result.status = fill_status::not_written;
    return result;
}

fill_result report_page_named(
    mapping_checker& checker, repair_files& files, check_report& report, std::span<unsigned char> block)
{
    fill_result result{fill_status::written, 0, mended_form(checker.facts()), repair_outcome{}};
    if (notation_of(result.form) == notation::none || !read_mended(checker, files, block, result))
        return result;
    if (checker.plan().sound())
        tell_page_named(checker, result.form, 0, report);
    return result;
}

const char* why_unusable(const repair_outcome& written)
{
    return written.changed ? "the file changed while it was repaired" : "the repair does not give the aligned table";
}

} // namespace map2tbl
