// tbl2map: shows what a code table holds.
//
//     tbl2map [--grid] TABLE
//
// Without --grid it writes a mapping file that map2tbl turns back into
// the same table; with --grid, a chart of the table's characters.

#include "command_words.hpp"
#include "platform/system_io.hpp"
#include "table_listing.hpp"
#include "code_table.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

namespace {

using namespace map2tbl;

constexpr const char* usage = "usage: tbl2map [--grid] TABLE\n";

constexpr const char* help = "usage: tbl2map [--grid] TABLE\n"
                             "\n"
                             "Shows what a code table made by map2tbl holds.\n"
                             "\n"
                             "Without options, writes to standard output a mapping file that map2tbl turns\n"
                             "back into the same table: one line per entry, entry k as code 0x80 + k, with\n"
                             "the character's Unicode name as its comment.\n"
                             "\n"
                             "  --grid     draw a chart of the characters instead, sixteen codes to a row\n"
                             "  --help     show this text\n"
                             "  --version  show the version\n"
                             "  --         take the next word as the name, even if it begins with '-'\n"
                             "\n"
                             "A table that does not hold 128 entries is listed with a warning on standard\n"
                             "error: its entries do not stand for codes 0x80 to 0xFF.\n"
                             "Exit status: 0 when the table was shown, 1 when it could not be read or is\n"
                             "no code table, or the command line is wrong.\n";

int say(byte_sink& to, std::string_view text) { return message(to).add(text.data(), text.size()).send(); }

// Reports what is wrong with the table called name, and gives status 1.
int refuse(const native_char* name, const char* reason)
{
    message text(error_messages());
    text.add("tbl2map: ");
    add_name(text, name);
    text.add(": ").add(reason).add("\n").send();
    return 1;
}

// The largest table that can be listed, and one byte more to tell a
// larger one.
constexpr std::size_t max_table_size = table_header.size() + max_listed_entries * table_entry_size;
std::array<unsigned char, max_table_size + 1> table_bytes;

int run(int argc, native_char** argv)
{
    bool grid = false;
    const native_char* path = nullptr;
    bool options_done = false;
    for (int i = 1; i < argc; ++i) {
        const native_char* word = argv[i];
        if (!options_done && word[0] == '-' && word[1] != 0) {
            if (is_word(word, "--grid")) {
                grid = true;
            } else if (is_word(word, "--help")) {
                return say(output_messages(), help) == 0 ? 0 : 1;
            } else if (is_word(word, "--version")) {
                return say(output_messages(), "tbl2map " MAP2TBL_VERSION "\n") == 0 ? 0 : 1;
            } else if (is_word(word, "--")) {
                options_done = true;
            } else {
                message text(error_messages());
                text.add("tbl2map: unknown option ");
                add_name(text, word);
                text.add("\n").add(usage).send();
                return 1;
            }
        } else if (path == nullptr) {
            path = word;
        } else {
            say(error_messages(), usage);
            return 1;
        }
    }
    if (path == nullptr) {
        say(error_messages(), usage);
        return 1;
    }

    file_source table_file;
    if (const int error = table_file.open(path))
    {
        report_failure("tbl2map", "open", path, error);
        return 1;
    }
    std::size_t size = 0;
    for (;;) {
        const auto got = table_file.read(table_bytes.data() + size, table_bytes.size() - size);
        if (got.error != 0) {
            report_failure("tbl2map", "read", path, got.error);
            return 1;
        }
        size += got.count;
        if (got.count == 0 || size == table_bytes.size())
            break;
    }
    table_file.close();

    const std::span<const unsigned char> table(table_bytes.data(), size);
    table_check check = check_table(table.first(std::min(size, max_table_size)));
    if (check == table_check::ok && size > max_table_size)
        check = table_check::too_large;
    if (check != table_check::ok)
        return refuse(path, describe(check));

    const std::string text = grid ? draw_chart(table) : list_mapping(table);
    stdout_sink out;
    if (const int error = out.write(reinterpret_cast<const unsigned char*>(text.data()), text.size())) {
        report_failure("tbl2map", "write standard output", nullptr, error);
        return 1;
    }
    if (!grid && entry_count(table) != aligned_entries) {
        message warning(error_messages());
        warning.add("tbl2map: warning: ");
        add_name(warning, path);
        const std::string count = std::to_string(entry_count(table));
        warning.add(" holds ").add(count.c_str()).add(entry_count(table) == 1 ? " entry" : " entries");
        warning.add(", not 128: its entries do not stand for codes 0x80 to 0xFF as DOS looks them up\n").send();
    }
    return 0;
}

} // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) { return run(argc, argv); }
#else
int main(int argc, char** argv) { return run(argc, argv); }
#endif
