// What the check without --fill tells once its reading is done, where
// that needs files again: the file that --fill would read for each import
// that the file has, and, for a file in another notation that names a
// known page, whether --fill's repair would give that page, from a
// reading of the file as --fill reads it.
#ifndef MAP2TBL_PLAIN_CHECK_HPP
#define MAP2TBL_PLAIN_CHECK_HPP

#include "mapcheck/check_report.hpp"
#include "mapcheck/fill_repair.hpp"
#include "mapcheck/mapping_check.hpp"

#include <span>

namespace map2tbl {

// Tells, as notes, the file that --fill would read for each import that
// the checker found, or why it would refuse it, opening them through
// files.
void report_imports(const repair_plan& plan, import_files& files, check_report& report);

// What the check without --fill tells of a file in another notation that
// checker has read, and that names a known page: the file is read again as
// --fill reads it, and where a repair with the codes that it leaves out
// 0x0000 is sound, the note that --fill gives tells whether its table is
// that page. status is written when the reading went well, whether or not
// there was a page to tell; open_failed or read_failed, with error, when
// it did not. The caller's status of the check is the first reading's.
fill_result report_page_named(
    mapping_checker& checker, repair_files& files, check_report& report, std::span<unsigned char> block);

} // namespace map2tbl

#endif
