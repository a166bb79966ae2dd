// A line of text composed in fixed storage, for the checker's messages:
// pieces of text, numbers and codes, cut at the storage's end. Nothing is
// allocated, and nothing of the C library's formatting is needed.
#ifndef MAP2TBL_FIXED_TEXT_HPP
#define MAP2TBL_FIXED_TEXT_HPP

#include "mapcheck/line_count.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

namespace map2tbl {

class fixed_text {
public:
    static constexpr std::size_t room = 480;

    fixed_text& add(const char* text);
    fixed_text& add(const char* data, std::size_t size);
    fixed_text& add(char c) { return add(&c, 1); }
    // A decimal number.
    fixed_text& number(line_count n);
    // A number and a noun: "1 line", "3 lines".
    fixed_text& count(line_count n, const char* one, const char* many);
    // A code as the messages write it: 0x80 for a byte, 0x0100 above.
    fixed_text& code(unsigned code);
    // A Unicode value: 0x20AC, with at least four digits.
    fixed_text& value(std::uint32_t value);
    // "one place", "two places", ... "12 places".
    fixed_text& places(line_count n);

    const char* c_str() const { return text_.data(); }
    std::size_t size() const { return used_; }
    void clear();

private:
    fixed_text& hex(std::uint32_t number, int digits);

    std::size_t used_ = 0;
    std::array<char, room + 1> text_{};
};

} // namespace map2tbl

#endif
