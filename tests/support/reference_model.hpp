// A plain model of the conversion, written for clarity and not for speed:
// it works on whole strings, one rule after another, so that the tests
// and the fuzzers can hold the real reader and writer against it.
#ifndef MAP2TBL_REFERENCE_MODEL_HPP
#define MAP2TBL_REFERENCE_MODEL_HPP

#include "code_table.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace map2tbl::model {

inline constexpr std::size_t never = std::numeric_limits<std::size_t>::max();

inline bool is_white(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

inline int digit_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// One field of text from pos on; false when it fails.
inline bool scan_field(std::string_view text, std::size_t& pos, std::uint16_t& value)
{
    const std::size_t n = text.size();
    while (pos < n && is_white(text[pos]))
        ++pos;
    if (pos == n)
        return false;
    bool negative = false;
    if (text[pos] == '+' || text[pos] == '-') {
        negative = text[pos] == '-';
        ++pos;
        if (pos == n)
            return false;
    }
    if (text[pos] == '0' && pos + 1 < n && (text[pos + 1] == 'x' || text[pos + 1] == 'X'))
        pos += 2;
    else if (digit_value(text[pos]) < 0)
        return false;
    std::uint64_t number = 0;
    bool too_large = false;
    while (pos < n && digit_value(text[pos]) >= 0) {
        number = number * 16 + static_cast<std::uint64_t>(digit_value(text[pos]));
        ++pos;
        if (number >= (std::uint64_t{1} << 32)) {
            too_large = true;
            break;
        }
    }
    if (too_large)
        value = negative ? 0 : 0xFFFF;
    else
        value = static_cast<std::uint16_t>(negative ? (65536 - number % 65536) % 65536 : number % 65536);
    return true;
}

struct scan_result {
    bool scanned;
    std::int16_t char_nr;
    std::uint16_t uni_symb;
};

// The text of a mapping line, cut at its first '#' or zero byte, scanned
// as "%x %x".
inline scan_result scan_line(std::string_view line)
{
    const std::size_t cut = line.find_first_of(std::string_view("#\0", 2));
    const std::string_view text = line.substr(0, cut);
    if (text.empty())
        return {false, 0, 0};
    std::uint16_t first = 0;
    std::uint16_t second = 0;
    std::size_t pos = 0;
    if (scan_field(text, pos, first))
        scan_field(text, pos, second);
    return {true, static_cast<std::int16_t>(first), second};
}

// The mapping lines of bytes as the converter reads them; with fail_at,
// only the bytes before that offset can be read. After the first 0x1A,
// none: read_failed tells whether the read failed first.
inline std::vector<std::string> mapping_lines(std::string_view bytes, std::size_t fail_at, bool& read_failed)
{
    // Characters: every CR removed, the first 0x1A ends the input.
    const std::string_view readable = bytes.substr(0, fail_at);
    const std::size_t mark = readable.find('\x1A');
    read_failed = mark == std::string_view::npos && fail_at <= bytes.size();
    std::string chars;
    for (const char c : readable.substr(0, mark))
        if (c != '\r')
            chars += c;

    // Mapping lines: up to and including a line feed, at most 254.
    std::vector<std::string> lines;
    std::string line;
    for (const char c : chars) {
        line += c;
        if (c == '\n' || line.size() == 254) {
            lines.push_back(line);
            line.clear();
        }
    }
    if (!line.empty() && !read_failed)
        lines.push_back(line); // a failure drops the line it cut short
    return lines;
}

struct conversion {
    std::string table;
    bool read_failed;
};

// Converts bytes; with fail_at, only the bytes before that offset can be
// read, and the read that would reach it fails.
inline conversion convert(std::string_view bytes, std::size_t fail_at = never)
{
    conversion result{std::string(table_header.begin(), table_header.end()), false};
    for (const auto& l : mapping_lines(bytes, fail_at, result.read_failed)) {
        const scan_result s = scan_line(l);
        if (s.scanned && s.char_nr >= 0x80) {
            result.table += static_cast<char>(s.uni_symb & 0xFF);
            result.table += static_cast<char>(s.uni_symb >> 8);
        }
    }
    return result;
}

// One field as a line plainly says it: white space, an optional sign,
// an optional 0x, hexadecimal digits, and then white space or the end of
// the text. Gives false when the field is not there or not plain;
// number is its value, end where it stops.
inline bool plain_field(std::string_view text, std::size_t& pos, std::uint64_t& number, bool& minus)
{
    const std::size_t n = text.size();
    while (pos < n && is_white(text[pos]))
        ++pos;
    minus = pos < n && text[pos] == '-';
    if (pos < n && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    // "0x" alone, as C reads it, is 0.
    if (pos + 1 < n && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
        pos += 2;
        if (pos == n || is_white(text[pos])) {
            number = 0;
            return true;
        }
    }
    if (pos == n || digit_value(text[pos]) < 0)
        return false;
    number = 0;
    for (; pos < n && digit_value(text[pos]) >= 0; ++pos)
        number = number < (std::uint64_t{1} << 40) ? number * 16 + static_cast<std::uint64_t>(digit_value(text[pos]))
                                                   : number;
    return pos == n || is_white(text[pos]);
}

// Whether the first mapping line of a line, which gives an entry, says
// plainly the value that map2tbl writes for it: a code of at most 0xFFFF
// and a value of at most 0xFFFF without a minus sign, each standing
// apart from the text after it; or a code alone, which marks an undefined
// code, whose entry 0x0000 is right. next: the mapping line after it,
// where the line goes on: a value that reaches the end of the piece is
// cut where next begins with its text, and a value that the piece leaves
// out, where next holds any text.
inline bool says_its_value(std::string_view piece, std::string_view next)
{
    const std::string_view rest_text = next.substr(0, next.find_first_of(std::string_view("#\0", 2)));
    const bool goes_on = !rest_text.empty() && !is_white(rest_text[0]);
    const bool more_text = std::any_of(rest_text.begin(), rest_text.end(), [](char c) { return !is_white(c); });
    const std::string_view text = piece.substr(0, piece.find_first_of(std::string_view("#\0", 2)));
    std::size_t pos = 0;
    std::uint64_t code = 0;
    bool minus = false;
    if (!plain_field(text, pos, code, minus) || code > 0xFFFF)
        return false;
    std::size_t rest = pos;
    while (rest < text.size() && is_white(text[rest]))
        ++rest;
    if (rest == text.size())
        return !(more_text && text.size() == piece.size());
    std::uint64_t value = 0;
    if (!plain_field(text, pos, value, minus) || value > 0xFFFF || minus)
        return false;
    return !(goes_on && pos == piece.size());
}

// The value of a line whose second field is written U+XXXX (or u+), which
// a repair writes 0xXXXX: hexadecimal digits of at most 0xFFFF, followed
// by white space or the end of the text.
inline std::optional<std::uint16_t> u_plus_value(std::string_view piece)
{
    const std::string_view text = piece.substr(0, piece.find_first_of(std::string_view("#\0", 2)));
    std::size_t pos = 0;
    std::uint64_t code = 0;
    bool minus = false;
    if (!plain_field(text, pos, code, minus))
        return std::nullopt;
    while (pos < text.size() && is_white(text[pos]))
        ++pos;
    if (pos + 2 >= text.size() || (text[pos] != 'U' && text[pos] != 'u') || text[pos + 1] != '+')
        return std::nullopt;
    pos += 2;
    std::uint64_t value = 0;
    const std::size_t digits = pos;
    for (; pos < text.size() && digit_value(text[pos]) >= 0 && value <= 0xFFFF; ++pos)
        value = value * 16 + static_cast<std::uint64_t>(digit_value(text[pos]));
    if (pos == digits || value > 0xFFFF || (pos < text.size() && !is_white(text[pos])))
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

// The text of bytes with its lines ended in CR LF where a CR stands
// alone, or its UTF-16 (little- or big-endian) written as UTF-8 without a
// byte order mark: the forms that a repair mends first.
inline std::string cr_lf_ends(std::string_view bytes)
{
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out += bytes[i];
        if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
            out += '\n';
    }
    return out;
}

// The text of bytes with each line's first field, where it is decimal
// digits after white space, written in hexadecimal: 0x80 + n for
// pointers, n itself for bytes; with values, the field after it too,
// where it is decimal digits after white space and a sign or none. A
// number stops at 0xFFFFFFFF.
inline std::string hex_of_decimal_codes(std::string_view bytes, bool pointers, bool values = false)
{
    std::string out;
    std::size_t i = 0;
    const auto number = [&](std::uint64_t offset) {
        std::uint64_t n = 0;
        for (; i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9'; ++i)
            n = std::min<std::uint64_t>(n * 10 + static_cast<std::uint64_t>(bytes[i] - '0'), 0xFFFFFFFF);
        std::array<char, 24> hex{};
        (void)std::snprintf(
            hex.data(), hex.size(), "0x%02llX", static_cast<unsigned long long>((n + offset) & 0xFFFFFFFF));
        out += hex.data();
    };
    while (i < bytes.size()) {
        while (i < bytes.size() && bytes[i] != '\n' && is_white(bytes[i]))
            out += bytes[i++];
        if (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9') {
            number(pointers ? 0x80 : 0);
            if (values) {
                while (i < bytes.size() && bytes[i] != '\n' && is_white(bytes[i]))
                    out += bytes[i++];
                const bool sign = i + 1 < bytes.size() && (bytes[i] == '+' || bytes[i] == '-') && bytes[i + 1] >= '0'
                    && bytes[i + 1] <= '9';
                if (sign)
                    out += bytes[i++];
                if (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9')
                    number(0);
            }
        }
        while (i < bytes.size() && bytes[i] != '\n')
            out += bytes[i++];
        if (i < bytes.size())
            out += bytes[i++];
    }
    return out;
}

// A UTF-8 byte order mark before the UTF-16 text is dropped; so is a
// surrogate without its pair, and an odd byte at the end, which a repair
// refuses.
inline std::string utf8_of_utf16(std::string_view bytes, bool little_endian)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    std::vector<std::uint32_t> units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        units.push_back(little_endian ? a | (b << 8) : (a << 8) | b);
    }
    std::string out;
    const auto put = [&](std::uint32_t c) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    };
    for (std::size_t i = 0; i < units.size(); ++i) {
        const std::uint32_t u = units[i];
        if (i == 0 && u == 0xFEFF)
            continue;
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
                put(0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
                ++i;
            }
            continue; // a lead without its trail is dropped
        }
        if (u >= 0xDC00 && u <= 0xDFFF)
            continue; // and so is a trail without its lead
        put(u);
    }
    return out;
}

