// The other notations in which code pages are published, which map2tbl
// does not read, and a reader that writes each as a mapping file:
//
//   glibc's charmaps      <U0410>     /x80         CYRILLIC CAPITAL LETTER A
//   ICU's and Perl's .ucm <U0410> \x80 |0
//   Tcl's encoding files  "# Encoding file: cp866, single-byte", S, rows of
//                         16 four-digit values for 16 bytes each
//   console maps (.acm)   0x80	'А'  (the character quoted, in UTF-8)
//   a spreadsheet's CSV   0x80,0x0410,CYRILLIC CAPITAL LETTER A
//                         (or "0x80";"U+0410", 128,1040, 80,0410)
//
// The evidence is gathered from the lines as the checker reads them; the
// reader is a source that wraps the file's source, in fixed memory: a
// line's first bytes are held, its rest passes as it is.
#ifndef MAP2TBL_NOTATION_READER_HPP
#define MAP2TBL_NOTATION_READER_HPP

#include "byte_io.hpp"
#include "mapcheck/byte_reader.hpp"
#include "mapcheck/fixed_text.hpp"
#include "mapcheck/line_count.hpp"
#include "mapcheck/notation.hpp"
#include "mapcheck/pending_bytes.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

namespace map2tbl {

// How a CSV writes the numbers of a column that stand without 0x or U+:
// in base 16 or 10, as a number of the column with a letter A to F, or a
// code that is a byte only in decimal, tells, or as the other column
// does; or 0 where no line tells, and each such number that reads two
// ways is refused. A value column whose other values say 0x or U+ takes
// no value without it.
struct csv_layout {
    static constexpr unsigned char prefixed = 1;
    unsigned char code_base = 0;
    unsigned char value_base = 0;
    friend bool operator==(const csv_layout&, const csv_layout&) = default;
};

// What the lines of a file show of its notation, and the code page that
// the file names in it.
class notation_evidence {
public:
    // The text of one line, without its line end.
    void line(const unsigned char* text, std::size_t size);
    notation found() const;
    // The page that the file names, as it writes it; empty where none.
    const char* page_name() const { return page_name_.data(); }
    // How a CSV's columns write their numbers.
    csv_layout csv() const;

private:
    void take_page_name(const unsigned char* text, std::size_t from, std::size_t size);
    void take_csv_line(const unsigned char* text, std::size_t size);

    line_count lines_ = 0;
    line_count content_lines_ = 0; // neither blank nor a comment
    line_count glibc_lines_ = 0;
    line_count ucm_lines_ = 0;
    line_count quoted_lines_ = 0;
    line_count csv_lines_ = 0;
    line_count tcl_rows_ = 0; // lines of 64 hexadecimal digits
    // What a CSV's numbers without 0x or U+ show: a code with a letter, a
    // code of three digits, 100 to 255, which is no byte in hexadecimal; a
    // value with a letter, and a value with 0x or U+.
    bool csv_hex_code_ = false;
    bool csv_decimal_code_ = false;
    bool csv_hex_value_ = false;
    bool csv_prefixed_value_ = false;
    bool charmap_marker_ = false;
    bool tcl_header_ = false;
    std::array<char, 41> page_name_{};
};

// The bytes of source, written in notation n as a mapping file: each line
// that gives a byte's value becomes "0xXX<TAB>0xXXXX", with the rest of
// the line as its comment; a byte that the file marks undefined becomes
// "0xXX" alone; every other line is a comment.
class notation_source final : public byte_source {
public:
    // The bytes of a line that are held to be rewritten; the rest of a
    // longer line passes as it is.
    static constexpr std::size_t head_room = 160;

    notation_source(byte_source& source, notation n, csv_layout csv = {})
        : source_(source)
        , in_(source)
        , notation_(n)
        , csv_(csv)
    {
    }

    result read(unsigned char* data, std::size_t size) override;

    // The first line that the reader could not read, and why; none while
    // every line was read. Such a line is written as a comment.
    notation_fault fault() const { return fault_; }
    line_count fault_line() const { return fault_line_; }
    void read_csv_as(csv_layout csv) { csv_ = csv; }
    // The field that a fault tells of, as the line writes it; "" for none.
    const char* fault_field() const { return fault_field_.data(); }

private:
    bool make_more();
    // Takes the next line's head; false at the end of the source.
    bool take_head();
    void rewrite_head();
    void put(const char* text);
    void put(const unsigned char* text, std::size_t size);
    void put_hex(std::uint32_t n, int digits);
    void put_line_end();
    void put_comment(std::size_t from, std::size_t end);
    void rewrite_charmap(std::size_t end);
    void rewrite_tcl(std::size_t end);
    void rewrite_console(std::size_t end);
    void rewrite_csv(std::size_t end);
    notation_fault read_csv_number(
        std::size_t from, std::size_t to, bool value, std::uint32_t& number, bool& prefixed) const;
    void put_tcl_entry();
    void end_tcl();
    void take_fault(notation_fault why, line_count line);

    byte_source& source_;
    byte_reader<32> in_; // small: the repair keeps one on a DOS stack
    notation notation_;
    csv_layout csv_;
    std::array<unsigned char, head_room> head_{};
    std::size_t head_size_ = 0;
    bool head_whole_ = false; // the head holds the line's end too
    std::size_t line_end_ = 0; // where its line end begins
    bool passing_ = false; // the rest of a long line passes as it is
    pending_bytes<head_room + 48> out_;
    bool in_map_ = false; // between CHARMAP and END CHARMAP
    bool page_seen_ = false; // a Tcl file's page line
    unsigned tcl_page_ = 0;
    unsigned tcl_rows_ = 0; // rows of the page read
    unsigned tcl_entry_ = 16; // the next of the row's 16 values to write
    unsigned tcl_header_lines_ = 0; // the lines of the header after its first: its type, and its fallback
    line_count tcl_page_line_ = 0;
    std::array<unsigned char, 32> tcl_pages_seen_{}; // one bit for each page number
    line_count lines_ = 0; // lines taken
    bool ended_ = false; // the end of the source was seen
    notation_fault fault_ = notation_fault::none;
    line_count fault_line_ = 0;
    std::array<char, 9> fault_field_{};
};

} // namespace map2tbl

#endif
