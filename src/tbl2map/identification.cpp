#include "tbl2map/identification.hpp"

#include "codepages/code_pages.hpp"
#include "tbl2map/listing_text.hpp"
#include "tbl2map/page_catalogue.hpp"
#include "tbl2map/table_check.hpp"

#include <array>

namespace map2tbl {

namespace {

// The pages an answer weighs: the nearest, and those after it.
constexpr std::size_t weighed = 4;
// The nearest pages told of a table that equals none.
constexpr std::size_t shown = 3;
// The differing codes told of each of them.
constexpr std::size_t listed = 16;

// A value as a neighbour's line tells it: "0x0098", or "undefined".
void add_short_value(message& out, std::uint16_t u)
{
    if (u == 0)
        out.add("undefined");
    else
        add_value(out, u);
}

// The pages a few codes from the one a table equals, each with those
// codes: "  1 code from windows-1251 (Windows Cyrillic): 0x98 is 0x0098
// here, undefined there", or with more codes, one to a line after it.
// Each is loaded into page, which DOS's small stack holds only once.
void tell_neighbours(
    const page_values& values, const std::array<code_page_match, weighed>& nearest, code_page& page, message& out)
{
    for (std::size_t i = 1; i < nearest.size(); ++i) {
        const code_page_match& match = nearest[i];
        if (match.differences == 0 || match.differences > neighbour_within)
            continue;
        load_code_page(match.index, page);
        out.add("  ");
        add_count(out, match.differences, "code", "codes");
        out.add(" from ").add(page.name.data()).add(" (").add(page.title.data()).add("):");
        for (std::size_t k = 0; k < aligned_entries; ++k) {
            if (page.values[k] == values[k])
                continue;
            out.add(match.differences == 1 ? " " : "\n    ");
            add_code(out, first_table_code + k);
            out.add(" is ");
            add_short_value(out, values[k]);
            out.add(" here, ");
            add_short_value(out, page.values[k]);
            out.add(" there");
        }
        out.add("\n");
    }
}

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
        tell_neighbours(values, nearest, page, out);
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
