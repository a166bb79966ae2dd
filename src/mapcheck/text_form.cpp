#include "mapcheck/text_form.hpp"

#include "text_bytes.hpp"

namespace map2tbl {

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
    if (code < 0x80) {
        out_[out_end_++] = static_cast<unsigned char>(code);
    } else if (code < 0x800) {
        out_[out_end_++] = static_cast<unsigned char>(0xC0 | (code >> 6));
        out_[out_end_++] = static_cast<unsigned char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out_[out_end_++] = static_cast<unsigned char>(0xE0 | (code >> 12));
        out_[out_end_++] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
        out_[out_end_++] = static_cast<unsigned char>(0x80 | (code & 0x3F));
    } else {
        out_[out_end_++] = static_cast<unsigned char>(0xF0 | (code >> 18));
        out_[out_end_++] = static_cast<unsigned char>(0x80 | ((code >> 12) & 0x3F));
        out_[out_end_++] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
        out_[out_end_++] = static_cast<unsigned char>(0x80 | (code & 0x3F));
    }
}

void text_form_source::put_decimal(unsigned char c)
{
    if (in_number_ && c >= '0' && c <= '9') {
        number_ = number_ < 0x10000000 ? number_ * 10 + (c - '0') : 0xFFFFFFFF;
        return;
    }
    if (in_number_) {
        in_number_ = false;
        const std::uint32_t code = form_ == text_form::decimal_pointers ? number_ + 0x80 : number_;
        out_[out_end_++] = '0';
        out_[out_end_++] = 'x';
        bool shown = false;
        for (int shift = 12; shift >= 0; shift -= 4) {
            const unsigned digit = (code >> shift) & 0xF;
            shown = shown || digit != 0 || shift <= 4;
            if (shown)
                out_[out_end_++] = static_cast<unsigned char>("0123456789ABCDEF"[digit]);
        }
    }
    if (line_start_ && c >= '0' && c <= '9') {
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
            constexpr std::size_t mark_size = 3;
            if (dropped_ < mark_size)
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
