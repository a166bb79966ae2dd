// What a check of a mapping file finds, as plain values: the kinds of
// finding, the record of one, and the facts of the whole file. The
// checker collects them (mapping_check), the wording tells them
// (check_wording); neither needs the other's insides.
#ifndef MAP2TBL_CHECK_FINDINGS_HPP
#define MAP2TBL_CHECK_FINDINGS_HPP

#include "code_table.hpp"
#include "codepages/code_pages.hpp"
#include "codepages/page_hold.hpp"
#include "mapcheck/line_count.hpp"
#include "mapcheck/notation.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

namespace map2tbl {

// The kinds of finding about a line, in the order in which those of one
// line are told.
enum class finding_kind : unsigned char {
    byte_order_mark,
    code_unreadable,
    code_negative,
    code_wraps,
    code_above_ff,
    code_glued,
    value_missing,
    value_unreadable,
    value_too_large,
    value_above_ffff,
    value_negative,
    value_glued,
    zero_byte,
    lone_cr,
    long_line,
    repeat,
    out_of_order,
    restart,
    missing,
    after_mark,
};
inline constexpr std::size_t finding_kinds = static_cast<std::size_t>(finding_kind::after_mark) + 1;
inline constexpr std::size_t index(finding_kind k) { return static_cast<std::size_t>(k); }

// Which way the entries after a run of missing codes stand from their
// places.
enum class shift : unsigned char { none, early, late };

// The longest word of a field that a message quotes whole.
inline constexpr std::size_t quoted_chars = 20;

// What a field begins with, as its line has it: the bytes from its start
// to the end of the line's text, as many as a quotation shows and one
// more, by which the wording tells that the word goes on.
struct field_start {
    std::array<unsigned char, quoted_chars + 1> bytes;
    unsigned char size; // 0: the line's text ends where the field would begin
};

// The field_start of text[from], in a text of size characters.
inline field_start field_start_at(const unsigned char* text, std::size_t from, std::size_t size)
{
    field_start start{};
    for (std::size_t i = from; i < size && start.size < start.bytes.size(); ++i)
        start.bytes[start.size++] = text[i];
    return start;
}

// One finding. Each field means one thing, whatever the kind; a kind uses
// the fields that its text needs, and leaves the others at zero.
struct finding {
    line_count line; // the line it is about, 0 for the file as a whole
    line_count first_line; // a repeated code's first line
    line_count count; // a long line's pieces; the mapping lines after a 0x1A
    line_count later_entries; // the entries that a long line's later pieces give
    std::uint32_t number; // a field's whole number, before the cut to 16 bits
    std::uint16_t code; // the code of the line, or the first of a run
    std::uint16_t value; // the entry that map2tbl writes for the line
    std::uint16_t other_code; // the higher code before it; the last code of a run
    std::uint16_t places; // how far the entries after a missing run stand from their places
    unsigned char cause; // the byte that an unreadable field begins with
    shift direction; // of the entries after a missing run
    bool error; // an error, not a note
    bool minus_sign; // the field has a minus sign
    bool more_than_32_bits; // the field's number reached 2^32
    bool u_plus; // the value is written U+XXXX
    bool mended; // --fill mends what the finding tells
    bool cut_entry; // the text that map2tbl reads of the line gives an entry
    bool whole_entry; // the line's text, its zero bytes left out, gives one
    field_start quote; // what a field begins with
};

// Findings of one kind told one by one before the rest are counted.
inline constexpr std::size_t listed_per_kind = 10;

// The findings of one kind: the first ones in full, all of them counted.
struct finding_list {
    line_count count = 0;
    std::size_t listed_count = 0;
    bool any_error = false;
    std::array<finding, listed_per_kind> listed{};
};

// Lines whose field begins with one byte: how many, and the first.
struct cause_count {
    line_count count = 0;
    line_count first_line = 0;
};

// Lines whose field begins with the same byte are told as one finding
// from this many on.
inline constexpr line_count grouped_from = 3;

// So many codes without a digit A to F or a prefix, and they are decimal.
inline constexpr line_count decimal_evidence = 100;

// Evidence about the whole file, where the lines' findings do not say it.
struct file_facts {
    line_count entries = 0;
    line_count wrong_values = 0; // entries that are not the value their line means
    line_count zero_bytes = 0; // lines whose zero byte changes what they give
    line_count missing_codes = 0; // codes 0x80 to 0xFF that no line gives
    line_count codes_given = 0; // codes 0x80 to 0xFF that a line gives
    line_count first_misplaced_line = 0; // 0: none
    line_count restart_entries = 0; // entries of a second table for codes the first gives
    line_count two_byte_codes = 0;
    line_count decimal_looking = 0;
    line_count decimal_hex_values = 0; // of those, lines whose value has a 0x prefix
    line_count hex_looking = 0;
    // The values of the lines that give entries, by the same signs.
    line_count decimal_values = 0;
    line_count hex_values = 0;
    // The lowest and the highest code read as a decimal number.
    std::uint32_t decimal_low = 0xFFFFFFFF;
    std::uint32_t decimal_high = 0;
    bool restarted = false; // a second table began
    bool utf16 = false;
    // The file begins as UTF-16 text does, but its table is right all the
    // same: a note, with the first two bytes.
    bool utf16_mark_only = false;
    std::array<unsigned char, 2> first_bytes{};
    std::array<unsigned char, 2> after_utf8_mark{}; // the two bytes after a UTF-8 mark that begins the file
    bool cr_only = false;
    // CRs before the first 0x1A that no line feed follows, in a file
    // whose lines end in line feeds: map2tbl reads on across them.
    line_count lone_crs = 0;
    bool mark_before_code = false; // a UTF-8 byte order mark hides the first line's code
    bool aligned = false;
    // Whether one code table can hold the file's page.
    hold_verdict hold{};
    // The file is in another notation, which --fill writes as a mapping
    // file; its lines are not told one by one.
    notation in_notation = notation::none;
    // A guess about the whole file that the findings of lines would only
    // mislead about: they are not told.
    bool exclusive() const { return utf16 || cr_only || in_notation != notation::none; }
    // The codes are written in decimal, where map2tbl reads hexadecimal.
    // Codes 0 to 127 beside values written 0xXXXX are an index's pointers,
    // however few.
    bool looks_decimal() const
    {
        const bool pointers = decimal_looking > 0 && decimal_high <= 127 && decimal_hex_values == decimal_looking;
        return !aligned && hex_looking == 0 && (decimal_looking >= decimal_evidence || pointers);
    }
    // And so do the values, where the codes do.
    bool values_look_decimal() const { return looks_decimal() && hex_values == 0 && decimal_values > 0; }
};

// Which known code page the table is, or is nearest to, when aligned.
struct page_facts {
    code_page named{}; // what the file's name says; index no_code_page: nothing
    code_page_match nearest{};
    code_page nearest_page{}; // the page of nearest
    std::size_t named_differences = 0;
    page_values values{}; // the table
    low_half low{}; // what the lines give the codes below 0x80
    // Where no value has a digit A to F or a 0x prefix: the table that
    // the values make read as decimal numbers, and the known page nearest
    // to it.
    page_values decimal_values{};
    code_page_match decimal_nearest{};
};

// Why --fill cannot repair a file; none when it can.
enum class refusal : unsigned char {
    none,
    utf16,
    cr_only,
    no_entry,
    code_above_ff,
    code_not_one_byte,
    repeat_differs,
    long_line,
    after_mark,
    comments_full,
    comment_gives_entry,
    comment_cut_by_zero, // its rest, a line of its own, holds a zero byte that changes it
    decimal_ambiguous,
    imported,
    value_not_as_written,
    value_sequence,
    u_plus_above_ffff,
    zero_byte,
    notation_unread, // a line that the notation's reader cannot read
    utf16_odd_byte,
    utf16_lone_surrogate,
    too_many_entry_lines,
    too_many_missing,
    unheld_page,
};

// Everything that the report of one file tells.
struct check_facts {
    std::array<finding_list, finding_kinds> kinds{};
    std::array<cause_count, 256> code_causes{};
    std::array<cause_count, 256> value_causes{};
    file_facts file{};
    page_facts page{};
    refusal repair = refusal::none; // what the summary says of --fill
    const finding_list& of(finding_kind k) const { return kinds[index(k)]; }
};

} // namespace map2tbl

#endif
