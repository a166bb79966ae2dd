#include "mapcheck/byte_sniff.hpp"

#include "text_bytes.hpp"

#include <cstring>

namespace map2tbl {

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
        cr_ += c == carriage_return ? 1 : 0;
        lf_ += c == line_feed ? 1 : 0;
        crlf_ += (previous_ == carriage_return && c == line_feed) ? 1 : 0;
        previous_ = c;
        if (!past_mark_)
            take(c);
    }
    // Past the start, only the bytes that a lone CR needs: a CR, the byte
    // after it, the mark and, while their lines are listed, the line
    // feeds.
    // The mark is looked for once in the block, not again after each CR.
    const void* const mark
        = past_mark_ || i == got.count ? nullptr : std::memchr(data + i, end_of_file_mark, got.count - i);
    const unsigned char* const limit = mark != nullptr ? static_cast<const unsigned char*>(mark) : data + got.count;
    while (i < got.count && !past_mark_) {
        if (pending_cr_) {
            take(data[i++]);
            continue;
        }
        const unsigned char* const from = data + i;
        const void* const cr = std::memchr(from, carriage_return, static_cast<std::size_t>(limit - from));
        const unsigned char* const stop = cr != nullptr ? static_cast<const unsigned char*>(cr) : limit;
        if (listed_ < lone_cr_at_.size()) {
            for (const unsigned char* p = from; p < stop; ++p)
                lines_ += *p == line_feed ? 1 : 0;
        }
        i = static_cast<std::size_t>(stop - data);
        if (i < got.count)
            take(data[i++]);
    }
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
