#include "mapping_reader.hpp"

#include "text/text_tools.hpp"

#include <algorithm>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace map2tbl {

namespace {

constexpr unsigned char comment_mark = '#';

// The first CR or line feed in [p, limit), or limit when there is none.
// Up to 15 bytes after limit may be read, which the copy slack after the
// block allows; they do not count.
inline const unsigned char* find_cr_or_lf(const unsigned char* p, const unsigned char* limit)
{
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8(static_cast<char>(carriage_return));
    const __m128i lf = _mm_set1_epi8(static_cast<char>(line_feed));
    for (; p < limit; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf))));
        // The first one found is the first in the range, unless it lies
        // past limit, where none counts.
        if (mask != 0) {
            const unsigned char* const found = p + __builtin_ctz(mask);
            return found < limit ? found : limit;
        }
    }
    return limit;
#else
    while (p < limit && *p != carriage_return && *p != line_feed)
        ++p;
    return p;
#endif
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
    for (unsigned c = 0; c < classes.size(); ++c)
        if (hex_value(c) >= 0)
            classes[c] = static_cast<unsigned char>(hex_value(c));
    // Tab, line feed, vertical tab, form feed, carriage return and blank.
    for (const int c : {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x20})
        classes[static_cast<std::size_t>(c)] = white;
    return classes;
}

constexpr std::array<unsigned char, 256> classes = make_classes();

constexpr bool is_digit(unsigned char c) { return classes[c] < white; }

// Where the scan of one field ended.
struct field_end {
    const unsigned char* start; // after the white space
    const unsigned char* next; // after the field, or where it failed
    field_outcome outcome;
    std::uint32_t number; // the digits' value, when read
};

// Scans one field of the text at p, which ends with a zero byte or a '#':
// white space, an optional sign, an optional "0x" or "0X", hexadecimal
// digits. Stores the number modulo 65536 in value. A number that reaches
// 2^32 ends with the digit that makes it do so and gives 0xFFFF (0 when
// negated). The field fails when the text ends first, or when neither a
// prefix nor a digit follows the white space and sign; value is then
// left alone.
inline field_end scan_field(const unsigned char* p, std::uint16_t& value)
{
    while (classes[*p] == white)
        ++p;
    const unsigned char* const start = p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    if (*p == '0' && (p[1] | 0x20) == 'x')
        p += 2;
    else if (!is_digit(*p))
        return {start, p, field_outcome::failed, 0}; // also at the end: neither end is a digit

    // The number is kept in 64 bits, so that the digit that makes it reach
    // 2^32 shows, whatever the leading zeros before it.
    std::uint64_t number = 0;
    for (; is_digit(*p); ++p) {
        number = number * 16 + classes[*p];
        if (number >> 32 != 0) {
            value = negative ? 0 : 0xFFFF;
            return {start, p + 1, field_outcome::too_large, 0};
        }
    }
    value = static_cast<std::uint16_t>(negative ? 0U - static_cast<std::uint32_t>(number) : number);
    return {start, p, field_outcome::read, static_cast<std::uint32_t>(number)};
}

field_scan describe_field(const unsigned char* text, const field_end& end)
{
    const unsigned char c = *end.next;
    const bool number = end.outcome == field_outcome::read || end.outcome == field_outcome::too_large;
    return {end.outcome, end.number, static_cast<std::uint8_t>(end.start - text),
        static_cast<std::uint8_t>(end.next - text), number && c != 0 && c != comment_mark && classes[c] != white};
}

// The one scan of a mapping line, behind both scan_mapping_line and
// explain_mapping_line; the first leaves what it does not use to the
// optimizer.
inline bool scan_line(line_buffer& buffer, line_scan& scan)
{
    if (buffer[0] == 0 || buffer[0] == comment_mark)
        return false;

    // A field ends at a '#' exactly as at the end of the text, so the
    // fields are scanned first, and the search for the cut starts where
    // the scan stopped.
    const unsigned char* const text = buffer.data();
    std::uint16_t first = 0;
    std::uint16_t second = 0;
    const field_end a = scan_field(text, first);
    field_end b{a.next, a.next, field_outcome::not_scanned, 0};
    if (a.outcome != field_outcome::failed)
        b = scan_field(a.next, second);
    scan.char_nr = static_cast<std::int16_t>(first);
    scan.uni_symb = second;
    scan.first = describe_field(text, a);
    scan.second = describe_field(text, b);

    auto ind = static_cast<std::size_t>(b.next - text);
    while (buffer[ind] != 0 && buffer[ind] != comment_mark)
        ++ind;
    scan.comment = buffer[ind] == comment_mark;
    buffer[ind] = 0;
    scan.text_size = static_cast<std::uint8_t>(ind);
    return true;
}

} // namespace

