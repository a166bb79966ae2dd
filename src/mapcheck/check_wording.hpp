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

// Tells, as one error, why the plan is not a sound repair; at where,
// where not nullptr, in place of the plan's line: a line of the mapping
// file, or one of an imported file, which the text then names.
void report_refusal(const repair_plan& plan, check_report& to, const line_origin* where = nullptr);

// Tells why no code table can hold the file's page, as an error, or, as
// a note, how a page that one holds differs from ASCII below 0x80.
void report_hold(const hold_verdict& hold, line_count two_byte_codes, check_report& to);

// Tells, as one error, the line that the reader of the file's notation
// could not read, where it found one.
void report_unread(const repair_plan& plan, check_report& to);

// Tells, as a note, how the repair mends the form of the whole text.
void report_form(text_form form, check_report& to);

// Tells, as a note, whether the repair's table is the page that the file
// names, or at how many codes it differs from it; where it is, the notes
// after it tell the pages a few codes from it.
void report_named_page(const code_page& page, const page_values& table, check_report& to);

// Tells, as notes, each run of codes that a repair with fill invents.
void report_invented(const repair_plan& plan, std::uint16_t fill, check_report& to);

// Tells of an import what told says: as a note, the file that --fill
// reads in its place, or that the file at its path gives no entry; as
// one error, why --fill does not follow it; or as a note of the check,
// the file that --fill would read, or why it would refuse the import.
void report_import(const import_event& import, import_told told, check_report& to);

} // namespace map2tbl

#endif
