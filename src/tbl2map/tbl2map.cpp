// tbl2map: shows what a code table holds, and knows the code pages.
//
//     tbl2map [-o FILE] TABLE              the mapping file that map2tbl
//                                          turns back into the table
//     tbl2map --grid [-o FILE] TABLE       a chart of its characters
//     tbl2map --html [-o FILE] TABLE       the chart as a web page
//     tbl2map --html [-o FILE] TABLE TABLE one chart of two tables, marked
//                                          where they differ
//     tbl2map --identify TABLE...          the known code page each equals,
//                                          or the nearest
//     tbl2map [--html] --codepage NAME [-o FILE]
//                                          the mapping file, or the chart,
//                                          of a known page
//     tbl2map --codepages                  the known pages, one to a line
//     tbl2map --html --codepages [-o FILE] the web page of every page's chart
//     tbl2map --codepages NAME             all that is known of one page
//     tbl2map --help | /? | --version
//
// -o FILE is also --output=FILE, and -- ends the options. A listing, a
// page's mapping file and a web page are data, the same bytes on every
// system; the other outputs are text for a person, which goes out as the
// messages do.

#include "code_table.hpp"
#include "command_line.hpp"
#include "command_words.hpp"
#include "platform/program_entry.hpp"
#include "platform/system_io.hpp"
#include "platform/text_lines.hpp"
#include "tbl2map/code_chart.hpp"
#include "tbl2map/html_chart.hpp"
#include "tbl2map/identification.hpp"
#include "tbl2map/mapping_listing.hpp"
#include "tbl2map/page_catalogue.hpp"
#include "tbl2map/table_check.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace {

using namespace map2tbl;

// The exit statuses: a table shown, or not...
constexpr int status_done = 0;
constexpr int status_failed = 1;
// ... and of --identify: every table a known code page, one that is not,
// one that cannot be read or is no code table, or a failure to write.
constexpr int status_known = 0;
constexpr int status_unknown = 1;
constexpr int status_trouble = 2;

constexpr const char* program = "tbl2map";
constexpr const char* usage_forms[] = {"[--grid | --html] [-o FILE] TABLE", "--html [-o FILE] TABLE TABLE",
    "--identify TABLE...", "[--html] --codepage NAME [-o FILE]", "--codepages [NAME]", "--html --codepages [-o FILE]"};
constexpr program_usage usage{program, usage_forms};

enum option_id {
    grid,
    html_option,
    identify_option,
    code_page_option,
    code_pages_option,
    output,
    help_option,
    version_option
};
constexpr option_rule options[] = {
    {"", "--grid", grid},
    {"", "--html", html_option},
    {"", "--identify", identify_option},
    {"", "--codepage", code_page_option},
    {"", "--codepages", code_pages_option},
    output_option(output),
    {"", "--help", help_option},
    {"", "--version", version_option},
};

#ifdef MAP2TBL_DOS
// What --help and /? add to the usage on DOS: with it, one screen of 25
// lines, none of 80 columns; the manual, MAP2TBL.TXT, is the whole
// reference.
constexpr const char* help = "\n"
                             "Shows what a code table made by MAP2TBL holds, and knows the code pages that\n"
                             "DOS, Windows, Unix and the Mac OS used. Without options, writes the mapping\n"
                             "file that MAP2TBL turns back into the table.\n"
                             "  --grid           draw a chart of the characters in the active code page\n"
                             "  --html           write the chart as a web page, to open in any browser\n"
                             "  --identify       tell the known code page each table is, or the nearest\n"
                             "  --codepage NAME  write the mapping file of a known code page\n"
                             "  --codepages      list the known code pages; with NAME, show that one\n"
                             "  -o FILE          write to FILE, replaced only when all was written\n"
                             "  --help, /?       show this text; --version its version; -- ends the options\n"
                             "\n"
                             "ERRORLEVEL 0: the table was shown; with --identify, every table is a known\n"
                             "code page. 1: a table cannot be read or is no code table, a code page is\n"
                             "unknown, or the command line is wrong; with --identify, a table is no known\n"
                             "code page. 2: with --identify, a table cannot be read or is no code table.\n"
                             "The ready tables are in NLS\\MAP2TBL\\; the manual is DOC\\MAP2TBL\\MAP2TBL.TXT.\n";
