#include "mapcheck/byte_sniff.hpp"

#include "text_bytes.hpp"

#include <algorithm>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace map2tbl {

namespace {

// The line feeds in [p, end).
std::size_t count_line_feeds(const unsigned char* p, const unsigned char* end)
{
    std::size_t count = 0;
#ifdef __SSE2__
    // 16 bytes at a time: each line feed takes 1 from a byte of the sum,
    // which is added up before any byte of it can wrap around.
    const __m128i lf = _mm_set1_epi8(static_cast<char>(line_feed));
    while (end - p >= 16) {
        __m128i sums = _mm_setzero_si128();
        for (int round = 0; round < 255 && end - p >= 16; ++round, p += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            sums = _mm_sub_epi8(sums, _mm_cmpeq_epi8(bytes, lf));
        }
        const __m128i halves = _mm_sad_epu8(sums, _mm_setzero_si128());
        count += static_cast<std::size_t>(_mm_cvtsi128_si32(halves))
            + static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(halves, 8)));
    }
#endif
    return count + static_cast<std::size_t>(std::count(p, end, line_feed));
}

// The first CR in [p, end) that no line feed follows there, or end.
const unsigned char* find_lone_cr(const unsigned char* p, const unsigned char* end)
{
#ifdef __SSE2__
    // 16 CRs at a time, beside the 16 bytes after them.
    const __m128i cr = _mm_set1_epi8(static_cast<char>(carriage_return));
    const __m128i lf = _mm_set1_epi8(static_cast<char>(line_feed));
    for (; end - p > 16; p += 16) {
        const auto crs = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), cr)));
        const auto lfs = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1)), lf)));
        const unsigned lone = crs & ~lfs;
        if (lone != 0)
            return p + __builtin_ctz(lone);
    }
#endif
    for (;;) {
        const void* const found = std::memchr(p, carriage_return, static_cast<std::size_t>(end - p));
        if (found == nullptr)
            return end;
        p = static_cast<const unsigned char*>(found);
        if (p + 1 == end || p[1] != line_feed)
            return p;
        p += 2;
    }
}

} // namespace

void sniffing_source::lone()
{
    ++lone_cr_;
    const line_count line = lines_ + 1;
    if (line == last_line_)
        return;
    last_line_ = line;
    ++lone_cr_lines_;
    if (listed_ < lone_cr_at_.size())
        lone_cr_at_[listed_++] = line;
}

// A byte before the first 0x1A: a CR that the next byte shows to stand
// alone, and the lines, as long as such CRs' lines are listed.
void sniffing_source::take(unsigned char c)
{
    if (pending_cr_ && c != line_feed)
        lone();
    pending_cr_ = false;
    if (c == end_of_file_mark)
        past_mark_ = true;
    else if (c == carriage_return)
        pending_cr_ = true;
    else if (c == line_feed)
        ++lines_;
}

void sniffing_source::end()
{
    if (pending_cr_)
        lone();
    pending_cr_ = false;
}

// The line feeds from from to to: a lone CR's line is told apart from the
// last one's by them, listed or not.
void sniffing_source::count_lines(const unsigned char* from, const unsigned char* to)
{
    lines_ += static_cast<line_count>(count_line_feeds(from, to));
}

// Past the start, only the bytes that a lone CR needs: a CR, the byte
// after it, the mark and the line feeds, which are counted over the whole
// run between two lone CRs, not as each CR LF passes.
void sniffing_source::watch_rest(const unsigned char* from, const unsigned char* end)
{
    // The mark is looked for once in the block, not again after each CR.
    const void* const mark = std::memchr(from, end_of_file_mark, static_cast<std::size_t>(end - from));
    const unsigned char* const limit = mark != nullptr ? static_cast<const unsigned char*>(mark) : end;
    const unsigned char* p = from;
    const unsigned char* counted = from; // the line feeds before it are in lines_
    while (p < limit) {
        if (pending_cr_) {
            count_lines(counted, p);
            take(*p++);
            counted = p;
            continue;
        }
        // The line feeds of CR LFs are counted with the others.
        p = find_lone_cr(p, limit);
        if (p < limit) {
            pending_cr_ = true;
            ++p;
        }
    }
    count_lines(counted, p);
    if (p < end)
        take(*p);
}

byte_source::result sniffing_source::read(unsigned char* data, std::size_t size)
{
    const result got = source_.read(data, size);
    std::size_t i = 0;
    for (; i < got.count && offset_ < watched; ++i, ++offset_) {
        const unsigned char c = data[i];
        if (offset_ < start_.size())
            start_[offset_] = c;
        if (offset_ < zeros_sampled && c == 0)
            ++zeros_[offset_ % 2];
        zero_seen_ = zero_seen_ || c == 0;
        cr_ += c == carriage_return ? 1 : 0;
        lf_ += c == line_feed ? 1 : 0;
        crlf_ += (previous_ == carriage_return && c == line_feed) ? 1 : 0;
        previous_ = c;
        if (!past_mark_)
            take(c);
    }
    if (i < got.count && !zero_seen_)
        zero_seen_ = std::memchr(data + i, 0, got.count - i) != nullptr;
    if (!past_mark_ && i < got.count)
        watch_rest(data + i, data + got.count);
    return got;
}

std::array<unsigned char, 2> sniffing_source::after_utf8_mark() const
{
    if (start_[0] == 0xEF && start_[1] == 0xBB && start_[2] == 0xBF)
        return {start_[3], start_[4]};
    return {};
}

bool sniffing_source::looks_like_utf16() const
{
    if ((start_[0] == 0xFF && start_[1] == 0xFE) || (start_[0] == 0xFE && start_[1] == 0xFF))
        return true;
    // Text in UTF-16 has a zero byte in every other place.
    const std::size_t sample = (offset_ < zeros_sampled ? offset_ : zeros_sampled) / 2;
    return sample >= 8 && (zeros_[0] * 10 >= sample * 8 || zeros_[1] * 10 >= sample * 8);
}

} // namespace map2tbl
