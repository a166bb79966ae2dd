#include "mapcheck/text_form.hpp"

#include "text_bytes.hpp"

namespace map2tbl {

text_form mended_form(const check_facts& facts)
{
    const file_facts& file = facts.file;
    // A CR alone where the other lines end in a line feed is mended as
    // the lines of a file that ends them all so; in UTF-16 text, every
    // CR stands before a zero byte.
    if (file.cr_only || (file.lone_crs > 0 && !file.utf16))
        return text_form::cr_line_ends;
    if (file.mark_before_code)
        return text_form::without_mark;
    if (!file.utf16 && file.looks_decimal()) {
        // Only where every code stands on one side of 128.
        const bool values = file.values_look_decimal();
        if (file.decimal_high <= 127)
            return values ? text_form::decimal_pointers_and_values : text_form::decimal_pointers;
        if (file.decimal_low >= 128 && file.decimal_high <= 255)
            return values ? text_form::decimal_bytes_and_values : text_form::decimal_bytes;
        return text_form::as_is;
    }
    if (!file.utf16)
        return text_form::as_is;
    // The UTF-16 text begins after a UTF-8 byte order mark, where a file
    // has both.
    std::array<unsigned char, 2> start = file.first_bytes;
    if (start[0] == 0xEF && start[1] == 0xBB && (file.after_utf8_mark[0] != 0 || file.after_utf8_mark[1] != 0))
        start = file.after_utf8_mark;
    if (start[0] == 0xFE && start[1] == 0xFF)
        return text_form::utf16_be;
    if (start[0] == 0xFF && start[1] == 0xFE)
        return text_form::utf16_le;
    // ASCII in UTF-16 has its zero bytes second in little-endian order.
    return start[0] != 0 ? text_form::utf16_le : text_form::utf16_be;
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

// A UTF-8 byte order mark before UTF-16 text, which its writer put
// there, belongs to neither: it is dropped.
void text_form_source::skip_utf8_mark()
{
    constexpr std::size_t mark_size = 3;
    while (in_end_ < mark_size && !ended_ && error_ == 0) {
        const result got = source_.read(in_.data() + in_end_, in_.size() - in_end_);
        if (got.error != 0)
            error_ = got.error;
        else if (got.count == 0)
            ended_ = true;
        in_end_ += got.count;
    }
    if (in_end_ >= mark_size && in_[0] == 0xEF && in_[1] == 0xBB && in_[2] == 0xBF)
        in_pos_ = mark_size;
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

void text_form_source::put_code(std::uint32_t code)
{
    if (code < 0x80) {
        out_[out_end_++] = static_cast<unsigned char>(code);
        lines_ += code == line_feed ? 1 : 0;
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

void text_form_source::lone_surrogate()
{
    if (lone_surrogates_++ == 0)
        lone_surrogate_line_ = lines_ + 1;
}

void text_form_source::put_utf16(std::uint16_t unit)
{
    if (!started_) {
        started_ = true;
        if (unit == 0xFEFF)
            return; // the byte order mark says the form; UTF-8 needs none
    }
    if (lead_ != 0) {
        const std::uint32_t lead = lead_;
        lead_ = 0;
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            put_code(0x10000 + ((lead - 0xD800) << 10) + (unit - 0xDC00U));
            return;
        }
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

void text_form_source::put_decimal(unsigned char c)
{
    const bool digit = c >= '0' && c <= '9';
    // A sign stands right before the digits of a value.
    if (signed_) {
        signed_ = false;
        value_next_ = value_next_ && digit;
    }
    if (in_number_ && digit) {
        const std::uint64_t more = std::uint64_t{number_} * 10 + static_cast<unsigned>(c - '0');
        number_ = more > 0xFFFFFFFF ? 0xFFFFFFFF : static_cast<std::uint32_t>(more);
        return;
    }
    if (in_number_) {
        in_number_ = false;
        const bool pointer
            = !in_value_ && (form_ == text_form::decimal_pointers || form_ == text_form::decimal_pointers_and_values);
        const std::uint32_t number = pointer ? number_ + 0x80 : number_;
        out_[out_end_++] = '0';
        out_[out_end_++] = 'x';
        bool shown = false;
        for (int shift = 28; shift >= 0; shift -= 4) {
            const unsigned digit_value = (number >> shift) & 0xF;
            shown = shown || digit_value != 0 || shift <= 4;
            if (shown)
                out_[out_end_++] = static_cast<unsigned char>("0123456789ABCDEF"[digit_value]);
        }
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
        line_start_ = false;
        value_next_ = false;
    }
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
        if (!looked_ && (form_ == text_form::utf16_le || form_ == text_form::utf16_be)) {
            looked_ = true;
            skip_utf8_mark();
        }
        unsigned char first = 0;
        if (!next(first)) {
            // A lead surrogate at the very end has no pair.
            if (lead_ != 0) {
                lead_ = 0;
                lone_surrogate();
            }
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
        if (form_ == text_form::decimal_pointers || form_ == text_form::decimal_bytes
            || form_ == text_form::decimal_pointers_and_values || form_ == text_form::decimal_bytes_and_values) {
            put_decimal(first);
            continue;
        }
        unsigned char second = 0;
        if (!next(second)) {
            // Half a unit at the end is no character.
            odd_byte_ = error_ == 0;
            break;
        }
        put_utf16(form_ == text_form::utf16_le ? static_cast<std::uint16_t>(first | (second << 8))
                                               : static_cast<std::uint16_t>((first << 8) | second));
    }
    if (n == 0 && error_ != 0)
        return {0, error_};
    return {n, 0};
}

} // namespace map2tbl