// Whether a zero byte in a mapping line changes what it gives: map2tbl
// reads its text up to the zero byte, where an editor shows the text
// without it.
inline bool zero_byte_changes(std::string_view line)
{
    const std::size_t cut = line.find_first_of(std::string_view("#\0", 2));
    if (cut == std::string_view::npos || line[cut] != '\0')
        return false;
    std::string whole(line);
    std::erase(whole, '\0');
    const scan_result read = scan_line(line);
    const scan_result shown = scan_line(whole);
    const bool read_entry = read.scanned && read.char_nr >= 0x80;
    const bool shown_entry = shown.scanned && shown.char_nr >= 0x80;
    return read_entry != shown_entry
        || (read_entry && (read.char_nr != shown.char_nr || read.uni_symb != shown.uni_symb));
}

// Whether bytes have a line feed, and a CR before the first 0x1A that
// no line feed follows: an editor ends a line there, and map2tbl reads
// on.
inline bool lone_cr(std::string_view bytes)
{
    if (bytes.find('\n') == std::string_view::npos)
        return false;
    const std::string_view text = bytes.substr(0, bytes.find('\x1A'));
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
            return true;
    }
    return false;
}

// What a check of the whole file must find, by the plain rules: whether
// the table is aligned; whether it is right, aligned and with every entry
// the value that its line plainly says, one entry to a line, with no CR
// where an editor ends a line and map2tbl does not, and no zero byte
// that changes what a line gives; and the table that a repair with fill
// gives: for each code 0x80 to 0xFF the value of its first entry, or
// fill.
struct check_model {
    bool aligned;
    bool right;
    std::string repaired_table;
};

