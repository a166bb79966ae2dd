/*
 * Turns the bytes of a file into text that can be read as a mapping file, one input byte or UTF-16
 * unit at a time. read picks the path by form_: unchanged text comes straight from source_,
 * another notation from notation_, and the other forms from in_, mostly by way of a put function.
 * What a step makes waits in out_, which is empty whenever more input is taken, so a small array
 * is enough. The flags carry the state from step to step and across calls.
 */
#include "mapcheck/text_form.hpp"

#include "text/text_tools.hpp"
#include "text_bytes.hpp"

namespace map2tbl {

notation notation_of(text_form form)
{
    switch (form) {
    case text_form::glibc_charmap:
        return notation::glibc_charmap;
    case text_form::ucm_charmap:
        return notation::ucm_charmap;
    case text_form::tcl_encoding:
        return notation::tcl_encoding;
    case text_form::console_map:
        return notation::console_map;
    case text_form::csv:
        return notation::csv;
    // The forms left are mapping files already, and none keeps them on read's own steps.
    default:
        return notation::none;
    }
}

// A UTF-8 byte order mark before UTF-16 text, which its writer put
// there, belongs to neither: it is dropped.
void text_form_source::skip_utf8_mark()
{
    const std::size_t mark_size = utf8_byte_order_mark.size();
    if (in_.fill(mark_size) && in_.ahead()[0] == 0xEF && in_.ahead()[1] == 0xBB && in_.ahead()[2] == 0xBF)
        in_.skip(mark_size);
}

void text_form_source::put_cr_form(unsigned char c)
{
    // A CR is held back until the next byte shows whether a line feed follows. CR LF passes
    // unchanged; of CR CR, the first is written as CR LF and the second is held in its turn.
    if (cr_pending_) {
        out_[out_end_++] = carriage_return;
        if (c != line_feed)
            out_[out_end_++] = line_feed;
        cr_pending_ = false;
    }
    if (c == carriage_return)
        cr_pending_ = true;
    else
        out_[out_end_++] = c;
}

void text_form_source::put_code(std::uint32_t code)
{
    lines_ += code == line_feed ? 1 : 0;
    out_end_ += write_utf8(code, out_.data() + out_end_);
}

void text_form_source::lone_surrogate()
{
    // lines_ counts the line feeds written so far, so the current line is one more. Only the first
    // surrogate sets the line.
    if (lone_surrogates_++ == 0)
        lone_surrogate_line_ = lines_ + 1;
}

void text_form_source::put_utf16(std::uint16_t unit)
{
    // Only the first unit can be the mark; 0xFEFF further on is written as a character.
    if (!started_) {
        started_ = true;
        if (unit == 0xFEFF)
            return; // the byte order mark says the form; UTF-8 needs none
    }
    if (lead_ != 0) {
        const std::uint32_t lead = lead_;
        lead_ = 0;
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            // For the pair D83D DE00 this is 0x10000 + (0x3D << 10) + 0x200, which is 0x1F600.
            put_code(0x10000 + ((lead - 0xD800) << 10) + (unit - 0xDC00U));
            return;
        }
        // Only the lead is left out; the unit after it is judged by itself below, and may be a new
        // lead.
        lone_surrogate();
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        lead_ = unit;
        return;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        lone_surrogate();
        return;
    }
    put_code(unit);
}

