// The words of mapcheck's report: every text that it tells of a mapping
// file, made from the facts that the checker collected, in one place.
#ifndef MAP2TBL_CHECK_WORDING_HPP
#define MAP2TBL_CHECK_WORDING_HPP

#include "mapcheck/check_findings.hpp"
#include "mapcheck/check_report.hpp"
#include "mapcheck/import_paths.hpp"
#include "mapcheck/repair_plan.hpp"
#include "mapcheck/text_form.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

namespace map2tbl {

// Tells every finding, in line order, then what concerns the whole file,
// then the summary.
void report_check(const check_facts& facts, check_report& to);

// Tells, as one error, why the plan is not a sound repair.
void report_refusal(const repair_plan& plan, check_report& to);

// Tells, as a note, how the repair mends the form of the whole text.
void report_form(text_form form, check_report& to);

// Tells, as a note, whether the repair's table is the page that the file
// names, which differs from it at so many codes.
void report_named_page(const code_page& page, std::size_t differing, check_report& to);

// Tells, as notes, each run of codes that a repair with fill invents.
void report_invented(const repair_plan& plan, std::uint16_t fill, check_report& to);

// Tells, as a note, the file that --fill reads in the place of an import.
void report_import_read(const import_event& read, check_report& to);

// Tells, as a note, that the file at path, read for an import, gives no
// entry.
void report_import_unneeded(const char* path, check_report& to);

// Tells, as one error, why --fill does not follow an import.
void report_import_refusal(const import_event& stopped, check_report& to);

// Tells, as a note of the check, the file that --fill would read for an
// import of the mapping file, or why it would refuse the import.
void report_import_check(const import_event& import, check_report& to);

} // namespace map2tbl

#endif
