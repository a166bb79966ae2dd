#include "mapping_check.hpp"

#include <cstring>

namespace map2tbl {

namespace {

using kind = mapping_checker::kind;
using record = mapping_checker::record;

constexpr unsigned char line_feed = 0x0A;
constexpr unsigned char carriage_return = 0x0D;

// Lines whose field begins with the same byte are told as one finding
// from this many on.
constexpr line_count grouped_from = 3;
// So many codes that no single-byte file has, and the file is one for a
// double-byte code page.
constexpr line_count double_byte_evidence = 64;
// So many codes without a digit A to F or a prefix, and they are decimal.
constexpr line_count decimal_evidence = 100;
// A known code page this near a table is named as the table's nearest.
constexpr std::size_t nearest_from = 32;

constexpr std::size_t index(kind k) { return static_cast<std::size_t>(k); }

// What the first bytes of the file show that its characters no longer do:
// CRs, zero bytes, the first bytes. Only the start of the file is
// watched, so that a large file costs nothing more.
class watching_source final : public byte_source {
public:
    explicit watching_source(byte_source& source)
        : source_(source)
    {
    }

    result read(unsigned char* data, std::size_t size) override
    {
        const result got = source_.read(data, size);
        for (std::size_t i = 0; i < got.count && offset_ < watched; ++i, ++offset_) {
            const unsigned char c = data[i];
            if (offset_ < first_.size())
                first_[offset_] = c;
            if (offset_ < zeros_sampled && c == 0)
                ++zeros_[offset_ % 2];
            cr_ += c == carriage_return ? 1 : 0;
            lf_ += c == line_feed ? 1 : 0;
            crlf_ += (previous_ == carriage_return && c == line_feed) ? 1 : 0;
            previous_ = c;
        }
        return got;
    }

