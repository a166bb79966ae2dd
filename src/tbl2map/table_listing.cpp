#include "table_listing.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace map2tbl {

namespace {

std::uint16_t entry(std::span<const unsigned char> table, std::size_t k)
{
    const std::size_t at = table_header.size() + k * table_entry_size;
    return entry_value(table[at], table[at + 1]);
}

// What stands in a chart cell for a value without a visible form of its
// own; nullptr for a value that shows itself.
const char* mark(std::uint16_t u)
{
    if (u == 0)
        return "---";
    switch (u_charType(u)) {
    case U_CONTROL_CHAR:
        return "CTL";
    case U_FORMAT_CHAR:
        return "FMT";
    case U_SPACE_SEPARATOR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
        return "SPC";
    case U_UNASSIGNED:
        return "???";
    case U_SURROGATE:
        return "SUR";
    case U_PRIVATE_USE_CHAR:
        return "PUA";
    default:
        return nullptr;
    }
}

void append_utf8(std::string& out, UChar32 c)
{
    std::array<char, U8_MAX_LENGTH> bytes{};
    std::size_t size = 0;
    U8_APPEND_UNSAFE(bytes.data(), size, c);
    out.append(bytes.data(), size);
}

// Columns that a terminal gives the value.
int display_width(std::uint16_t u)
{
    const auto width = static_cast<UEastAsianWidth>(u_getIntPropertyValue(u, UCHAR_EAST_ASIAN_WIDTH));
    return width == U_EA_WIDE || width == U_EA_FULLWIDTH ? 2 : 1;
}

constexpr int cell_width = 4;

void append_cell(std::string& out, std::uint16_t u)
{
    if (const char* m = mark(u)) {
        out += m;
        out.append(cell_width - 3, ' ');
        return;
    }
    const auto category = u_charType(u);
    if (category == U_NON_SPACING_MARK || category == U_ENCLOSING_MARK || category == U_COMBINING_SPACING_MARK)
        append_utf8(out, 0x25CC); // a dotted circle for the mark to sit on
    append_utf8(out, u);
    out.append(static_cast<std::size_t>(cell_width - display_width(u)), ' ');
}

} // namespace

std::size_t entry_count(std::span<const unsigned char> table)
{
    return (table.size() - table_header.size()) / table_entry_size;
}

table_check check_table(std::span<const unsigned char> table)
{
    if (table.size() < table_header.size() || !std::equal(table_header.begin(), table_header.end(), table.begin()))
        return table_check::bad_header;
    if ((table.size() - table_header.size()) % table_entry_size != 0)
        return table_check::half_entry;
    if (entry_count(table) > max_listed_entries)
        return table_check::too_large;
    return table_check::ok;
}

const char* describe(table_check problem)
{
    switch (problem) {
    case table_check::ok:
        break;
    case table_check::bad_header:
        return "not a code table: it does not begin with \"Unicode ()\", CR LF and the byte 0x01";
    case table_check::half_entry:
        return "not a code table: it ends in half an entry";
    case table_check::too_large:
        return "too many entries to list: codes would pass 0x7FFF";
    }
    return "";
}

std::string char_name(std::uint16_t u)
{
    std::array<char, 128> name{};
    UErrorCode error = U_ZERO_ERROR;
    const int32_t size = u_charName(u, U_EXTENDED_CHAR_NAME, name.data(), static_cast<int32_t>(name.size()), &error);
    if (error > U_ZERO_ERROR || size <= 0 || static_cast<std::size_t>(size) >= name.size())
        return "<unnamed>";
    return {name.data(), static_cast<std::size_t>(size)};
}

std::string list_mapping(std::span<const unsigned char> table)
{
    std::string out;
    const std::size_t entries = entry_count(table);
    for (std::size_t k = 0; k < entries; ++k) {
        const std::uint16_t u = entry(table, k);
        std::array<char, 32> numbers{};
        const int size = std::snprintf(numbers.data(), numbers.size(), "0x%02zX\t0x%04X\t#",
            static_cast<std::size_t>(first_table_code) + k, unsigned{u});
        out.append(numbers.data(), static_cast<std::size_t>(size));
        out += char_name(u);
        out += '\n';
    }
    return out;
}

std::string list_code_page(const code_page& page)
{
    std::string out;
    for (std::size_t k = 0; k < aligned_entries; ++k) {
        const std::uint16_t u = page.values[k];
        std::array<char, 32> numbers{};
        const unsigned code = static_cast<unsigned>(first_table_code) + static_cast<unsigned>(k);
        const int size = u == 0 ? std::snprintf(numbers.data(), numbers.size(), "0x%02X\t#", code)
                                : std::snprintf(numbers.data(), numbers.size(), "0x%02X\t0x%04X\t#", code, unsigned{u});
        out.append(numbers.data(), static_cast<std::size_t>(size));
        out += u == 0 ? "UNDEFINED" : char_name(u);
        out += '\n';
    }
    return out;
}

namespace {

std::string other_names(const code_page& page)
{
    std::string out;
    std::array<char, page_name_room> name{};
    for (std::size_t i = 1; i < page.main_names && code_page_name(page.index, i, name); ++i)
        out.append(i > 1 ? ", " : "").append(name.data());
    return out;
}

std::string value_text(std::uint16_t u)
{
    if (u == 0)
        return "nothing (undefined)";
    std::array<char, 8> number{};
    (void)std::snprintf(number.data(), number.size(), "0x%04X", unsigned{u});
    return std::string(number.data()) + " " + char_name(u);
}

} // namespace

