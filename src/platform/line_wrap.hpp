// Text broken at words to fit a screen: a line longer than the width is
// broken at its last blank that fits, and its later lines are indented.
// The text passes a byte at a time, in fixed memory, and a word is held
// back until its end is seen; a word longer than a line is broken where
// the line ends. Lines that fit pass unchanged. A column is a byte, as in
// DOS's code pages, or with Utf8 a character of UTF-8, whose later bytes
// take none.
#ifndef MAP2TBL_LINE_WRAP_HPP
#define MAP2TBL_LINE_WRAP_HPP

#include <array>
#include <cstddef>

namespace map2tbl {

template <bool Utf8> class basic_line_wrapper {
public:
    // DOS's screen has 80 columns; a line of 80 leaves a blank line after it.
    static constexpr std::size_t width = 79;
    static constexpr std::size_t indent = 2;

    // Gives c to the text; out(byte) takes what comes out.
    template <class Out> void put(unsigned char c, Out& out)
    {
        if (c == '\n' || c == '\r') {
            flush_word(out);
            for (; spaces_ > 0 && column_ < width; --spaces_, ++column_)
                out(' ');
            spaces_ = 0;
            out(c);
            if (c == '\n')
                column_ = 0;
            return;
        }
        if (c == ' ') {
            flush_word(out);
            ++spaces_;
            return;
        }
        word_[length_++] = c;
        if (!Utf8 || (c & 0xC0) != 0x80)
            ++word_columns_;
        if (length_ == word_.size())
            flush_word(out);
    }

    // Writes what is held back of a line that has no line end yet.
    template <class Out> void finish(Out& out)
    {
        flush_word(out);
        for (; spaces_ > 0 && column_ < width; --spaces_, ++column_)
            out(' ');
        spaces_ = 0;
    }

private:
    template <class Out> void flush_word(Out& out)
    {
        if (length_ == 0)
            return;
        if (column_ > 0 && column_ + spaces_ + word_width() > width) {
            out('\n');
            for (column_ = 0; column_ < indent; ++column_)
                out(' ');
        } else {
            for (; spaces_ > 0; --spaces_, ++column_)
                out(' ');
        }
        spaces_ = 0;
        for (std::size_t i = 0; i < length_; ++i)
            out(word_[i]);
        column_ += word_width();
        length_ = 0;
        word_columns_ = 0;
    }

    std::size_t word_width() const { return Utf8 ? word_columns_ : length_; }

    std::size_t column_ = 0;
    std::size_t spaces_ = 0; // blanks before the word, not yet written
    std::size_t length_ = 0;
    std::size_t word_columns_ = 0; // the columns of the word held, with Utf8
    std::array<unsigned char, width - indent> word_{};
};

// Text in a code page of single bytes, as on DOS.
using line_wrapper = basic_line_wrapper<false>;
// Text in UTF-8.
using utf8_line_wrapper = basic_line_wrapper<true>;

} // namespace map2tbl

#endif
