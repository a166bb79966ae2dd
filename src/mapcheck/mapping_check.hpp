// Checking a mapping file before it is converted: what table map2tbl will
// make of it, whether that is the aligned table (128 entries, entry k
// standing for code 0x80 + k) with the values its lines mean, and, where
// it is not, which lines make it so and why.
//
// The file is read once, by the converter's own reader and scanner, and
// the checker keeps only what is bounded whatever the file: which codes
// were given, where and with what value, counts, and a capped list of each
// kind of finding. Nothing is allocated; the findings are told in line
// order when the file has been read.
#ifndef MAP2TBL_MAPPING_CHECK_HPP
#define MAP2TBL_MAPPING_CHECK_HPP

#include "byte_io.hpp"
#include "code_pages.hpp"
#include "code_table.hpp"
#include "fixed_text.hpp"
#include "mapping_reader.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace map2tbl {

// Where a check tells what it found, one line of text at a time.
class check_report {
public:
    enum class level : unsigned char { error, note };

    // A finding about line (from 1), or about the file as a whole (0).
    virtual void finding(level how, line_count line, const char* text) = 0;
    // The closing line: the entries and whether they are right.
    virtual void summary(const char* text) = 0;

protected:
    ~check_report() = default;
};

// Told of each entry that the file gives, in table order.
class entry_watch {
public:
    virtual void entry(std::uint16_t value) = 0;

protected:
    ~entry_watch() = default;
};

class mapping_checker {
public:
    // Findings of one kind told one by one before the rest are counted.
    static constexpr std::size_t listed_per_kind = 10;
    // Characters of a comment that --fill keeps: a repaired line
    // "0xXX<TAB>0xXXXX<TAB>", the comment and its line feed are one
    // mapping line.
    static constexpr std::size_t comment_room = max_line_chars - 13;
    // The bytes of the comments that --fill keeps, all codes together: by
    // default the longest comment of every code; a build setting, as a
    // small system has little room, and with less a file whose comments
    // do not fit is not repaired.
#ifdef MAPCHECK_COMMENT_ROOM
    static constexpr std::size_t comments_room = MAPCHECK_COMMENT_ROOM;
#else
    static constexpr std::size_t comments_room = aligned_entries * comment_room;
#endif
    static_assert(comments_room <= 0xFFFF, "a comment's place is 16 bits");
    // Lines that give entries in a file that --fill repairs, at most: each
    // code once, and as many repeats.
    static constexpr std::size_t max_entry_lines = 2 * aligned_entries;
    // Codes that --fill invents, at most: a file that leaves out more is a
    // fragment, and its repair would be mostly made up.
    static constexpr std::size_t max_invented_codes = 64;

    mapping_checker() = default;
    mapping_checker(const mapping_checker&) = delete;
    mapping_checker& operator=(const mapping_checker&) = delete;

    // The code page that the file's name names, if any: the report then
    // says whether the table is that one. Call before check().
    void name_code_page(const code_page* page) { named_ = page; }

    // Reads the file from source, in blocks in storage (as mapping_input
    // takes it), and tells watch of each entry. Gives false when reading
    // failed: read_error() then gives the system's error number, and
    // nothing else that the checker says may be used.
    bool check(byte_source& source, std::span<unsigned char> storage, entry_watch* watch = nullptr);
    int read_error() const { return read_error_; }

    // True when the file gives the aligned table and every entry is the
    // value that its line means: nothing is an error.
    bool table_right() const;
    bool aligned() const { return aligned_; }
    line_count entries() const { return entries_; }

    // Tells every finding, in line order, then the summary.
    void report(check_report& to) const;

    // The repair, as --fill writes it. Gives true when a sound repair
    // exists; otherwise tells why not, as one error, and gives false.
    bool repairable(check_report& to) const;
    // Tells, as notes, each code that a repair with fill invents.
    void report_invented(check_report& to, std::uint16_t fill) const;

    // What the repair needs of the first reading.
    struct code_facts {
        line_count line; // the first line that gives the code; 0: none
        line_count entry; // the place of its entry in the table
        std::uint16_t value;
        bool has_value; // false: the line marks the code undefined
        std::uint8_t comment_size;
        std::uint16_t comment_at; // in the comments' storage
    };
    const code_facts& facts(unsigned code) const { return codes_[code - first_table_code]; }
    // The text of the code's line from its first '#', empty when it has none.
    std::span<const char> comment(unsigned code) const
    {
        const code_facts& f = facts(code);
        return {comments_.data() + f.comment_at, f.comment_size};
    }
    std::span<const line_count> entry_lines() const { return {entry_lines_.data(), entry_line_count_}; }
    bool crlf() const { return crlf_; }

