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
    default:
        return notation::none;
    }
}

bool text_form_source::next(unsigned char& c)
{
    if (in_pos_ == in_end_) {
        if (ended_ || error_ != 0)
            return false;
        const result got = source_.read(in_.data(), in_.size());
        if (got.error != 0) {
            error_ = got.error;
            return false;
        }
        if (got.count == 0) {
            ended_ = true;
            return false;
        }
        in_pos_ = 0;
        in_end_ = got.count;
    }
    c = in_[in_pos_++];
    return true;
}

void text_form_source::put_cr_form(unsigned char c)
{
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

void text_form_source::put_utf16(std::uint16_t unit)
{
    if (!started_) {
        started_ = true;
        if (unit == 0xFEFF)
            return; // the byte order mark says the form; UTF-8 needs none
    }
    std::uint32_t code = unit;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        lead_ = unit;
        return;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF && lead_ != 0)
        code = 0x10000 + ((static_cast<std::uint32_t>(lead_) - 0xD800) << 10) + (unit - 0xDC00);
    lead_ = 0;
    out_end_ += write_utf8(code, out_.data() + out_end_);
}

void text_form_source::put_decimal(unsigned char c)
{
    if (in_number_ && is_decimal_digit(c)) {
        number_ = add_decimal_digit(number_, c);
        return;
    }
    if (in_number_) {
        in_number_ = false;
        const std::uint32_t code = form_ == text_form::decimal_pointers ? number_ + 0x80 : number_;
        std::array<char, max_hex_chars> text{};
        const std::size_t size = write_hex(code & 0xFFFF, 2, text.data());
        for (std::size_t i = 0; i < size; ++i)
            out_[out_end_++] = static_cast<unsigned char>(text[i]);
    }
    if (line_start_ && is_decimal_digit(c)) {
        line_start_ = false;
        in_number_ = true;
        number_ = static_cast<std::uint32_t>(c - '0');
        return;
    }
    if (c == line_feed)
        line_start_ = true;
    else if (c != ' ' && c != '\t' && c != carriage_return && c != '\v' && c != '\f')
        line_start_ = false;
    out_[out_end_++] = c;
}

byte_source::result text_form_source::read(unsigned char* data, std::size_t size)
{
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
        unsigned char first = 0;
        if (!next(first)) {
            // A number at the very end is written too.
            if (in_number_) {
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
            if (dropped_ < utf8_byte_order_mark.size())
                ++dropped_;
            else
                out_[out_end_++] = first;
            continue;
        }
        if (form_ == text_form::decimal_pointers || form_ == text_form::decimal_bytes) {
            put_decimal(first);
            continue;
        }
        unsigned char second = 0;
        if (!next(second))
            break; // half a unit at the end is no character
        put_utf16(form_ == text_form::utf16_le ? static_cast<std::uint16_t>(first | (second << 8))
                                               : static_cast<std::uint16_t>((first << 8) | second));
    }
    if (n == 0 && error_ != 0)
        return {0, error_};
    return {n, 0};
}

} // namespace map2tbl