std::string list_code_pages()
{
    std::string out;
    code_page page{};
    for (std::size_t index = 0; index < known_code_pages; ++index) {
        load_code_page(index, page);
        std::string line = page.name.data();
        line.resize(std::max<std::size_t>(line.size() + 2, 20), ' ');
        line += std::string(page.file_name.data()) + ".TBL";
        line.resize(std::max<std::size_t>(line.size() + 2, 34), ' ');
        out += line + page.title.data() + " (also " + other_names(page) + ")\n";
    }
    return out;
}

std::string describe_code_page(const code_page& page)
{
    std::string out = std::string(page.name.data()) + ": " + page.title.data() + "\n";
    out += "  ready table: " + std::string(page.file_name.data()) + ".TBL\n";
    out += "  names:";
    std::array<char, page_name_room> name{};
    for (std::size_t i = 0; code_page_name(page.index, i, name); ++i)
        out.append(i > 0 ? ", " : " ").append(name.data());
    return out + "\n";
}

std::string identify(std::span<const unsigned char> table, const std::string& name, bool& equal)
{
    equal = false;
    const std::size_t entries = entry_count(table);
    if (entries != aligned_entries)
        return name + ": " + std::to_string(entries) + (entries == 1 ? " entry" : " entries")
            + ", not 128: the table is not aligned, and is no code page\n";
    std::array<std::uint16_t, aligned_entries> values{};
    for (std::size_t k = 0; k < aligned_entries; ++k)
        values[k] = entry(table, k);
    constexpr std::size_t shown = 3;
    std::array<code_page_match, shown> nearest{};
    nearest_code_pages(values, nearest.data(), nearest.size());
    if (nearest[0].differences == 0) {
        equal = true;
        code_page page{};
        load_code_page(nearest[0].index, page);
        return name + ": equals " + page.name.data() + " (" + other_names(page) + ", " + page.title.data() + ")\n";
    }
    if (!holds_values(values))
        return name + ": every entry is 0x0000: the table resembles no known code page\n";
    if (!resembles(nearest[0], values))
        return name + ": resembles no known code page\n";
    std::string out = name + ": equals no known code page\n";
    for (const code_page_match& match : nearest) {
        if (!resembles(match, values))
            break;
        code_page page{};
        load_code_page(match.index, page);
        out += "  nearest " + std::string(page.name.data()) + " (" + page.title.data() + "): differs at "
            + std::to_string(match.differences) + (match.differences == 1 ? " code:" : " codes:");
        for (std::size_t k = 0, listed = 0; k < aligned_entries && listed < 16; ++k) {
            if (page.values[k] != values[k]) {
                std::array<char, 8> code{};
                (void)std::snprintf(
                    code.data(), code.size(), " 0x%02zX", static_cast<std::size_t>(first_table_code) + k);
                out += code.data();
                ++listed;
            }
        }
        out += match.differences > 16 ? " ...\n" : "\n";
        std::size_t told = 0;
        for (std::size_t k = 0; k < aligned_entries; ++k) {
            if (page.values[k] == values[k])
                continue;
            if (told++ == 16) {
                out += "    and " + std::to_string(match.differences - 16) + " more\n";
                break;
            }
            std::array<char, 8> code{};
            (void)std::snprintf(code.data(), code.size(), "0x%02zX", static_cast<std::size_t>(first_table_code) + k);
            out += "    " + std::string(code.data()) + ": the table has " + value_text(values[k]) + ", "
                + page.name.data() + " has " + value_text(page.values[k]) + "\n";
        }
    }
    return out;
}

std::string draw_chart(std::span<const unsigned char> table)
{
    const std::size_t entries = entry_count(table);
    const std::size_t rows = std::max<std::size_t>((entries + 15) / 16, aligned_entries / 16);
    std::string out = "    ";
    for (const char digit : std::string_view("0123456789ABCDEF")) {
        out += '_';
        out += digit;
        out.append(cell_width - 2, ' ');
    }
    while (out.back() == ' ')
        out.pop_back();
    out += '\n';
    for (std::size_t row = 0; row < rows; ++row) {
        std::array<char, 16> label{};
        const int size = std::snprintf(
            label.data(), label.size(), "%zX_", (static_cast<std::size_t>(first_table_code) >> 4) + row);
        out.append(label.data(), static_cast<std::size_t>(size));
        out.append(static_cast<std::size_t>(std::max(cell_width - size, 1)), ' ');
        for (std::size_t column = 0; column < 16; ++column) {
            const std::size_t k = row * 16 + column;
            if (k < entries)
                append_cell(out, entry(table, k));
        }
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
        out += '\n';
    }
    out += "Marks: --- 0x0000, CTL control, FMT format, SPC space, ??? unassigned, SUR surrogate, PUA private use\n";
    out += std::to_string(entries) + (entries == 1 ? " entry" : " entries");
    if (entries == aligned_entries)
        out += ": codes 0x80 to 0xFF, the full upper half\n";
    else
        out += ". Warning: not 128, so the entries do not match codes 0x80 to 0xFF as DOS looks them up\n";
    return out;
}

} // namespace map2tbl
