#include "mapcheck/mended_form.hpp"

namespace map2tbl {

text_form mended_form(const check_facts& facts)
{
    const file_facts& file = facts.file;
    // UTF-16 text is written as UTF-8 first: its line ends, its mark and
    // its numbers are those of that text.
    if (file.utf16) {
        // The UTF-16 text begins after a UTF-8 byte order mark, where a
        // file has both.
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
    // A CR alone where the other lines end in a line feed is mended as
    // the lines of a file that ends them all so, before a notation is
    // read: the notation's lines are those that a line feed ends.
    if (file.cr_only || file.lone_crs > 0)
        return text_form::cr_line_ends;
    if (file.in_notation != notation::none)
        return form_of(file.in_notation);
    if (file.mark_before_code)
        return text_form::without_mark;
    if (file.looks_decimal()) {
        // Only where every code stands on one side of 128.
        const bool values = file.values_look_decimal();
        text_form decimal = text_form::as_is;
        if (file.decimal_high <= 127)
            decimal = values ? text_form::decimal_pointers_and_values : text_form::decimal_pointers;
        else if (file.decimal_low >= 128 && file.decimal_high <= 255)
            decimal = values ? text_form::decimal_bytes_and_values : text_form::decimal_bytes;
        // A mark before the first line goes first: the code after it
        // begins the line whose numbers are rewritten.
        if (decimal != text_form::as_is && facts.of(finding_kind::byte_order_mark).count > 0)
            return text_form::without_mark;
        return decimal;
    }
    return text_form::as_is;
}

} // namespace map2tbl
