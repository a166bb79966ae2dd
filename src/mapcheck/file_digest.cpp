#include "mapcheck/file_digest.hpp"

#include <cstring>

namespace map2tbl {

namespace {

constexpr std::uint64_t multiplier = 0x9E3779B97F4A7C15;

} // namespace

// Each step is a bijection of the hash for a given word, and a different
// word gives a different hash: a file that differs in one word never
// gives the same print.
void byte_digest::mix(std::uint64_t word)
{
    hash_ = (hash_ ^ word) * multiplier;
    hash_ ^= hash_ >> 29;
}

void byte_digest::add(const unsigned char* data, std::size_t size)
{
    length_ += size;
    std::size_t i = 0;
    for (; i < size && held_ != 0; ++i)
        hold(data[i]);
    // Whole words, where the bytes line up with the words of the file.
    for (; i + 8 <= size; i += 8) {
        // The system's own byte order: both readings are on one system.
        std::uint64_t word = 0;
        std::memcpy(&word, data + i, sizeof word);
        mix(word);
    }
    for (; i < size; ++i)
        hold(data[i]);
}

void byte_digest::hold(unsigned char byte)
{
    bytes_[held_++] = byte;
    if (held_ == bytes_.size()) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes_.data(), sizeof word);
        mix(word);
        held_ = 0;
    }
}

file_print byte_digest::print() const
{
    byte_digest last = *this;
    std::array<unsigned char, 8> rest{};
    std::memcpy(rest.data(), bytes_.data(), held_);
    std::uint64_t word = 0;
    std::memcpy(&word, rest.data(), sizeof word);
    last.mix(word ^ (std::uint64_t{held_} << 60));
    last.mix(static_cast<std::uint64_t>(length_));
    return {length_, last.hash_};
}

byte_source::result digesting_source::read(unsigned char* data, std::size_t size)
{
    if (passed_ >= limit_) {
        // At the limit, one byte more tells whether the file goes on.
        unsigned char probe = 0;
        const result more = source_.read(&probe, 1);
        overran_ = overran_ || more.count > 0;
        return {0, more.error};
    }
    const line_count room = limit_ - passed_;
    const result got = source_.read(data, room < size ? static_cast<std::size_t>(room) : size);
    digest_.add(data, got.count);
    passed_ += got.count;
    return got;
}

} // namespace map2tbl