#else

// What --help adds to the usage.
constexpr const char* help = "\n"
                             "Shows what a code table made by map2tbl holds, and knows the single-byte code\n"
                             "pages of DOS, Windows, ISO 8859, KOI8 and the Mac OS.\n"
                             "\n"
                             "Without options, writes to standard output a mapping file that map2tbl turns\n"
                             "back into the same table: one line per entry, entry k as code 0x80 + k, with\n"
                             "the character's Unicode name as its comment.\n"
                             "\n"
                             "  --grid           draw a chart of the characters, sixteen codes to a row\n"
#ifdef _WIN32
                             "                   (to a file or a pipe in UTF-8: after chcp 65001, type and\n"
                             "                   more show it as the console does)\n"
#endif
                             "  --html           write the chart as a web page, which any browser opens and\n"
                             "                   prints on one page; of two tables, one chart that marks\n"
                             "                   where they differ; with --codepage, a known page's chart;\n"
                             "                   with --codepages, the page of every known page's chart\n"
                             "  --identify       tell for each table the known code page it equals, with the\n"
                             "                   pages a few codes from it, or the nearest three and each\n"
                             "                   code where they differ\n"
                             "  --codepage NAME  write the mapping file of a known code page, which map2tbl\n"
                             "                   turns into its table, headed by comments that name it; an\n"
                             "                   undefined code is a code with no value and the comment\n"
                             "                   #UNDEFINED\n"
                             "  --codepages      list the known code pages and their main names\n"
                             "  --codepages NAME show the code page called NAME: what it is, its ready table\n"
                             "                   and all its names\n"
                             "  -o FILE, --output=FILE\n"
                             "                   write to FILE instead of standard output; FILE is replaced\n"
                             "                   only when all was written, and a failure leaves it as it was\n"
                             "  --help           show this text; /? too, on DOS and Windows\n"
                             "  --version        show the version\n"
                             "  --               take the next word as the name, even if it begins with '-'\n"
                             "\n"
                             "A table that does not hold 128 entries is listed with a warning on standard\n"
                             "error: its entries do not stand for codes 0x80 to 0xFF.\n"
                             "Exit status: 0 when the table was shown; with --identify, 0 when every table\n"
                             "equals a known code page, 1 when one does not, 2 when one cannot be read or is\n"
                             "no code table. Otherwise 1 when a table cannot be read or is no code table, a\n"
                             "code page is unknown, or the command line is wrong.\n";
#endif

// Reports what is wrong with the table called name, and gives status 1.
int refuse(const native_char* name, const char* reason)
{
    message text(error_messages());
    text.add(program).add(": ");
    add_name(text, name);
    text.add(": ").add(reason).add("\n").send();
    return status_failed;
}

// The most entries that the program holds: every table that can be listed,
// but on DOS, where they share 64 KiB with the rest of the data.
#ifdef TBL2MAP_HELD_ENTRIES
constexpr std::size_t held_entries = TBL2MAP_HELD_ENTRIES;
#else
constexpr std::size_t held_entries = max_listed_entries;
#endif

// The largest table that can be held, and one byte more to tell a larger
// one.
constexpr std::size_t max_table_size = table_header.size() + held_entries * table_entry_size;
using table_storage = std::array<unsigned char, max_table_size + 1>;
table_storage table_bytes;
// The second table of a comparison.
table_storage other_table_bytes;

// Reads the table called path into table_bytes; gives its size, or
// reports why it cannot and gives nothing.
std::optional<std::span<const unsigned char>> read_table(const native_char* path, table_storage& into = table_bytes)
{
    file_source table_file;
    if (const int error = table_file.open(path)) {
        report_failure(program, "open", path, error);
        return std::nullopt;
    }
    const byte_source::result got = read_table_bytes(table_file, into);
    if (got.error != 0) {
        report_failure(program, "read", path, got.error);
        return std::nullopt;
    }
    const std::size_t size = got.count;
    table_file.close();

    const std::span<const unsigned char> table(into.data(), size);
    table_check check = check_table(table.first(std::min(size, max_table_size)));
    if (check == table_check::ok && size > max_table_size) {
        if (held_entries == max_listed_entries) {
            check = table_check::too_large;
        } else {
            // Refused whole, never cut.
            message text(error_messages());
            add_name(text.add(program).add(": "), path);
            add_number(text.add(": more entries than this program holds, "), held_entries).add("\n").send();
            return std::nullopt;
        }
    }
    if (check != table_check::ok) {
        refuse(path, describe(check));
        return std::nullopt;
    }
    return table;
}

