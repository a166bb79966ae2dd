// Text files as each system ends their lines: on DOS and Windows a line
// ends in CR LF, elsewhere in a line feed alone. The programs compose
// their text with line feeds; what they write as a text file for a person
// or an editor (a listing, a mapping file, a web page, a report) passes
// through crlf_lines on the systems that want CR LF.
#ifndef MAP2TBL_TEXT_LINES_HPP
#define MAP2TBL_TEXT_LINES_HPP

#include "byte_io.hpp"
#include "platform/line_wrap.hpp"
#include "text_bytes.hpp"

#include <array>
#include <cstddef>

namespace map2tbl {

#if defined(MAP2TBL_DOS) || defined(_WIN32)
inline constexpr bool lines_end_in_crlf = true;
#else
inline constexpr bool lines_end_in_crlf = false;
#endif

// Writes to another sink each line feed that no CR comes before as CR LF,
// and every other byte as it is, a piece at a time in fixed storage.
class crlf_lines final : public byte_sink {
public:
    explicit constexpr crlf_lines(byte_sink& to)
        : to_(to)
    {
    }

    int write(const unsigned char* data, std::size_t size) override
    {
        std::array<unsigned char, 2 * piece> lines{};
        while (size > 0) {
            std::size_t used = 0;
            std::size_t taken = 0;
            for (; taken < size && taken < piece; ++taken) {
                const unsigned char c = data[taken];
                if (c == line_feed && !after_cr_)
                    lines[used++] = carriage_return;
                lines[used++] = c;
                after_cr_ = c == carriage_return;
            }
            if (const int error = to_.write(lines.data(), used))
                return error;
            data += taken;
            size -= taken;
        }
        return 0;
    }

private:
    static constexpr std::size_t piece = 256;
    byte_sink& to_;
    bool after_cr_ = false;
};

// Text for a person, broken at words to fit an 80-column screen as
// Wrapper breaks it (line_wrap.hpp), passed on to another sink a line at a
// time in fixed storage: a line of whole characters, where it fits.
template <class Wrapper> class wrapped_lines final : public byte_sink {
public:
    explicit constexpr wrapped_lines(byte_sink& to)
        : to_(to)
    {
    }

    int write(const unsigned char* data, std::size_t size) override
    {
        const auto out = [this](unsigned char c) { hold(c); };
        for (std::size_t i = 0; i < size; ++i)
            wrapper_.put(data[i], out);
        pass();
        return error_;
    }

    // Passes on what is held back of a last line without a line end.
    int finish()
    {
        const auto out = [this](unsigned char c) { hold(c); };
        wrapper_.finish(out);
        pass();
        return error_;
    }

private:
    void hold(unsigned char c)
    {
        held_[used_++] = c;
        if (c == line_feed || used_ == held_.size())
            pass();
    }

    void pass()
    {
        if (used_ > 0 && error_ == 0)
            error_ = to_.write(held_.data(), used_);
        used_ = 0;
    }

    byte_sink& to_;
    Wrapper wrapper_{};
    int error_ = 0;
    std::size_t used_ = 0;
    std::array<unsigned char, 256> held_{};
};

// The sink that a text file for to goes through: lines, which must wrap
// to, where the system ends lines in CR LF, or to itself.
inline byte_sink& text_file(byte_sink& to, crlf_lines& lines)
{
    if constexpr (lines_end_in_crlf) {
        (void)to;
        return lines;
    } else {
        (void)lines;
        return to;
    }
}

} // namespace map2tbl

#endif
