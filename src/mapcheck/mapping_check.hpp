// Checking a mapping file before it is converted: what table map2tbl will
// make of it, whether that is the aligned table (128 entries, entry k
// standing for code 0x80 + k) with the values its lines mean, and, where
// it is not, which lines make it so and why.
//
// The file is read once, by the converter's own reader and scanner, and
// the checker collects only what is bounded whatever the file: the facts
// of the report (check_findings.hpp) and the plan of a repair
// (repair_plan.hpp). Nothing is allocated. The wording of the report is
// check_wording's, which tells these facts, and --fill's steps are
// fill_repair's.
#ifndef MAP2TBL_MAPPING_CHECK_HPP
#define MAP2TBL_MAPPING_CHECK_HPP

#include "byte_io.hpp"
#include "code_table.hpp"
#include "codepages/code_pages.hpp"
#include "mapcheck/byte_sniff.hpp"
#include "mapcheck/check_findings.hpp"
#include "mapcheck/line_count.hpp"
#include "mapcheck/repair_plan.hpp"
#include "mapcheck/text_form.hpp"
#include "mapping_reader.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace map2tbl {

// Told of each entry that the file gives, in table order.
class entry_watch {
public:
    virtual void entry(std::uint16_t value) = 0;

protected:
    ~entry_watch() = default;
};

class mapping_checker {
public:
    static constexpr std::size_t listed_per_kind = map2tbl::listed_per_kind;
    static constexpr std::size_t comments_room = comment_store::room;
    static constexpr std::size_t max_invented_codes = repair_plan::max_invented_codes;

    mapping_checker() = default;
    mapping_checker(const mapping_checker&) = delete;
    mapping_checker& operator=(const mapping_checker&) = delete;

    // The code page that the file's name names, if any: the report then
    // says whether the table is that one. Call before check().
    void name_code_page(const code_page& page) { facts_.page.named = page; }
    // The file is the whole code page: the codes that it leaves out are
    // undefined, however many they are. Call before check().
    void take_as_whole_page() { plan_.whole_page = true; }

    // Reads the file from source, in blocks in storage (as mapping_input
    // takes it), and tells watch of each entry. Gives false when reading
    // failed: read_error() then gives the system's error number, and
    // nothing else that the checker says may be used.
    bool check(byte_source& source, std::span<unsigned char> storage, entry_watch* watch = nullptr);
    int read_error() const { return read_error_; }

    // For --fill, where this reading found text that the repair mends
    // first (mended_form): restarts, and reads the file again from source
    // in forms, to hold the findings and the plan of that reading instead.
    // Gives false when reading failed.
    // Where source is the file with its imports spliced in, file gives
    // the fingerprint of the file's own bytes as source read them, and
    // the repair is held to the spliced bytes.
    // Called again, in more forms, it holds the new reading to the first
    // reading's bytes, and tells a change that any reading found.
    bool check_mended(byte_source& source, std::span<unsigned char> storage, text_forms forms,
        const digesting_source* file = nullptr);
    // Forgets what the last reading found, but for the code page that
    // the file's name names.
    void restart();

    // True when the file gives the aligned table and every entry is the
    // value that its line means, as its text shows it: nothing is an
    // error.
    bool table_right() const
    {
        const file_facts& file = facts_.file;
        return file.aligned && file.wrong_values == 0 && file.zero_bytes == 0 && file.lone_crs == 0 && file.hold.held();
    }
    bool aligned() const { return facts_.file.aligned; }

    const check_facts& facts() const { return facts_; }
    const repair_plan& plan() const { return plan_; }

private:
    // What the line being read has shown so far: its first piece's
    // findings wait for its end, which may change them.
    struct line_state {
        line_count number = 1;
        line_count pieces = 0;
        line_count later_entries = 0; // given by its pieces after the first
        std::uint16_t first_code = 0; // the code that its first piece gives
        bool cut_inside = false; // its first piece is cut inside its text
        bool value_cut = false; // and the value with it
        bool value_read = false; // its first piece reads the value up to the cut
        bool first_gives_entry = false;
        bool comment_kept = false; // for comment_code, from its first piece on
        std::uint16_t comment_code = 0;
        bool mended = false; // its value is written U+XXXX, which --fill mends
        bool hint = false; // or after a direction hint, which --fill drops
        std::uint16_t meant_value = 0; // and that value
        std::size_t held = 0;
        std::array<finding, 4> held_findings{};
        std::array<finding_kind, 4> held_kinds{};
    };
    // The order of the codes 0x80 to 0xFF as the lines give them.
    struct order_state {
        unsigned highest = 0;
        unsigned previous = 0;
        unsigned first_given = 0;
    };
    // What stands after the first 0x1A.
    struct mark_state {
        bool past = false;
        bool seen_line_feed = false;
        line_count line = 0; // of the first 0x1A
        line_count entries = 0;
        line_count first_entry_line = 0;
    };

    // zero_read: a zero byte was read anywhere in the file so far.
    void take(line_buffer& buffer, std::size_t size, entry_watch* watch, bool zero_read);
    void take_first_piece(const line_buffer& buffer, const line_scan& scan);
    void take_first_value(const line_buffer& buffer, const line_scan& scan, finding& f);
    void note_import(const unsigned char* text, std::size_t size);
    void note_low_code(const unsigned char* text, std::uint16_t code, const line_scan& scan);
    void take_entry(const line_buffer& buffer, std::size_t size, const line_scan& scan, entry_watch* watch);
    void extend_comment(const line_buffer& buffer, std::size_t size);
    void check_repaired_line();
    void check_zero_byte(const line_buffer& buffer, std::size_t size);
    void take_after_mark(line_buffer& buffer, std::size_t size);
    void end_line();
    void finish(const sniffing_source& sniffed);
    void note_order(unsigned code, std::uint16_t value, bool has_value);
    void hold(finding_kind k, const finding& f);
    void add(finding_kind k, const finding& f);
    finding at_line() const;

    check_facts facts_{};
    repair_plan plan_{};
    line_state line_{};
    order_state order_{};
    mark_state mark_{};
    notation_evidence evidence_{};
    int read_error_ = 0;
};

} // namespace map2tbl

#endif
