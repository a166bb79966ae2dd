#include "mapcheck/fill_repair.hpp"

#include "mapcheck/check_wording.hpp"
#include "mapcheck/mended_form.hpp"
#include <new>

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

// The file with its imports spliced in, for one reading at a time: too
// large for a DOS stack frame.
alignas(import_splice) unsigned char splice_storage[sizeof(import_splice)];

import_splice& new_splice(byte_source& source, import_files& files, check_report* report)
{
    return *::new (static_cast<void*>(splice_storage)) import_splice(source, files, report);
}

} // namespace

bool follows_imports(const repair_plan& plan) { return plan.import_count > 0 && plan.missing_codes > 0; }

void report_imports(const repair_plan& plan, import_files& files, check_report& report)
{
    if (!follows_imports(plan))
        return;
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
            if (find_import(files, told.base, line.name.data(), line.name_size, 0, path.data()) == nullptr)
                told.trouble = import_trouble::not_found;
        }
        report_import(told, import_told::checked, report);
    }
}

fill_result fill_repair(mapping_checker& checker, repair_files& files, std::uint16_t fill, check_report& report,
    std::span<unsigned char> raw, std::span<unsigned char> block)
{
    fill_result result{fill_status::written, 0, nullptr, mended_form(checker.facts()), repair_outcome{}};
    // A file that imports others is read with them in their place, which
    // the repair holds; in its mended form, where it has one.
    const bool spliced = follows_imports(checker.plan());
    if (!spliced) {
        if (!read_mended(checker, files, block, result))
            return result;
    } else {
        byte_source* const again = files.open_again(repair_files::reading::mended_check, result.error);
        if (again == nullptr) {
            result.status = fill_status::open_failed;
            return result;
        }
        digesting_source file(*again);
        import_splice& imports = new_splice(file, files, &report);
        const bool read = checker.check_mended(imports, block, result.form, &file);
        if (imports.stopped().trouble != import_trouble::none) {
            report_import(imports.stopped(), import_told::refused, report);
            result.status = fill_status::refused;
            return result;
        }
        if (!read) {
            result.status = fill_status::read_failed;
            result.error = checker.read_error();
            result.failed_path = imports.failed_path();
            return result;
        }
    }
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
    import_splice& imports = new_splice(*original, files, nullptr);
    result.written = write_repair(plan, spliced ? imports : *original, fill, *out, raw, block);
    result.failed_path = imports.failed_path();
    // Imports that stop this reading, and not the one before, have
    // changed since.
    if (imports.stopped().trouble != import_trouble::none) {
        result.written.read_error = 0;
        result.written.changed = true;
        result.written.holds = false;
    }
    if (!result.written.holds)
        result.status = fill_status::not_written;
    return result;
}

fill_result report_page_named(
    mapping_checker& checker, repair_files& files, check_report& report, std::span<unsigned char> block)
{
    fill_result result{fill_status::written, 0, nullptr, mended_form(checker.facts()), repair_outcome{}};
    if (notation_of(result.form) == notation::none || !read_mended(checker, files, block, result))
        return result;
    if (checker.plan().sound())
        tell_page_named(checker, result.form, 0, report);
    report_unread(checker.plan(), report);
    return result;
}

const char* why_unusable(const repair_outcome& written)
{
    return written.changed ? "the file changed while it was repaired" : "the repair does not give the aligned table";
}

} // namespace map2tbl
