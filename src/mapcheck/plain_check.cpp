/*
 * Adds to the report what needs files again after the checker's first reading. Import lines are
 * looked up one by one through the caller's import_files, starting from the plan. A file in
 * another notation is read a second time with the same checker, and its notes come from the plan
 * as it stands after that reading.
 */
#include "mapcheck/plain_check.hpp"

#include "mapcheck/check_wording.hpp"
#include "mapcheck/mended_form.hpp"
#include "platform/own_frame.hpp"

#include <array>

namespace map2tbl {

void report_imports(const repair_plan& plan, import_files& files, check_report& report)
{
    if (!follows_imports(plan))
        return;
    // import_count may exceed the array's room, so it is cut to that before the loop indexes by
    // it.
    const std::size_t listed = plan.import_count < plan.imports.size() ? plan.import_count : plan.imports.size();
    for (std::size_t i = 0; i < listed; ++i) {
        const repair_plan::import& line = plan.imports[i];
        import_event told{};
        told.line = line.line;
        told.name = line.name.data();
        told.trouble = import_name_trouble(line.name.data(), line.name_size);
        std::array<char, max_import_path + 1> path{};
        if (told.trouble == import_trouble::none) {
            told.base = files.file_name();
            told.path = path.data();
            (void)find_import(files, told.base, line.name.data(), line.name_size, 0, path.data(), told.trouble);
        }
        // Told before the pass ends, since told.path only points into path, which does not outlive
        // it.
        report_import(told, import_told::checked, report);
    }
}

MAP2TBL_OWN_FRAME fill_result report_page_named(
    mapping_checker& checker, repair_files& files, check_report& report, std::span<unsigned char> block)
{
    fill_result result{fill_status::written, 0, nullptr, mended_form(checker.facts()), repair_outcome{}, nullptr};
    // A file in no other notation is not opened again, and the status set above goes back as it
    // is.
    if (result.form.read_notation() == notation::none)
        return result;
    result.form = text_forms();
    // A reading that fails returns here with what it put in result, before a note is drawn from
    // its plan.
    if (!read_mended(checker, files, block, result, false, nullptr))
        return result;
    // What --fill refuses the page for, or the note that it gives.
    const repair_plan& plan = checker.plan();
    if (plan.why_not == refusal::unheld_page || (plan.sound() && plan.hold.held()))
        report_hold(plan.hold, plan.two_byte_codes, report);
    if (plan.sound())
        tell_page_named(checker, result.form, 0, report);
    report_unread(checker.plan(), report);
    return result;
}

} // namespace map2tbl
