#include "mapcheck/notation_reader.hpp"

#include "text/text_tools.hpp"
#include "text_bytes.hpp"

namespace map2tbl {

namespace {

// A carriage return counts as blank, so a line handed over with one still at its end parses like
// one without. A line feed does not count.
bool is_blank(unsigned char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == carriage_return; }

int hex_value(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    // Setting bit 0x20 folds upper case to lower: 'B' (0x42) becomes 'b' (0x62), which gives 11.
    if ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))
        return (c | 0x20) - 'a' + 10;
    return -1;
}

std::size_t skip_blanks(const unsigned char* text, std::size_t at, std::size_t end)
{
    while (at < end && is_blank(text[at]))
        ++at;
    return at;
}

// Hexadecimal digits from at on, at most max_digits of them: their
// number, and where they end; at itself where there are none.
std::size_t read_hex(
    const unsigned char* text, std::size_t at, std::size_t end, std::uint32_t& number, std::size_t max_digits = 8)
{
    // Eight digits fill the 32 bits exactly. The Tcl callers allow 64, where the number wraps and
    // only the end position has a meaning.
    number = 0;
    std::size_t i = at;
    for (; i < end && i - at < max_digits && hex_value(text[i]) >= 0; ++i)
        number = number * 16 + static_cast<std::uint32_t>(hex_value(text[i]));
    return i;
}

// Compares byte by byte and fails when the text ends inside the word, so the caller need not check
// the length first.
bool starts(const unsigned char* text, std::size_t at, std::size_t end, const char* word)
{
    for (; *word != 0; ++word, ++at)
        if (at >= end || text[at] != static_cast<unsigned char>(*word))
            return false;
    return true;
}

// A charmap's entry: one or more <UXXXX>, blanks, one or more bytes
// /xHH, /dDDD or /OOO (for .ucm \xHH), and for .ucm a precision mark |0
// to |4. A line that begins so, but goes on otherwise, is an entry with
// its fault.
struct charmap_entry {
    std::uint32_t values[2]{}; // the first two of a sequence
    std::size_t value_count = 0;
    std::uint32_t code = 0;
    std::size_t byte_count = 0;
    int precision = -1; // -1: no mark
    std::size_t rest = 0; // where the name after it begins
    bool ucm_bytes = false; // written \xHH
    bool range = false; // <U0000>..<U001F>: characters and bytes from the first on
    notation_fault fault = notation_fault::none;
};

// The characters <UXXXX><UXXXX>... from at on: where they end, at itself
// where there are none.
std::size_t read_charmap_values(const unsigned char* text, std::size_t at, std::size_t end, charmap_entry& e)
{
    while (at + 1 < end && text[at] == '<' && text[at + 1] == 'U') {
        std::uint32_t value = 0;
        const std::size_t digits_end = read_hex(text, at + 2, end, value);
        // A group without digits or without its closing > ends the sequence at its own <. Groups
        // read before it stay counted in e, and the caller finds the < where it wants a blank.
        if (digits_end == at + 2 || digits_end >= end || text[digits_end] != '>')
            return at;
        if (e.value_count < 2)
            e.values[e.value_count] = value;
        ++e.value_count;
        at = digits_end + 1;
    }
    return at;
}

bool is_escape(unsigned char c) { return c == '/' || c == '\\'; }

bool is_octal_digit(unsigned char c) { return c >= '0' && c <= '7'; }

