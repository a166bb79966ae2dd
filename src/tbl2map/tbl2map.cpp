// tbl2map: shows what a code table holds.
//
//     tbl2map [--grid | --html] TABLE
//
// Without --grid it writes a mapping file that map2tbl turns back into
// the same table; with --grid, a chart of the table's characters; with
// --html, the chart as a web page.

#include "code_table.hpp"
#include "command_words.hpp"
#include "platform/program_entry.hpp"
#include "platform/system_io.hpp"
#include "tbl2map/html_chart.hpp"
#include "tbl2map/table_listing.hpp"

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

constexpr const char* usage = "usage: tbl2map [--grid | --html] [-o FILE] TABLE\n"
                              "       tbl2map --html [-o FILE] TABLE TABLE\n"
                              "       tbl2map --identify TABLE...\n"
                              "       tbl2map [--html] --codepage NAME [-o FILE]\n"
                              "       tbl2map --codepages [NAME]\n"
                              "       tbl2map --html --codepages [-o FILE]\n";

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
                             "  --html           write the chart as a web page, which any browser opens and\n"
                             "                   prints on one page; of two tables, one chart that marks\n"
                             "                   where they differ; with --codepage, a known page's chart;\n"
                             "                   with --codepages, the page of every known page's chart\n"
                             "  --identify       tell for each table the known code page it equals, or the\n"
                             "                   nearest three and each code where they differ\n"
                             "  --codepage NAME  write the mapping file of a known code page, which map2tbl\n"
                             "                   turns into its table; an undefined code is a code with no\n"
                             "                   value and the comment #UNDEFINED\n"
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

int say(byte_sink& to, std::string_view text) { return message(to).add(text.data(), text.size()).send(); }

