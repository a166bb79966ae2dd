// mapcheck: tells whether a mapping file will give the aligned code table
// (128 entries, entry k standing for code 0x80 + k), and where and why it
// will not; with --fill, writes a repaired mapping file.
//
//     mapcheck [--stdout] MAPFILE...
//     mapcheck --fill[=VALUE] MAPFILE > FIXED

#include "command_line.hpp"
#include "command_words.hpp"
#include "mapcheck/check_wording.hpp"
#include "mapcheck/fill_repair.hpp"
#include "mapcheck/fixed_text.hpp"
#include "mapcheck/mapping_check.hpp"
#include "mapcheck/plain_check.hpp"
#include "platform/program_entry.hpp"
#include "platform/system_io.hpp"
#include "text/text_tools.hpp"

#include <array>
#include <new>

// The size of the blocks in which a mapping file is read, a build setting
// as for the converter.
#ifndef MAPCHECK_BLOCK_SIZE
#define MAPCHECK_BLOCK_SIZE 65536
#endif

namespace {

using namespace map2tbl;

constexpr int status_aligned = 0;
constexpr int status_wrong = 1;
constexpr int status_trouble = 2;

constexpr const char* program = "mapcheck";
constexpr const char* usage_forms[] = {"[--stdout] [--fill[=VALUE] [-o FILE]] MAPFILE..."};
constexpr program_usage usage{program, usage_forms};

enum option_id { stdout_option, fill_option, whole_page_option, output, help_option, version_option };
constexpr option_rule options[] = {
    {"", "--stdout", stdout_option},
    {"", "--fill", fill_option, option_rule::value_kind::optional},
    {"", "--whole-page", whole_page_option},
    output_option(output),
    {"", "--help", help_option},
    {"", "--version", version_option},
};

// Where the known code pages are listed: tbl2map, where it is built, or
// the ready tables, which come with mapcheck everywhere.
#if defined(_WIN32) || defined(MAP2TBL_DOS)
#define MAPCHECK_KNOWN_PAGES "the ready tables that come with mapcheck are the known code pages."
#else
#define MAPCHECK_KNOWN_PAGES "tbl2map --codepages lists the known code pages."
#endif

#ifdef MAP2TBL_DOS
// What --help and /? add to the usage on DOS: one screen of 25 lines, none
// of 80 columns; the manual, MAP2TBL.TXT, is the whole reference.
constexpr const char* help = "\n"
                             "Tells whether MAP2TBL gives each mapping file's aligned table: 128 entries,\n"
                             "entry k for code 0x80 + k, each the value that its line says. The findings go\n"
                             "to standard error as FILE:LINE: error: TEXT or FILE:LINE: note: TEXT, then a\n"
                             "summary line for each file.\n"
                             "\n"
                             "  --fill[=VALUE]  write a repaired mapping file: the lines that give entries\n"
                             "                  become one line for each code 0x80 to 0xFF, in order, and\n"
                             "                  a code that the file leaves out gets VALUE (0x0000)\n"
                             "  -o FILE         with --fill, write the repair to FILE, which is replaced\n"
                             "                  only by a whole repair\n"
                             "  --whole-page    with --fill, the codes that the file leaves out are undefined\n"
                             "  --stdout        write the findings to standard output, which DOS redirects:\n"
                             "                  MAPCHECK --stdout CP437.TXT > REPORT.TXT\n"
                             "  --help, /?      show this text; --version shows the version\n"
                             "  --              take the next words as names, even if they begin with '-'\n"
                             "\n"
                             "ERRORLEVEL 0: every file gives the aligned table with its lines' values, or\n"
                             "--fill wrote a repair; 1: a file does not, or --fill refused it; 2: a file\n"
                             "cannot be read, or the command line is wrong.\n"
                             "Every finding and its cause: DOC\\MAP2TBL\\MAP2TBL.TXT.\n";
#else

// The number that the help tells, from the limit itself.
#define MAPCHECK_INVENTED_CODES_TEXT MAP2TBL_TEXT_OF(MAPCHECK_MAX_INVENTED_CODES)

// What --help adds to the usage.
constexpr const char* help
    = "\n"
      "Reads each mapping file by map2tbl's own rules and tells whether map2tbl will\n"
      "give the aligned table, 128 entries with entry k standing for code 0x80 + k,\n"
      "and whether each entry is the value that its line says. Each finding goes to\n"
      "standard error as FILE:LINE: error: TEXT or FILE:LINE: note: TEXT, in line\n"
      "order, then what concerns the whole file as FILE: error: TEXT, and last a line\n"
      "that gives the number of entries and whether they are aligned.\n"
      "\n"
      "Errors, which make the table wrong:\n"
      "  a code of 0x80 to 0xFF missing, given again, or out of ascending order;\n"
      "  a code of 0x100 and up that gives an entry; text glued to a code;\n"
      "  a value that cannot be read, above 0xFFFF, with a minus sign, of more than\n"
      "  32 bits, or one that stops before the rest of its field;\n"
      "  a line longer than 254 characters whose later pieces give entries;\n"
      "  lines that end in CR alone, or a CR alone among lines that end in line\n"
      "  feeds; a zero byte that changes what a line gives; UTF-16 text; no entry;\n"
      "  mapping lines after the first 0x1A when the table is not aligned; a page\n"
      "  that no code table can hold: a double-byte one, an EBCDIC one, or one whose\n"
      "  codes below 0x80 are not ASCII's, but where DOS pages differ too (a note).\n"
      "Notes, which leave the table as it is: a line that gives no entry (a code\n"
      "that cannot be read, such as '@name' lines, or one above 0x7FFF); a code with\n"
      "no value, as files mark an undefined code (its entry is 0x0000); a UTF-8 byte\n"
      "order mark; mapping lines after the first 0x1A of an aligned table.\n"
      "Each kind is told for 10 lines at the most, and then counted. The summary of an\n"
      "aligned file names the known code page that its table is, or the nearest one;\n"
      "a file named for another code page (CP850.TXT) is told so. That is never an\n"
      "error: " MAPCHECK_KNOWN_PAGES "\n"
      "\n"
      "  --fill[=VALUE]  write to standard output a mapping file giving the aligned\n"
      "                  table: the file's bytes as they are, but for its lines that\n"
      "                  give entries, which are replaced, where the first stood, by\n"
      "                  the codes 0x80 to 0xFF in order, each with the file's value\n"
      "                  and comment, or with VALUE (hexadecimal, 0x0000 if not\n"
      "                  given) and #UNDEFINED for a code that the file leaves out;\n"
      "                  each such code is a note. Values written U+XXXX are written\n"
      "                  0xXXXX, decimal codes in hexadecimal (0 to 127 as the bytes\n"
      "                  0x80 + n, 128 to 255 as they are), and decimal values too, a\n"
      "                  UTF-8 byte order mark before the first line is dropped,\n"
      "                  lines ended in CR alone, and a CR alone, are ended in CR LF,\n"
      "                  and UTF-16 text is written as UTF-8.\n"
      "                  glibc's charmaps, .ucm charmaps, Tcl's encoding files,\n"
      "                  console maps of quoted characters and CSV are written as\n"
      "                  mapping files. Refused, with nothing written and the first\n"
      "                  line that stands in the way, where no repair is sound, or\n"
      "                  where it would make up more than " MAPCHECK_INVENTED_CODES_TEXT " codes. An @import NAME\n"
      "                  line is read in its place, from the file's folder or one of\n"
      "                  the three above it, where the file leaves codes out.\n"
      "  --whole-page    with --fill, take the file as a whole page: the codes that it\n"
      "                  leaves out are undefined, however many\n"
      "  -o FILE, --output=FILE\n"
      "                  with --fill, write the repair to FILE, which is replaced only\n"
      "                  by a whole repair: a failure leaves it as it was\n"
      "  --stdout        write the findings and summaries to standard output instead,\n"
      "                  where a DOS shell, which cannot redirect standard error, can\n"
      "                  send them to a file: MAPCHECK --stdout CP437.TXT > REPORT.TXT\n"
      "                  (with --fill, only with -o)\n"
      "  --help          show this text\n"
      "  --version       show the version\n"
      "  --              take the next words as names, even if they begin with '-'\n"
      "\n"
      "Exit status: 0 when every file gives the aligned table with the values that\n"
      "its lines say (or --fill wrote a repair), 1 when a file does not (or --fill\n"
      "refused it), 2 when a file cannot be opened or read, or the command line is\n"
      "wrong.\n";
#endif

// A hexadecimal value of 16 bits, with or without 0x.
bool parse_value(const native_char* text, std::uint16_t& value) { return read_hex16(text, value); }

// The findings about one file, as FILE:LINE: error: TEXT, on standard
// error or, with --stdout, on standard output, where a failure to write
// is kept to be reported.
class printed_report final : public check_report {
public:
    printed_report(const native_char* name, byte_sink& to)
        : name_(name)
        , to_(to)
    {
    }

