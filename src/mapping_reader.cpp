#include "mapping_reader.hpp"

#include <algorithm>
#include <cstring>

namespace map2tbl {

namespace {

constexpr unsigned char carriage_return = 0x0D;
constexpr unsigned char end_of_file_mark = 0x1A;
constexpr unsigned char line_feed = 0x0A;
constexpr unsigned char comment_mark = '#';

// Removes every CR from data[0, size); gives the new size.
std::size_t remove_carriage_returns(unsigned char* data, std::size_t size)
{
    auto* cr = static_cast<unsigned char*>(std::memchr(data, carriage_return, size));
    if (cr == nullptr)
        return size;
    unsigned char* out = cr;
    const unsigned char* in = cr + 1;
    const unsigned char* const end = data + size;
    while (in < end) {
        const auto* next = static_cast<const unsigned char*>(
            std::memchr(in, carriage_return, static_cast<std::size_t>(end - in)));
        const unsigned char* stop = next != nullptr ? next : end;
        const auto run = static_cast<std::size_t>(stop - in);
        std::memmove(out, in, run);
        out += run;
        in = stop + 1;
    }
    return static_cast<std::size_t>(out - data);
}

// Character classes for the field scanner.
constexpr unsigned char not_hex = 0xFF;

constexpr std::array<unsigned char, 256> make_hex_values()
{
    std::array<unsigned char, 256> values{};
    for (auto& v : values)
        v = not_hex;
    for (int c = '0'; c <= '9'; ++c)
        values[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c)
        values[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c - 'a' + 10);
    for (int c = 'A'; c <= 'F'; ++c)
        values[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c - 'A' + 10);
    return values;
}

constexpr std::array<unsigned char, 256> hex_values = make_hex_values();

// Tab, line feed, vertical tab, form feed, carriage return and blank.
constexpr bool is_white(unsigned char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }

// Scans one field of the text at p, which ends with a zero byte: white
// space, an optional sign, an optional "0x" or "0X", hexadecimal digits.
// On success stores the number modulo 65536 in value and leaves p after
// the field. A number that reaches 2^32 ends with the digit that makes it
// do so and gives 0xFFFF (0 when negated). Gives false when the field
// fails: the text ends first, or neither a prefix nor a digit follows the
// white space and sign.
bool scan_field(const unsigned char*& p, std::uint16_t& value)
{
    while (is_white(*p))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    if (*p == '0' && (p[1] == 'x' || p[1] == 'X'))
        p += 2;
    else if (hex_values[*p] == not_hex)
        return false; // also at the end of the text: the zero byte is no digit

    constexpr std::uint64_t limit = std::uint64_t{1} << 32;
    std::uint64_t number = 0;
    bool too_large = false;
    for (unsigned char digit; (digit = hex_values[*p]) != not_hex;) {
        ++p;
        number = number * 16 + digit;
        if (number >= limit) {
            too_large = true;
            break;
        }
    }
    if (too_large)
        number = negative ? 0 : 0xFFFF;
    else if (negative)
        number = limit - number;
    value = static_cast<std::uint16_t>(number & 0xFFFF);
    return true;
}

} // namespace

bool mapping_input::refill()
{
    while (state_ == state::reading) {
        const byte_source::result got = source_.read(block_.data(), block_.size());
        if (got.error != 0) {
            state_ = state::failed;
            error_ = got.error;
            return false;
        }
        if (got.count == 0) {
            state_ = state::ended;
            return false;
        }
        std::size_t count = std::min(got.count, block_.size());
        if (const void* mark = std::memchr(block_.data(), end_of_file_mark, count)) {
            count = static_cast<std::size_t>(static_cast<const unsigned char*>(mark) - block_.data());
            state_ = state::ended; // the characters before the mark still count
        }
        pos_ = 0;
        end_ = remove_carriage_returns(block_.data(), count);
        if (end_ > 0)
            return true;
    }
    return false;
}

bool read_mapping_line(mapping_input& file_1, line_buffer& buffer)
{
    std::size_t stored = 0;
    while (file_1.pos_ < file_1.end_ || file_1.refill()) {
        const unsigned char* start = file_1.block_.data() + file_1.pos_;
        std::size_t take = std::min(file_1.end_ - file_1.pos_, max_line_chars - stored);
        const void* lf = std::memchr(start, line_feed, take);
        if (lf != nullptr)
            take = static_cast<std::size_t>(static_cast<const unsigned char*>(lf) - start) + 1;
        std::memcpy(buffer.data() + stored, start, take);
        stored += take;
        file_1.pos_ += take;
        if (lf != nullptr || stored == max_line_chars) {
            buffer[stored] = 0;
            return true;
        }
    }
    buffer[stored] = 0;
    return stored > 0 && !file_1.failed();
}

bool scan_mapping_line(line_buffer& buffer, std::int16_t& char_nr, std::uint16_t& uni_symb)
{
    std::int16_t ind = 0;
    while (buffer[static_cast<std::size_t>(ind)] != 0 && buffer[static_cast<std::size_t>(ind)] != comment_mark)
        ++ind;
    if (ind == 0)
        return false;
    buffer[static_cast<std::size_t>(ind)] = 0;

    char_nr = 0;
    uni_symb = 0;
    const unsigned char* p = buffer.data();
    std::uint16_t value = 0;
    if (scan_field(p, value)) {
        char_nr = static_cast<std::int16_t>(value);
        if (scan_field(p, value))
            uni_symb = value;
    }
    return true;
}

} // namespace map2tbl