// The bytes of an entry from at on, each the escape character and x with
// two hexadecimal digits, d with one to three decimal digits, or one to
// three octal digits (.ucm: x alone); where they end. A byte written
// otherwise, or above 255, is the entry's fault.
std::size_t read_charmap_bytes(const unsigned char* text, std::size_t at, std::size_t end, bool ucm, charmap_entry& e)
{
    while (at < end && is_escape(text[at])) {
        const unsigned char kind = at + 1 < end ? text[at + 1] : 0;
        // The digits' base, where they begin, and how many there may be.
        unsigned base = 16;
        std::size_t from = at + 2;
        std::size_t fewest = 2;
        if (kind != 'x') {
            base = ucm ? 0 : kind == 'd' ? 10 : is_octal_digit(kind) ? 8 : 0;
            from -= base == 8 ? 1 : 0;
            fewest = 1;
        }
        std::uint32_t byte = 0;
        std::size_t i = from;
        for (; i < end && i - from < (base == 16 ? 2U : 3U) && hex_value(text[i]) >= 0
             && static_cast<unsigned>(hex_value(text[i])) < base;
             ++i)
            byte = byte * base + static_cast<unsigned>(hex_value(text[i]));
        // A digit after them, as in /d1280, is no blank: the end below.
        if (base == 0 || i - from < fewest) {
            e.fault = notation_fault::charmap_bytes;
            return at;
        }
        if (byte > 0xFF) {
            e.fault = notation_fault::charmap_byte_above_ff;
            return at;
        }
        e.ucm_bytes = text[at] == '\\';
        e.code = e.code << 8 | byte;
        ++e.byte_count;
        at = i;
    }
    if (at < end && !is_blank(text[at]))
        e.fault = notation_fault::charmap_bytes;
    return at;
}

// Whether an entry's bytes begin at at: the escape character, and the
// letter or digit of a byte after it.
bool bytes_begin(const unsigned char* text, std::size_t at, std::size_t end)
{
    return at + 1 < end && is_escape(text[at])
        && (text[at + 1] == 'x' || text[at + 1] == 'd' || (text[at + 1] >= '0' && text[at + 1] <= '9'));
}

// Whether the line is an entry, or one with its fault in e.fault.
bool read_charmap_entry(const unsigned char* text, std::size_t end, charmap_entry& e, bool ucm = false)
{
    std::size_t at = read_charmap_values(text, 0, end, e);
    // Or a symbolic name, with the character after the bytes.
    const bool named = e.value_count == 0 && end > 0 && text[0] == '<';
    const auto skip_name = [&] {
        while (at < end && text[at] != '>')
            ++at;
        ++at;
    };
    if (named)
        skip_name();
    // A range: its last character after two dots or three.
    if (end > 0 && text[0] == '<' && at + 2 < end && text[at] == '.' && text[at + 1] == '.') {
        at += text[at + 2] == '.' ? 3 : 2;
        if (at >= end || text[at] != '<')
            return false;
        skip_name();
        e.range = true;
    }
    if ((e.value_count == 0 && !named) || at >= end || !is_blank(text[at]))
        return false;
    at = skip_blanks(text, at, end);
    if (!bytes_begin(text, at, end))
        return false;
    at = read_charmap_bytes(text, at, end, ucm, e);
    if (e.fault != notation_fault::none || e.range)
        return true;
    at = skip_blanks(text, at, end);
    if (named) {
        const std::size_t values_end = read_charmap_values(text, at, end, e);
        if (e.value_count == 0 || (values_end < end && !is_blank(text[values_end]))) {
            e.fault = notation_fault::charmap_no_value;
            return true;
        }
        at = skip_blanks(text, values_end, end);
    }
    if (at < end && text[at] == '|') {
        if (at + 1 < end && text[at + 1] >= '0' && text[at + 1] <= '4' && (at + 2 == end || is_blank(text[at + 2]))) {
            e.precision = text[at + 1] - '0';
            at = skip_blanks(text, at + 2, end);
        } else {
            e.fault = notation_fault::ucm_precision;
        }
    }
    e.rest = at;
    return true;
}

// An array and not a pointer, so that sizeof less the closing zero byte gives the 14 characters to
// step over.
constexpr char irreversible[] = "%IRREVERSIBLE%";

// The digits that a value is written with: all of them, that the checker
// sees a value beyond Unicode as it is.
int value_digits(std::uint32_t value) { return value > 0xFFFFFF ? 8 : value > 0xFFFF ? 6 : 4; }

