#include "tbl2map/listing_text.hpp"

#include "tbl2map/char_names.hpp"

#include <array>

namespace map2tbl {

void add_hex(message& out, unsigned number, int digits)
{
    std::array<char, 8> text{};
    for (int i = digits - 1; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = "0123456789ABCDEF"[number & 0xF];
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
    std::array<char, 3> bytes{};
    std::size_t size = 0;
    if (u < 0x80) {
        bytes[size++] = static_cast<char>(u);
    } else if (u < 0x800) {
        bytes[size++] = static_cast<char>(0xC0 | (u >> 6));
        bytes[size++] = static_cast<char>(0x80 | (u & 0x3F));
    } else {
        bytes[size++] = static_cast<char>(0xE0 | (u >> 12));
        bytes[size++] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        bytes[size++] = static_cast<char>(0x80 | (u & 0x3F));
    }
    out.add(bytes.data(), size);
}

} // namespace map2tbl