// With pointers and values, "5 +1040" gives 0x85 for the code, passes the blank and the sign, and
// gives 0x410 for the value.
void text_form_source::put_decimal(unsigned char c)
{
    const bool digit = is_decimal_digit(c);
    // A sign stands right before the digits of a value.
    if (signed_) {
        signed_ = false;
        value_next_ = value_next_ && digit;
    }
    if (in_number_ && digit) {
        const std::uint64_t more = std::uint64_t{number_} * 10 + static_cast<unsigned>(c - '0');
        // The sum is formed in 64 bits, so a number too large for 32 is held at 0xFFFFFFFF.
        number_ = more > 0xFFFFFFFF ? 0xFFFFFFFF : static_cast<std::uint32_t>(more);
        return;
    }
    // The byte that ends the number goes on to the steps below, so it is written after the digits
    // and can end the line or begin a sign.
    if (in_number_) {
        in_number_ = false;
        const bool pointer
            = !in_value_ && (form_ == text_form::decimal_pointers || form_ == text_form::decimal_pointers_and_values);
        const std::uint32_t number = pointer ? number_ + 0x80 : number_;
        std::array<char, max_hex_chars> text{};
        const std::size_t size = write_hex(number, 2, text.data());
        for (std::size_t i = 0; i < size; ++i)
            out_[out_end_++] = static_cast<unsigned char>(text[i]);
        value_next_ = !in_value_
            && (form_ == text_form::decimal_pointers_and_values || form_ == text_form::decimal_bytes_and_values);
        in_value_ = false;
    }
    if ((line_start_ || value_next_) && digit) {
        in_value_ = !line_start_;
        line_start_ = false;
        value_next_ = false;
        in_number_ = true;
        number_ = static_cast<std::uint32_t>(c - '0');
        return;
    }
    if (value_next_ && (c == '+' || c == '-')) {
        signed_ = true;
    } else if (c == line_feed) {
        line_start_ = true;
        value_next_ = false;
    } else if (c != ' ' && c != '\t' && c != carriage_return && c != '\v' && c != '\f') {
        // Any other character ends the search on this line, so digits in a comment stay decimal.
        line_start_ = false;
        value_next_ = false;
    }
    out_[out_end_++] = c;
}

byte_source::result text_form_source::read(unsigned char* data, std::size_t size)
{
    // in_ and notation_ draw on the same source, so a file must be read by one path only; form_
    // keeps its value from the constructor.
    if (form_ == text_form::as_is)
        return source_.read(data, size);
    if (notation_of(form_) != notation::none)
        return notation_.read(data, size);
    std::size_t n = 0;
    while (n < size) {
        if (out_pos_ < out_end_) {
            data[n++] = out_[out_pos_++];
            continue;
        }
        out_pos_ = 0;
        out_end_ = 0;
        if (!looked_ && (form_ == text_form::utf16_le || form_ == text_form::utf16_be)) {
            looked_ = true;
            skip_utf8_mark();
        }
        unsigned char first = 0;
        if (!in_.next(first)) {
            // A lead surrogate at the very end has no pair.
            if (lead_ != 0) {
                lead_ = 0;
                lone_surrogate();
            }
            // A number at the very end is written too.
            if (in_number_) {
                // The blank ends the number as any byte would, and is then taken off again, as the
                // file does not have it.
                put_decimal(' ');
                --out_end_;
                continue;
            }
            // A CR at the very end ends its line too.
            if (cr_pending_) {
                cr_pending_ = false;
                out_[out_end_++] = carriage_return;
                out_[out_end_++] = line_feed;
                continue;
            }
            break;
        }
        if (form_ == text_form::cr_line_ends) {
            put_cr_form(first);
            continue;
        }
        if (form_ == text_form::without_mark) {
            // The first bytes are dropped unseen, so this form suits only a file that begins with
            // the mark.
            if (dropped_ < utf8_byte_order_mark.size())
                ++dropped_;
            else
                out_[out_end_++] = first;
            continue;
        }
        if (form_ == text_form::decimal_pointers || form_ == text_form::decimal_bytes
            || form_ == text_form::decimal_pointers_and_values || form_ == text_form::decimal_bytes_and_values) {
            put_decimal(first);
            continue;
        }
        unsigned char second = 0;
        if (!in_.next(second)) {
            // Half a unit at the end is no character.
            odd_byte_ = in_.error() == 0;
            break;
        }
        put_utf16(form_ == text_form::utf16_le ? static_cast<std::uint16_t>(first | (second << 8))
                                               : static_cast<std::uint16_t>((first << 8) | second));
    }
    // Bytes already made are handed out first; an error is returned only with a count of 0.
    if (n == 0 && in_.error() != 0)
        return {0, in_.error()};
    return {n, 0};
}

} // namespace map2tbl