// A console map's quoted character, 'c' in UTF-8, from at on: its value
// and where it ends.
bool read_quoted(const unsigned char* text, std::size_t at, std::size_t end, std::uint32_t& value, std::size_t& after)
{
    if (at >= end || text[at] != '\'')
        return false;
    std::size_t i = at + 1;
    if (i >= end)
        return false;
    const unsigned char lead = text[i];
    std::size_t trail = 0;
    if (lead < 0x80) {
        value = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        value = lead & 0x1Fu;
        trail = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        value = lead & 0x0Fu;
        trail = 2;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        value = lead & 0x07u;
        trail = 3;
    } else {
        return false;
    }
    ++i;
    for (std::size_t k = 0; k < trail; ++k, ++i) {
        if (i >= end || (text[i] & 0xC0) != 0x80)
            return false;
        value = value << 6 | (text[i] & 0x3Fu);
    }
    // The shortest form only, and a character's: no surrogate, nothing
    // beyond U+10FFFF.
    if ((trail == 2 && value < 0x800) || (trail == 3 && value < 0x10000) || (value >= 0xD800 && value <= 0xDFFF)
        || value > 0x10FFFF)
        return false;
    // The quote ends its field, before a blank or a tab: what is glued to
    // it, or stands past a CR, would be glued to the value written.
    if (i >= end || text[i] != '\'' || (i + 1 < end && text[i + 1] != ' ' && text[i + 1] != '\t'))
        return false;
    after = i + 1;
    return true;
}

// The first field of a line: a number in hexadecimal with 0x, or in
// decimal; where it ends.
std::size_t number_field_end(const unsigned char* text, std::size_t at, std::size_t end)
{
    // With 0x but no digit after it, the result is at itself, which callers take as no number.
    if (at + 2 < end && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
        std::uint32_t n = 0;
        const std::size_t digits_end = read_hex(text, at + 2, end, n);
        return digits_end == at + 2 ? at : digits_end;
    }
    std::size_t i = at;
    while (i < end && text[i] >= '0' && text[i] <= '9')
        ++i;
    return i;
}

// The first three fields of a CSV line, apart at the first two separators
// of the kind that ends the first, ',' or ';': the code, the value and
// the name, which runs to the line's end. Each is without the blanks
// around it and the quotes around it; a name's ends at its closing quote.
struct csv_fields {
    std::array<std::size_t, 3> from{};
    std::array<std::size_t, 3> to{};
    bool cut = false; // the code or the value has a quote that does not close it at its end
    bool separated = false; // a separator follows the code
};

csv_fields split_csv(const unsigned char* text, std::size_t end)
{
    csv_fields f;
    unsigned char separator = 0;
    std::size_t at = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        std::size_t from = skip_blanks(text, at, end);
        while (at < end
            && (k == 2 || !((text[at] == ',' || text[at] == ';') && (separator == 0 || text[at] == separator))))
            ++at;
        std::size_t to = at;
        while (to > from && is_blank(text[to - 1]))
            --to;
        if (from < to && text[from] == '"') {
            ++from;
            std::size_t close = from;
            while (close < to && text[close] != '"')
                ++close;
            f.cut = f.cut || (k < 2 && close + 1 != to);
            to = close;
            while (k == 1 && to > from && is_blank(text[to - 1]))
                --to;
        }
        f.from[k] = from;
        f.to[k] = to;
        if (k < 2 && at < end) {
            separator = text[at++];
            f.separated = true;
        }
    }
    return f;
}

// A CSV's number: 0x, or for a value U+, and one to eight hexadecimal
// digits; or the digits alone, but for a code of more than two that has
// no decimal one, which is a word of a header such as "DEC". Its value
// in hexadecimal; where its digits are all decimal ones, that value's
// hexadecimal digits are its decimal digits, and they compare as them.
struct csv_number {
    enum : unsigned char { none, prefixed, bare } kind = none;
    bool letter = false; // a digit A to F: it is hexadecimal
    std::uint32_t hex = 0;
    // It is one number in hexadecimal and another in decimal.
    bool two_ways() const { return kind == bare && !letter && hex > 9; }
    // The number that its digits give in decimal.
    std::uint32_t decimal() const
    {
        std::uint32_t n = 0;
        for (int shift = 28; shift >= 0; shift -= 4)
            n = n * 10 + (hex >> shift & 0xF);
        return n;
    }
};

