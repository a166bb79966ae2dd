#include "mapping_reader.hpp"

#include <algorithm>
#include <cstring>

namespace map2tbl {

namespace {

constexpr unsigned char carriage_return = 0x0D;
constexpr unsigned char end_of_file_mark = 0x1A;
constexpr unsigned char line_feed = 0x0A;
constexpr unsigned char comment_mark = '#';

// The index of the first CR in block[from, end), or end when there is none.
std::size_t find_cr(const unsigned char* block, std::size_t from, std::size_t end)
{
    const void* cr = std::memchr(block + from, carriage_return, end - from);
    return cr != nullptr ? static_cast<std::size_t>(static_cast<const unsigned char*>(cr) - block) : end;
}

// Copies size characters from the block to the line buffer at stored.
// Short runs, the usual case, go as one fixed-size copy, which may carry
// bytes beyond the run into the unused rest of the buffer.
void copy_run(line_buffer& buffer, std::size_t stored, const unsigned char* from, std::size_t size)
{
    constexpr std::size_t fixed = mapping_input::copy_slack;
    if (size <= fixed && stored + fixed <= buffer.size())
        std::memcpy(buffer.data() + stored, from, fixed);
    else
        std::memcpy(buffer.data() + stored, from, size);
}

// Character classes for the field scanner: a hexadecimal digit's value,
// white space, or anything else.
constexpr unsigned char white = 0x10;
constexpr unsigned char other = 0x20;

constexpr std::array<unsigned char, 256> make_classes()
{
    std::array<unsigned char, 256> classes{};
    for (auto& c : classes)
        c = other;
    for (int c = '0'; c <= '9'; ++c)
        classes[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c)
        classes[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c - 'a' + 10);
    for (int c = 'A'; c <= 'F'; ++c)
        classes[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c - 'A' + 10);
    // Tab, line feed, vertical tab, form feed, carriage return and blank.
    for (const int c : {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x20})
        classes[static_cast<std::size_t>(c)] = white;
    return classes;
}

constexpr std::array<unsigned char, 256> classes = make_classes();

constexpr bool is_digit(unsigned char c) { return classes[c] < white; }

// Scans one field of the text at p, which ends with a zero byte or a '#':
// white space, an optional sign, an optional "0x" or "0X", hexadecimal
// digits. Stores the number modulo 65536 in value and gives the position
// after the field. A number that reaches 2^32 ends with the digit that
// makes it do so and gives 0xFFFF (0 when negated). Gives nullptr when the
// field fails: the text ends first, or neither a prefix nor a digit
// follows the white space and sign.
inline const unsigned char* scan_field(const unsigned char* p, std::uint16_t& value)
{
    while (classes[*p] == white)
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    if (*p == '0' && (p[1] | 0x20) == 'x')
        p += 2;
    else if (!is_digit(*p))
        return nullptr; // also at the end of the text: neither end is a digit

    // Below 2^32 the number has at most eight significant digits, and the
    // ninth is the digit that makes it reach 2^32.
    while (*p == '0')
        ++p;
    std::uint32_t number = 0;
    const unsigned char* const most = p + 8;
    for (; p != most && is_digit(*p); ++p)
        number = number * 16 + classes[*p];
    if (p == most && is_digit(*p)) {
        value = negative ? 0 : 0xFFFF;
        return p + 1;
    }
    value = static_cast<std::uint16_t>(negative ? 0U - number : number);
    return p;
}

} // namespace

bool mapping_input::refill()
{
    while (state_ == state::reading) {
        const byte_source::result got = source_.read(block_.data(), block_size);
        if (got.error != 0) {
            state_ = state::failed;
            error_ = got.error;
            return false;
        }
        if (got.count == 0) {
            state_ = state::ended;
            return false;
        }
        std::size_t count = std::min(got.count, block_size);
        if (const void* mark = std::memchr(block_.data(), end_of_file_mark, count)) {
            count = static_cast<std::size_t>(static_cast<const unsigned char*>(mark) - block_.data());
            state_ = state::ended; // the characters before the mark still count
        }
        pos_ = 0;
        end_ = count;
        next_cr_ = find_cr(block_.data(), 0, count);
        if (end_ > 0)
            return true;
    }
    return false;
}

bool read_mapping_line(mapping_input& file_1, line_buffer& buffer)
{
    std::size_t stored = 0;
    while (file_1.pos_ < file_1.end_ || file_1.refill()) {
        const unsigned char* const block = file_1.block_.data();
        const std::size_t end = file_1.end_;
        std::size_t pos = file_1.pos_;
        // At most as many bytes as characters still fit: the CRs among
        // them are not stored, so the line can only come out shorter.
        const std::size_t size = std::min(end - pos, max_line_chars - stored);
        const auto* lf = static_cast<const unsigned char*>(std::memchr(block + pos, line_feed, size));
        const std::size_t stop = lf != nullptr ? static_cast<std::size_t>(lf - block) + 1 : pos + size;

        std::size_t cr = file_1.next_cr_;
        for (; cr < stop; cr = find_cr(block, pos, end)) {
            copy_run(buffer, stored, block + pos, cr - pos);
            stored += cr - pos;
            pos = cr + 1;
        }
        copy_run(buffer, stored, block + pos, stop - pos);
        stored += stop - pos;
        file_1.pos_ = stop;
        file_1.next_cr_ = cr;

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
    if (buffer[0] == 0 || buffer[0] == comment_mark)
        return false;

    // A field ends at a '#' exactly as at the end of the text, so the
    // fields are scanned first, and the search for the cut starts where
    // they end.
    std::uint16_t first = 0;
    std::uint16_t second = 0;
    const unsigned char* p = scan_field(buffer.data(), first);
    if (p != nullptr) {
        if (const unsigned char* q = scan_field(p, second))
            p = q;
    } else {
        p = buffer.data();
    }
    char_nr = static_cast<std::int16_t>(first);
    uni_symb = second;

    auto ind = static_cast<std::int16_t>(p - buffer.data());
    while (buffer[static_cast<std::size_t>(ind)] != 0 && buffer[static_cast<std::size_t>(ind)] != comment_mark)
        ++ind;
    buffer[static_cast<std::size_t>(ind)] = 0;
    return true;
}

} // namespace map2tbl