inline check_model check(std::string_view bytes, std::uint16_t fill)
{
    bool failed = false;
    std::vector<std::int16_t> codes;
    std::vector<bool> given(256, false);
    std::vector<std::uint16_t> first(256, fill);
    bool values_right = true;
    const std::vector<std::string> lines = mapping_lines(bytes, never, failed);
    bool line_start = true; // the mapping line begins a line of the file
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        const bool starts = line_start;
        line_start = l.back() == '\n';
        values_right = values_right && !zero_byte_changes(l);
        const scan_result s = scan_line(l);
        if (!s.scanned || s.char_nr < 0x80)
            continue;
        const std::string_view next = !line_start && i + 1 < lines.size() ? lines[i + 1] : std::string_view();
        values_right = values_right && starts && says_its_value(l, next);
        codes.push_back(s.char_nr);
        if (s.char_nr <= 0xFF && !given[static_cast<std::size_t>(s.char_nr)]) {
            given[static_cast<std::size_t>(s.char_nr)] = true;
            first[static_cast<std::size_t>(s.char_nr)] = starts ? u_plus_value(l).value_or(s.uni_symb) : s.uni_symb;
        }
    }
    check_model model{codes.size() == 128, false, std::string(table_header.begin(), table_header.end())};
    for (std::size_t k = 0; k < codes.size() && model.aligned; ++k)
        model.aligned = codes[k] == static_cast<std::int16_t>(0x80 + k);
    model.right = model.aligned && values_right && !lone_cr(bytes);
    for (std::size_t code = 0x80; code <= 0xFF; ++code) {
        model.repaired_table += static_cast<char>(first[code] & 0xFF);
        model.repaired_table += static_cast<char>(first[code] >> 8);
    }
    return model;
}