csv_number read_csv_field(const unsigned char* text, std::size_t from, std::size_t to, bool value)
{
    csv_number n;
    const unsigned char* digits = text + from;
    std::size_t size = to - from;
    const bool prefixed = size > 2
        && ((digits[0] == '0' && (digits[1] | 0x20) == 'x')
            || (value && (digits[0] | 0x20) == 'u' && digits[1] == '+'));
    bool digit = value || prefixed || size <= 2;
    if (prefixed) {
        digits += 2;
        size -= 2;
    }
    if (size == 0 || size > 8)
        return n;
    for (std::size_t i = 0; i < size; ++i) {
        const int d = hex_value(digits[i]);
        if (d < 0)
            return csv_number{};
        n.letter = n.letter || d > 9;
        digit = digit || d <= 9;
        n.hex = n.hex << 4 | static_cast<std::uint32_t>(d);
    }
    if (digit)
        n.kind = prefixed ? csv_number::prefixed : csv_number::bare;
    return n;
}

} // namespace

void notation_evidence::take_page_name(const unsigned char* text, std::size_t from, std::size_t size)
{
    std::size_t at = skip_blanks(text, from, size);
    if (at < size && text[at] == '"')
        ++at;
    // The name stops at a blank, quote, comma or byte outside printable ASCII, so "cp866,
    // single-byte" gives cp866. The n + 1 keeps room for the closing zero: at most 40 characters
    // are stored, and a longer name is cut.
    std::size_t n = 0;
    for (; at < size && n + 1 < page_name_.size() && text[at] > 0x20 && text[at] < 0x7F && text[at] != '"'
         && text[at] != ',';
         ++at)
        page_name_[n++] = static_cast<char>(text[at]);
    page_name_[n] = 0;
}

void notation_evidence::line(const unsigned char* text, std::size_t size)
{
    ++lines_;
    const std::size_t first = skip_blanks(text, 0, size);
    if (lines_ == 1 && starts(text, 0, size, "# Encoding file:")) {
        tcl_header_ = true;
        take_page_name(text, 16, size);
    }
    if (first == size || text[first] == '#' || text[first] == '%')
        return;
    ++content_lines_;
    // Only a file whose first line is a Tcl file's header has its rows.
    if (tcl_header_) {
        std::size_t last = size;
        while (last > first && is_blank(text[last - 1]))
            --last;
        std::uint32_t number = 0;
        if (last - first == 64 && read_hex(text, first, last, number, 64) == last)
            ++tcl_rows_;
    }
    // A charmap's entry begins with <, as its marker line with C, and the
    // code of every other notation with a digit.
    const unsigned char c = text[first];
    if (c == 'C' && starts(text, first, size, "CHARMAP") && skip_blanks(text, first + 7, size) == size)
        charmap_marker_ = true;
    if (c == '<') {
        if (starts(text, 0, size, "<code_set_name>"))
            take_page_name(text, 15, size);
        charmap_entry e;
        if (read_charmap_entry(text + first, size - first, e) && e.fault == notation_fault::none && !e.range)
            ++(e.ucm_bytes ? ucm_lines_ : glibc_lines_);
        return;
    }
    take_csv_line(text, size);
    if (c < '0' || c > '9')
        return;
    const std::size_t code_end = number_field_end(text, first, size);
    if (code_end == first || (code_end < size && text[code_end] == ','))
        return;
    std::uint32_t value = 0;
    std::size_t after = 0;
    if (read_quoted(text, skip_blanks(text, code_end, size), size, value, after))
        ++quoted_lines_;
}