// The file that -o names, or none for standard output.
const native_char* output_name = nullptr;

// What goes to standard output: text for a person, or the data of a
// mapping file.
enum class output_kind : unsigned char { text, data };

// Standard output for what of kind: text for a person goes as the messages
// go, so that a console shows its characters (on Windows, through the
// console's own call) and DOS breaks it at words; a mapping file too, but
// on DOS, where it is written as its bytes, for MAP2TBL to read. Anywhere
// but a console, both are their bytes.
byte_sink& standard_output(output_kind kind)
{
#ifdef MAP2TBL_DOS
    static stdout_sink bytes;
    if (kind == output_kind::data)
        return bytes;
#else
    (void)kind;
#endif
    return output_messages();
}

// Writes what produce(message&) shows: to standard output, or to the file
// of -o, which is replaced only when all of it was written, and never by
// the listing of the table called input. Its lines end as the system's
// text files do (text_lines.hpp): a file, and data on standard output,
// pass through the line ends' sink; text for a person on standard output
// is ended so by the message stream.
template <typename Produce> int write_out(output_kind kind, Produce&& produce, const native_char* input = nullptr)
{
    if (output_name == nullptr) {
        byte_sink& to = standard_output(kind);
        crlf_lines lines(to);
        message text(kind == output_kind::data ? text_file(to, lines) : to);
        produce(text);
        if (const int error = text.send()) {
            report_failure(program, "write standard output", nullptr, error);
            return status_failed;
        }
        return status_done;
    }
    replacing_sink out;
    if (open_output(program, out, output_name, input, "the table") != 0)
        return status_failed;
    crlf_lines lines(out);
    message text(text_file(out, lines));
    produce(text);
    int error = text.send();
    if (error == 0)
        error = out.commit();
    if (error != 0) {
        report_output_failure(program, output_name, out, error);
        return status_failed;
    }
    return status_done;
}

// How a chart is written for the console: in UTF-8, or on DOS in the
// active code page where it is a known one, or in plain ASCII.
chart_form console_chart_form()
{
    chart_form form;
    const console_text console = console_form();
    if (console.utf8)
        return form;
    form.how = chart_form::kind::ascii;
    form.number = console.code_page;
    std::array<char, 16> name{'c', 'p'};
    std::size_t at = 2;
    std::array<char, 8> digits{};
    std::size_t n = 0;
    for (unsigned rest = console.code_page; rest > 0; rest /= 10)
        digits[n++] = static_cast<char>('0' + rest % 10);
    while (n > 0)
        name[at++] = digits[--n];
    code_page page{};
    if (console.code_page != 0 && find_code_page(name.data(), page)) {
        form.how = chart_form::kind::code_page;
        form.page = page.values;
        form.page_name = page.name;
    }
    return form;
}

// tbl2map --identify: gives 0 when every table is a known code page.
int identify_tables(int count, native_char** paths)
{
    int status = status_known;
    for (int i = 0; i < count; ++i) {
        const std::optional<std::span<const unsigned char>> table = read_table(paths[i]);
        if (!table) {
            status = status_trouble;
            continue;
        }
        bool equal = false;
        const native_char* const path = paths[i];
        const auto tell = [&](message& out) {
            add_name(out, path);
            equal = identify(*table, out);
        };
        if (write_out(output_kind::text, tell) != 0)
            return status_trouble;
        if (!equal && status == status_known)
            status = status_unknown;
    }
    return status;
}