    void finding(level how, line_count line, const char* text) override
    {
        message out(to_);
        add_name(out, name_);
        if (line > 0) {
            fixed_text number;
            out.add(":").add(number.number(line).c_str());
        }
        out.add(how == level::error ? ": error: " : ": note: ").add(text).add("\n");
        sent(out.send());
    }

    void summary(const char* text) override
    {
        message out(to_);
        add_name(out, name_);
        out.add(": ").add(text).add("\n");
        sent(out.send());
    }

    // The system's error number of the first write that failed, or 0.
    int write_error() const { return write_error_; }

private:
    void sent(int error)
    {
        if (write_error_ == 0)
            write_error_ = error;
    }

    const native_char* name_;
    byte_sink& to_;
    int write_error_ = 0;
};

// The code page that a file's name names.
code_page code_page_named(const native_char* name)
{
    static std::array<char, 256> ascii;
    code_page page{};
    if (!ascii_word(name, ascii) || !code_page_of_file_name(ascii.data(), page))
        page.index = no_code_page;
    return page;
}

// In static storage, as the converter's, and made anew for each file.
unsigned char block_storage[MAPCHECK_BLOCK_SIZE + mapping_input::copy_slack];
unsigned char raw_storage[MAPCHECK_BLOCK_SIZE];
alignas(mapping_checker) unsigned char checker_storage[sizeof(mapping_checker)];

// Says why a repair of the file called name is not to be used: what
// its import at the path import did, where not nullptr.
void tell_unusable(const native_char* name, const char* why, const native_char* output, const char* import = nullptr)
{
    message text(error_messages());
    text.add(program).add(": ");
    add_name(text, name);
    text.add(": ");
    if (import != nullptr)
        text.add(import).add(", which it imports, ");
    text.add(why);
    if (output != nullptr) {
        text.add(": ");
        add_name(text, output);
        text.add(" is left as it was\n").send();
    } else {
        text.add(": do not use the repair on standard output\n").send();
    }
}

// What --fill is asked to do.
struct fill_request {
    bool wanted = false;
    std::uint16_t value = 0;
    const native_char* output = nullptr; // -o FILE; standard output without
    bool whole_page = false; // --whole-page: the codes that the file leaves out are undefined
};

// The files of the repair of the file called name: the file itself, read
// again, and -o's file or standard output.
class repair_files_named final : public repair_files {
public:
    repair_files_named(const native_char* name, const fill_request& fill)
        : name_(name)
        , fill_(fill)
    {
        // A name too long to show here is too long for an import's path:
        // no import is found.
        shown_ = shown_name(name, shown_name_storage.data(), shown_name_storage.size() - 1);
        if (!shown_)
            shown_name_storage[0] = 0;
    }

