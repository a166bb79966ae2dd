// The forms of text that map2tbl misreads as a whole, and that a repair
// mends before anything else: lines ended in CR alone, which it reads as
// one line, UTF-16 text, whose zero bytes end each line's text, and
// numbers written in decimal. A source gives the bytes of a file in the
// form that map2tbl reads, mended in one form or in several at once.
#ifndef MAP2TBL_TEXT_FORM_HPP
#define MAP2TBL_TEXT_FORM_HPP

#include "byte_io.hpp"
#include "mapcheck/byte_reader.hpp"
#include "mapcheck/line_count.hpp"
#include "mapcheck/notation.hpp"
#include "mapcheck/notation_reader.hpp"
#include "mapcheck/pending_bytes.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

namespace map2tbl {

enum class text_form : unsigned char {
    as_is,
    cr_line_ends, // a CR that no line feed follows becomes CR LF
    utf16_le, // the text becomes UTF-8, without a byte order mark of either
    utf16_be,
    without_mark, // the UTF-8 byte order mark that begins the file is dropped
    decimal_pointers, // a line's decimal code n, 0 to 127, becomes 0x80 + n in hexadecimal
    decimal_bytes, // a line's decimal code, 128 to 255, becomes hexadecimal
    decimal_pointers_and_values, // as decimal_pointers, and the decimal value after the code
    decimal_bytes_and_values, // as decimal_bytes, and the decimal value after the code
    // Each notation, written as a mapping file (notation_reader), by the
    // notation's name and in its order: these come last.
    MAP2TBL_NOTATIONS(MAP2TBL_NOTATION_NAME)
};

// The forms of notations follow the last form of mapping files, one for
// each notation, in the notations' order.
inline constexpr auto last_mapping_file_form = static_cast<unsigned>(text_form::decimal_bytes_and_values);

// The notation that form reads, none for the forms of mapping files.
inline constexpr notation notation_of(text_form form)
{
    const auto n = static_cast<unsigned>(form);
    return n > last_mapping_file_form ? static_cast<notation>(n - last_mapping_file_form) : notation::none;
}

// The form that reads a file in notation n; as_is for none.
inline constexpr text_form form_of(notation n)
{
    if (n == notation::none)
        return text_form::as_is;
    return static_cast<text_form>(last_mapping_file_form + static_cast<unsigned>(n));
}

// The forms that a file's text is read in, one after another, each in the
// text that those before it give: its UTF-16 written as UTF-8, its lines
// ended, the mark dropped, and its numbers or its notation rewritten, in
// that order, at most one of each. A file may need two at once: a UTF-8
// byte order mark before lines that end in CR alone.
class text_forms {
public:
    static constexpr std::size_t most = 4;

    text_forms() = default;
    // One form alone, which a chain of one is; as_is is none.
    text_forms(text_form form)
    {
        if (form != text_form::as_is)
            add(form);
    }

    // Whether form may be read after the forms so far: its step comes
    // after theirs.
    bool can_add(text_form form) const;
    void add(text_form form) { forms_[count_++] = form; }

    std::size_t size() const { return count_; }
    text_form operator[](std::size_t i) const { return forms_[i]; }
    // The notation that the last form reads, none where it reads none.
    notation read_notation() const;

    friend bool operator==(const text_forms& a, const text_forms& b)
    {
        if (a.count_ != b.count_)
            return false;
        for (std::size_t i = 0; i < a.count_; ++i) {
            if (a.forms_[i] != b.forms_[i])
                return false;
        }
        return true;
    }

private:
    std::array<text_form, most> forms_{};
    std::size_t count_ = 0;
};

// The bytes of source in forms. The decimal forms rewrite a line's first
// field where it is decimal digits, after white space, and with values
// the field after it where that is decimal digits too, with or without
// a sign; all else passes.
// What UTF-8 cannot hold of UTF-16 text, a surrogate without its pair
// or an odd byte at the end, is counted, and left out.
class text_form_source final : public byte_source {
public:
    text_form_source(byte_source& source, text_forms forms);

    result read(unsigned char* data, std::size_t size) override;

    // What the UTF-16 forms could not write: surrogates without their
    // pairs, and the line of the first; an odd byte at the end.
    line_count lone_surrogates() const { return lone_surrogates_; }
    line_count first_lone_surrogate_line() const { return lone_surrogate_line_; }
    bool odd_byte() const { return odd_byte_; }
    // The first line that the reader of another notation could not read.
    notation_fault unread() const { return notation_.fault(); }
    line_count unread_line() const { return notation_.fault_line(); }
    const char* unread_field() const { return notation_.fault_field(); }
    // How the CSV that it reads writes its numbers, before the first read.
    void read_csv_as(csv_layout csv) { notation_.read_csv_as(csv); }

private:
    result read_forms(unsigned char* data, std::size_t size);
    bool take_next();
    void skip_utf8_mark();
    void put_text(unsigned char c);
    void put_cr_form(unsigned char c);
    void put_after_line_ends(unsigned char c);
    void put_numbers(unsigned char c);
    void put_utf16(std::uint16_t unit);
    void put_code(std::uint32_t code);
    void lone_surrogate();
    void put_decimal(unsigned char c);

    byte_source& source_;
    byte_reader<64> in_; // small: the repair keeps one on a DOS stack
    bool as_is_ = true;
    // The forms of each step, as_is where the forms have none of it.
    text_form encoding_ = text_form::as_is;
    bool cr_ = false;
    bool drop_mark_ = false;
    text_form numbers_ = text_form::as_is; // a decimal form
    notation notation_of_forms_ = notation::none;
    // The notation's reader reads this source's text of the forms before
    // it, where there are any.
    bool feeding_notation_ = false;
    notation_source notation_;
    // What is made and not yet handed out: at most a UTF-16 unit's
    // character, the line end of a CR before it and a number that the
    // CR ends, in hexadecimal.
    pending_bytes<16, unsigned char> out_;
    bool cr_pending_ = false;
    bool looked_ = false; // for a UTF-8 mark before UTF-16 text
    bool started_ = false; // a UTF-16 text's first unit was seen
    std::uint16_t lead_ = 0; // a lead surrogate waiting for its trail
    bool line_start_ = true; // no character but white space yet on this line
    bool in_number_ = false; // the decimal code or value being read
    bool in_value_ = false; // it is the value
    bool value_next_ = false; // only white space since the code, and a sign
    bool signed_ = false; // the last byte was the value's sign
    std::uint32_t number_ = 0;
    unsigned char dropped_ = 0; // bytes of the mark
    line_count lines_ = 0; // line feeds written
    line_count lone_surrogates_ = 0;
    line_count lone_surrogate_line_ = 0;
    bool odd_byte_ = false;
};

} // namespace map2tbl

#endif