// The kinds of text that the notation model reads.
enum class notation_kind { glibc, ucm, tcl, console, csv };

// What the model reads of a file in another notation: a plain mapping
// file of the entries that it gives, one "0xXX 0xXXXX" line for each byte
// it gives a value, "0xXX" alone for one it leaves undefined, and nothing
// else of the lines it reads; and the first line that its notation does
// not let it read, where the reader refuses the file.
struct notation_reading {
    std::string mapping;
    std::size_t refused_line = 0; // 0: none
};

// A CSV line's first three fields, code, value and name, apart at the
// first two separators of the kind that ends the first, ',' or ';'; the
// name runs to the line's end. Each without the blanks around it and the
// quotes around it: a code or a value whose quote does not close it at
// its end is cut; a name ends at its closing quote, a value's blanks
// inside the quotes are dropped too.
struct csv_split {
    std::vector<std::string> fields;
    bool cut = false;
    bool separated = false; // a separator follows the code
};

inline csv_split split_csv(const std::string& head)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; };
    csv_split out;
    char separator = 0;
    std::size_t at = 0;
    for (int k = 0; k < 3; ++k) {
        const std::size_t start = at;
        while (at < head.size()
            && (k == 2 || !((head[at] == ',' || head[at] == ';') && (separator == 0 || head[at] == separator))))
            ++at;
        std::string field = head.substr(start, at - start);
        while (!field.empty() && blank(field.front()))
            field.erase(0, 1);
        while (!field.empty() && blank(field.back()))
            field.pop_back();
        if (!field.empty() && field[0] == '"') {
            const std::size_t close = std::min(field.find('"', 1), field.size());
            out.cut = out.cut || (k < 2 && close + 1 != field.size());
            field = field.substr(1, close - 1);
            while (k == 1 && !field.empty() && blank(field.back()))
                field.pop_back();
        }
        out.fields.push_back(field);
        if (k < 2 && at < head.size()) {
            separator = head[at++];
            out.separated = true;
        }
    }
    return out;
}

// A CSV number without 0x or U+: one to eight hexadecimal digits, read in
// both bases.
struct csv_bare {
    bool number = false;
    bool letter = false;
    unsigned long hex = 0;
    unsigned long decimal = 0;
    bool two_ways() const { return number && !letter && hex != decimal; }
};

