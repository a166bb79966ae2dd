// tbl2map: shows what a code table holds.
//
//     tbl2map [--grid] TABLE
//
// Without --grid it writes a mapping file that map2tbl turns back into
// the same table; with --grid, a chart of the table's characters.

#include "system_io.hpp"
#include "table_listing.hpp"
#include "table_writer.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace {

using map2tbl::native_char;

constexpr const char* usage = "usage: tbl2map [--grid] TABLE\n";

// Compares a word of either character type with an ASCII option. The loop stops where the shorter
// one ends, and both must end there: neither "--gri" nor "--grids" matches "--grid".
bool is(const native_char* word, std::string_view option)
{
    std::size_t i = 0;
    for (; word[i] != 0 && i < option.size(); ++i)
        if (word[i] != static_cast<native_char>(option[i]))
            return false;
    return word[i] == 0 && i == option.size();
}

// Gives the exit status, so that run can report an error and leave in one statement.
int fail(const std::string& message)
{
    map2tbl::write_error_message("tbl2map: " + message + "\n");
    return 1;
}

// The largest table that can be listed, and one byte more to tell a
// larger one.
constexpr std::size_t max_table_size
    = map2tbl::table_header.size() + map2tbl::max_listed_entries * map2tbl::table_entry_size;
std::array<unsigned char, max_table_size + 1> table_bytes;

int run(int argc, native_char** argv)
{
    bool grid = false;
    const native_char* path = nullptr;
    bool options_done = false;
    for (int i = 1; i < argc; ++i) {
        const native_char* word = argv[i];
        // A lone "-" counts as a path, and so does any word after "--", which lets a table's name
        // begin with a dash.
        if (!options_done && word[0] == '-' && word[1] != 0) {
            if (is(word, "--grid")) {
                grid = true;
            } else if (is(word, "--help")) {
                // Takes effect at once: words after it are not looked at, while an unknown option
                // or a second path before it has already ended the run.
                return map2tbl::write_output_message(usage) == 0 ? 0 : 1;
            } else if (is(word, "--")) {
                options_done = true;
            } else {
                map2tbl::write_error_message("tbl2map: unknown option " + map2tbl::message_name(word) + "\n" + usage);
                return 1;
            }
        } else if (path == nullptr) {
            path = word;
        } else {
            map2tbl::write_error_message(usage);
            return 1;
        }
    }
    if (path == nullptr) {
        map2tbl::write_error_message(usage);
        return 1;
    }
    const std::string name = map2tbl::message_name(path);

    map2tbl::file_source file;
    if (const int error = file.open(path))
        return fail("cannot open " + name + ": " + map2tbl::error_text(error));
    std::size_t size = 0;
    for (;;) {
        // A read may give fewer bytes than asked for, so each one continues where the last ended.
        // The loop ends at the end of the file or when the array is full, which already proves the
        // file too large.
        const auto got = file.read(table_bytes.data() + size, table_bytes.size() - size);
        if (got.error != 0)
            return fail("cannot read " + name + ": " + map2tbl::error_text(got.error));
        size += got.count;
        if (got.count == 0 || size == table_bytes.size())
            break;
    }
    file.close();

    const std::span<const unsigned char> table(table_bytes.data(), size);
    // The check sees at most max_table_size bytes, leaving out the extra one. Another failure
    // found in them is reported in preference to too_large.
    map2tbl::table_check check = map2tbl::check_table(table.first(std::min(size, max_table_size)));
    if (check == map2tbl::table_check::ok && size > max_table_size)
        check = map2tbl::table_check::too_large;
    if (check != map2tbl::table_check::ok)
        return fail(name + ": " + map2tbl::describe(check));

    // From here size is at most max_table_size, so table covers the whole file. The text is
    // complete before any of it is written, and a rejected table leaves standard output empty.
    const std::string text = grid ? map2tbl::draw_chart(table) : map2tbl::list_mapping(table);
    map2tbl::stdout_sink out;
    if (const int error = out.write(reinterpret_cast<const unsigned char*>(text.data()), text.size()))
        return fail("cannot write standard output: " + map2tbl::error_text(error));
    return 0;
}

} // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) { return run(argc, argv); }
#else
int main(int argc, char** argv) { return run(argc, argv); }
#endif