    bool looks_like_utf16() const
    {
        if ((first_[0] == 0xFF && first_[1] == 0xFE) || (first_[0] == 0xFE && first_[1] == 0xFF))
            return true;
        // Text in UTF-16 has a zero byte in every other place.
        const std::size_t sample = (offset_ < zeros_sampled ? offset_ : zeros_sampled) / 2;
        return sample >= 8 && (zeros_[0] * 10 >= sample * 8 || zeros_[1] * 10 >= sample * 8);
    }
    std::size_t crs() const { return cr_; }
    bool crlf() const { return crlf_ > 0 && crlf_ * 2 >= lf_; }

private:
    static constexpr std::size_t watched = std::size_t{1} << 20;
    static constexpr std::size_t zeros_sampled = 4096;
    byte_source& source_;
    std::size_t offset_ = 0;
    std::array<unsigned char, 2> first_{};
    std::array<std::size_t, 2> zeros_{};
    std::size_t cr_ = 0;
    std::size_t lf_ = 0;
    std::size_t crlf_ = 0;
    unsigned char previous_ = 0;
};

bool printable(unsigned char c) { return c > 0x20 && c < 0x7F; }

// A byte that a field begins with, as the messages show it: '@', or the
// byte 0xEF where it cannot be shown.
void add_cause(fixed_text& text, unsigned char c)
{
    if (printable(c))
        text.add("'").add(static_cast<char>(c)).add("'");
    else
        text.add("the byte 0x").add("0123456789ABCDEF"[c >> 4]).add("0123456789ABCDEF"[c & 0xF]);
}

// What a field begins with, for a message: the word at text[from] up to
// white space or the end of the text, in quotes and cut after 20
// characters with "...", or the byte that cannot be shown.
void quote(const unsigned char* text, std::size_t from, std::size_t size, std::array<char, 28>& out)
{
    fixed_text q;
    if (from >= size || !printable(text[from])) {
        add_cause(q, from < size ? text[from] : 0);
    } else {
        q.add("'");
        std::size_t i = from;
        for (; i < size && i < from + 20 && printable(text[i]); ++i)
            q.add(static_cast<char>(text[i]));
        if (i < size && i == from + 20 && printable(text[i]))
            q.add("...");
        q.add("'");
    }
    std::memcpy(out.data(), q.c_str(), q.size() + 1);
}

// A record of a finding about line.
record at_line(line_count line)
{
    record r{};
    r.line = line;
    return r;
}

bool is_hex_letter(unsigned char c) { return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

} // namespace

void mapping_checker::add(kind k, const record& r)
{
    kind_list& list = kinds_[index(k)];
    if (list.listed_count < listed_per_kind)
        list.listed[list.listed_count++] = r;
    ++list.count;
    list.any_error = list.any_error || r.error;
}

void mapping_checker::hold(kind k, const record& r)
{
    if (held_ < held_records_.size()) {
        held_kinds_[held_] = k;
        held_records_[held_] = r;
        ++held_;
    }
}

void mapping_checker::block_repair(line_count line, kind why, unsigned code)
{
    if (blocking_kind_ == kind::count) {
        blocking_line_ = line;
        blocking_kind_ = why;
        blocking_code_ = code;
    }
}

bool mapping_checker::check(byte_source& source, std::span<unsigned char> storage, entry_watch* watch)
{
    watching_source watched(source);
    mapping_input input(watched, storage);
    line_buffer buffer;
    for (;;) {
        while (input.read_mapping_line(buffer))
            take(buffer, input.line_size(), watch);
        if (input.failed() || !input.ended_at_mark())
            break;
        if (!after_mark_) {
            // The converter ends here. The line that the mark cut goes on
            // after it, with the same number.
            if (pieces_ > 0) {
                end_line();
                --line_;
            }
            after_mark_ = true;
            mark_line_ = line_;
        }
        input.resume_after_mark();
    }
    if (input.failed()) {
        read_error_ = input.error();
        return false;
    }
    utf16_ = watched.looks_like_utf16();
    cr_only_ = !seen_line_feed_ && watched.crs() >= 2;
    crlf_ = watched.crlf();
    finish();
    return true;
}

void mapping_checker::take(line_buffer& buffer, std::size_t size, entry_watch* watch)
{
    const bool ends_line = size > 0 && buffer[size - 1] == line_feed;
    seen_line_feed_ = seen_line_feed_ || ends_line;
    if (after_mark_) {
        take_after_mark(buffer, size);
        return;
    }
    line_scan scan{};
    if (explain_mapping_line(buffer, scan)) {
        if (pieces_ == 0)
            take_first_piece(buffer, scan);
        if (gives_entry(scan.char_nr))
            take_entry(buffer, scan, watch);
    }
    ++pieces_;
    if (ends_line)
        end_line();
}

void mapping_checker::take_after_mark(line_buffer& buffer, std::size_t size)
{
    std::int16_t code = 0;
    std::uint16_t value = 0;
    if (scan_mapping_line(buffer, code, value) && gives_entry(code) && after_mark_entries_++ == 0)
        first_after_mark_line_ = line_;
    if (size > 0 && buffer[size - 1] == line_feed)
        ++line_;
}

void mapping_checker::take_first_piece(const line_buffer& buffer, const line_scan& scan)
{
    const unsigned char* const text = buffer.data();
    const std::size_t text_size = scan.text_size;
    cut_inside_ = text_size == max_line_chars;
    record r = at_line(line_);

    if (scan.first.outcome == field_outcome::failed) {
        bool blank = true;
        for (std::size_t i = 0; i < text_size && blank; ++i)
            blank = is_field_space(text[i]);
        if (blank)
            return;
        if (line_ == 1 && text_size >= 3 && text[0] == 0xEF && text[1] == 0xBB && text[2] == 0xBF) {
            hold(kind::byte_order_mark, r);
            return;
        }
        const unsigned char c = text[scan.first.start];
        cause& why = code_causes_[c];
        if (why.count++ == 0)
            why.first_line = line_;
        r.code = c;
        quote(text, scan.first.start, text_size, r.quote);
        hold(kind::code_unreadable, r);
        return;
    }

    const bool minus = text[scan.first.start] == '-';
    if (scan.first.outcome == field_outcome::read) {
        bool hex = false;
        for (std::size_t i = scan.first.start; i < scan.first.end; ++i)
            hex = hex || is_hex_letter(text[i]) || text[i] == 'x' || text[i] == 'X';
        ++(hex ? hex_looking_ : decimal_looking_);
        const std::uint32_t n = scan.first.number;
        if (!minus && n >= 0x8140 && n <= 0xFEFE && (n & 0xFF) >= 0x40)
            ++two_byte_codes_;
    }
    const auto code = static_cast<std::uint16_t>(scan.char_nr);
    r.code = code;
    r.number = scan.first.number;
    const bool entry = gives_entry(scan.char_nr);
    if (scan.first.outcome == field_outcome::too_large || scan.first.number > 0xFFFF) {
        r.value = scan.first.outcome == field_outcome::too_large ? 1 : 0;
        r.error = entry;
        hold(kind::code_wraps, r);
        if (entry)
            ++wrong_values_;
        return;
    }
    if (!entry) {
        if (scan.char_nr < 0) {
            r.value = minus ? 1 : 0;
            hold(kind::code_negative, r);
        }
        return;
    }
    first_gives_entry_ = true;
    first_code_ = code;
    if (code > last_table_code) {
        r.error = true;
        hold(kind::code_above_ff, r);
        return;
    }
    r.value = scan.uni_symb;
    if (scan.first.joined) {
        r.error = true;
        quote(text, scan.first.end, text_size, r.quote);
        hold(kind::code_glued, r);
        ++wrong_values_;
        return;
    }

    bool wrong = true;
    r.error = true;
    r.number = scan.second.number;
    switch (scan.second.outcome) {
    case field_outcome::failed:
        if (scan.second.start >= text_size) {
            r.error = false;
            wrong = false;
            value_cut_ = text_size == max_line_chars;
            hold(kind::value_missing, r);
        } else {
            const unsigned char c = text[scan.second.start];
            cause& why = value_causes_[c];
            if (why.count++ == 0)
                why.first_line = line_;
            r.last = (c == 'U' || c == 'u') && text[scan.second.start + 1] == '+' ? 1 : 0;
            quote(text, scan.second.start, text_size, r.quote);
            hold(kind::value_unreadable, r);
        }
        break;
    case field_outcome::too_large:
        hold(kind::value_too_large, r);
        break;
    case field_outcome::read:
        value_cut_ = scan.second.end == max_line_chars;
        if (text[scan.second.start] == '-')
            hold(kind::value_negative, r);
        else if (scan.second.number > 0xFFFF)
            hold(kind::value_above_ffff, r);
        else if (scan.second.joined) {
            quote(text, scan.second.end, text_size, r.quote);
            hold(kind::value_glued, r);
        } else
            wrong = false;
        break;
    case field_outcome::not_scanned:
        wrong = false;
        break;
    }
    if (wrong) {
        ++wrong_values_;
        block_repair(line_, kind::value_unreadable, code);
    }
}

void mapping_checker::take_entry(const line_buffer& buffer, const line_scan& scan, entry_watch* watch)
{
    const auto code = static_cast<std::uint16_t>(scan.char_nr);
    if (first_misplaced_line_ == 0 && entries_ < aligned_entries && code != first_table_code + entries_)
        first_misplaced_line_ = line_;
    ++entries_;
    if (watch != nullptr)
        watch->entry(scan.uni_symb);
    if (pieces_ > 0) {
        ++later_entries_;
        return;
    }
    if (entry_line_count_ < entry_lines_.size())
        entry_lines_[entry_line_count_++] = line_;
    else
        too_many_entry_lines_ = true;
    if (code > last_table_code) {
        block_repair(line_, kind::code_above_ff, code);
        return;
    }
    if (scan.first.joined || scan.first.number > 0xFFFF || scan.first.outcome == field_outcome::too_large)
        block_repair(line_, kind::code_glued, code);

    const bool has_value = scan.second.outcome != field_outcome::failed || scan.second.start < scan.text_size;
    // Codes that start again from the first, after the highest, begin a
    // second table.
    if (!restarted_ && codes_given_ >= 32 && code < highest_ && previous_code_ == highest_
        && code <= first_table_code_given_) {
        restarted_ = true;
        record r = at_line(line_);
        r.code = code;
        r.last = static_cast<std::uint16_t>(previous_code_);
        r.error = true;
        add(kind::restart, r);
    }
    if (given_[code]) {
        code_facts& first = codes_[code - first_table_code];
        if (restarted_) {
            ++restart_entries_;
        } else {
            record r = at_line(line_);
            r.code = code;
            r.other = first.line;
            r.error = true;
            add(kind::repeat, r);
        }
        if (first.value != scan.uni_symb || first.has_value != has_value)
            block_repair(line_, kind::repeat, code);
        previous_code_ = code;
        return;
    }
    note_order(code, scan.uni_symb, has_value);
    code_facts& facts = codes_[code - first_table_code];
    if (scan.comment) {
        // The comment is the rest of the piece after the cut, without its
        // line feed.
        const unsigned char* const from = buffer.data() + scan.text_size;
        std::size_t size = std::strlen(reinterpret_cast<const char*>(from + 1)) + 1;
        while (size > 1 && from[size - 1] == line_feed)
            --size;
        size = size < comment_room ? size : comment_room;
        if (size > comments_room - comments_used_) {
            block_repair(line_, kind::comments_full, code);
            return;
        }
        char* const to = comments_.data() + comments_used_;
        to[0] = '#';
        std::memcpy(to + 1, from + 1, size - 1);
        facts.comment_at = static_cast<std::uint16_t>(comments_used_);
        facts.comment_size = static_cast<std::uint8_t>(size);
        comments_used_ += size;
    }
}

void mapping_checker::note_order(unsigned code, std::uint16_t value, bool has_value)
{
    if (codes_given_++ == 0)
        first_table_code_given_ = code;
    if (code < highest_ && !restarted_) {
        // The first is told; the rest are counted.
        kind_list& list = kinds_[index(kind::out_of_order)];
        if (list.count == 0) {
            record r = at_line(line_);
            r.code = static_cast<std::uint16_t>(code);
            r.last = static_cast<std::uint16_t>(highest_);
            r.error = true;
            add(kind::out_of_order, r);
        } else {
            ++list.count;
        }
    }
    given_[code] = true;
    code_facts& facts = codes_[code - first_table_code];
    facts.line = line_;
    facts.entry = entries_ - 1;
    facts.value = value;
    facts.has_value = has_value;
    highest_ = code > highest_ ? code : highest_;
    previous_code_ = code;
}

void mapping_checker::end_line()
{
    const bool long_line = pieces_ > 1;
    if (long_line && (later_entries_ > 0 || (value_cut_ && first_gives_entry_))) {
        // What its first piece says of the line follows from its length.
        held_ = 0;
        record r = at_line(line_);
        r.other = pieces_;
        r.number = static_cast<std::uint32_t>(later_entries_ < 0xFFFFFFFF ? later_entries_ : 0xFFFFFFFF);
        r.code = first_code_;
        r.error = true;
        add(kind::long_line, r);
        block_repair(line_, kind::long_line, first_code_);
        if (later_entries_ == 0)
            ++wrong_values_;
    } else if (long_line && cut_inside_) {
        record r = at_line(line_);
        r.other = pieces_;
        add(kind::long_line, r);
    }
    for (std::size_t i = 0; i < held_; ++i)
        add(held_kinds_[i], held_records_[i]);
    held_ = 0;
    pieces_ = 0;
    later_entries_ = 0;
    cut_inside_ = false;
    value_cut_ = false;
    first_gives_entry_ = false;
    ++line_;
}

void mapping_checker::finish()
{
    if (!after_mark_ && pieces_ > 0)
        end_line();
    aligned_ = entries_ == aligned_entries && first_misplaced_line_ == 0 && !exclusive_finding();
    if (after_mark_entries_ > 0) {
        // Lines that the converter never reads leave an aligned table right.
        record r = at_line(mark_line_);
        r.other = after_mark_entries_;
        r.error = !aligned_;
        add(kind::after_mark, r);
        block_repair(first_after_mark_line_, kind::after_mark, 0);
    }
    if (aligned_) {
        for (std::size_t k = 0; k < aligned_entries; ++k)
            values_[k] = codes_[k].value;
        nearest_code_pages(values_, &nearest_, 1);
        if (named_ != nullptr)
            named_differences_ = differences(*named_, values_);
    }

    // A run of missing codes shifts the entries after it. A file that gives
    // none of them is not for this table at all, which is said elsewhere.
    if (codes_given_ == 0)
        return;
    line_count last_line = 0;
    for (const code_facts& given : codes_)
        last_line = given.line > last_line ? given.line : last_line;
    for_each_missing_run([&](unsigned code, unsigned end) {
        missing_codes_ += end - code + 1;
        record r = at_line(end < last_table_code ? codes_[end + 1 - first_table_code].line : last_line);
        r.code = static_cast<std::uint16_t>(code);
        r.last = static_cast<std::uint16_t>(end);
        if (end < last_table_code) {
            // How far the next code's entry stands from its place.
            const line_count place = end + 1 - first_table_code;
            const line_count at = codes_[place].entry;
            r.other = place > at ? place - at : at - place;
            r.number = place > at ? 1 : place < at ? 2 : 0;
        }
        r.error = true;
        add(kind::missing, r);
    });
}

bool mapping_checker::table_right() const { return aligned_ && wrong_values_ == 0; }

void mapping_checker::describe(kind k, const record& r, fixed_text& text) const
{
    switch (k) {
    case kind::byte_order_mark:
        text.add("a UTF-8 byte order mark stands before the first line: map2tbl cannot read the line's code, and the "
                 "line gives no entry");
        break;
    case kind::code_unreadable:
        text.add("the code cannot be read (it begins with ").add(r.quote.data()).add("): the line gives no entry");
        break;
    case kind::code_negative:
        if (r.value != 0)
            text.add("the code has a minus sign: map2tbl takes it as negative, and the line gives no entry");
        else
            text.add("code ").code(r.code).add(" is above 0x7FFF: map2tbl takes it as negative, and the line gives "
                                               "no entry");
        break;
    case kind::code_wraps:
        if (r.value != 0) {
            text.add("the code has more than 32 bits: map2tbl takes it as 0xFFFF, and the line gives no entry");
        } else {
            text.add("code ").value(r.number).add(" is above 0xFFFF: map2tbl keeps its low 16 bits, ").code(r.code);
            text.add(r.error ? ", and the line gives the entry of that code" : ", and the line gives no entry");
        }
        break;
    case kind::code_above_ff:
        text.add("code ").code(r.code).add(" is above 0xFF: it gives an entry that no byte stands for, and the "
                                           "entries after it stand one place late");
        break;
    case kind::code_glued:
        text.add("code ").code(r.code).add(" runs into the text after it (").add(r.quote.data());
        text.add("): map2tbl reads the value from that text, so its entry is ").value(r.value);
        break;
    case kind::value_missing:
        text.add("code ").code(r.code).add(" has no value, as the file marks an undefined code: its entry is 0x0000");
        break;
    case kind::value_unreadable:
        text.add("the value of code ").code(r.code).add(" cannot be read (it begins with ").add(r.quote.data());
        text.add("): its entry is 0x0000");
        break;
    case kind::value_too_large:
        text.add("the value of code ").code(r.code).add(" has more than 32 bits: its entry is ").value(r.value);
        break;
    case kind::value_above_ffff:
        text.add("the value of code ").code(r.code).add(" is ").value(r.number);
        text.add(", above 0xFFFF: map2tbl keeps its low 16 bits, ").value(r.value).add(", a different character");
        break;
    case kind::value_negative:
        text.add("the value of code ").code(r.code).add(" has a minus sign: its entry is ").value(r.value);
        text.add(", not ").value(r.number);
        break;
    case kind::value_glued:
        text.add("the value of code ").code(r.code).add(" stops before ").add(r.quote.data());
        text.add(": its entry is ").value(r.value).add(", not what the line says");
        break;
    case kind::long_line:
        text.add("the line is longer than 254 characters: map2tbl reads it as ").number(r.other);
        text.add(" lines of its own, and ");
        if (!r.error)
            text.add("what stands after its first 254 characters gives no entry");
        else if (r.number == 1)
            text.add("its later pieces give one more entry");
        else if (r.number > 1)
            text.add("its later pieces give ").number(r.number).add(" more entries");
        else
            text.add("the value of code ").code(r.code).add(" is cut at the 254th character");
        break;
    case kind::repeat:
        text.add("code ").code(r.code).add(" is given again (first on line ").number(r.other);
        text.add("): its second entry stands where the next code belongs, and the entries after it stand one place "
                 "late");
        break;
    case kind::out_of_order:
        text.add("code ").code(r.code).add(" comes after ").code(r.last);
        text.add(": map2tbl keeps the lines in file order, so the entries stand out of place");
        break;
    case kind::restart:
        text.add("the codes start again at ").code(r.code).add(" after ").code(r.last);
        text.add(": from here on the file gives a second table, whose entries stand after the first");
        break;
    case kind::missing: {
        const bool one = r.code == r.last;
        if (one)
            text.add("code ").code(r.code).add(" is missing");
        else
            text.add("the ")
                .number(r.last - r.code + 1u)
                .add(" codes ")
                .code(r.code)
                .add(" to ")
                .code(r.last)
                .add(" are missing");
        if (r.last == last_table_code)
            text.add(": the table has no entry for ").add(one ? "it" : "them");
        else if (kinds_[index(kind::out_of_order)].count > 0 || kinds_[index(kind::restart)].count > 0)
            text.add(": the entries after ").add(one ? "it" : "them").add(" stand out of place");
        else if (r.number == 0)
            text.add(": other entries stand in ").add(one ? "its place" : "their places");
        else
            text.add(": the entries from ")
                .code(r.last + 1u)
                .add(" on stand ")
                .places(r.other)
                .add(r.number == 1 ? " early" : " late");
        break;
    }
    case kind::after_mark:
        text.add("the end-of-file mark 0x1A ends the input here: ").count(r.other, "mapping line", "mapping lines");
        text.add(" after it would give entries, but map2tbl never reads them");
        break;
    case kind::count:
    case kind::comments_full:
        break;
    }
}

void mapping_checker::report(check_report& to) const
{
    fixed_text text;
    if (utf16_) {
        to.finding(check_report::level::error, 0,
            "the file looks like UTF-16 text: map2tbl reads single bytes, and a zero byte ends each line's text; "
            "save it as ASCII or UTF-8");
    } else if (cr_only_) {
        to.finding(check_report::level::error, 0,
            "the lines end in CR alone: map2tbl ends a line only at a line feed, so it reads the whole file as one "
            "line, cut into pieces of 254 characters");
    } else {
        // Every listed finding, in line order; those of one line in the
        // order of their kinds.
        struct place {
            kind k;
            std::uint8_t i;
        };
        std::array<place, index(kind::count) * listed_per_kind> order{};
        std::size_t n = 0;
        for (std::size_t k = 0; k < index(kind::count); ++k) {
            const kind_list& list = kinds_[k];
            for (std::size_t i = 0; i < list.listed_count; ++i) {
                if (static_cast<kind>(k) == kind::code_unreadable
                    && code_causes_[list.listed[i].code].count >= grouped_from)
                    continue;
                place p{static_cast<kind>(k), static_cast<std::uint8_t>(i)};
                std::size_t at = n++;
                const line_count line = list.listed[i].line;
                for (; at > 0 && kinds_[index(order[at - 1].k)].listed[order[at - 1].i].line > line; --at)
                    order[at] = order[at - 1];
                order[at] = p;
            }
        }
        for (std::size_t j = 0; j < n; ++j) {
            const record& r = kinds_[index(order[j].k)].listed[order[j].i];
            text.clear();
            describe(order[j].k, r, text);
            to.finding(r.error ? check_report::level::error : check_report::level::note, r.line, text.c_str());
        }
        report_whole_file(to);
    }
    text.clear();
    summarize(text);
    to.summary(text.c_str());
}

void mapping_checker::report_whole_file(check_report& to) const
{
    fixed_text text;
    const auto say = [&](bool error) {
        to.finding(error ? check_report::level::error : check_report::level::note, 0, text.c_str());
        text.clear();
    };

    // Lines whose code begins with the same byte, in the order of their
    // first lines; and the count of those not told.
    line_count told_from = 0;
    for (;;) {
        std::size_t next = 256;
        for (std::size_t c = 0; c < 256; ++c) {
            const cause& why = code_causes_[c];
            if (why.count >= grouped_from && why.first_line > told_from
                && (next == 256 || why.first_line < code_causes_[next].first_line))
                next = c;
        }
        if (next == 256)
            break;
        const cause& why = code_causes_[next];
        text.number(why.count).add(" lines from line ").number(why.first_line).add(" begin with ");
        add_cause(text, static_cast<unsigned char>(next));
        text.add(" and give no entry: map2tbl cannot read their codes");
        say(false);
        told_from = why.first_line;
    }
    {
        line_count ungrouped = 0;
        for (const cause& why : code_causes_)
            ungrouped += why.count < grouped_from ? why.count : 0;
        const kind_list& list = kinds_[index(kind::code_unreadable)];
        line_count listed = 0;
        for (std::size_t i = 0; i < list.listed_count; ++i)
            listed += code_causes_[list.listed[i].code].count < grouped_from ? 1 : 0;
        if (ungrouped > listed) {
            text.number(ungrouped - listed).add(" more lines give no entry, as their codes cannot be read");
            say(false);
        }
    }

    // Values that cannot be read for one cause, said once with the mend.
    line_count u_plus = 0;
    line_count u_plus_first = 0;
    const kind_list& values = kinds_[index(kind::value_unreadable)];
    for (std::size_t i = 0; i < values.listed_count; ++i) {
        if (values.listed[i].last != 0 && u_plus++ == 0)
            u_plus_first = values.listed[i].line;
    }
    const bool u_plus_cause = u_plus > 0 && u_plus == values.listed_count;
    for (std::size_t c = 0; c < 256; ++c) {
        const cause& why = value_causes_[c];
        if (why.count < grouped_from)
            continue;
        if (u_plus_cause && (c == 'U' || c == 'u')) {
            text.add("values are written U+XXXX, which map2tbl reads as 0; write them 0xXXXX (");
            text.count(why.count, "line", "lines")
                .add(" from line ")
                .number(u_plus_first < why.first_line ? u_plus_first : why.first_line)
                .add(")");
        } else {
            text.number(why.count).add(" values from line ").number(why.first_line).add(" begin with ");
            add_cause(text, static_cast<unsigned char>(c));
            text.add(": map2tbl cannot read them, and their entries are 0x0000");
        }
        say(true);
    }

    // The rest of each kind, beyond those told one by one.
    static constexpr std::array<const char*, index(kind::count)> more = {
        nullptr,
        nullptr, // told above
        " more lines have codes that map2tbl takes as negative, and give no entry",
        " more lines have codes above 0xFFFF",
        " more lines have codes above 0xFF",
        " more lines have text glued to their codes",
        " more codes have no value: their entries are 0x0000",
        " more values cannot be read: their entries are 0x0000",
        " more values have more than 32 bits",
        " more values are above 0xFFFF",
        " more values have a minus sign",
        " more values stop before the rest of their field",
        " more lines are longer than 254 characters",
        " more codes are given again",
        nullptr, // told below
        nullptr,
        nullptr, // told below
        nullptr,
    };
    for (std::size_t k = 0; k < index(kind::count); ++k) {
        const kind_list& list = kinds_[k];
        if (more[k] != nullptr && list.count > listed_per_kind) {
            text.number(list.count - listed_per_kind).add(more[k]);
            say(list.any_error);
        }
    }
    const kind_list& missing = kinds_[index(kind::missing)];
    if (missing.count > listed_per_kind) {
        line_count told = 0;
        for (const record& r : missing.listed)
            told += r.last - r.code + 1U;
        text.number(missing_codes_ - told).add(" more codes are missing, in ");
        text.count(missing.count - listed_per_kind, "run", "runs");
        say(true);
    }
    const line_count unordered = kinds_[index(kind::out_of_order)].count;
    if (unordered > 1) {
        text.number(unordered).add(" codes in all come after a higher one: the lines are not in ascending order of "
                                   "code");
        say(true);
    }
    if (restarted_ && restart_entries_ > 0) {
        text.add("the second table gives ").count(restart_entries_, "entry", "entries");
        text.add(" for codes that the first already gives");
        say(true);
    }

    // What the file as a whole shows, where the evidence is strong.
    if (two_byte_codes_ >= double_byte_evidence) {
        text.number(two_byte_codes_)
            .add(" lines have codes of two bytes (0x8140 and up): this looks like a file for "
                 "a double-byte code page, which one code table cannot hold");
        say(false);
    }
    if (!aligned_ && hex_looking_ == 0 && decimal_looking_ >= decimal_evidence) {
        text.add("the codes look decimal: none of them has a digit A to F or a 0x prefix, but map2tbl reads every "
                 "code as hexadecimal");
        say(false);
    }
    line_count given = 0;
    for (unsigned code = first_table_code; code <= last_table_code; ++code)
        given += given_[code] ? 1 : 0;
    if (given > 0 && aligned_entries - given > max_invented_codes) {
        text.add("the file gives only ")
            .number(given)
            .add(" of the 128 codes 0x80 to 0xFF: it may hold only part of a "
                 "code page");
        say(false);
    }
    if (entries_ == 0) {
        text.add("the file gives no entry: the table is the header alone");
        say(true);
    }

    // Which code page the table is: never an error, as a variant is none.
    if (!aligned_)
        return;
    const code_page& nearest = *nearest_.page;
    if (named_ != nullptr && named_differences_ > 0) {
        text.add("the file's name says ").add(named_->names[0]);
        if (nearest_.differences == 0) {
            text.add(", but its table is ").add(nearest.names[0]).add(" (").add(nearest.title).add(")");
        } else {
            text.add(", but its table differs from it at ");
            describe_differences(*named_, text);
        }
        say(false);
    } else if (nearest_.differences > 0 && nearest_.differences <= nearest_from) {
        text.add("the table differs from ").add(nearest.names[0]).add(" at ");
        describe_differences(nearest, text);
        say(false);
    }
}

void mapping_checker::describe_differences(const code_page& page, fixed_text& text) const
{
    const std::size_t n = differences(page, values_);
    text.count(n, "code", "codes").add(":");
    std::size_t told = 0;
    for (std::size_t k = 0; k < aligned_entries; ++k) {
        if (page.values[k] == values_[k])
            continue;
        if (told++ == listed_per_kind) {
            text.add(" and ").number(n - listed_per_kind).add(" more");
            break;
        }
        text.add(told > 1 ? ", " : " ").code(static_cast<unsigned>(first_table_code + k)).add(" is ");
        if (values_[k] == 0)
            text.add("undefined");
        else
            text.value(values_[k]);
        text.add(" here and ");
        if (page.values[k] == 0)
            text.add("undefined");
        else
            text.value(page.values[k]);
        text.add(" there");
    }
}

void mapping_checker::summarize(fixed_text& text) const
{
    text.count(entries_, "entry", "entries");
    if (aligned_ && wrong_values_ == 0) {
        text.add(", aligned: entry k stands for code 0x80 + k");
        if (nearest_.differences == 0)
            text.add("; the table is ").add(nearest_.page->names[0]).add(" (").add(nearest_.page->title).add(")");
        else if (nearest_.differences <= nearest_from)
            text.add("; the nearest known code page is ")
                .add(nearest_.page->names[0])
                .add(", which differs at ")
                .count(nearest_.differences, "code", "codes");
        return;
    }
    if (aligned_) {
        text.add(" in place, but ").number(wrong_values_);
        text.add(wrong_values_ == 1 ? " of them is not the value that its line says"
                                    : " of them are not the values that their lines say");
        return;
    }
    text.add(", not aligned: ");
    if (first_misplaced_line_ != 0) {
        text.add("from line ").number(first_misplaced_line_).add(" on, the entries stand in the wrong place");
    } else if (entries_ < aligned_entries) {
        const auto from = static_cast<unsigned>(first_table_code + entries_);
        if (from == last_table_code)
            text.add("code 0xFF has no entry");
        else
            text.add("codes ").code(from).add(" to 0xFF have no entry");
    } else {
        text.number(entries_ - aligned_entries).add(" more after the entry of code 0xFF");
    }
    if (!exclusive_finding() && blocking_kind_ == kind::count && !too_many_entry_lines_ && entries_ > 0
        && missing_codes_ <= max_invented_codes)
        text.add("; mapcheck --fill repairs it");
}

bool mapping_checker::repairable(check_report& to) const
{
    fixed_text text;
    text.add("not repaired: ");
    line_count line = 0;
    if (utf16_) {
        text.add("the file looks like UTF-16 text");
    } else if (cr_only_) {
        text.add("the lines end in CR alone");
    } else if (entries_ == 0) {
        text.add("the file gives no entry");
    } else if (blocking_kind_ != kind::count) {
        line = blocking_line_;
        switch (blocking_kind_) {
        case kind::code_above_ff:
            text.add("code ")
                .code(blocking_code_)
                .add(" is above 0xFF, and --fill cannot tell which byte it stands for");
            break;
        case kind::code_glued:
            text.add("the line's code is not one byte as map2tbl reads it, and --fill cannot tell what the line "
                     "means");
            break;
        case kind::repeat:
            text.add("code ")
                .code(blocking_code_)
                .add(" is given again with another value, and --fill cannot tell "
                     "which is right");
            break;
        case kind::long_line:
            text.add("the line is longer than 254 characters, and --fill cannot tell what it gives");
            break;
        case kind::after_mark:
            text.add("this mapping line stands after the end-of-file mark 0x1A, and --fill cannot tell whether it "
                     "belongs to the table");
            break;
        case kind::comments_full:
            text.add("the comments of the lines up to this one are more than the ")
                .number(comments_room)
                .add(" bytes that mapcheck keeps for them here");
            break;
        default:
            text.add("the value of code ")
                .code(blocking_code_)
                .add(" is not what the line says, and --fill keeps "
                     "the file's values");
            break;
        }
    } else if (too_many_entry_lines_) {
        text.add("more than ").number(max_entry_lines).add(" lines give entries");
    } else if (missing_codes_ > max_invented_codes) {
        text.add("the file leaves out ")
            .number(missing_codes_)
            .add(" of the 128 codes 0x80 to 0xFF, and a repair "
                 "would be mostly made up");
    } else {
        return true;
    }
    to.finding(check_report::level::error, line, text.c_str());
    return false;
}

void mapping_checker::report_invented(check_report& to, std::uint16_t fill) const
{
    fixed_text text;
    for_each_missing_run([&](unsigned code, unsigned end) {
        text.clear();
        text.add("--fill gives ");
        if (code == end)
            text.add("code ").code(code);
        else
            text.add("codes ").code(code).add(" to ").code(end);
        text.add(", which the file leaves out, the value ").value(fill).add(" and the comment #UNDEFINED");
        to.finding(check_report::level::note, 0, text.c_str());
    });
}

} // namespace map2tbl
