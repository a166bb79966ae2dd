// map2tbl: converts a code page mapping file into a code table.
//
//     map2tbl MAPFILE > TABLE
//     map2tbl -o TABLE MAPFILE
//     map2tbl --help | -h | --version
//
// -o TABLE may be written -oTABLE, --output=TABLE or --output TABLE.
// The last command-line word names the mapping file. The table goes to
// standard output; the exit status is 0 when the whole table was written.
// The same run on every system: the platform's side is in platform/.

#include "code_table.hpp"
#include "command_line.hpp"
#include "command_words.hpp"
#include "converter.hpp"
#include "message.hpp"
#include "platform/program_entry.hpp"
#include "platform/system_io.hpp"

// The sizes of the read block and of the output buffer are build
// settings, so that a small system can have small ones. Elsewhere the
// block is 128 KiB: on a large file, 16 KiB blocks cost about a third more
// time in the system, larger ones gain nothing measurable, and a small
// file never touches the part it does not fill.
#ifndef MAP2TBL_BLOCK_SIZE
#define MAP2TBL_BLOCK_SIZE 131072
#endif
#ifndef MAP2TBL_OUTPUT_SIZE
#define MAP2TBL_OUTPUT_SIZE 65536
#endif
static_assert(MAP2TBL_BLOCK_SIZE >= map2tbl::table_header.size(), "a block holds at least a table's header");

namespace {

using namespace map2tbl;

// In static storage and never cleared: a run touches only the pages that
// its file fills, and the system gives those zeroed.
unsigned char block_storage[MAP2TBL_BLOCK_SIZE + mapping_input::copy_slack];
unsigned char output_storage[MAP2TBL_OUTPUT_SIZE];

constexpr int status_written = 0;
constexpr int status_failed = 1;

constexpr const char* program = "map2tbl";
constexpr const char* usage_forms[] = {"MAPFILE > TABLE", "-o TABLE MAPFILE"};
constexpr program_usage usage{program, usage_forms, true};

enum option_id { output };
constexpr option_rule options[] = {output_option(output)};

// The line end of the text that map2tbl writes for people on standard
// output, which is binary on every system.
#if defined(_WIN32) || defined(MAP2TBL_DOS)
constexpr const char* line_end = "\r\n";
#else
constexpr const char* line_end = "\n";
#endif

// Shows the usage and what the program does; true when all was written.
bool show_help()
{
    message help(output_messages());
    add_usage(help, usage, line_end)
        .add("Converts a code page mapping file into a code table on standard output.")
        .add(line_end)
        .add("With -o TABLE it writes TABLE, and replaces it only when all was written.")
        .add(line_end)
#ifdef MAP2TBL_DOS
        .add("ERRORLEVEL 0: the whole table was written; 1: it was not.")
#else
        .add("Exit status: 0 when the whole table was written, 1 otherwise.")
#endif
        .add(line_end);
    return send_output(program, help);
}

bool show_version()
{
    message text(output_messages());
    return send_output(program, text.add(program).add(" " MAP2TBL_VERSION).add(line_end));
}

// What a last word that names no file that can be opened asks for: the
// help (--help, -h) or the version (--version), which a file of that name
// would not.
enum class request { none, help, version };

request requested(const native_char* word)
{
    if (is_word(word, "--help") || is_word(word, "-h"))
        return request::help;
    if (is_word(word, "--version"))
        return request::version;
    return request::none;
}

} // namespace

int map2tbl::run_program(int argc, native_char** argv)
{
    // The last word is the mapping file's name whatever it is. Of the words
    // before it, -o FILE names the table's file, and the others are
    // ignored, as they always were.
    command_line earlier(usage, options, argc - 1, argv);
    earlier.read_leniently();
    if (argc < 2) {
        earlier.tell_missing_word("mapping file");
        return status_failed;
    }
    const native_char* const path = argv[argc - 1];
    set_binary_output();
    // No file can be called /? on DOS and Windows, and it is how users
    // ask a program for help there.
    if (is_dos_help(path))
        return show_help() ? status_written : status_failed;
    const native_char* table_name = nullptr;
    for (command_line::item word{}; earlier.read(word);) {
        if (word.id == output)
            table_name = word.value;
    }
    if (earlier.mistaken()) {
        earlier.tell_mistake();
        return status_failed;
    }
    if (table_name == nullptr && standard_output_is_input(program, &path, 1))
        return status_failed;

    file_source mapping_file;
    if (mapping_file.open(path) != 0) {
        switch (requested(path)) {
        case request::help:
            return show_help() ? status_written : status_failed;
        case request::version:
            return show_version() ? status_written : status_failed;
        case request::none:
            break;
        }
        message text(output_messages());
        text.add("Cannot open ");
        add_name(text, path);
        if (const int error = text.add(" for reading\r\n").send())
            report_failure(program, "write standard output", nullptr, error);
        return status_failed;
    }

    // A code table read as a mapping file gives a table of no entries: it
    // is refused before a byte is written or a file replaced, as the
    // words were likely given the wrong way round.
    mapping_input file_1(mapping_file, block_storage);
    if (begins_with_table_header(file_1.first_bytes(table_header.size()))) {
        message text(error_messages());
        text.add(program).add(": ");
        add_name(text, path);
        text.add(" is a code table, not a mapping file\n").send();
        return status_failed;
    }

    // With -o the table goes to a temporary file that takes the name of
    // TABLE only once the whole table is in it.
    stdout_sink standard_output;
    replacing_sink table_file;
    byte_sink* table_sink = &standard_output;
    if (table_name != nullptr) {
        // A table is never written over its own mapping file.
        if (open_output(program, table_file, table_name, path, "the mapping file") != 0)
            return status_failed;
        table_sink = &table_file;
    }
    table_output out(*table_sink, output_storage);
    convert(file_1, out);
    mapping_file.close();

    int status = status_written;
    if (file_1.failed()) {
        report_failure(program, "read", path, file_1.error());
        status = status_failed;
    }
    if (out.failed()) {
        if (table_name != nullptr)
            report_output_failure(program, table_name, table_file, out.error());
        else
            report_failure(program, "write standard output", nullptr, out.error());
        status = status_failed;
    }
    if (status == status_written && table_name != nullptr) {
        if (const int error = table_file.commit()) {
            report_output_failure(program, table_name, table_file, error);
            status = status_failed;
        }
    }
    return status;
}