inline csv_bare read_csv_bare(const std::string& text, bool code)
{
    csv_bare n;
    if (text.empty() || text.size() > 8 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return n;
    // A code of more than two digits has a decimal one: "DEC" is a word.
    if (code && text.size() > 2 && text.find_first_of("0123456789") == std::string::npos)
        return n;
    n.number = true;
    n.letter = text.find_first_not_of("0123456789") != std::string::npos;
    for (const char c : text) {
        n.hex = n.hex * 16 + static_cast<unsigned long>(digit_value(c));
        n.decimal = n.decimal * 10 + static_cast<unsigned long>(digit_value(c));
    }
    return n;
}

inline bool csv_with_prefix(const std::string& text, bool value)
{
    return text.size() > 2
        && ((text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
            || (value && (text[0] == 'u' || text[0] == 'U') && text[1] == '+'));
}

inline bool csv_prefixed_code(const std::string& text)
{
    return csv_with_prefix(text, false) && text.size() <= 10
        && text.find_first_not_of("0123456789abcdefABCDEF", 2) == std::string::npos;
}

// How a CSV's columns write a number without 0x or U+, from what its
// lines before the first 0x1A show: 16 or 10, 0 where nothing tells, and
// for a value column whose other values have 0x or U+, 1: none is taken.
struct csv_bases {
    int code = 0;
    int value = 0;
};

inline csv_bases csv_bases_of(std::string_view bytes)
{
    bytes = bytes.substr(0, std::min(bytes.find('\x1A'), bytes.size()));
    bool hex_codes = false;
    bool decimal_codes = false;
    bool hex_values = false;
    bool prefixed_values = false;
    std::size_t from = 0;
    while (from < bytes.size()) {
        const std::size_t feed = std::min(bytes.find('\n', from), bytes.size());
        std::string line(bytes.substr(from, feed - from));
        from = feed + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t first = line.find_first_not_of(" \t\v\f\r");
        if (first == std::string::npos || line[first] == '#' || line[first] == '%')
            continue;
        const csv_split split = split_csv(line.substr(0, 160));
        const std::string& code = split.fields[0];
        const csv_bare bare = read_csv_bare(code, true);
        if (!split.separated || (!csv_prefixed_code(code) && !bare.number))
            continue;
        if (!csv_prefixed_code(code)) {
            hex_codes = hex_codes || bare.letter;
            decimal_codes = decimal_codes || (!bare.letter && bare.hex > 0xFF && bare.decimal <= 0xFF);
        }
        const std::string& value = split.fields[1];
        if (split.cut)
            continue;
        if (csv_with_prefix(value, true) && value.size() <= 10
            && value.find_first_not_of("0123456789abcdefABCDEF", 2) == std::string::npos)
            prefixed_values = true;
        else
            hex_values = hex_values || read_csv_bare(value, false).letter;
    }
    const int code_data = hex_codes == decimal_codes ? 0 : hex_codes ? 16 : 10;
    const int value_data = hex_values ? 16 : 0;
    csv_bases bases;
    bases.code = code_data != 0 ? code_data : value_data;
    bases.value = prefixed_values ? 1 : value_data != 0 ? value_data : bases.code;
    return bases;
}

// The byte that a CSV code without 0x gives, or the value, as its column
// reads it; nullopt where it reads two ways and the column does not say.
inline std::optional<unsigned long> csv_number(const csv_bare& n, int base, bool value)
{
    if (n.two_ways() && (base == 10 || (base != 16 && !value && n.hex > 0xFF)))
        return n.decimal;
    if (n.two_ways() && base != 16)
        return std::nullopt;
    return n.hex;
}

// The rules, one notation at a time. The reader judges a line by its
// first 160 bytes (without its line feed); the rest of a longer line is
// a comment.
inline notation_reading read_notation(std::string_view bytes, notation_kind kind)
{
    static constexpr std::size_t judged = 160;
    notation_reading read;
    std::string& out = read.mapping;
    const auto refuse = [&](std::size_t line) {
        if (read.refused_line == 0)
            read.refused_line = line;
    };
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; };
    const auto trim = [&](std::string text) {
        while (!text.empty() && blank(text.front()))
            text.erase(0, 1);
        while (!text.empty() && blank(text.back()))
            text.pop_back();
        return text;
    };
    const auto all_hex = [](const std::string& text) {
        return !text.empty() && text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
    };
    const auto hex_number = [](const std::string& digits) {
        unsigned long n = 0;
        for (const char c : digits)
            n = n * 16 + static_cast<unsigned long>(digit_value(c));
        return n;
    };
    const auto put = [&](unsigned long code, std::optional<unsigned long> value) {
        std::array<char, 40> line{};
        if (value)
            (void)std::snprintf(line.data(), line.size(), "0x%02lX 0x%04lX\n", code, *value);
        else
            (void)std::snprintf(line.data(), line.size(), "0x%02lX\n", code);
        out += line.data();
    };
    // The lines, without their line feeds; and each as the reader judges it.
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < bytes.size()) {
        const std::size_t feed = bytes.find('\n', from);
        const std::size_t end = feed == std::string_view::npos ? bytes.size() : feed;
        lines.emplace_back(bytes.substr(from, end - from));
        from = end + 1;
    }
    // Tcl: the header, then each page's number and its 16 rows.
    int tcl_page = -1;
    int tcl_rows = 16;
    int tcl_header_lines = 0;
    std::size_t tcl_page_line = 0;
    std::vector<bool> tcl_pages(256, false);
    bool in_map = false;
    const csv_bases bases = kind == notation_kind::csv ? csv_bases_of(bytes) : csv_bases{};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t number = i + 1;
        const std::string& raw = lines[i];
        const bool cut = raw.size() >= judged;
        std::string head = raw.substr(0, judged);
        const bool fed = i + 1 < lines.size() || bytes.back() == '\n';
        if (!cut && fed && !head.empty() && head.back() == '\r')
            head.pop_back();
        const std::string text = trim(head);
        switch (kind) {
        case notation_kind::tcl: {
            const bool content = text.empty() ? cut : text[0] != '#';
            const bool digits = !cut && all_hex(text);
            const bool row = digits && text.size() == 64;
            const bool page = digits && text.size() == 2;
            if (content && tcl_page >= 0 && tcl_rows < 16) {
                if (!row) {
                    refuse(number);
                    break;
                }
                for (int k = 0; k < 16; ++k) {
                    const unsigned long code = static_cast<unsigned long>(tcl_page) * 256
                        + static_cast<unsigned long>(tcl_rows) * 16 + static_cast<unsigned long>(k);
                    const unsigned long value = hex_number(text.substr(static_cast<std::size_t>(k) * 4, 4));
                    put(code, value == 0 && code != 0 ? std::nullopt : std::optional<unsigned long>(value));
                }
                ++tcl_rows;
            } else if (page) {
                tcl_page = static_cast<int>(hex_number(text));
                if (tcl_pages[static_cast<std::size_t>(tcl_page)])
                    refuse(number);
                tcl_pages[static_cast<std::size_t>(tcl_page)] = true;
                tcl_rows = 0;
                tcl_page_line = number;
            } else if (row) {
                refuse(number);
            } else if (content) {
                // The type, one character; then the fallback, four
                // hexadecimal digits, and numbers after a blank.
                bool header = tcl_page < 0 && tcl_header_lines < 2;
                if (header && tcl_header_lines == 0)
                    header = text.size() == 1;
                else if (header)
                    header = text.size() > 5 && all_hex(text.substr(0, 4)) && blank(text[4])
                        && text.find_first_not_of("0123456789 \t\v\f\r", 4) == std::string::npos;
                if (header)
                    ++tcl_header_lines;
                else
                    refuse(number);
            }
            break;
        }
        case notation_kind::glibc:
        case notation_kind::ucm: {
            std::string entry = head.substr(head.find_first_not_of(" \t\v\f\r") == std::string::npos
                    ? head.size()
                    : head.find_first_not_of(" \t\v\f\r"));
            if (entry.rfind("%IRREVERSIBLE%", 0) == 0)
                entry.erase(0, 14);
            if (in_map && entry.rfind("END CHARMAP", 0) == 0) {
                in_map = false;
                break;
            }
            if (!in_map && entry.rfind("CHARMAP", 0) == 0 && trim(entry.substr(7)).empty()) {
                in_map = true;
                break;
            }
            // <UXXXX>... or <name>, maybe a range to another, blanks, the bytes.
            std::size_t at = 0;
            std::vector<unsigned long> values;
            const auto take_values = [&] {
                while (entry.compare(at, 2, "<U") == 0) {
                    const std::size_t close = entry.find('>', at);
                    const std::string digits = close == std::string::npos ? "" : entry.substr(at + 2, close - at - 2);
                    if (!all_hex(digits) || digits.size() > 8)
                        return;
                    values.push_back(hex_number(digits));
                    at = close + 1;
                }
            };
            take_values();
            const bool named = values.empty() && !entry.empty() && entry[0] == '<';
            const auto past_name = [&] {
                const std::size_t close = entry.find('>', at);
                at = close == std::string::npos ? entry.size() + 1 : close + 1;
            };
            if (named)
                past_name();
            bool range = false;
            bool is_entry = true;
            if (!entry.empty() && entry[0] == '<' && at + 2 < entry.size() && entry.compare(at, 2, "..") == 0) {
                at += entry[at + 2] == '.' ? 3 : 2;
                if (at >= entry.size() || entry[at] != '<')
                    is_entry = false;
                else
                    past_name();
                range = true;
            }
            if (is_entry && ((values.empty() && !named) || at >= entry.size() || !blank(entry[at])))
                is_entry = false;
            while (is_entry && at < entry.size() && blank(entry[at]))
                ++at;
            const auto escape = [](char c) { return c == '/' || c == '\\'; };
            if (is_entry
                && !(at + 1 < entry.size() && escape(entry[at])
                    && (entry[at + 1] == 'x' || entry[at + 1] == 'd'
                        || std::isdigit(static_cast<unsigned char>(entry[at + 1])) != 0)))
                is_entry = false;
            if (!is_entry) {
                const char first = entry.empty() ? ' ' : entry[0];
                if (in_map && !entry.empty() && first != '%' && first != '#')
                    refuse(number);
                break;
            }
            // Each byte: x and two hexadecimal digits; d and one to three
            // decimal ones; one to three octal ones; no more digits after.
            unsigned long code = 0;
            std::size_t byte_count = 0;
            bool fault = false;
            const auto digit = [&](std::size_t k) {
                return k < entry.size() && std::isdigit(static_cast<unsigned char>(entry[k])) != 0;
            };
            while (!fault && at < entry.size() && escape(entry[at])) {
                const char form = at + 1 < entry.size() ? entry[at + 1] : '\0';
                std::size_t end = at + 2;
                unsigned long byte = 0;
                if (form == 'x' && at + 4 <= entry.size() && all_hex(entry.substr(at + 2, 2))) {
                    byte = hex_number(entry.substr(at + 2, 2));
                    end = at + 4;
                } else if (form == 'd' && kind == notation_kind::glibc && digit(at + 2)) {
                    while (end < at + 5 && digit(end))
                        byte = byte * 10 + static_cast<unsigned long>(entry[end++] - '0');
                    fault = digit(end);
                } else if (form >= '0' && form <= '7' && kind == notation_kind::glibc) {
                    for (end = at + 1; end < at + 4 && end < entry.size() && entry[end] >= '0' && entry[end] <= '7';)
                        byte = byte * 8 + static_cast<unsigned long>(entry[end++] - '0');
                    fault = digit(end);
                } else {
                    fault = true;
                }
                fault = fault || byte > 0xFF;
                code = code << 8 | byte;
                ++byte_count;
                at = end;
            }
            if (fault || (at < entry.size() && !blank(entry[at]))) {
                refuse(number);
                break;
            }
            if (range) {
                if (byte_count == 1)
                    refuse(number);
                else if (in_map)
                    out += raw + "\n";
                break;
            }
            while (at < entry.size() && blank(entry[at]))
                ++at;
            if (named) {
                take_values();
                if (values.empty() || (at < entry.size() && !blank(entry[at]))) {
                    refuse(number);
                    break;
                }
                while (at < entry.size() && blank(entry[at]))
                    ++at;
            }
            // The precision: |0 and |3 give the byte's value, |1, |2 and
            // |4 only a value back to it.
            char precision = '0';
            if (at < entry.size() && entry[at] == '|') {
                precision = at + 1 < entry.size() ? entry[at + 1] : '\0';
                if (precision < '0' || precision > '4' || (at + 2 < entry.size() && !blank(entry[at + 2]))) {
                    refuse(number);
                    break;
                }
            }
            if (precision == '1' || precision == '2' || precision == '4')
                break;
            if (byte_count > 2) {
                if (in_map)
                    out += raw + "\n";
                break;
            }
            std::array<char, 64> line{};
            if (values.size() > 1)
                (void)std::snprintf(line.data(), line.size(), "0x%02lX 0x%04lX+0x%04lX\n", code, values[0], values[1]);
            else
                (void)std::snprintf(line.data(), line.size(), "0x%02lX 0x%04lX\n", code, values[0]);
            out += line.data();
            break;
        }
        case notation_kind::console: {
            // A code, 0x and hexadecimal digits or decimal ones, blanks,
            // and one character in UTF-8 between quotes: its shortest
            // form, no surrogate, nothing above U+10FFFF.
            const std::size_t first = head.find_first_not_of(" \t\v\f\r");
            const std::string line = first == std::string::npos ? "" : head.substr(first);
            std::size_t at = 0;
            if (line.size() > 2 && line[0] == '0' && (line[1] == 'x' || line[1] == 'X') && digit_value(line[2]) >= 0) {
                at = 2;
                while (at < line.size() && at < 10 && digit_value(line[at]) >= 0)
                    ++at;
            } else {
                while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])) != 0)
                    ++at;
            }
            std::string code = line.substr(0, at);
            // A code without 0x is decimal: it is written in hexadecimal.
            if (!code.empty() && !(code.size() > 1 && (code[1] == 'x' || code[1] == 'X'))) {
                std::uint32_t number = 0;
                for (const char c : code)
                    number = number * 10 + static_cast<std::uint32_t>(c - '0');
                std::array<char, 16> hex{};
                (void)std::snprintf(hex.data(), hex.size(), "0x%02X", number);
                code = hex.data();
            }
            while (at < line.size() && blank(line[at]))
                ++at;
            std::optional<unsigned long> value;
            if (!code.empty() && at + 2 < line.size() && line[at] == '\'') {
                const auto lead = static_cast<unsigned char>(line[at + 1]);
                const std::size_t size = lead < 0x80 ? 1
                    : lead < 0xC2                    ? 0
                    : lead < 0xE0                    ? 2
                    : lead < 0xF0                    ? 3
                    : lead < 0xF5                    ? 4
                                                     : 0;
                unsigned long v = size == 1 ? lead : lead & (0x7FU >> size);
                bool ok = size > 0 && at + 1 + size < line.size();
                for (std::size_t k = 1; ok && k < size; ++k) {
                    const auto trail = static_cast<unsigned char>(line[at + 1 + k]);
                    ok = (trail & 0xC0) == 0x80;
                    v = v << 6 | (trail & 0x3FU);
                }
                const unsigned long shortest[] = {0, 0, 0x80, 0x800, 0x10000};
                ok = ok && v >= shortest[size] && !(v >= 0xD800 && v <= 0xDFFF) && v <= 0x10FFFF
                    && line[at + 1 + size] == '\''
                    && (at + 2 + size == line.size() || line[at + 2 + size] == ' ' || line[at + 2 + size] == '\t');
                if (ok)
                    value = v;
            }
            if (!value) {
                // As it is, where the checker tells of it.
                if (!line.empty() && line[0] != '#')
                    out += raw + "\n";
                break;
            }
            std::array<char, 64> text{};
            (void)std::snprintf(text.data(), text.size(), "%s 0x%04lX\n", code.c_str(), *value);
            out += text.data();
            break;
        }
        case notation_kind::csv: {
            // code,value,name or code;value;name; a field may stand between
            // quotes, and what follows its closing quote up to the
            // separator is lost. A number without 0x or U+ is read as its
            // column writes them.
            const csv_split split = split_csv(head);
            const std::string& code = split.fields[0];
            const bool prefixed_code = csv_prefixed_code(code);
            const csv_bare bare_code = read_csv_bare(code, true);
            if (!split.cut && !prefixed_code && (!split.separated || !bare_code.number))
                break;
            const std::string& value = split.fields[1];
            const bool written_hex = csv_with_prefix(value, true) && value.size() <= 10 && all_hex(value.substr(2));
            if (split.cut || (csv_with_prefix(value, true) && !written_hex)) {
                refuse(number);
                break;
            }
            const std::optional<unsigned long> code_number = prefixed_code
                ? std::optional<unsigned long>(hex_number(code.substr(2)))
                : csv_number(bare_code, bases.code, false);
            std::optional<unsigned long> value_number;
            if (!value.empty() && written_hex)
                value_number = hex_number(value.substr(2));
            else if (!value.empty() && bases.value != 1 && read_csv_bare(value, false).number)
                value_number = csv_number(read_csv_bare(value, false), bases.value, true);
            if (!code_number || (!value.empty() && !value_number)) {
                refuse(number);
                break;
            }
            // What says 0x or U+ stands as it is written, which the check
            // reads; the rest in hexadecimal.
            std::array<char, 40> text{};
            if (!prefixed_code)
                (void)std::snprintf(text.data(), text.size(), "0x%02lX", *code_number);
            out += prefixed_code ? code : std::string(text.data());
            if (value_number && !written_hex)
                (void)std::snprintf(text.data(), text.size(), "0x%04lX", *value_number);
            if (value_number)
                out += " " + (written_hex ? value : std::string(text.data()));
            out += "\n";
            break;
        }
        }
    }
    if (kind == notation_kind::tcl && tcl_page >= 0 && tcl_rows < 16)
        refuse(tcl_page_line);
    return read;
}

// The mapping alone.
inline std::string mapping_of_notation(std::string_view bytes, notation_kind kind)
{
    return read_notation(bytes, kind).mapping;
}

} // namespace map2tbl::model

#endif
