#include "tbl2map/identification.hpp"

#include "codepages/code_pages.hpp"
#include "codepages/page_neighbours.hpp"
#include "tbl2map/listing_text.hpp"
#include "tbl2map/page_catalogue.hpp"
#include "tbl2map/table_check.hpp"

#include <array>
#include <cstdint>

namespace map2tbl {

namespace {

// The pages an answer weighs: the nearest, and those after it.
constexpr std::size_t weighed = 4;
// The nearest pages told of a table that equals none.
constexpr std::size_t shown = 3;
// The differing codes told of each of them.
constexpr std::size_t listed = 16;

// The neighbours' lines of an answer: "  1 code from windows-1251 (Windows
// Cyrillic): 0x98 is 0x0098 here, undefined there", or with more codes,
// one to a line after it.
class neighbour_lines final : public neighbour_words {
public:
    explicit neighbour_lines(message& out)
        : out_(out)
    {
    }
    void begin() override { out_.add("  "); }
    void add(const char* text) override { out_.add(text); }
    void end() override { out_.add("\n"); }

private:
    message& out_;
};

// A nearest page's line of the answer: "  nearest windows-1252 (Windows
// Western): differs at 2 codes: 0x81 0x8D".
void tell_nearest(const page_values& values, const code_page& page, std::size_t differences, message& out)
{
    out.add("  nearest ").add(page.name.data()).add(" (").add(page.title.data()).add("): differs at ");
    add_count(out, differences, "code:", "codes:");
    for (std::size_t k = 0, told = 0; k < aligned_entries && told < listed; ++k) {
        if (page.values[k] != values[k]) {
            out.add(" ");
            add_code(out, first_table_code + k);
            ++told;
        }
    }
    out.add(differences > listed ? " ...\n" : "\n");
}

// Each code where a nearest page differs, up to listed of them: "    0x81:
// the table has 0x0081 <control-0081>, windows-1252 has nothing
// (undefined)".
void tell_differences(const page_values& values, const code_page& page, std::size_t differences, message& out)
{
    out.add("  against ").add(page.name.data()).add(":\n");
    std::size_t told = 0;
    for (std::size_t k = 0; k < aligned_entries; ++k) {
        if (page.values[k] == values[k])
            continue;
        if (told++ == listed) {
            out.add("    and ");
            add_number(out, differences - listed);
            out.add(" more\n");
            break;
        }
        out.add("    ");
        add_code(out, first_table_code + k);
        out.add(": the table has ");
        add_value_text(out, values[k]);
        out.add(", ").add(page.name.data()).add(" has ");
        add_value_text(out, page.values[k]);
        out.add("\n");
    }
}

} // namespace

bool identify(std::span<const unsigned char> table, message& out)
{
    const std::size_t entries = entry_count(table);
    if (entries != aligned_entries) {
        out.add(": ");
        add_count(out, entries, "entry", "entries");
        out.add(", not 128: the table is not aligned, and is no code page\n");
        return false;
    }
    page_values values{};
    for (std::size_t k = 0; k < aligned_entries; ++k)
        values[k] = table_entry(table, k);
    std::array<code_page_match, weighed> nearest{};
    nearest_code_pages(values, nearest.data(), nearest.size());
    code_page page{};
    if (nearest[0].differences == 0) {
        load_code_page(nearest[0].index, page);
        out.add(": equals ").add(page.name.data());
        add_names_and_title(page, out);
        out.add("\n");
        neighbour_lines lines(out);
        tell_neighbours(values, {"\n    ", "\n    ", SIZE_MAX}, page, lines);
        return true;
    }
    if (!holds_values(values)) {
        out.add(": every entry is 0x0000: the table resembles no known code page\n");
        return false;
    }
    if (!resembles(nearest[0], values)) {
        out.add(": resembles no known code page\n");
        return false;
    }
    out.add(": equals no known code page\n");
    std::size_t told = 0;
    for (; told < shown && resembles(nearest[told], values); ++told) {
        load_code_page(nearest[told].index, page);
        tell_nearest(values, page, nearest[told].differences, out);
    }
    for (std::size_t i = 0; i < told; ++i) {
        load_code_page(nearest[i].index, page);
        tell_differences(values, page, nearest[i].differences, out);
    }
    return false;
}

} // namespace map2tbl