// A line of a CSV: its code, 0x and hexadecimal digits, or a number
// without 0x, then the separator; or, before the first, a header, which
// may name a column's base. Judged as the reader judges it, by its head.
void notation_evidence::take_csv_line(const unsigned char* text, std::size_t size)
{
    const std::size_t end = size < notation_source::head_room ? size : notation_source::head_room;
#ifndef MAP2TBL_DOS
    // Most lines are no CSV's: a first word without quotes that no
    // separator follows is no number of one, and the line is not split
    // (a shortcut that MAPCHECK.COM's code has no room for).
    std::size_t at = skip_blanks(text, 0, end);
    if (at < end && text[at] != '"') {
        while (at < end && !is_blank(text[at]) && text[at] != ',' && text[at] != ';')
            ++at;
        at = skip_blanks(text, at, end);
        if (at == end || (text[at] != ',' && text[at] != ';'))
            return;
    }
#endif
    const csv_fields f = split_csv(text, end);
    const csv_number code = read_csv_field(text, f.from[0], f.to[0], false);
    if (!f.separated || code.kind == csv_number::none)
        return;
    ++csv_lines_;
    if (code.kind == csv_number::bare) {
        csv_hex_code_ = csv_hex_code_ || code.letter;
        csv_decimal_code_ = csv_decimal_code_ || (!code.letter && code.hex - 0x100 <= 0x155);
    }
    if (f.cut)
        return;
    const csv_number value = read_csv_field(text, f.from[1], f.to[1], true);
    csv_prefixed_value_ = csv_prefixed_value_ || value.kind == csv_number::prefixed;
    csv_hex_value_ = csv_hex_value_ || (value.kind == csv_number::bare && value.letter);
}

csv_layout notation_evidence::csv() const
{
    csv_layout layout;
    const auto code_data = static_cast<unsigned char>(csv_hex_code_ == csv_decimal_code_ ? 0 : csv_hex_code_ ? 16 : 10);
    const auto value_data = static_cast<unsigned char>(csv_hex_value_ ? 16 : 0);
    layout.code_base = code_data != 0 ? code_data : value_data;
    layout.value_base = csv_prefixed_value_ ? csv_layout::prefixed : value_data != 0 ? value_data : layout.code_base;
    return layout;
}

// The strongest signs are asked first. A CHARMAP line needs just one readable entry beside it;
// without it, entries must be more than half of the content lines, so 5 of 10 is not enough and 6
// is. An empty file gives none, since 0 > 0 is false.
notation notation_evidence::found() const
{
    const line_count charmap_lines = glibc_lines_ + ucm_lines_;
    if ((charmap_marker_ && charmap_lines > 0) || charmap_lines * 2 > content_lines_)
        return ucm_lines_ > glibc_lines_ ? notation::ucm_charmap : notation::glibc_charmap;
    if (tcl_header_ && tcl_rows_ > 0)
        return notation::tcl_encoding;
    if (quoted_lines_ > 0 && quoted_lines_ * 2 > content_lines_)
        return notation::console_map;
    if (csv_lines_ > 0 && csv_lines_ * 2 > content_lines_)
        return notation::csv;
    return notation::none;
}

bool notation_source::take_head()
{
    head_size_ = 0;
    head_whole_ = false;
    unsigned char c = 0;
    while (head_size_ < head_.size() && in_.next(c)) {
        head_[head_size_++] = c;
        if (c == line_feed) {
            head_whole_ = true;
            break;
        }
    }
    // What a failed read cut short is not written.
    if (head_size_ == 0 || in_.error() != 0)
        return false;
    ++lines_;
    line_end_ = head_size_;
    if (head_whole_) {
        --line_end_;
        if (line_end_ > 0 && head_[line_end_ - 1] == carriage_return)
            --line_end_;
    }
    passing_ = !head_whole_ && head_size_ == head_.size();
    return true;
}

void notation_source::put(const unsigned char* text, std::size_t size)
{
    for (std::size_t i = 0; i < size && out_.has_room(); ++i)
        out_.put(text[i]);
}

void notation_source::put(const char* text)
{
    for (; *text != 0 && out_.has_room(); ++text)
        out_.put(static_cast<unsigned char>(*text));
}

void notation_source::put_hex(std::uint32_t n, int digits)
{
    put("0x");
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        if (out_.has_room())
            out_.put(static_cast<unsigned char>(hex_digit(n >> shift)));
}

// Writes nothing for a line longer than the head, whose end comes later with the bytes that read()
// passes through.
void notation_source::put_line_end() { put(head_.data() + line_end_, head_size_ - line_end_); }