    // The kinds of finding, in the order in which those of one line are
    // told.
    enum class kind : unsigned char {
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
        long_line,
        repeat,
        out_of_order,
        restart,
        missing,
        after_mark,
        count,
        // Not a finding, but what stops a repair: the comments do not fit.
        comments_full,
    };

    struct record {
        line_count line;
        line_count other; // another line, or a count
        std::uint32_t number; // a code's or a value's whole number
        std::uint16_t code;
        std::uint16_t value;
        std::uint16_t last; // the last code of a run
        bool error;
        std::array<char, 28> quote; // what a field begins with, as the message shows it
    };

private:
    struct kind_list {
        line_count count = 0;
        std::size_t listed_count = 0;
        bool any_error = false;
        std::array<record, listed_per_kind> listed{};
    };
    // The lines that begin a field with one byte.
    struct cause {
        line_count count = 0;
        line_count first_line = 0;
    };

    void take(line_buffer& buffer, std::size_t size, entry_watch* watch);
    void take_first_piece(const line_buffer& buffer, const line_scan& scan);
    void take_entry(const line_buffer& buffer, const line_scan& scan, entry_watch* watch);
    void take_after_mark(line_buffer& buffer, std::size_t size);
    void end_line();
    void finish();
    void note_order(unsigned code, std::uint16_t value, bool has_value);
    void hold(kind k, const record& r);
    void add(kind k, const record& r);
    void block_repair(line_count line, kind why, unsigned code);

    void describe(kind k, const record& r, fixed_text& text) const;
    void report_whole_file(check_report& to) const;
    void summarize(fixed_text& text) const;
    void describe_differences(const code_page& page, fixed_text& text) const;
    // Calls each(first, last) for each run of codes 0x80 to 0xFF that the
    // file leaves out, in order.
    template <class Each> void for_each_missing_run(Each each) const
    {
        for (unsigned code = first_table_code; code <= last_table_code; ++code) {
            if (given_[code])
                continue;
            unsigned end = code;
            while (end < last_table_code && !given_[end + 1])
                ++end;
            each(code, end);
            code = end;
        }
    }
    bool exclusive_finding() const { return utf16_ || cr_only_; }

    // Kept in order of size, largest first, so that they pack well.

    // The findings, and the codes given.
    std::array<kind_list, static_cast<std::size_t>(kind::count)> kinds_{};
    std::array<cause, 256> code_causes_{};
    std::array<cause, 256> value_causes_{};
    std::array<code_facts, aligned_entries> codes_{};
    std::array<line_count, max_entry_lines> entry_lines_{}; // the lines that give entries, for the repair
    std::array<record, 4> held_records_{}; // what the current line's first piece tells at its end
    std::array<char, comments_room> comments_{}; // of the codes' lines, one after another
    std::array<std::uint16_t, aligned_entries> values_{}; // the table, when aligned
    std::array<bool, 256> given_{};
    std::array<kind, 4> held_kinds_{};

    // Counts and lines.
    line_count missing_codes_ = 0;
    line_count line_ = 1; // the current line
    line_count pieces_ = 0; // of the current line so far
    line_count later_entries_ = 0; // given by its pieces after the first
    line_count entries_ = 0;
    line_count first_misplaced_line_ = 0; // 0: none yet
    line_count restart_entries_ = 0;
    line_count wrong_values_ = 0; // entries that are not the value their line means
    line_count two_byte_codes_ = 0;
    line_count decimal_looking_ = 0;
    line_count hex_looking_ = 0;
    line_count mark_line_ = 0; // the line of the first 0x1A
    line_count after_mark_entries_ = 0;
    line_count first_after_mark_line_ = 0;
    line_count blocking_line_ = 0; // the first line that blocks the repair

    // Which known code page the table is, or is nearest to.
    const code_page* named_ = nullptr;
    code_page_match nearest_{};
    std::size_t named_differences_ = 0;

    std::size_t comments_used_ = 0;
    std::size_t held_ = 0;
    std::size_t codes_given_ = 0;
    std::size_t entry_line_count_ = 0;
    unsigned highest_ = 0;
    unsigned previous_code_ = 0;
    unsigned first_table_code_given_ = 0;
    unsigned blocking_code_ = 0;
    int read_error_ = 0;
    std::uint16_t first_code_ = 0; // the code that the current line's first piece gives
    kind blocking_kind_ = kind::count;

    bool cut_inside_ = false; // the current line's first piece is cut inside its text
    bool value_cut_ = false; // and the value with it
    bool first_gives_entry_ = false;
    bool restarted_ = false; // a second table began
    bool after_mark_ = false;
    bool too_many_entry_lines_ = false;
    bool utf16_ = false;
    bool cr_only_ = false;
    bool crlf_ = false;
    bool seen_line_feed_ = false;
    bool aligned_ = false;
};

} // namespace map2tbl

#endif
