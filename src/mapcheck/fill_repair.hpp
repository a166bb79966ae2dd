// What mapcheck --fill does with a file that its first reading checked,
// in one call for the program, its tests and the fuzzer alike: text that
// map2tbl misreads as a whole is checked again in its mended form, a file
// with no sound repair is refused, the codes that the repair makes up are
// told, and the repair is written and read back as it goes. The caller
// owns the files: it opens them when asked, and tells the failures.
#ifndef MAP2TBL_FILL_REPAIR_HPP
#define MAP2TBL_FILL_REPAIR_HPP

#include "byte_io.hpp"
#include "mapcheck/check_report.hpp"
#include "mapcheck/import_splice.hpp"
#include "mapcheck/mapping_check.hpp"
#include "mapcheck/mapping_repair.hpp"
#include "mapcheck/text_form.hpp"

#include <cstdint>
#include <span>

namespace map2tbl {

// Where a repair reads its mapping file again, and the files that its
// imports name, and writes what it makes.
class repair_files : public import_files {
public:
    // Why the file is read again: to check it in its mended form, or to
    // write its repair.
    enum class reading : unsigned char { mended_check, repair };

    // The mapping file from its start, open until the next call or until
    // the repair ends; nullptr when it cannot be opened, with error set
    // to the system's error number.
    virtual byte_source* open_again(reading why, int& error) = 0;
    // Where the repair goes, asked for only when a repair is to be
    // written; nullptr when it cannot be opened, with error set.
    virtual byte_sink* open_output(int& error) = 0;

protected:
    ~repair_files() = default;
};

// How far a repair came.
enum class fill_status : unsigned char {
    written, // the whole repair was written, and it holds
    refused, // no sound repair exists: the report has told why
    open_failed, // the mapping file could not be opened again
    read_failed, // reading it again in its mended form failed
    output_failed, // where the repair goes could not be opened
    not_written, // the repair was begun, and written tells what went wrong
};

struct fill_result {
    fill_status status;
    int error; // the system's error number of open_failed, read_failed and output_failed
    const char* failed_path; // of read_failed and not_written: the imported file whose read failed, or nullptr
    text_forms form; // how the file was read for the repair, one form after another
    repair_outcome written; // of the repair, where it was begun
    // Of not_written: the import that changed while the mapping file
    // stayed as it was, by its path (by its name where none is found);
    // nullptr where the file itself changed or none did.
    const char* changed_import = nullptr;
};

// Repairs the file that checker has read, giving the codes it leaves out
// fill: tells the refusal or the codes made up to report, and writes the
// repair to the output of files. raw and block are storage for the
// readings, as write_repair takes them.
fill_result fill_repair(mapping_checker& checker, repair_files& files, std::uint16_t fill, check_report& report,
    std::span<unsigned char> raw, std::span<unsigned char> block);

// Whether --fill reads the files that the plan's imports name: only
// where the file leaves codes out, which they may give. A file that
// gives every code gives its table without them, and its repair keeps
// the import lines as they are.
bool follows_imports(const repair_plan& plan);

// The steps of --fill that the check without it takes too (plain_check).

// Reads the file again in the forms that --fill mends it in, a form more
// each time that a reading tells one, until a reading tells none that can
// follow those; a file that follows its imports (spliced) is read again
// with them spliced in, in its mended forms or as it is, and the first
// reading's imports are told to report. false, with the status and error
// in result, when a reading fails, or an import stops it, which report is
// told. top_print, where given, takes the mapping file's fingerprint.
bool read_mended(mapping_checker& checker, repair_files& files, std::span<unsigned char> block, fill_result& result,
    bool spliced, check_report* report, file_print* top_print = nullptr);

// Tells report the table that a file in another notation gives, with the
// codes that it leaves out fill, against the page that the file names.
void tell_page_named(const mapping_checker& checker, text_forms forms, std::uint16_t fill, check_report& report);

// Why a repair that was begun and holds no read or write failure is not
// to be used, in the words that mapcheck tells it with.
const char* why_unusable(const repair_outcome& written);

} // namespace map2tbl

#endif
