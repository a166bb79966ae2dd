/*
 * Composes a message by appending pieces to one array. Numbers, codes and counts are first written
 * to a small local array or picked as words and then pass through the two add overloads, which
 * stop at room and put a zero after the last character, so c_str() can be read between calls. The
 * cut is silent: size() stays at room.
 */
#include "mapcheck/fixed_text.hpp"

#include "text/text_tools.hpp"

namespace map2tbl {

fixed_text& fixed_text::add(const char* text)
{
    while (*text != 0 && used_ < room)
        text_[used_++] = *text++;
    text_[used_] = 0;
    return *this;
}

fixed_text& fixed_text::add(const char* data, std::size_t size)
{
    for (std::size_t i = 0; i < size && used_ < room; ++i)
        text_[used_++] = data[i];
    text_[used_] = 0;
    return *this;
}

fixed_text& fixed_text::number(line_count n)
{
    std::array<char, max_decimal_digits> digits{};
    return add(digits.data(), write_decimal(n, digits.data()));
}

fixed_text& fixed_text::count(line_count n, const char* one, const char* many)
{
    return number(n).add(" ").add(n == 1 ? one : many);
}

fixed_text& fixed_text::hex(std::uint32_t number, int digits)
{
    std::array<char, max_hex_chars> text{};
    return add(text.data(), write_hex(number, digits, text.data()));
}

// The mask drops the bits above 16, but the full number picks the width: 0x1FFFF gives 0xFFFF.
fixed_text& fixed_text::code(unsigned code) { return hex(code & 0xFFFF, code <= 0xFF ? 2 : 4); }

fixed_text& fixed_text::value(std::uint32_t value) { return hex(value, 4); }

fixed_text& fixed_text::places(line_count n)
{
    static constexpr std::array<const char*, 10> words = {"no places", "one place", "two places", "three places",
        "four places", "five places", "six places", "seven places", "eight places", "nine places"};
    if (n < words.size())
        return add(words[n]);
    return count(n, "place", "places");
}

void fixed_text::clear()
{
    used_ = 0;
    text_[0] = 0;
}

} // namespace map2tbl
