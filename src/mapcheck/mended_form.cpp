#include "mapcheck/mended_form.hpp"

namespace map2tbl {

text_form mended_form(const check_facts& facts)
{
    const file_facts& file = facts.file;
    switch (file.in_notation) {
    case notation::none:
        break;
    case notation::glibc_charmap:
        return text_form::glibc_charmap;
    case notation::ucm_charmap:
        return text_form::ucm_charmap;
    case notation::tcl_encoding:
        return text_form::tcl_encoding;
    case notation::console_map:
        return text_form::console_map;
    case notation::csv:
        return text_form::csv;
    }
    if (file.cr_only)
        return text_form::cr_line_ends;
    if (file.mark_before_code)
        return text_form::without_mark;
    if (!file.utf16 && file.looks_decimal()) {
        // Only where every code stands on one side of 128.
        if (file.decimal_high <= 127)
            return text_form::decimal_pointers;
        if (file.decimal_low >= 128 && file.decimal_high <= 255)
            return text_form::decimal_bytes;
        return text_form::as_is;
    }
    if (!file.utf16)
        return text_form::as_is;
    if (file.first_bytes[0] == 0xFE && file.first_bytes[1] == 0xFF)
        return text_form::utf16_be;
    if (file.first_bytes[0] == 0xFF && file.first_bytes[1] == 0xFE)
        return text_form::utf16_le;
    // ASCII in UTF-16 has its zero bytes second in little-endian order.
    return file.first_bytes[0] != 0 ? text_form::utf16_le : text_form::utf16_be;
}

} // namespace map2tbl