// Says why the encoding called name, which a registry knows, is no code
// table: the words of each reason. single_bytes is the page of a
// double-byte page's single bytes.
void tell_unheld(const native_char* name, unheld_reason why, const code_page& single_bytes)
{
    message text(error_messages());
    add_name(text.add(program).add(": "), name);
    switch (why) {
    case unheld_reason::ebcdic:
        text.add(" is an EBCDIC code page, not ASCII-based: a code table cannot hold it");
        break;
    case unheld_reason::below_0x80:
        text.add(" puts other characters than ASCII's below 0x80: a code table cannot hold it");
        break;
    case unheld_reason::multi_byte:
        text.add(" is not a single-byte code page: no code table can hold it");
        break;
    case unheld_reason::double_byte:
        text.add(" is a double-byte code page; its single bytes are ").add(single_bytes.name.data());
        text.add(": --codepage ").add(single_bytes.name.data());
        break;
    case unheld_reason::ascii:
        text.add(" is a 7-bit set: ASCII defines no code from 0x80");
        break;
    case unheld_reason::none:
        break;
    }
    text.add("\n").send();
}

// The one known page called name into page; otherwise says why not: no
// page has the name, or several have, which it names.
bool page_called(const native_char* name, code_page& page)
{
    std::array<char, 64> ascii{};
    constexpr std::size_t shown = 8;
    std::array<std::uint16_t, shown> found{};
    const std::size_t count = ascii_word(name, ascii) ? find_code_pages(ascii.data(), found.data(), shown) : 0;
    if (count == 1) {
        load_code_page(found[0], page);
        return true;
    }
    const unheld_reason why = count == 0 && ascii[0] != 0 ? unheld_page(ascii.data(), &page) : unheld_reason::none;
    if (why != unheld_reason::none) {
        tell_unheld(name, why, page);
        return false;
    }
    message text(error_messages());
    if (count == 0) {
        text.add(program).add(": no known code page is called ");
        add_name(text, name);
        std::array<std::array<char, page_name_room>, 3> similar{};
        const std::size_t near
            = ascii[0] != 0 ? similar_code_page_names(ascii.data(), similar.data(), similar.size()) : 0;
        for (std::size_t i = 0; i < near; ++i)
            text.add(i == 0 ? ": did you mean " : i + 1 < near ? ", " : " or ").add(similar[i].data());
        if (near > 0)
            text.add("?\n");
        else
            text.add(": ").add(program).add(" --codepages lists them\n");
        text.send();
        return false;
    }
    add_name(text.add(program).add(": "), name);
    add_number(text.add(" names "), count).add(" code pages:");
    for (std::size_t i = 0; i < count && i < shown; ++i) {
        load_code_page(found[i], page);
        text.add(i > 0 ? ", " : " ").add(page.name.data());
    }
    text.add(": name one of them\n").send();
    return false;
}

int write_code_page(const native_char* name)
{
    code_page page{};
    return page_called(name, page) ? write_out(output_kind::data, [&](message& out) { list_code_page(page, out); })
                                   : status_failed;
}

int describe_page(const native_char* name)
{
    code_page page{};
    if (!page_called(name, page))
        return status_failed;
    // Where the package put the ready tables, beside the program.
    static std::array<char, 512> folder;
    const char* const tables = ready_tables_folder(folder.data(), folder.size()) ? folder.data() : nullptr;
    return write_out(output_kind::text, [&](message& out) { describe_code_page(page, out, tables); });
}

// A file's name, as a chart shows it.
class file_name final : public chart_name {
public:
    explicit file_name(const native_char* name)
        : name_(name)
    {
    }
    void add_to(message& out) const override { add_name(out, name_); }

private:
    const native_char* name_;
};

// tbl2map --html: the chart of one table, or of two in one grid.
int write_html_chart(int count, native_char** paths)
{
    const std::optional<std::span<const unsigned char>> table = read_table(paths[0]);
    if (!table)
        return status_failed;
    const file_name name(paths[0]);
    if (count == 1)
        return write_out(
            output_kind::data, [&](message& out) { html_chart(*table, name, out); }, paths[0]);
    const std::optional<std::span<const unsigned char>> other = read_table(paths[1], other_table_bytes);
    if (!other)
        return status_failed;
    // Neither table is written over.
    if (output_name != nullptr && same_file(output_name, paths[1])) {
        const replacing_sink unopened;
        report_output_failure(program, output_name, unopened, output_is_input, paths[1], "the table");
        return status_failed;
    }
    const file_name other_name(paths[1]);
    return write_out(
        output_kind::data, [&](message& out) { html_comparison(*table, name, *other, other_name, out); }, paths[0]);
}

} // namespace

