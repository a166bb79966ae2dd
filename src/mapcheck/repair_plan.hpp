// The plan of a repair, as the first reading of a mapping file makes it
// and as --fill's second reading carries it out: for each code 0x80 to
// 0xFF the line, value and comment that the file gives it, the lines
// whose place the repaired lines take, the line end, and, where no sound
// repair exists, why not and the first line in the way.
#ifndef MAP2TBL_REPAIR_PLAN_HPP
#define MAP2TBL_REPAIR_PLAN_HPP

#include "code_table.hpp"
#include "mapcheck/check_findings.hpp"
#include "mapcheck/comment_store.hpp"
#include "mapcheck/file_digest.hpp"
#include "mapcheck/import_paths.hpp"
#include "mapcheck/line_count.hpp"
#include "mapcheck/text_form.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace map2tbl {

struct repair_plan {
    // Lines that give entries in a file that --fill repairs, at most: each
    // code once, and as many repeats.
    static constexpr std::size_t max_entry_lines = 2 * aligned_entries;
    // Codes that --fill invents, at most: a file that leaves out more is a
    // fragment, and its repair would be largely made up. No known code page
    // leaves more than 45 of its codes undefined (ISO 8859-6). mapcheck
    // --help tells it from the macro, and a test holds the manual to it.
#define MAPCHECK_MAX_INVENTED_CODES 48
    static constexpr std::size_t max_invented_codes = MAPCHECK_MAX_INVENTED_CODES;

    // A line "@import NAME".
    struct import {
        line_count line;
        std::size_t name_size; // NAME's whole size, of which at most max_import_name characters are kept
        std::array<char, max_import_name + 1> name;
    };

    struct code {
        line_count line; // the first line that gives the code; 0: none
        line_count entry; // the place of its entry in the table
        std::uint16_t value;
        bool has_value; // false: the line marks the code undefined
        comment_store::place comment; // its size is 0 when the line has none
    };

    std::array<code, aligned_entries> codes{};
    std::array<line_count, max_entry_lines> entry_lines{}; // the lines that give entries, in order
    std::size_t entry_line_count = 0;
    comment_store comments;
    file_print print{}; // of the whole file as its first reading found it
    file_print first_print{}; // of the file's own bytes at the first reading, once it was read again
    line_count blocking_line = 0; // the first line that blocks the repair
    line_count missing_codes = 0;
    line_count mended_u_plus = 0; // values written U+XXXX that the repair writes 0xXXXX
    line_count dropped_hints = 0; // values after a direction hint <RL>+ or <LR>+, written without it
    line_count lone_surrogates = 0; // of UTF-16 text, which UTF-8 cannot hold
    line_count import_count = 0; // lines "@import NAME"
    unsigned blocking_code = 0;
    std::uint32_t blocking_value = 0; // the value written U+XXXX that blocks it
    std::uint32_t decimal_low = 0; // the codes' range, where they look decimal
    std::uint32_t decimal_high = 0;
    hold_verdict hold{}; // whether a code table can hold the file's page
    line_count two_byte_codes = 0;
    refusal why_not = refusal::none;
    notation_fault unread = notation_fault::none; // why the notation's reader could not read the blocking line
    std::array<char, 9> unread_field{}; // the field that it tells of, where it tells of one
    text_forms form; // how the repair reads the file
    bool crlf = false; // the file's lines end in CR LF
    bool changed = false; // a later reading, which the plan was made from, found other bytes
    bool read_again = false; // the plan is of a reading after the first
    bool too_many_entry_lines = false;
    bool whole_page = false; // the codes that the file leaves out are undefined in its page, however many
    bool drop_mark = false; // the UTF-8 byte order mark before the first line
    std::array<import, listed_per_kind> imports{}; // the first of them

    const code& of(unsigned c) const { return codes[c - first_table_code]; }
    bool given(unsigned c) const { return of(c).line != 0; }
    std::span<const char> comment(unsigned c) const { return comments.at(of(c).comment); }
    std::span<const line_count> lines() const { return {entry_lines.data(), entry_line_count}; }
    // The value of code c in the repaired table.
    std::uint16_t repaired_value(unsigned c, std::uint16_t fill) const
    {
        const code& given_code = of(c);
        if (given_code.line == 0)
            return fill;
        return given_code.has_value ? given_code.value : 0;
    }
    bool sound() const { return why_not == refusal::none; }

    // Records the first cause that blocks the repair.
    void block(line_count line, refusal why, unsigned blocking)
    {
        if (why_not == refusal::none) {
            why_not = why;
            blocking_line = line;
            blocking_code = blocking;
        }
    }

    // Calls each(first, last) for each run of codes 0x80 to 0xFF that the
    // file leaves out, in order.
    template <class Each> void for_each_missing_run(Each each) const
    {
        for (unsigned c = first_table_code; c <= last_table_code; ++c) {
            if (given(c))
                continue;
            unsigned end = c;
            while (end < last_table_code && !given(end + 1))
                ++end;
            each(c, end);
            c = end;
        }
    }
};

} // namespace map2tbl

#endif
