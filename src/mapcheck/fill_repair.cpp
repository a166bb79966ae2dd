#include "mapcheck/fill_repair.hpp"

#include "mapcheck/check_wording.hpp"
#include "mapcheck/mended_form.hpp"
#include "platform/own_frame.hpp"

#include <array>
#include <new>

namespace map2tbl {

void tell_page_named(const mapping_checker& checker, text_forms forms, std::uint16_t fill, check_report& report)
{
    const code_page& named = checker.facts().page.named;
    if (forms.read_notation() == notation::none || named.index == no_code_page)
        return;
    const repair_plan& plan = checker.plan();
    page_values table{};
    for (unsigned code = first_table_code; code <= last_table_code; ++code)
        table[code - first_table_code] = plan.repaired_value(code, fill);
    report_named_page(named, table, report);
}

namespace {

// The file with its imports spliced in, for one reading at a time: too
// large for a DOS stack frame.
alignas(import_splice) unsigned char splice_storage[sizeof(import_splice)];

import_splice& new_splice(
    byte_source& source, import_files& files, check_report* report, import_prints* prints = nullptr)
{
    return *::new (static_cast<void*>(splice_storage)) import_splice(source, files, report, prints);
}

// The fingerprints of the imported files as the check's reading found
// them, which the repair's reading is held to.
import_prints prints_storage;

// Reads source to its end, or to a failure.
void read_to_end(byte_source& source)
{
    std::array<unsigned char, 64> data{};
    for (;;) {
        const byte_source::result got = source.read(data.data(), data.size());
        if (got.count == 0)
            return;
    }
}

// The mapping file from its start, opened again for why; nullptr, with
// the status and error in result, where it cannot be.
byte_source* open_again(repair_files& files, repair_files::reading why, fill_result& result)
{
    byte_source* const again = files.open_again(why, result.error);
    if (again == nullptr)
        result.status = fill_status::open_failed;
    return again;
}

// Where the line `line` of the file with its imports spliced in comes
// from, read once more for it; the line as it is where that fails, and
// where the file's form does not keep its lines one for one as the
// splice counts them (UTF-16, lone CRs, other notations).
line_origin origin_of(repair_files& files, line_count line, const text_forms& forms)
{
    for (std::size_t i = 0; i < forms.size(); ++i) {
        const text_form form = forms[i];
        const bool kept = form == text_form::without_mark || form == text_form::decimal_pointers
            || form == text_form::decimal_bytes || form == text_form::decimal_pointers_and_values
            || form == text_form::decimal_bytes_and_values;
        if (!kept)
            return {nullptr, line};
    }
    int error = 0;
    byte_source* const again = files.open_again(repair_files::reading::mended_check, error);
    if (again == nullptr)
        return {nullptr, line};
    import_splice& imports = new_splice(*again, files, nullptr);
    imports.locate(line);
    std::array<unsigned char, 64> data{};
    while (imports.origin().line == 0) {
        if (imports.read(data.data(), data.size()).count == 0)
            return {nullptr, line};
    }
    return imports.origin();
}

} // namespace

MAP2TBL_OWN_FRAME bool read_mended(mapping_checker& checker, repair_files& files, std::span<unsigned char> block,
    fill_result& result, bool spliced, check_report* report, file_print* top_print)
{
    for (bool read = false;; read = true) {
        const text_form next = mended_form(checker.facts());
        const bool more = result.form.can_add(next);
        if (more)
            result.form.add(next);
        else if (read || !spliced)
            return true;
        byte_source* const again = open_again(files, repair_files::reading::mended_check, result);
        if (again == nullptr)
            return false;
        bool read_well = false;
        const char* failed_path = nullptr;
        if (!spliced) {
            read_well = checker.check_mended(*again, block, result.form);
        } else {
            // What each import gives is told once: the mends after the
            // first change no line's number.
            digesting_source file(*again);
            // The imports' fingerprints of the last reading are those that
            // the repair's reading is held to.
            prints_storage = import_prints{};
            import_splice& imports = new_splice(file, files, read ? nullptr : report, &prints_storage);
            read_well = checker.check_mended(imports, block, result.form, &file);
            if (imports.stopped().trouble != import_trouble::none) {
                report_import(imports.stopped(), import_told::refused, *report);
                result.status = fill_status::refused;
                return false;
            }
            failed_path = imports.failed_path();
            if (read_well && top_print != nullptr)
                *top_print = file.print();
        }
        if (!read_well) {
            result.status = fill_status::read_failed;
            result.error = checker.read_error();
            result.failed_path = failed_path;
            return false;
        }
    }
}

bool follows_imports(const repair_plan& plan) { return plan.import_count > 0 && plan.missing_codes > 0; }

MAP2TBL_OWN_FRAME fill_result fill_repair(mapping_checker& checker, repair_files& files, std::uint16_t fill,
    check_report& report, std::span<unsigned char> raw, std::span<unsigned char> block)
{
    fill_result result{fill_status::written, 0, nullptr, text_forms(), repair_outcome{}, nullptr};
    file_print top_print{};
    const page_hold first_hold = checker.facts().file.hold.hold;
    // A file that imports others is read with them in their place, which
    // the repair holds; in its mended forms, where it has any.
    const bool spliced = follows_imports(checker.plan());
    if (!read_mended(checker, files, block, result, spliced, &report, &top_print))
        return result;
    const repair_plan& plan = checker.plan();
    if (!plan.sound()) {
        // A line after an import, or in one, is told where it stands.
        const line_origin where = spliced && plan.blocking_line > 0 ? origin_of(files, plan.blocking_line, result.form)
                                                                    : line_origin{nullptr, plan.blocking_line};
        report_refusal(plan, report, &where);
        result.status = fill_status::refused;
        return result;
    }
    for (std::size_t i = 0; i < result.form.size(); ++i)
        report_form(result.form[i], report);
    // How the page differs from ASCII, where only this reading shows it.
    if (plan.hold.hold != first_hold)
        report_hold(plan.hold, plan.two_byte_codes, report);
    report_invented(plan, fill, report);
    tell_page_named(checker, result.form, fill, report);
    byte_source* const original = open_again(files, repair_files::reading::repair, result);
    if (original == nullptr)
        return result;
    byte_sink* const out = files.open_output(result.error);
    if (out == nullptr) {
        result.status = fill_status::output_failed;
        return result;
    }
    // The repair reads the file's bytes as they are, held to the first
    // reading's, in the form that the plan says.
    digesting_source top(*original);
    prints_storage.held = true;
    import_splice& imports = new_splice(top, files, nullptr, &prints_storage);
    result.written = write_repair(plan, spliced ? imports : *original, fill, *out, raw, block);
    result.failed_path = imports.failed_path();
    // Imports that stop this reading, and not the one before, have
    // changed since.
    const import_event& stopped = imports.stopped();
    if (stopped.trouble != import_trouble::none) {
        result.written.read_error = 0;
        result.written.changed = true;
        result.written.holds = false;
    }
    // Where the mapping file is as it was, an import changed: it is named.
    if (spliced && result.written.changed && !plan.changed) {
        read_to_end(imports);
        read_to_end(top);
        if (top.print() == top_print)
            result.changed_import = stopped.trouble == import_trouble::none ? imports.changed_path()
                : stopped.path != nullptr                                   ? stopped.path
                                                                            : stopped.name;
    }
    if (!result.written.holds)
        result.status = fill_status::not_written;
    return result;
}

const char* why_unusable(const repair_outcome& written)
{
    return written.changed ? "the file changed while it was repaired" : "the repair does not give the aligned table";
}

} // namespace map2tbl