// The line from from on as a comment, with its line end.
void notation_source::put_comment(std::size_t from, std::size_t end)
{
    // An empty line stays empty. The line end is left to the caller, which writes it next.
    if (from < end) {
        put("#");
        put(head_.data() + from, end - from);
    }
}

void notation_source::take_fault(notation_fault why, line_count line)
{
    if (fault_ == notation_fault::none && why != notation_fault::none) {
        fault_ = why;
        fault_line_ = line;
    }
}

void notation_source::rewrite_charmap(std::size_t end)
{
    const unsigned char* const text = head_.data();
    std::size_t first = skip_blanks(text, 0, end);
    // glibc marks so a byte's value that iconv gives, but not back.
    if (starts(text, first, end, irreversible))
        first += sizeof irreversible - 1;
    charmap_entry e;
    const bool entry = read_charmap_entry(text + first, end - first, e, notation_ == notation::ucm_charmap);
    // A .ucm's value from Unicode only is not the byte's: a comment.
    const bool one_way = e.precision == 1 || e.precision == 2 || e.precision == 4;
    if (entry && e.fault == notation_fault::none && e.range && e.byte_count == 1)
        e.fault = notation_fault::charmap_range;
    if (in_map_ && starts(text, first, end, "END CHARMAP")) {
        in_map_ = false;
    } else if (!in_map_ && starts(text, first, end, "CHARMAP") && skip_blanks(text, first + 7, end) == end) {
        in_map_ = true;
    } else if (entry && e.fault != notation_fault::none) {
        take_fault(e.fault, lines_);
    } else if (entry && !one_way && !e.range && e.byte_count <= 2) {
        put_hex(e.code, e.byte_count == 1 ? 2 : 4);
        put("\t");
        put_hex(e.values[0], value_digits(e.values[0]));
        if (e.value_count > 1) {
            // A sequence of characters, which one entry cannot hold: the
            // checker refuses it by its code.
            put("+");
            put_hex(e.values[1], value_digits(e.values[1]));
        }
        if (first + e.rest < end || passing_) {
            put("\t#");
            put(text + first + e.rest, end - first - e.rest);
        }
        put_line_end();
        return;
    } else if (in_map_ && entry && !one_way) {
        // An entry of bytes that no code of a table is, or a range of
        // them: as it is, where the checker tells of it.
        put(text, head_size_);
        return;
    } else if (in_map_ && !entry && first < end && text[first] != '%' && text[first] != '#') {
        take_fault(notation_fault::charmap_stray_line, lines_);
    }
    if (first < end && text[first] == '#') {
        put(text, head_size_);
        return;
    }
    put_comment(0, end);
    put_line_end();
}

// Writes one of the row's 16 values, reading its digits from head_, which must therefore stay
// untouched until tcl_entry_ reaches 16.
void notation_source::put_tcl_entry()
{
    const unsigned char* const digits
        = head_.data() + skip_blanks(head_.data(), 0, line_end_) + std::size_t{4} * tcl_entry_;
    std::uint32_t value = 0;
    (void)read_hex(digits, 0, 4, value, 4);
    // tcl_rows_ already counts the current row, hence the - 1: on page 0, the ninth row and entry
    // 3 give 8 * 16 + 3 = 0x83.
    const std::uint32_t code = tcl_page_ * 256 + (tcl_rows_ - 1) * 16 + tcl_entry_;
    put_hex(code, code > 0xFF ? 4 : 2);
    // 0000 is a byte that the page leaves undefined, but for the byte 0.
    if (value != 0 || code == 0) {
        put("\t");
        put_hex(value, 4);
    }
    put_line_end();
    ++tcl_entry_;
}

namespace {

// The lines of a Tcl file's header after its first: its type, one
// character, and its fallback character in four hexadecimal digits, then
// numbers, "003F 0 1".
bool is_tcl_header_line(const unsigned char* text, std::size_t first, std::size_t last, unsigned line)
{
    if (line == 0)
        return last - first == 1;
    std::uint32_t number = 0;
    std::size_t at = read_hex(text, first, last, number, 4);
    if (at != first + 4 || at == last || !is_blank(text[at]))
        return false;
    for (; at < last; ++at)
        if (!is_blank(text[at]) && (text[at] < '0' || text[at] > '9'))
            return false;
    return true;
}

} // namespace