    byte_source* open_again(reading, int& error) override
    {
        file_.close();
        error = file_.open(name_);
        return error == 0 ? &file_ : nullptr;
    }

    byte_sink* open_output(int& error) override
    {
        if (fill_.output == nullptr) {
            set_binary_output();
            return &standard_output_;
        }
        error = output_file_.open(fill_.output);
        return error == 0 ? &output_file_ : nullptr;
    }

    byte_source* open_import(const char* path, unsigned depth, import_trouble& kind) override
    {
        file_source& file = imports_[depth];
        file.close();
        const native_char* const name = shown_ ? native(path, first_) : nullptr;
        if (name == nullptr)
            return nullptr;
        // Only a regular file: a FIFO could keep the open waiting, and
        // what stands there instead is told.
        static_assert(static_cast<int>(import_trouble::link_loop) - static_cast<int>(import_trouble::folder)
                == static_cast<int>(file_kind::link_loop) - static_cast<int>(file_kind::folder),
            "the kinds stand in one order");
        const file_kind found = kind_of_file(name);
        if (found == file_kind::none)
            return nullptr;
        if (found != file_kind::regular) {
            kind = static_cast<import_trouble>(static_cast<int>(import_trouble::folder) + static_cast<int>(found)
                - static_cast<int>(file_kind::folder));
            return nullptr;
        }
        // A file that is there and cannot be opened (its rights, or no
        // handle left) is told, not passed over for one further up.
        if (file.open(name) != 0) {
            kind = import_trouble::unopened;
            return nullptr;
        }
        if (!file.is_regular()) {
            file.close();
            kind = import_trouble::device;
            return nullptr;
        }
        return &file;
    }

