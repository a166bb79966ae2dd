#include "mapcheck/text_form.hpp"

#include "text/text_tools.hpp"
#include "text_bytes.hpp"

namespace map2tbl {

namespace {

// The order of the steps: a form is read in the text of the steps before it.
int step_of(text_form form)
{
    switch (form) {
    case text_form::as_is:
        return -1;
    case text_form::utf16_le:
    case text_form::utf16_be:
        return 0;
    case text_form::cr_line_ends:
        return 1;
    case text_form::without_mark:
        return 2;
    default:
        return 3; // the numbers, or the notation
    }
}

} // namespace

notation text_forms::read_notation() const { return count_ > 0 ? notation_of(forms_[count_ - 1]) : notation::none; }

bool text_forms::can_add(text_form form) const
{
    return form != text_form::as_is && count_ < most && (count_ == 0 || step_of(form) > step_of(forms_[count_ - 1]));
}

text_form_source::text_form_source(byte_source& source, text_forms forms)
    : source_(source)
    , in_(source)
    , as_is_(forms.size() == 0)
    , notation_(forms.size() == 1 ? source : static_cast<byte_source&>(*this), forms.read_notation())
{
    for (std::size_t i = 0; i < forms.size(); ++i) {
        const text_form form = forms[i];
        switch (step_of(form)) {
        case 0:
            encoding_ = form;
            break;
        case 1:
            cr_ = true;
            break;
        case 2:
            drop_mark_ = true;
            break;
        default:
            if (notation_of(form) == notation::none)
                numbers_ = form;
            else
                notation_of_forms_ = notation_of(form);
            break;
        }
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

// A byte of the text, in the forms after its encoding.
void text_form_source::put_text(unsigned char c)
{
    if (cr_)
        put_cr_form(c);
    else
        put_after_line_ends(c);
}

void text_form_source::put_cr_form(unsigned char c)
{
    if (cr_pending_) {
        put_after_line_ends(carriage_return);
        if (c != line_feed)
            put_after_line_ends(line_feed);
        cr_pending_ = false;
    }
    if (c == carriage_return)
        cr_pending_ = true;
    else
        put_after_line_ends(c);
}

void text_form_source::put_after_line_ends(unsigned char c)
{
    if (drop_mark_ && dropped_ < utf8_byte_order_mark.size())
        ++dropped_;
    else
        put_numbers(c);
}

void text_form_source::put_numbers(unsigned char c)
{
    if (numbers_ != text_form::as_is)
        put_decimal(c);
    else
        out_.put(c);
}

void text_form_source::put_code(std::uint32_t code)
{
    lines_ += code == line_feed ? 1 : 0;
    std::array<unsigned char, 4> bytes{};
    const std::size_t size = write_utf8(code, bytes.data());
    for (std::size_t i = 0; i < size; ++i)
        put_text(bytes[i]);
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
        number_ = more > 0xFFFFFFFF ? 0xFFFFFFFF : static_cast<std::uint32_t>(more);
        return;
    }
    if (in_number_) {
        in_number_ = false;
        const bool pointer = !in_value_
            && (numbers_ == text_form::decimal_pointers || numbers_ == text_form::decimal_pointers_and_values);
        const std::uint32_t number = pointer ? number_ + 0x80 : number_;
        std::array<char, max_hex_chars> text{};
        const std::size_t size = write_hex(number, 2, text.data());
        for (std::size_t i = 0; i < size; ++i)
            out_.put(static_cast<unsigned char>(text[i]));
        value_next_ = !in_value_
            && (numbers_ == text_form::decimal_pointers_and_values || numbers_ == text_form::decimal_bytes_and_values);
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
    out_.put(c);
}

byte_source::result text_form_source::read(unsigned char* data, std::size_t size)
{
    if (as_is_)
        return source_.read(data, size);
    if (notation_of_forms_ == notation::none || feeding_notation_)
        return read_forms(data, size);
    feeding_notation_ = true;
    const result got = notation_.read(data, size);
    feeding_notation_ = false;
    return got;
}

// Takes the next byte, or UTF-16 unit, of the file through the forms;
// false at its end, where what the forms still hold is written.
bool text_form_source::take_next()
{
    const bool utf16 = encoding_ != text_form::as_is;
    if (!looked_ && utf16) {
        looked_ = true;
        skip_utf8_mark();
    }
    unsigned char first = 0;
    if (in_.next(first)) {
        if (!utf16) {
            put_text(first);
            return true;
        }
        unsigned char second = 0;
        if (!in_.next(second)) {
            // Half a unit at the end is no character.
            odd_byte_ = in_.error() == 0;
        } else {
            put_utf16(encoding_ == text_form::utf16_le ? static_cast<std::uint16_t>(first | (second << 8))
                                                       : static_cast<std::uint16_t>((first << 8) | second));
            return true;
        }
    }
    if (in_.error() != 0)
        return false;
    // A lead surrogate at the very end has no pair.
    if (lead_ != 0) {
        lead_ = 0;
        lone_surrogate();
    }
    // A CR at the very end ends its line too.
    if (cr_pending_) {
        cr_pending_ = false;
        put_after_line_ends(carriage_return);
        put_after_line_ends(line_feed);
        return true;
    }
    // A number at the very end is written too.
    if (in_number_) {
        put_decimal(' ');
        out_.drop_last();
        return true;
    }
    return false;
}

byte_source::result text_form_source::read_forms(unsigned char* data, std::size_t size)
{
    return out_.hand_out(data, size, in_, [this] { return take_next(); });
}

} // namespace map2tbl
