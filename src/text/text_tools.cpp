/*
 * Formats hex numbers, UTF-8 characters and the start of a mapping line into the caller's buffer,
 * returning the count written; no terminating zero is added and no room is checked.
 */
#include "text/text_tools.hpp"

namespace map2tbl {

std::size_t write_hex(std::uint32_t n, int min_digits, char* out)
{
    int shown = 8;
    // Drops leading zeros down to min_digits: 0x41 gives 0x41 for 2 but 0x0041 for 4. Output never
    // exceeds ten characters.
    while (shown > min_digits && (n >> ((shown - 1) * 4)) == 0)
        --shown;
    out[0] = '0';
    out[1] = 'x';
    std::size_t size = 2;
    for (int i = shown - 1; i >= 0; --i)
        out[size++] = hex_digit(n >> (i * 4));
    return size;
}

std::size_t write_utf8(std::uint32_t code, unsigned char* out)
{
    if (code < 0x80) {
        out[0] = static_cast<unsigned char>(code);
        return 1;
    }
    if (code < 0x800) {
        out[0] = static_cast<unsigned char>(0xC0 | (code >> 6));
        out[1] = static_cast<unsigned char>(0x80 | (code & 0x3F));
        return 2;
    }
    // Three bytes carry 4, 6 and 6 bits: 0x20AC becomes E2 82 AC.
    if (code < 0x10000) {
        out[0] = static_cast<unsigned char>(0xE0 | (code >> 12));
        out[1] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | (code & 0x3F));
        return 3;
    }
    out[0] = static_cast<unsigned char>(0xF0 | (code >> 18));
    out[1] = static_cast<unsigned char>(0x80 | ((code >> 12) & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
    out[3] = static_cast<unsigned char>(0x80 | (code & 0x3F));
    return 4;
}

std::size_t write_line_start(unsigned code, const std::uint16_t* value, bool with_comment, char* out)
{
    // The mask keeps the code to four digits, so a whole start takes at most 14 characters. A null
    // value omits its column and tab.
    std::size_t size = write_hex(code & 0xFFFF, code > 0xFF ? 4 : 2, out);
    if (value != nullptr) {
        out[size++] = '\t';
        size += write_hex(*value, 4, out + size);
    }
    if (with_comment)
        out[size++] = '\t';
    return size;
}

} // namespace map2tbl