    const char* file_name() const override { return shown_name_storage.data(); }

    bool same_file(const char* path, const char* other) override
    {
        const native_char* const a = native(path, first_);
        const native_char* const b = native(other, second_);
        return a != nullptr && b != nullptr && map2tbl::same_file(a, b);
    }

    // Done with the file: -o may name the file itself.
    void close()
    {
        file_.close();
        for (file_source& imported : imports_)
            imported.close();
    }
    const replacing_sink& output() const { return output_file_; }
    int commit() { return fill_.output != nullptr ? output_file_.commit() : 0; }

private:
    const native_char* name_;
    const fill_request& fill_;
    file_source file_;
    std::array<file_source, max_import_depth> imports_;
    replacing_sink output_file_;
    stdout_sink standard_output_;
    // The mapping file's name as imports' paths begin with it, in static
    // storage: one file is checked at a time.
    static std::array<char, replacing_sink::max_name + 1> shown_name_storage;
    bool shown_ = false;
#ifdef _WIN32
    using native_path = std::array<native_char, max_import_path + 1>;
    // The path of an import as the system takes it, in name; nullptr
    // where it does not fit.
    static const native_char* native(const char* path, native_path& name)
    {
        return native_name(path, name.data(), max_import_path) ? name.data() : nullptr;
    }
    native_path first_{};
    native_path second_{};
#else
    // Where names are bytes, the path is the name.
    struct native_path { };
    static const native_char* native(const char* path, native_path&) { return path; }
    native_path first_;
    native_path second_;
#endif
};

std::array<char, replacing_sink::max_name + 1> repair_files_named::shown_name_storage{};

// Reports that reading the mapping file called name failed, or, where
// path is not nullptr, reading the file at path that an import names.
void report_read_failure(const native_char* name, const char* path, int error)
{
#ifdef _WIN32
    std::array<native_char, max_import_path + 1> native{};
    if (path != nullptr && native_name(path, native.data(), max_import_path))
        name = native.data();
#else
    if (path != nullptr)
        name = path;
#endif
    report_failure(program, "read", name, error);
}

// Repairs the file called name, which checker has read, with what it
// says to report; gives the status.
int repair(const native_char* name, mapping_checker& checker, const fill_request& fill, check_report& report)
{
    repair_files_named files(name, fill);
    const fill_result result = fill_repair(checker, files, fill.value, report, raw_storage, block_storage);
    files.close();
    const repair_outcome& written = result.written;
    switch (result.status) {
    case fill_status::written:
        break;
    case fill_status::refused:
        return status_wrong;
    case fill_status::open_failed:
        report_failure(program, "open", name, result.error);
        return status_trouble;
    case fill_status::read_failed:
        report_read_failure(name, result.failed_path, result.error);
        return status_trouble;
    case fill_status::output_failed:
        report_output_failure(program, fill.output, files.output(), result.error);
        return status_trouble;
    case fill_status::not_written:
        if (written.read_error != 0) {
            report_read_failure(name, result.failed_path, written.read_error);
            if (fill.output == nullptr)
                tell_unusable(name, "the repair on standard output is cut short", nullptr);
        } else if (written.write_error != 0) {
            if (fill.output != nullptr)
                report_output_failure(program, fill.output, files.output(), written.write_error);
            else
                report_failure(program, "write standard output", nullptr, written.write_error);
        } else if (result.changed_import != nullptr) {
            tell_unusable(name, "changed while it was repaired", fill.output, result.changed_import);
        } else {
            tell_unusable(name, why_unusable(written), fill.output);
        }
        return status_trouble;
    }
    if (const int error = files.commit()) {
        report_output_failure(program, fill.output, files.output(), error);
        return status_trouble;
    }
    return status_aligned;
}

// Checks one file, with the findings to report_to; gives its status.
int check_file(const native_char* name, byte_sink& report_to, const fill_request& fill)
{
    mapping_checker& checker = *::new (static_cast<void*>(checker_storage)) mapping_checker;
    checker.name_code_page(code_page_named(name));
    if (fill.whole_page)
        checker.take_as_whole_page();
    // A repair reads the file twice, and may not be written onto it.
    const auto not_regular = [&] {
        message text(error_messages());
        text.add(program).add(": cannot repair ");
        add_name(text, name);
        text.add(": it is not a regular file, and --fill reads it twice\n").send();
        return status_trouble;
    };
    if (fill.wanted && names_special_file(name))
        return not_regular();
    file_source file;
    if (const int error = file.open(name)) {
        report_failure(program, "open", name, error);
        return status_trouble;
    }
    if (fill.wanted && !file.is_regular())
        return not_regular();
    if (!checker.check(file, block_storage)) {
        report_failure(program, "read", name, checker.read_error());
        return status_trouble;
    }
    const bool regular = file.is_regular();
    file.close();
    printed_report report(name, report_to);
    report_check(checker.facts(), report);
    if (fill.wanted)
        return repair(name, checker, fill, report);
    const int status = checker.table_right() ? status_aligned : status_wrong;
    if (follows_imports(checker.plan())) {
        repair_files_named files(name, fill);
        report_imports(checker.plan(), files, report);
        files.close();
    }
    // A file in another notation is read again, to tell the page it names;
    // a pipe or a device, which a second reading would not find the same,
    // is not.
    if (regular) {
        repair_files_named files(name, fill);
        const fill_result named = report_page_named(checker, files, report, block_storage);
        files.close();
        if (named.status != fill_status::written) {
            report_failure(program, named.status == fill_status::open_failed ? "open" : "read", name, named.error);
            return status_trouble;
        }
    }
    // A report on standard output that is lost is a failure; one on
    // standard error cannot be told of anywhere, and the file is what it
    // is.
    if (report.write_error() != 0 && &report_to == &output_messages()) {
        report_failure(program, "write standard output", nullptr, report.write_error());
        return status_trouble;
    }
    return status;
}

// Checks the files called names[1] to names[count]; gives the worst status.
int check_files(int count, native_char** names, byte_sink& report_to, const fill_request& fill)
{
    int status = status_aligned;
    for (int i = 1; i <= count; ++i) {
        const int file_status = check_file(names[i], report_to, fill);
        status = file_status > status ? file_status : status;
    }
    return status;
}

} // namespace

