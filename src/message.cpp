#include "message.hpp"

#include "text/text_tools.hpp"

#include <cstring>

namespace map2tbl {

namespace {

constexpr bool is_utf8_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

} // namespace

message& message::add(const char* text) { return add(text, std::strlen(text)); }

message& message::add(const char* data, std::size_t size)
{
    while (size > 0) {
        if (used_ == text_.size())
            write_held();
        const std::size_t room = text_.size() - used_;
        const std::size_t piece = size < room ? size : room;
        std::memcpy(text_.data() + used_, data, piece);
        used_ += piece;
        data += piece;
        size -= piece;
    }
    return *this;
}

void message::write_held()
{
    // The storage is full: its last character may be incomplete, and is
    // kept back for the next piece to complete. A character has at most
    // three continuation bytes, so its lead byte is never the storage's
    // first.
    static_assert(storage_size > 4);
    std::size_t start = used_;
    while (used_ - start < 3 && is_utf8_continuation(text_[start - 1]))
        --start;
    std::size_t whole = used_;
    if (static_cast<unsigned char>(text_[start - 1]) >= 0xC0)
        whole = start - 1;
    write(whole);
}

void message::write(std::size_t count)
{
    if (error_ == 0)
        error_ = to_.write(reinterpret_cast<const unsigned char*>(text_.data()), count);
    std::memmove(text_.data(), text_.data() + count, used_ - count);
    used_ -= count;
}

int message::send()
{
    if (used_ > 0)
        write(used_);
    return error_;
}

message& add_number(message& text, std::size_t n)
{
    std::array<char, max_decimal_digits> digits{};
    return text.add(digits.data(), write_decimal(n, digits.data()));
}

} // namespace map2tbl