// Reports what is wrong with the table called name, and gives status 1.
int refuse(const native_char* name, const char* reason)
{
    message text(error_messages());
    text.add("tbl2map: ");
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
        report_failure("tbl2map", "open", path, error);
        return std::nullopt;
    }
    std::size_t size = 0;
    for (;;) {
        const auto got = table_file.read(into.data() + size, into.size() - size);
        if (got.error != 0) {
            report_failure("tbl2map", "read", path, got.error);
            return std::nullopt;
        }
        size += got.count;
        if (got.count == 0 || size == into.size())
            break;
    }
    table_file.close();

    const std::span<const unsigned char> table(into.data(), size);
    table_check check = check_table(table.first(std::min(size, max_table_size)));
    if (check == table_check::ok && size > max_table_size) {
        if (held_entries == max_listed_entries) {
            check = table_check::too_large;
        } else {
            // Refused whole, never cut.
            message text(error_messages());
            add_name(text.add("tbl2map: "), path);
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

// Writes what produce(message&) shows: to standard output, or to the file
// of -o, which is replaced only when all of it was written.
template <typename Produce> int write_out(Produce&& produce)
{
    if (output_name == nullptr) {
        stdout_sink out;
        message text(out);
        produce(text);
        if (const int error = text.send()) {
            report_failure("tbl2map", "write standard output", nullptr, error);
            return status_failed;
        }
        return status_done;
    }
    replacing_sink out;
    int error = out.open(output_name);
    if (error == 0) {
        message text(out);
        produce(text);
        error = text.send();
    }
    if (error == 0)
        error = out.commit();
    if (error != 0) {
        report_failure("tbl2map", "write", output_name, error);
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
        if (write_out(tell) != 0)
            return status_trouble;
        if (!equal && status == status_known)
            status = status_unknown;
    }
    return status;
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
    message text(error_messages());
    if (count == 0) {
        text.add("tbl2map: no known code page is called ");
        add_name(text, name);
        text.add(": tbl2map --codepages lists them\n").send();
        return false;
    }
    add_name(text.add("tbl2map: "), name);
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
    return page_called(name, page) ? write_out([&](message& out) { list_code_page(page, out); }) : status_failed;
}

int describe_page(const native_char* name)
{
    code_page page{};
    return page_called(name, page) ? write_out([&](message& out) { describe_code_page(page, out); }) : status_failed;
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
        return write_out([&](message& out) { html_chart(*table, name, out); });
    const std::optional<std::span<const unsigned char>> other = read_table(paths[1], other_table_bytes);
    if (!other)
        return status_failed;
    const file_name other_name(paths[1]);
    return write_out([&](message& out) { html_comparison(*table, name, *other, other_name, out); });
}

} // namespace

int map2tbl::run_program(int argc, native_char** argv)
{
    enum class mode { list, grid, identify, code_page, code_pages } what = mode::list;
    bool options_done = false;
    bool html = false;
    // The words that are not options, gathered at the front of argv.
    int words = 0;
    for (int i = 1; i < argc; ++i) {
        native_char* const word = argv[i];
        if (!options_done && is_dos_help(word))
            return message(output_messages()).add(usage).add(help).send() == 0 ? status_done : status_failed;
        if (!options_done && word[0] == '-' && word[1] != 0) {
            if (is_word(word, "--grid")) {
                what = mode::grid;
            } else if (is_word(word, "--html")) {
                html = true;
            } else if (is_word(word, "--identify")) {
                what = mode::identify;
            } else if (is_word(word, "--codepage")) {
                what = mode::code_page;
            } else if (is_word(word, "--codepages")) {
                what = mode::code_pages;
            } else if (is_word(word, "--help")) {
                return message(output_messages()).add(usage).add(help).send() == 0 ? status_done : status_failed;
            } else if (is_word(word, "--version")) {
                return say(output_messages(), "tbl2map " MAP2TBL_VERSION "\n") == 0 ? status_done : status_failed;
            } else if (is_word(word, "--")) {
                options_done = true;
            } else if (is_word(word, "-o") && i + 1 < argc && argv[i + 1][0] != 0) {
                output_name = argv[++i];
            } else if (begins_with(word, "--output=") && word[9] != 0) {
                output_name = word + 9;
            } else {
                message text(error_messages());
                text.add("tbl2map: unknown option ");
                add_name(text, word);
                text.add("\n").add(usage).send();
                return status_failed;
            }
        } else {
            argv[++words] = word;
        }
    }
    if (output_name != nullptr && what == mode::identify) {
        say(error_messages(), "tbl2map: --identify tells on standard output, not in a file (-o)\n");
        return status_trouble;
    }
    set_binary_output();
    if (html) {
        code_page page{};
        if (what == mode::code_page && words == 1)
            return page_called(argv[1], page) ? write_out([&](message& out) { html_code_page_chart(page, out); })
                                              : status_failed;
        if (what == mode::code_pages && words == 0)
            return write_out([](message& out) { html_chart_index(out); });
        if (what == mode::list && (words == 1 || words == 2))
            return write_html_chart(words, argv + 1);
        say(error_messages(), usage);
        return what == mode::identify ? status_trouble : status_failed;
    }
    switch (what) {
    case mode::code_pages:
        if (words > 1)
            break;
        return words == 0 ? write_out([](message& out) { list_code_pages(out); }) : describe_page(argv[1]);
    case mode::code_page:
        if (words != 1)
            break;
        return write_code_page(argv[1]);
    case mode::identify:
        if (words == 0)
            break;
        return identify_tables(words, argv + 1);
    case mode::list:
    case mode::grid:
        if (words != 1)
            break;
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
        if (write_out(show) != 0)
            return status_failed;
        if (what == mode::list && entry_count(*table) != aligned_entries) {
            message warning(error_messages());
            warning.add("tbl2map: warning: ");
            add_name(warning, path);
            add_number(warning.add(" holds "), entry_count(*table))
                .add(entry_count(*table) == 1 ? " entry" : " entries");
            warning.add(", not 128: its entries do not stand for codes 0x80 to 0xFF as DOS looks them up\n").send();
        }
        return status_done;
    }
    say(error_messages(), usage);
    return what == mode::identify ? status_trouble : status_failed;
}