bool mapping_input::refill()
{
    while (state_ == state::reading) {
        const byte_source::result got = source_.read(block_, block_size_);
        if (got.error != 0) {
            state_ = state::failed;
            error_ = got.error;
            return false;
        }
        if (got.count == 0) {
            state_ = state::ended;
            return false;
        }
        read_end_ = std::min(got.count, block_size_);
        std::size_t count = read_end_;
        if (const void* mark = std::memchr(block_, end_of_file_mark, count)) {
            mark_ = static_cast<const unsigned char*>(mark);
            count = static_cast<std::size_t>(mark_ - block_);
            state_ = state::ended; // the characters before the mark still count
        }
        pos_ = 0;
        end_ = count;
        if (end_ > 0)
            return true;
    }
    return false;
}

std::span<const unsigned char> mapping_input::first_bytes(std::size_t size)
{
    std::size_t count = 0;
    size = std::min(size, block_size_);
    while (state_ == state::reading && count < size) {
        const byte_source::result got = source_.read(block_ + count, block_size_ - count);
        if (got.error != 0) {
            // The bytes before the failure are read as lines, as refill's
            // would have been.
            state_ = state::failed;
            error_ = got.error;
            break;
        }
        if (got.count == 0) {
            state_ = state::ended;
            break;
        }
        const std::size_t fresh = std::min(got.count, block_size_ - count);
        if (const void* mark = std::memchr(block_ + count, end_of_file_mark, fresh)) {
            mark_ = static_cast<const unsigned char*>(mark);
            state_ = state::ended;
        }
        count += fresh;
    }
    read_end_ = count;
    pos_ = 0;
    end_ = mark_ != nullptr ? static_cast<std::size_t>(mark_ - block_) : count;
    return {block_, end_};
}

bool mapping_input::resume_after_mark()
{
    if (mark_ == nullptr || state_ != state::ended)
        return false;
    pos_ = static_cast<std::size_t>(mark_ - block_) + 1;
    end_ = read_end_;
    mark_ = nullptr;
    state_ = state::reading;
    if (const void* mark = std::memchr(block_ + pos_, end_of_file_mark, end_ - pos_)) {
        mark_ = static_cast<const unsigned char*>(mark);
        end_ = static_cast<std::size_t>(mark_ - block_);
        state_ = state::ended;
    }
    return true;
}

bool mapping_input::read_mapping_line(line_buffer& buffer)
{
    std::size_t stored = 0;
    while (pos_ < end_ || refill()) {
        // At most as many bytes as characters still fit: the CRs among
        // them are not stored, so the line can only come out shorter.
        const unsigned char* p = block_ + pos_;
        const unsigned char* const limit = p + std::min(end_ - pos_, max_line_chars - stored);
        bool line_end = false;
        for (;;) {
            const unsigned char* stop = find_cr_or_lf(p, limit);
            copy_run(buffer, stored, p, static_cast<std::size_t>(stop - p));
            stored += static_cast<std::size_t>(stop - p);
            if (stop == limit) {
                p = limit;
                break;
            }
            // CR LF, the usual line end, is taken in one step.
            if (*stop == carriage_return && stop + 1 < limit && stop[1] == line_feed)
                ++stop;
            p = stop + 1;
            if (*stop == line_feed) {
                buffer[stored++] = line_feed;
                line_end = true;
                break;
            }
        }
        pos_ = static_cast<std::size_t>(p - block_);

        if (line_end || stored == max_line_chars) {
            buffer[stored] = 0;
            line_size_ = stored;
            return true;
        }
    }
    buffer[stored] = 0;
    line_size_ = stored;
    return stored > 0 && !failed();
}

bool scan_mapping_line(line_buffer& buffer, std::int16_t& char_nr, std::uint16_t& uni_symb)
{
    line_scan scan; // NOLINT(cppcoreguidelines-pro-type-member-init): scan_line sets all of it
    if (!scan_line(buffer, scan))
        return false;
    char_nr = scan.char_nr;
    uni_symb = scan.uni_symb;
    return true;
}

bool explain_mapping_line(line_buffer& buffer, line_scan& scan) { return scan_line(buffer, scan); }

bool is_field_space(unsigned char c) { return classes[c] == white; }

} // namespace map2tbl
