#include "mapcheck/mapping_check.hpp"

#include "mapcheck/byte_sniff.hpp"
#include "mapcheck/file_digest.hpp"
#include "mapcheck/import_paths.hpp"
#include "mapcheck/mended_form.hpp"
#include "platform/own_frame.hpp"
#include "text/text_tools.hpp"
#include "text_bytes.hpp"

#include <cstring>
#include <memory>

namespace map2tbl {

namespace {

// Codes that start again below the first, after this many, begin a
// second table.
constexpr line_count restart_after = 32;
static_assert(sniffing_source::listed_lines == listed_per_kind);
// What begins a line's comment, where map2tbl's text of it ends.
constexpr unsigned char comment_start = '#';

// The number XXXX in U+XXXX, from text[from] on: hexadecimal digits,
// standing apart from the text after them; beyond Unicode, above
// 0x10FFFF, it is 0x110000.
bool read_u_plus(const unsigned char* text, std::size_t from, std::size_t size, std::uint32_t& number)
{
    number = 0;
    std::size_t i = from;
    for (; i < size && hex_value(text[i]) >= 0; ++i) {
        number = number * 16 + static_cast<std::uint32_t>(hex_value(text[i]));
        number = number > 0x10FFFF ? 0x110000 : number;
    }
    return i != from && (i == size || is_field_space(text[i]));
}

// A field's text as the plan keeps it, cut to its room.
std::array<char, 9> field_text(const char* text)
{
    std::array<char, 9> kept{};
    for (std::size_t i = 0; i + 1 < kept.size() && text[i] != 0; ++i)
        kept[i] = text[i];
    return kept;
}

// Whether the text of a field has a digit A to F or an x, as
// hexadecimal numbers have.
bool looks_hex(const unsigned char* text, std::size_t from, std::size_t end)
{
    for (std::size_t i = from; i < end; ++i) {
        if (is_hex_letter(text[i]) || text[i] == 'x' || text[i] == 'X')
            return true;
    }
    return false;
}

// A value after a direction hint, <RL>+0xXXXX or <LR>+0xXXXX, from
// text[from] on: a table holds the value alone.
bool read_hinted(const unsigned char* text, std::size_t from, std::size_t size, std::uint16_t& value)
{
    static constexpr std::size_t hint_size = 7; // "<RL>+0x"
    if (size - from <= hint_size || text[from] != '<' || text[from + 3] != '>' || text[from + 4] != '+'
        || text[from + 5] != '0' || (text[from + 6] != 'x' && text[from + 6] != 'X'))
        return false;
    const bool rl = text[from + 1] == 'R' && text[from + 2] == 'L';
    const bool lr = text[from + 1] == 'L' && text[from + 2] == 'R';
    std::uint32_t number = 0;
    if (!(rl || lr) || !read_u_plus(text, from + hint_size, size, number) || number > 0xFFFF)
        return false;
    value = static_cast<std::uint16_t>(number);
    return true;
}

// What a line's text means, as --fill reads it: whether it gives an
// entry, its code, and its value, written U+XXXX or after a direction
// hint where map2tbl reads none.
struct line_meaning {
    bool entry = false;
    std::int16_t code = 0;
    std::uint16_t value = 0; // as map2tbl reads it
    std::uint16_t meant = 0;
};

line_meaning meaning_of(line_buffer& text)
{
    line_meaning m{};
    line_scan scan{};
    m.entry = explain_mapping_line(text, scan) && gives_entry(scan.char_nr);
    m.code = scan.char_nr;
    m.value = scan.uni_symb;
    m.meant = scan.uni_symb;
    const std::size_t at = scan.second.start;
    std::uint32_t u_plus = 0;
    if (!m.entry || at >= scan.text_size)
        return m;
    // A value that map2tbl reads begins with neither U+ nor <.
    if (at + 1 < scan.text_size && (text[at] == 'U' || text[at] == 'u') && text[at + 1] == '+'
        && read_u_plus(text.data(), at + 2, scan.text_size, u_plus) && u_plus <= 0xFFFF)
        m.meant = static_cast<std::uint16_t>(u_plus);
    else if (text[at] == '<')
        (void)read_hinted(text.data(), at, scan.text_size, m.meant);
    return m;
}

// Whether a zero byte before any comment changes what a line gives: what
// map2tbl reads of it, up to the zero byte, against the text without its
// zero bytes, from from on.
bool zero_byte_changes(
    const line_buffer& buffer, std::size_t size, std::size_t from, line_meaning& cut_line, line_meaning& whole_line)
{
    std::size_t cut = 0;
    while (cut < size && buffer[cut] != 0 && buffer[cut] != comment_start)
        ++cut;
    if (cut == size || buffer[cut] != 0)
        return false;
    line_buffer read{};
    line_buffer whole{};
    std::size_t n = 0;
    for (std::size_t i = from; i < size; ++i) {
        read[i - from] = buffer[i];
        if (buffer[i] != 0)
            whole[n++] = buffer[i];
    }
    whole[n] = 0;
    // A value written U+XXXX that the zero byte cuts off changes the line
    // too, as --fill would write it.
    cut_line = meaning_of(read);
    whole_line = meaning_of(whole);
    return cut_line.entry != whole_line.entry
        || (cut_line.entry && (cut_line.code != whole_line.code || cut_line.meant != whole_line.meant));
}

// Makes member anew where it stands: the checker's state is too large for
// a fresh copy to be made on the stack and assigned, on DOS above all.
template <class T> void renew(T& member)
{
    std::destroy_at(&member);
    std::construct_at(&member);
}

// Whether the piece after a cut goes on with the value that the cut
// ended: a value read to the cut goes on where the piece begins with its
// text; a value the cut left out, where the piece holds any text.
bool value_goes_on(const line_buffer& piece, bool value_read)
{
    for (std::size_t i = 0; piece[i] != 0 && piece[i] != comment_start; ++i) {
        if (!is_field_space(piece[i]))
            return true;
        if (value_read)
            return false;
    }
    return false;
}

} // namespace

finding mapping_checker::at_line() const
{
    finding f{};
    f.line = line_.number;
    return f;
}

void mapping_checker::add(finding_kind k, const finding& f)
{
    finding_list& list = facts_.kinds[index(k)];
    if (list.listed_count < listed_per_kind)
        list.listed[list.listed_count++] = f;
    ++list.count;
    list.any_error = list.any_error || f.error;
}

void mapping_checker::hold(finding_kind k, const finding& f)
{
    if (line_.held < line_.held_findings.size()) {
        line_.held_kinds[line_.held] = k;
        line_.held_findings[line_.held] = f;
        ++line_.held;
    }
}

bool mapping_checker::check(byte_source& source, std::span<unsigned char> storage, entry_watch* watch)
{
    digesting_source digested(source);
    sniffing_source sniffed(digested);
    mapping_input input(sniffed, storage);
    line_buffer buffer;
    for (;;) {
        while (input.read_mapping_line(buffer))
            take(buffer, input.line_size(), watch, sniffed.zero_seen());
        if (input.failed() || !input.ended_at_mark())
            break;
        if (!mark_.past) {
            // The converter ends here. The line that the mark cut goes on
            // after it, with the same number.
            if (line_.pieces > 0) {
                end_line();
                --line_.number;
            }
            mark_.past = true;
            mark_.line = line_.number;
        }
        input.resume_after_mark();
    }
    if (input.failed()) {
        read_error_ = input.error();
        return false;
    }
    plan_.print = digested.print();
    sniffed.end();
    finish(sniffed);
    return true;
}

void mapping_checker::restart()
{
    const code_page named = facts_.page.named;
    renew(facts_);
    renew(plan_);
    renew(line_);
    renew(order_);
    renew(mark_);
    renew(evidence_);
    read_error_ = 0;
    facts_.page.named = named;
}

bool mapping_checker::check_mended(
    byte_source& source, std::span<unsigned char> storage, text_forms forms, const digesting_source* file)
{
    // The page that a file in another notation names in it comes before
    // the one that its name says, and a notation that holds a whole page
    // leaves the codes it does not give undefined.
    const notation in = forms.read_notation();
    if (in != notation::none)
        (void)find_code_page(evidence_.page_name(), facts_.page.named);
    const bool whole_page = plan_.whole_page || whole_page_notation(in);
    // Of the file's own bytes as the first reading found them: a reading
    // after a reading in the mended forms is held to them too.
    const file_print first = plan_.read_again ? plan_.first_print : plan_.print;
    // How a CSV writes its numbers, as the reading of the text that its
    // reader reads found it: the reading before this one, in the forms
    // before the notation's.
    const csv_layout csv = evidence_.csv();
    restart();
    plan_.whole_page = whole_page;
    // The plan holds the fingerprint of the file's bytes as the first
    // reading found them: this reading, and the repair's, are held to it.
    digesting_source raw(source);
    text_form_source mended(raw, forms);
    mended.read_csv_as(csv);
    if (!check(mended, storage))
        return false;
    plan_.first_print = first;
    plan_.read_again = true;
    plan_.print = file != nullptr ? raw.print() : first;
    plan_.form = forms;
    plan_.changed = (file != nullptr ? file->print() : raw.print()) != first;
    // What UTF-8 cannot hold of UTF-16 text is refused, not dropped; so is
    // a line that the reader of another notation cannot read.
    const auto refuse = [&](line_count line, refusal why) {
        plan_.why_not = refusal::none;
        plan_.block(line, why, 0);
        facts_.repair = plan_.why_not;
    };
    if (mended.odd_byte())
        refuse(0, refusal::utf16_odd_byte);
    else if (mended.lone_surrogates() > 0)
        refuse(mended.first_lone_surrogate_line(), refusal::utf16_lone_surrogate);
    else if (mended.unread() != notation_fault::none)
        refuse(mended.unread_line(), refusal::notation_unread);
    plan_.unread = mended.unread();
    plan_.unread_field = field_text(mended.unread_field());
    plan_.lone_surrogates = mended.lone_surrogates();
    return true;
}

MAP2TBL_OWN_FRAME void mapping_checker::take(line_buffer& buffer, std::size_t size, entry_watch* watch, bool zero_read)
{
    const bool ends_line = size > 0 && buffer[size - 1] == line_feed;
    mark_.seen_line_feed = mark_.seen_line_feed || ends_line;
    if (mark_.past) {
        take_after_mark(buffer, size);
        return;
    }
    if (line_.pieces > 0 && line_.comment_kept)
        extend_comment(buffer, size - (ends_line ? 1 : 0));
    if (line_.pieces == 1 && line_.value_cut)
        line_.value_cut = value_goes_on(buffer, line_.value_read);
    if (zero_read)
        check_zero_byte(buffer, size);
    if (line_.pieces == 0) {
        std::size_t text_size = size - (ends_line ? 1 : 0);
        text_size -= text_size > 0 && buffer[text_size - 1] == carriage_return ? 1 : 0;
        evidence_.line(buffer.data(), text_size);
    }
    line_scan scan{};
    if (explain_mapping_line(buffer, scan)) {
        if (line_.pieces == 0)
            take_first_piece(buffer, scan);
        if (gives_entry(scan.char_nr))
            take_entry(buffer, size, scan, watch);
    }
    ++line_.pieces;
    if (ends_line)
        end_line();
}

// A zero byte ends the text that map2tbl reads of a line, where an
// editor shows the text after it: where that changes what the line
// gives, the table is not what the text seems to say.
void mapping_checker::check_zero_byte(const line_buffer& buffer, std::size_t size)
{
    if (std::memchr(buffer.data(), 0, size) == nullptr)
        return;
    // The UTF-8 byte order mark that --fill drops before the first line
    // is read as no part of it: map2tbl reads no entry of the line with
    // it, and --fill reads the text after it.
    const std::size_t from = line_.number == 1 && line_.pieces == 0 && begins_with_utf8_mark(buffer.data(), size)
        ? utf8_byte_order_mark.size()
        : 0;
    line_meaning cut_line{};
    line_meaning whole_line{};
    if (!zero_byte_changes(buffer, size, from, cut_line, whole_line))
        return;
    finding f = at_line();
    f.error = from == 0;
    f.cut_entry = cut_line.entry;
    f.whole_entry = whole_line.entry;
    f.code = static_cast<std::uint16_t>(cut_line.code);
    f.value = cut_line.value;
    f.other_code = static_cast<std::uint16_t>(whole_line.code);
    f.number = whole_line.meant;
    add(finding_kind::zero_byte, f);
    facts_.file.zero_bytes += from == 0 ? 1 : 0;
    plan_.block(line_.number, refusal::zero_byte, f.code);
}

void mapping_checker::take_after_mark(line_buffer& buffer, std::size_t size)
{
    std::int16_t code = 0;
    std::uint16_t value = 0;
    if (scan_mapping_line(buffer, code, value) && gives_entry(code) && mark_.entries++ == 0)
        mark_.first_entry_line = line_.number;
    if (size > 0 && buffer[size - 1] == line_feed)
        ++line_.number;
}

void mapping_checker::take_first_piece(const line_buffer& buffer, const line_scan& scan)
{
    const unsigned char* const text = buffer.data();
    const std::size_t text_size = scan.text_size;
    file_facts& file = facts_.file;
    line_.cut_inside = text_size == max_line_chars;
    finding f = at_line();

    if (scan.first.outcome == field_outcome::failed) {
        bool blank = true;
        for (std::size_t i = 0; i < text_size && blank; ++i)
            blank = is_field_space(text[i]);
        if (blank)
            return;
        if (line_.number == 1 && begins_with_utf8_mark(text, text_size)) {
            // --fill drops the mark. Where the line then gives an entry,
            // which map2tbl never read, the file is read again without
            // it to be repaired.
            line_buffer rest{};
            constexpr std::size_t mark = utf8_byte_order_mark.size();
            std::memcpy(rest.data(), text + mark, text_size - mark);
            rest[text_size - mark] = 0;
            // So is a line that gives a code below 0x80, which the
            // repair's reading judges as the page's.
            line_scan after{};
            if (explain_mapping_line(rest, after) && after.first.outcome == field_outcome::read && after.char_nr >= 0)
                facts_.file.mark_before_code = true;
            else
                plan_.drop_mark = true;
            f.mended = true;
            hold(finding_kind::byte_order_mark, f);
            return;
        }
        note_import(text + scan.first.start, text_size - scan.first.start);
        const unsigned char c = text[scan.first.start];
        cause_count& why = facts_.code_causes[c];
        if (why.count++ == 0)
            why.first_line = line_.number;
        f.cause = c;
        f.quote = field_start_at(text, scan.first.start, text_size);
        hold(finding_kind::code_unreadable, f);
        return;
    }

    f.minus_sign = text[scan.first.start] == '-';
    // A code of 32 bits and more in hexadecimal may be decimal too.
    if (scan.first.outcome == field_outcome::read || scan.first.outcome == field_outcome::too_large) {
        // The scan stops at 32 bits; the number goes on to its last digit.
        std::size_t end = scan.first.end;
        while (end < text_size && hex_value(text[end]) >= 0)
            ++end;
        const bool hex = looks_hex(text, scan.first.start, end);
        ++(hex ? file.hex_looking : file.decimal_looking);
        if (!hex) {
            std::uint32_t decimal = 0;
            for (std::size_t i = scan.first.start; i < end; ++i) {
                if (is_decimal_digit(text[i]))
                    decimal = add_decimal_digit(decimal, text[i]);
            }
            const std::size_t v = scan.second.start;
            if (scan.second.outcome == field_outcome::read && v + 1 < text_size && text[v] == '0'
                && (text[v + 1] == 'x' || text[v + 1] == 'X'))
                ++file.decimal_hex_values;
            file.decimal_low = decimal < file.decimal_low ? decimal : file.decimal_low;
            file.decimal_high = decimal > file.decimal_high ? decimal : file.decimal_high;
        }
        if (scan.second.outcome == field_outcome::read || scan.second.outcome == field_outcome::too_large)
            ++(looks_hex(text, scan.second.start, scan.second.end) ? file.hex_values : file.decimal_values);
    }
    if (scan.first.outcome == field_outcome::read) {
        const std::uint32_t n = scan.first.number;
        if (!f.minus_sign && is_two_byte_code(n))
            ++file.two_byte_codes;
    }
    const auto code = static_cast<std::uint16_t>(scan.char_nr);
    f.code = code;
    f.number = scan.first.number;
    const bool entry = gives_entry(scan.char_nr);
    if (scan.first.outcome == field_outcome::too_large || scan.first.number > 0xFFFF) {
        f.more_than_32_bits = scan.first.outcome == field_outcome::too_large;
        f.error = entry;
        hold(finding_kind::code_wraps, f);
        if (entry)
            ++file.wrong_values;
        return;
    }
    if (!entry) {
        if (scan.char_nr < 0)
            hold(finding_kind::code_negative, f);
        else if (!scan.first.joined)
            note_low_code(text, code, scan);
        return;
    }
    line_.first_gives_entry = true;
    line_.first_code = code;
    f.minus_sign = false;
    if (code > last_table_code) {
        f.error = true;
        hold(finding_kind::code_above_ff, f);
        return;
    }
    f.value = scan.uni_symb;
    if (scan.first.joined) {
        f.error = true;
        f.quote = field_start_at(text, scan.first.end, text_size);
        hold(finding_kind::code_glued, f);
        ++file.wrong_values;
        return;
    }
    // The value read as a decimal number, where it looks decimal.
    if (scan.second.outcome == field_outcome::read && !looks_hex(text, scan.second.start, scan.second.end)) {
        std::uint32_t decimal = 0;
        for (std::size_t i = scan.second.start; i < scan.second.end; ++i)
            decimal = is_decimal_digit(text[i]) ? add_decimal_digit(decimal, text[i]) : decimal;
        facts_.page.decimal_values[code - first_table_code]
            = static_cast<std::uint16_t>(decimal > 0xFFFF ? 0xFFFF : decimal);
    }
    take_first_value(buffer, scan, f);
}

// A line "@import NAME" takes codes from another file, which map2tbl
// does not read: the first are kept for --fill, which reads them.
void mapping_checker::note_import(const unsigned char* text, std::size_t size)
{
    std::size_t at = 0;
    std::size_t name_size = 0;
    if (!find_import_name(text, size, at, name_size))
        return;
    if (plan_.import_count < plan_.imports.size()) {
        repair_plan::import& kept = plan_.imports[plan_.import_count];
        const std::size_t n = name_size < max_import_name ? name_size : max_import_name;
        std::memcpy(kept.name.data(), text + at, n);
        kept.name[n] = 0;
        kept.name_size = name_size;
        kept.line = line_.number;
    }
    ++plan_.import_count;
}

// What a line gives a code below 0x80, for the rule of the pages that a
// code table can hold: its value as map2tbl reads it, or written U+XXXX.
void mapping_checker::note_low_code(const unsigned char* text, std::uint16_t code, const line_scan& scan)
{
    std::uint32_t value = 0;
    const std::size_t v = scan.second.start;
    if (scan.second.outcome == field_outcome::read && text[v] != '-' && !scan.second.joined)
        facts_.page.low.give(code, scan.second.number);
    else if (scan.second.outcome == field_outcome::failed && v + 1 < scan.text_size
        && (text[v] == 'U' || text[v] == 'u') && text[v + 1] == '+' && read_u_plus(text, v + 2, scan.text_size, value))
        facts_.page.low.give(code, value);
}

void mapping_checker::take_first_value(const line_buffer& buffer, const line_scan& scan, finding& f)
{
    const unsigned char* const text = buffer.data();
    const std::size_t text_size = scan.text_size;
    bool wrong = true;
    f.error = true;
    f.number = scan.second.number;
    std::uint32_t u_plus = 0;
    switch (scan.second.outcome) {
    case field_outcome::failed:
        if (scan.second.start >= text_size) {
            f.error = false;
            wrong = false;
            line_.value_cut = text_size == max_line_chars;
            hold(finding_kind::value_missing, f);
        } else {
            const unsigned char c = text[scan.second.start];
            cause_count& why = facts_.value_causes[c];
            if (why.count++ == 0)
                why.first_line = line_.number;
            f.cause = c;
            f.u_plus = (c == 'U' || c == 'u') && text[scan.second.start + 1] == '+';
            f.quote = field_start_at(text, scan.second.start, text_size);
            hold(finding_kind::value_unreadable, f);
            // A value written U+XXXX says what it means: --fill writes it
            // 0xXXXX.
            if (f.u_plus && read_u_plus(text, scan.second.start + 2, text_size, u_plus)) {
                line_.mended = u_plus <= 0xFFFF;
                line_.meant_value = static_cast<std::uint16_t>(u_plus);
            }
            // So does one after a direction hint, which --fill drops.
            if (c == '<' && read_hinted(text, scan.second.start, text_size, line_.meant_value)) {
                line_.mended = true;
                line_.hint = true;
            }
        }
        break;
    case field_outcome::too_large:
        f.more_than_32_bits = true;
        hold(finding_kind::value_too_large, f);
        break;
    case field_outcome::read:
        line_.value_cut = scan.second.end == max_line_chars;
        line_.value_read = true;
        if (text[scan.second.start] == '-') {
            f.minus_sign = true;
            hold(finding_kind::value_negative, f);
        } else if (scan.second.number > 0xFFFF) {
            hold(finding_kind::value_above_ffff, f);
        } else if (scan.second.joined) {
            f.quote = field_start_at(text, scan.second.end, text_size);
            hold(finding_kind::value_glued, f);
            // Values joined by + are a sequence of characters for the
            // byte, which one entry cannot hold.
            if (text[scan.second.end] == '+')
                plan_.block(line_.number, refusal::value_sequence, f.code);
        } else {
            wrong = false;
        }
        break;
    case field_outcome::not_scanned:
        wrong = false;
        break;
    }
    if (wrong) {
        ++facts_.file.wrong_values;
        const bool first_cause = plan_.sound();
        if (u_plus > 0xFFFF)
            plan_.block(line_.number, refusal::u_plus_above_ffff, f.code);
        else if (!line_.mended)
            plan_.block(line_.number, refusal::value_not_as_written, f.code);
        if (first_cause)
            plan_.blocking_value = u_plus;
    }
}

void mapping_checker::take_entry(const line_buffer& buffer, std::size_t size, const line_scan& scan, entry_watch* watch)
{
    file_facts& file = facts_.file;
    const auto code = static_cast<std::uint16_t>(scan.char_nr);
    if (file.first_misplaced_line == 0 && file.entries < aligned_entries && code != first_table_code + file.entries)
        file.first_misplaced_line = line_.number;
    ++file.entries;
    if (watch != nullptr)
        watch->entry(scan.uni_symb);
    if (line_.pieces > 0) {
        ++line_.later_entries;
        return;
    }
    if (plan_.entry_line_count < plan_.entry_lines.size())
        plan_.entry_lines[plan_.entry_line_count++] = line_.number;
    else
        plan_.too_many_entry_lines = true;
    if (code > last_table_code) {
        plan_.block(line_.number, refusal::code_above_ff, code);
        return;
    }
    if (scan.first.joined || scan.first.number > 0xFFFF || scan.first.outcome == field_outcome::too_large)
        plan_.block(line_.number, refusal::code_not_one_byte, code);

    const bool has_value = scan.second.outcome != field_outcome::failed || scan.second.start < scan.text_size;
    // What the line means: its value as map2tbl reads it, or as --fill
    // mends it.
    const std::uint16_t meant = line_.mended ? line_.meant_value : scan.uni_symb;
    // Codes that start again from the first, after the highest, begin a
    // second table.
    if (!file.restarted && file.codes_given >= restart_after && code < order_.highest
        && order_.previous == order_.highest && code <= order_.first_given) {
        file.restarted = true;
        finding f = at_line();
        f.code = code;
        f.other_code = static_cast<std::uint16_t>(order_.previous);
        f.error = true;
        add(finding_kind::restart, f);
    }
    if (plan_.given(code)) {
        const repair_plan::code& first = plan_.of(code);
        if (file.restarted) {
            ++file.restart_entries;
        } else {
            finding f = at_line();
            f.code = code;
            f.first_line = first.line;
            f.error = true;
            add(finding_kind::repeat, f);
        }
        if (first.value != meant || first.has_value != has_value)
            plan_.block(line_.number, refusal::repeat_differs, code);
        order_.previous = code;
        return;
    }
    note_order(code, meant, has_value);
    plan_.mended_u_plus += line_.mended && !line_.hint ? 1 : 0;
    plan_.dropped_hints += line_.hint ? 1 : 0;
    // The comment is the rest of the piece from the cut on, zero bytes
    // included, without its line feed; the line's later pieces add to it.
    // A cut at a zero byte keeps the rest after it too.
    const std::size_t end = size > 0 && buffer[size - 1] == line_feed ? size - 1 : size;
    if (scan.comment || scan.text_size < end) {
        if (plan_.comments.keep(buffer.data() + scan.text_size + 1, end - scan.text_size,
                plan_.codes[code - first_table_code].comment, scan.comment ? '#' : '\0')) {
            line_.comment_kept = true;
            line_.comment_code = code;
        } else {
            plan_.block(line_.number, refusal::comments_full, code);
        }
    }
}

void mapping_checker::extend_comment(const line_buffer& buffer, std::size_t size)
{
    repair_plan::code& given = plan_.codes[line_.comment_code - first_table_code];
    if (!plan_.comments.extend(given.comment, buffer.data(), size)) {
        plan_.block(line_.number, refusal::comments_full, line_.comment_code);
        line_.comment_kept = false;
    }
}

// The repaired line of a code whose comment runs past one mapping line
// must give its entry alone: map2tbl reads the rest of it as lines of
// their own.
void mapping_checker::check_repaired_line()
{
    const repair_plan::code& given = plan_.codes[line_.comment_code - first_table_code];
    const std::span<const char> comment = plan_.comments.at(given.comment);
    const std::size_t before = line_start_size(line_.comment_code, given.has_value);
    const std::size_t length = before + comment.size() + 1;
    for (std::size_t piece = max_line_chars; piece < length; piece += max_line_chars) {
        line_buffer text;
        std::size_t n = 0;
        for (std::size_t i = piece; i < length && n < max_line_chars; ++i, ++n)
            text[n] = i + 1 == length ? line_feed : static_cast<unsigned char>(comment[i - before]);
        text[n] = 0;
        std::int16_t code = 0;
        std::uint16_t value = 0;
        if (scan_mapping_line(text, code, value) && gives_entry(code)) {
            plan_.block(line_.number, refusal::comment_gives_entry, line_.comment_code);
            return;
        }
        // Nor a line that a zero byte cuts short, which the check of the
        // repair would refuse.
        line_meaning cut_line{};
        line_meaning whole_line{};
        if (zero_byte_changes(text, n, 0, cut_line, whole_line)) {
            plan_.block(line_.number, refusal::comment_cut_by_zero, line_.comment_code);
            return;
        }
    }
}

void mapping_checker::note_order(unsigned code, std::uint16_t value, bool has_value)
{
    file_facts& file = facts_.file;
    if (file.codes_given++ == 0)
        order_.first_given = code;
    if (code < order_.highest && !file.restarted) {
        // The first is told; the rest are counted.
        finding_list& list = facts_.kinds[index(finding_kind::out_of_order)];
        if (list.count == 0) {
            finding f = at_line();
            f.code = static_cast<std::uint16_t>(code);
            f.other_code = static_cast<std::uint16_t>(order_.highest);
            f.error = true;
            add(finding_kind::out_of_order, f);
        } else {
            ++list.count;
        }
    }
    repair_plan::code& given = plan_.codes[code - first_table_code];
    given.line = line_.number;
    given.entry = file.entries - 1;
    given.value = value;
    given.has_value = has_value;
    order_.highest = code > order_.highest ? code : order_.highest;
    order_.previous = code;
}

void mapping_checker::end_line()
{
    const bool long_line = line_.pieces > 1;
    if (long_line && (line_.later_entries > 0 || (line_.value_cut && line_.first_gives_entry))) {
        // What its first piece says of the line follows from its length.
        line_.held = 0;
        finding f = at_line();
        f.count = line_.pieces;
        f.later_entries = line_.later_entries;
        f.code = line_.first_code;
        f.error = true;
        add(finding_kind::long_line, f);
        plan_.block(line_.number, refusal::long_line, line_.first_code);
        // Cut, the line does not give what it says, even where its later
        // pieces give the entries of codes that the file leaves out.
        ++facts_.file.wrong_values;
    } else if (long_line && line_.cut_inside) {
        finding f = at_line();
        f.count = line_.pieces;
        add(finding_kind::long_line, f);
    }
    if (line_.comment_kept)
        check_repaired_line();
    for (std::size_t i = 0; i < line_.held; ++i)
        add(line_.held_kinds[i], line_.held_findings[i]);
    // The held findings are overwritten as they come: only the counts and
    // flags start again.
    line_.held = 0;
    line_.pieces = 0;
    line_.later_entries = 0;
    line_.cut_inside = false;
    line_.value_cut = false;
    line_.value_read = false;
    line_.first_gives_entry = false;
    line_.comment_kept = false;
    line_.mended = false;
    line_.hint = false;
    ++line_.number;
}

MAP2TBL_OWN_FRAME void mapping_checker::finish(const sniffing_source& sniffed)
{
    file_facts& file = facts_.file;
    if (!mark_.past && line_.pieces > 0)
        end_line();
    // A guess about the bytes is an error only where the table shows it:
    // a file that begins as UTF-16 text does may give the aligned table
    // all the same.
    const bool in_order = file.entries == aligned_entries && file.first_misplaced_line == 0;
    file.utf16 = sniffed.looks_like_utf16() && !in_order;
    file.utf16_mark_only = sniffed.looks_like_utf16() && in_order;
    file.first_bytes = sniffed.first();
    file.cr_only = !mark_.seen_line_feed && sniffed.crs() >= 2;
    file.after_utf8_mark = sniffed.after_utf8_mark();
    if (!file.cr_only && mark_.seen_line_feed && sniffed.lone_crs() > 0) {
        file.lone_crs = sniffed.lone_crs();
        finding f{};
        f.error = true;
        for (const line_count line : sniffed.first_lone_cr_lines()) {
            f.line = line;
            add(finding_kind::lone_cr, f);
        }
        facts_.kinds[index(finding_kind::lone_cr)].count = sniffed.lone_cr_lines();
    }
    plan_.crlf = sniffed.crlf();
    file.aligned = file.entries == aligned_entries && file.first_misplaced_line == 0 && !file.exclusive();
    // Another notation is read as such only where map2tbl's reading of the
    // file as it is gives no right table.
    if (!file.exclusive() && !(file.aligned && file.wrong_values == 0))
        file.in_notation = evidence_.found();
    if (mark_.entries > 0) {
        // Lines that the converter never reads leave an aligned table right.
        finding f{};
        f.line = mark_.line;
        f.count = mark_.entries;
        f.error = !file.aligned;
        add(finding_kind::after_mark, f);
        plan_.block(mark_.first_entry_line, refusal::after_mark, 0);
    }
    page_facts& page = facts_.page;
    // Whether the file gives a character of a byte 0x80 to 0xFF.
    bool defines = false;
    {
        page_values high{};
        for (unsigned code = first_table_code; code <= last_table_code; ++code) {
            high[code - first_table_code] = plan_.repaired_value(code, 0);
            defines = defines || high[code - first_table_code] != 0;
        }
        // Codes below 0x80 are what the lines mean only where map2tbl
        // reads the text as it stands.
        const bool low_meant = !file.exclusive() && !file.looks_decimal();
        file.hold = page_held(low_meant ? page.low : low_half{}, high, file.two_byte_codes);
        plan_.hold = file.hold;
        plan_.two_byte_codes = file.two_byte_codes;
    }
    if (file.aligned) {
        for (std::size_t k = 0; k < aligned_entries; ++k)
            page.values[k] = plan_.codes[k].value;
        nearest_code_pages(page.values, &page.nearest, 1);
        load_code_page(page.nearest.index, page.nearest_page);
        if (page.named.index != no_code_page)
            page.named_differences = differences(page.named.values, page.values);
        // Values in decimal, which map2tbl reads as hexadecimal.
        if (file.hex_values == 0 && !resembles(page.nearest, page.values))
            nearest_code_pages(page.decimal_values, &page.decimal_nearest, 1);
    }

    // A run of missing codes shifts the entries after it. A file that gives
    // none of them is not for this table at all, which is said elsewhere.
    if (file.codes_given > 0) {
        line_count last_line = 0;
        for (const repair_plan::code& given : plan_.codes)
            last_line = given.line > last_line ? given.line : last_line;
        plan_.for_each_missing_run([&](unsigned code, unsigned end) {
            file.missing_codes += end - code + 1;
            finding f{};
            f.line = end < last_table_code ? plan_.of(end + 1).line : last_line;
            f.code = static_cast<std::uint16_t>(code);
            f.other_code = static_cast<std::uint16_t>(end);
            if (end < last_table_code) {
                // How far the next code's entry stands from its place.
                const line_count place = end + 1 - first_table_code;
                const line_count at = plan_.of(end + 1).entry;
                f.places = static_cast<std::uint16_t>(place > at ? place - at : at - place);
                f.direction = place > at ? shift::early : place < at ? shift::late : shift::none;
            }
            f.error = true;
            add(finding_kind::missing, f);
        });
    }
    plan_.missing_codes = file.missing_codes;

    // What stops a repair for the file as a whole comes before what a
    // line does.
    refusal whole = refusal::none;
    plan_.decimal_low = file.decimal_low;
    plan_.decimal_high = file.decimal_high;
    // A page that gives no character from 0x80 on is told as such, but
    // for a double-byte page, whose bytes from 0x80 on lead others.
    const bool nothing = file.entries == 0 || (plan_.whole_page && !defines);
    // A file of nothing but imports gives all its entries through them.
    const bool imports_only = file.entries == 0 && plan_.import_count != 0;
    if (imports_only)
        plan_.missing_codes = last_table_code - first_table_code + 1;
    if (file.utf16)
        whole = refusal::utf16;
    else if (file.looks_decimal() && mended_form(facts_) == text_form::as_is && !file.cr_only)
        whole = refusal::decimal_ambiguous;
    else if (file.cr_only)
        whole = refusal::cr_only;
    else if (!file.hold.held() && (file.hold.hold == page_hold::double_byte || !nothing))
        whole = refusal::unheld_page;
    else if (nothing && !imports_only)
        whole = refusal::no_entry;
    if (whole != refusal::none) {
        plan_.why_not = refusal::none;
        plan_.block(0, whole, 0);
    } else if (plan_.missing_codes > 0 && plan_.import_count != 0) {
        plan_.block(plan_.imports[0].line, refusal::imported, 0);
    } else if (plan_.too_many_entry_lines) {
        plan_.block(0, refusal::too_many_entry_lines, 0);
    } else if (file.missing_codes > max_invented_codes && !plan_.whole_page) {
        plan_.block(0, refusal::too_many_missing, 0);
    }
    facts_.repair = plan_.why_not;
}

} // namespace map2tbl
