#include "mapcheck/byte_sniff.hpp"

#include "text_bytes.hpp"

namespace map2tbl {

byte_source::result sniffing_source::read(unsigned char* data, std::size_t size)
{
    const result got = source_.read(data, size);
    for (std::size_t i = 0; i < got.count && offset_ < watched; ++i, ++offset_) {
        const unsigned char c = data[i];
        if (offset_ < first_.size())
            first_[offset_] = c;
        if (offset_ < zeros_sampled && c == 0)
            ++zeros_[offset_ % 2];
        cr_ += c == carriage_return ? 1 : 0;
        lf_ += c == line_feed ? 1 : 0;
        crlf_ += (previous_ == carriage_return && c == line_feed) ? 1 : 0;
        previous_ = c;
    }
    return got;
}

bool sniffing_source::looks_like_utf16() const
{
    if ((first_[0] == 0xFF && first_[1] == 0xFE) || (first_[0] == 0xFE && first_[1] == 0xFF))
        return true;
    // Text in UTF-16 has a zero byte in every other place.
    const std::size_t sample = (offset_ < zeros_sampled ? offset_ : zeros_sampled) / 2;
    return sample >= 8 && (zeros_[0] * 10 >= sample * 8 || zeros_[1] * 10 >= sample * 8);
}

} // namespace map2tbl