int map2tbl::run_program(int argc, native_char** argv)
{
    wrap_messages();
    fill_request fill;
    bool report_to_stdout = false;
    command_line words(usage, options, argc, argv);
    // The names are gathered at the front of argv, in their order.
    int names = 0;
    for (command_line::item word{}; words.read(word);) {
        switch (word.id) {
        case command_line::no_option:
            argv[++names] = word.value;
            break;
        case help_option: {
            message text(output_messages());
            return send_output(program, add_usage(text, usage).add(help)) ? status_aligned : status_trouble;
        }
        case version_option: {
            message text(output_messages());
            return send_output(program, text.add(program).add(" " MAP2TBL_VERSION "\n")) ? status_aligned
                                                                                         : status_trouble;
        }
        case stdout_option:
            report_to_stdout = true;
            break;
        case fill_option:
            fill.wanted = true;
            if (word.value != nullptr && !parse_value(word.value, fill.value)) {
                words.tell("not a hexadecimal value of 16 bits: ", word.value);
                return status_trouble;
            }
            break;
        case output:
            fill.output = word.value;
            break;
        case whole_page_option:
            fill.whole_page = true;
            break;
        default:
            break;
        }
    }
    const char* mistake = nullptr;
    if (words.mistaken())
        words.tell_mistake();
    else if (names == 0)
        words.tell_missing_word("mapping file");
    else if (fill.wanted && names > 1)
        mistake = "--fill repairs one mapping file at a time";
    else if (fill.wanted && report_to_stdout && fill.output == nullptr)
        mistake = "--stdout with --fill needs -o FILE, as the repair would go to standard output";
    else if (fill.output != nullptr && !fill.wanted)
        mistake = "-o names the file of --fill's repair, and there is no --fill";
    else if (fill.whole_page && !fill.wanted)
        mistake = "--whole-page tells --fill how to repair, and there is no --fill";
    // The report or the repair is never poured into a file it is made of.
    else if ((report_to_stdout || (fill.wanted && fill.output == nullptr))
        && standard_output_is_input(program, argv + 1, names))
        return status_trouble;
    else
        return check_files(names, argv, report_to_stdout ? output_messages() : error_messages(), fill);
    if (mistake != nullptr)
        words.tell(mistake);
    return status_trouble;
}
