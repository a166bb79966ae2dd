/*
 * Builds each piece of text straight into the message, with the hexadecimal forms resting on
 * add_hex and its small fixed buffer.
 */
#include "tbl2map/listing_text.hpp"

#include "tbl2map/char_names.hpp"
#include "text/text_tools.hpp"

#include <array>

namespace map2tbl {

void add_hex(message& out, unsigned number, int digits)
{
    std::array<char, 8> text{};
    // Fills from the right, lowest digit first, so 0xC7 in 4 digits gives 00C7 and anything above
    // the asked digits is dropped; digits may be 8 at most.
    for (int i = digits - 1; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = hex_digit(number);
        number >>= 4;
    }
    out.add(text.data(), static_cast<std::size_t>(digits));
}

void add_code(message& out, std::size_t code)
{
    out.add("0x");
    add_hex(out, static_cast<unsigned>(code), code > 0xFF ? 4 : 2);
}

void add_value(message& out, std::uint16_t u)
{
    out.add("0x");
    add_hex(out, u, 4);
}

void add_count(message& out, std::size_t n, const char* one, const char* many)
{
    add_number(out, n);
    out.add(" ").add(n == 1 ? one : many);
}

void add_value_text(message& out, std::uint16_t u)
{
    // Has to come before the name lookup, because 0x0000 has a name there, control-0000.
    if (u == 0) {
        out.add("nothing (undefined)");
        return;
    }
    add_value(out, u);
    char_name_text name{};
    if (char_name(u, name))
        out.add(" ").add(name.data());
}

void add_utf8(message& out, std::uint16_t u)
{
    std::array<unsigned char, max_utf8_bytes> bytes{};
    const std::size_t size = write_utf8(u, bytes.data());
    out.add(reinterpret_cast<const char*>(bytes.data()), size);
}

} // namespace map2tbl