void notation_source::rewrite_tcl(std::size_t end)
{
    const unsigned char* const text = head_.data();
    const std::size_t first = skip_blanks(text, 0, end);
    std::size_t last = end;
    while (last > first && is_blank(text[last - 1]))
        --last;
    std::uint32_t number = 0;
    const bool digits = !passing_ && read_hex(text, first, last, number, 64) == last;
    const bool row = digits && last - first == 64;
    const bool page = digits && last - first == 2;
    const bool content = (first < end || passing_) && (first == end || text[first] != '#');
    notation_fault why = notation_fault::none;
    if (content && page_seen_ && tcl_rows_ < 16) {
        // A page's 16 rows follow its number, and nothing else.
        if (row) {
            ++tcl_rows_;
            tcl_entry_ = 0;
            return; // its entries are written one by one
        }
        why = notation_fault::tcl_not_row;
    } else if (page) {
        unsigned char& seen = tcl_pages_seen_[number / 8];
        const auto bit = static_cast<unsigned char>(1U << (number % 8));
        if ((seen & bit) != 0)
            why = notation_fault::tcl_page_again;
        seen = static_cast<unsigned char>(seen | bit);
        page_seen_ = true;
        tcl_page_ = number;
        tcl_rows_ = 0;
        tcl_page_line_ = lines_;
    } else if (row) {
        why = notation_fault::tcl_row_outside;
    } else if (content && !page_seen_ && tcl_header_lines_ < 2
        && is_tcl_header_line(text, first, last, tcl_header_lines_)) {
        ++tcl_header_lines_;
    } else if (content) {
        why = notation_fault::tcl_stray_line;
    }
    take_fault(why, lines_);
    if (first < end && text[first] == '#') {
        put(text, head_size_);
        return;
    }
    put_comment(0, end);
    put_line_end();
}

// A page that the file ends in has all its rows.
void notation_source::end_tcl()
{
    if (page_seen_ && tcl_rows_ < 16)
        take_fault(notation_fault::tcl_short_page, tcl_page_line_);
}

void notation_source::rewrite_console(std::size_t end)
{
    const unsigned char* const text = head_.data();
    const std::size_t first = skip_blanks(text, 0, end);
    const std::size_t code_end = number_field_end(text, first, end);
    std::uint32_t value = 0;
    std::size_t after = 0;
    if (code_end > first && read_quoted(text, skip_blanks(text, code_end, end), end, value, after)) {
        // A console map writes a code in hexadecimal after 0x, and in
        // decimal without it, which map2tbl would read as hexadecimal.
        if (text[first] == '0' && first + 1 < code_end && (text[first + 1] | 0x20) == 'x') {
            put(text, code_end);
        } else {
            std::uint32_t code = 0;
            for (std::size_t i = first; i < code_end; ++i)
                code = code * 10 + (text[i] - '0');
            int digits = 2;
            while (digits < 8 && code >> (digits * 4) != 0)
                ++digits;
            put(text, first);
            put_hex(code, digits);
        }
        put("\t");
        put_hex(value, value > 0xFFFF ? 6 : 4);
        put(text + after, head_size_ - after);
        return;
    }
    // A long line whose held part is blank is a comment, its rest too.
    if (first == end && passing_)
        put("#");
    put(text, head_size_);
}

// A CSV number as its column reads it: with 0x or U+ in hexadecimal;
// without, where it reads two ways, in the column's base, and a code in
// decimal where it is a byte only so. The fault where it is no number, or
// one that reads two ways in a column of neither base.
notation_fault notation_source::read_csv_number(
    std::size_t from, std::size_t to, bool value, std::uint32_t& number, bool& prefixed) const
{
    const csv_number n = read_csv_field(head_.data(), from, to, value);
    const unsigned char base = value ? csv_.value_base : csv_.code_base;
    number = n.hex;
    prefixed = n.kind == csv_number::prefixed;
    if (n.kind == csv_number::none || (!prefixed && base == csv_layout::prefixed))
        return notation_fault::csv_value;
    if (!n.two_ways() || base == 16)
        return notation_fault::none;
    if (base == 10 || (!value && n.hex > 0xFF)) {
        number = n.decimal();
        return notation_fault::none;
    }
    return value ? notation_fault::csv_value_two_ways : notation_fault::csv_code_two_ways;
}