int map2tbl::run_program(int argc, native_char** argv)
{
    wrap_messages();
    enum class mode { list, grid, identify, code_page, code_pages } what = mode::list;
    bool html = false;
    command_line words(usage, options, argc, argv);
    // The words that are not options, gathered at the front of argv.
    int count = 0;
    for (command_line::item word{}; words.read(word);) {
        switch (word.id) {
        case command_line::no_option:
            argv[++count] = word.value;
            break;
        case grid:
            what = mode::grid;
            break;
        case html_option:
            html = true;
            break;
        case identify_option:
            what = mode::identify;
            break;
        case code_page_option:
            what = mode::code_page;
            break;
        case code_pages_option:
            what = mode::code_pages;
            break;
        case output:
            output_name = word.value;
            break;
        case help_option: {
            message text(output_messages());
            return send_output(program, add_usage(text, usage).add(help)) ? status_done : status_failed;
        }
        case version_option: {
            message text(output_messages());
            return send_output(program, text.add(program).add(" " MAP2TBL_VERSION "\n")) ? status_done : status_failed;
        }
        default:
            break;
        }
    }
    // A command line that is wrong gives the status of a table that cannot
    // be read.
    const int wrong = what == mode::identify ? status_trouble : status_failed;
    if (words.mistaken()) {
        words.tell_mistake();
        return wrong;
    }
    if (output_name != nullptr && what == mode::identify) {
        message(error_messages())
            .add(program)
            .add(": --identify tells on standard output, not in a file (-o)\n")
            .send();
        return status_trouble;
    }
    if (html && (what == mode::grid || what == mode::identify)) {
        words.tell(what == mode::grid ? "--html draws its own chart, not with --grid"
                                      : "--html draws a chart, and --identify tells the page");
        return wrong;
    }
    // The words that each mode takes: a table (a web page: one or two), one
    // or more tables, a code page's name, or one name or none (a web page:
    // none).
    int most = what == mode::identify ? argc : 1;
    if (html && what == mode::list)
        most = 2;
    else if (html && what == mode::code_pages)
        most = 0;
    const int least = what == mode::code_pages ? 0 : 1;
    if (count < least) {
        words.tell_missing_word(what == mode::code_page ? "code page name" : "table");
        return wrong;
    }
    if (count > most) {
        words.tell_extra_word(argv[most + 1]);
        return wrong;
    }
    // Nothing is written into a table that is read.
    const bool reads_tables = what == mode::list || what == mode::grid || what == mode::identify;
    if (output_name == nullptr && reads_tables && standard_output_is_input(program, argv + 1, count))
        return wrong;
    set_binary_output();
    if (html) {
        code_page page{};
        if (what == mode::code_page)
            return page_called(argv[1], page)
                ? write_out(output_kind::data, [&](message& out) { html_code_page_chart(page, out); })
                : status_failed;
        if (what == mode::code_pages)
            return write_out(output_kind::data, [](message& out) { html_chart_index(out); });
        return write_html_chart(count, argv + 1);
    }
    switch (what) {
    case mode::code_pages:
        return count == 0 ? write_out(output_kind::text, [](message& out) { list_code_pages(out); })
                          : describe_page(argv[1]);
    case mode::code_page:
        return write_code_page(argv[1]);
    case mode::identify:
        return identify_tables(count, argv + 1);
    case mode::list:
    case mode::grid:
        break;
    }
    const native_char* const path = argv[1];
    const std::optional<std::span<const unsigned char>> table = read_table(path);
    if (!table)
        return status_failed;
    const auto show = [&](message& out) {
        if (what == mode::grid)
            draw_chart(*table, console_chart_form(), out);
        else
            list_mapping(*table, out);
    };
    if (write_out(what == mode::grid ? output_kind::text : output_kind::data, show, path) != 0)
        return status_failed;
    if (what == mode::list && entry_count(*table) != aligned_entries) {
        message warning(error_messages());
        warning.add(program).add(": warning: ");
        add_name(warning, path);
        add_number(warning.add(" holds "), entry_count(*table)).add(entry_count(*table) == 1 ? " entry" : " entries");
        warning.add(", not 128: its entries do not stand for codes 0x80 to 0xFF as DOS looks them up\n").send();
    }
    return status_done;
}