void notation_source::rewrite_csv(std::size_t end)
{
    const unsigned char* const text = head_.data();
    const csv_fields f = split_csv(text, end);
    const csv_number code_field = read_csv_field(text, f.from[0], f.to[0], false);
    // A line whose quotes do not hold its fields is refused, a code or not.
    if (!f.cut && (code_field.kind == csv_number::none || (code_field.kind == csv_number::bare && !f.separated))) {
        if (f.from[0] < end && text[f.from[0]] == '#') {
            put(text, head_size_);
            return;
        }
        put_comment(0, end);
        put_line_end();
        return;
    }
    const std::size_t value_end = f.to[1];
    // A value in hexadecimal says so, 0x0410 or U+0410, which the check
    // mends, or the file's header or its data tell how it is written.
    std::uint32_t code = 0;
    std::uint32_t value = 0;
    bool code_prefixed = false;
    bool value_prefixed = false;
    notation_fault why
        = f.cut ? notation_fault::csv_field : read_csv_number(f.from[0], f.to[0], false, code, code_prefixed);
    if (why == notation_fault::none && value_end > f.from[1])
        why = read_csv_number(f.from[1], value_end, true, value, value_prefixed);
    if (why == notation_fault::none) {
        if (code_prefixed)
            put(text + f.from[0], f.to[0] - f.from[0]);
        else
            put_hex(code, code > 0xFF ? value_digits(code) : 2);
        if (value_end > f.from[1]) {
            put("\t");
            if (value_prefixed)
                put(text + f.from[1], value_end - f.from[1]);
            else
                put_hex(value, value_digits(value));
        }
        if (f.to[2] > f.from[2] || passing_) {
            put("\t#");
            put(text + f.from[2], f.to[2] - f.from[2]);
        }
        put_line_end();
        return;
    }
    // The field that reads two ways, as the message tells it.
    if (fault_ == notation_fault::none && why >= notation_fault::csv_code_two_ways) {
        const bool is_code = why == notation_fault::csv_code_two_ways;
        const std::size_t from = is_code ? f.from[0] : f.from[1];
        const std::size_t to = is_code ? f.to[0] : value_end;
        for (std::size_t i = from; i < to; ++i)
            fault_field_[i - from] = static_cast<char>(text[i]);
    }
    take_fault(why, lines_);
    put_comment(0, end);
    put_line_end();
}

void notation_source::rewrite_head()
{
    const std::size_t end = line_end_;
    switch (notation_) {
    case notation::none:
        put(head_.data(), head_size_);
        break;
    case notation::glibc_charmap:
    case notation::ucm_charmap:
        rewrite_charmap(end);
        break;
    case notation::tcl_encoding:
        rewrite_tcl(end);
        break;
    case notation::console_map:
        rewrite_console(end);
        break;
    case notation::csv:
        rewrite_csv(end);
        break;
    }
}

byte_source::result notation_source::read(unsigned char* data, std::size_t size)
{
    if (notation_ == notation::none)
        return source_.read(data, size);
    return out_.hand_out(data, size, in_, [this] { return make_more(); });
}

// Makes what the next read hands out: a Tcl row's next entry, the next
// byte of a long line's rest, or the next line; false at the end of the
// source.
bool notation_source::make_more()
{
    if (tcl_entry_ < 16) {
        put_tcl_entry();
        return true;
    }
    if (passing_) {
        unsigned char c = 0;
        if (!in_.next(c))
            return false;
        passing_ = c != line_feed;
        out_.put(c);
        return true;
    }
    if (!take_head()) {
        if (!ended_ && in_.error() == 0 && notation_ == notation::tcl_encoding)
            end_tcl();
        ended_ = in_.error() == 0;
        return false;
    }
    rewrite_head();
    return true;
}

} // namespace map2tbl
