// What the bytes of a mapping file show that its characters, as the
// reader hands them out, no longer do: the CRs that the reader removes,
// zero bytes in every other place, the first bytes. A source that
// watches the bytes as they pass on their way to the reader; only the
// start of the file is watched closely, so that a large file costs
// little more: past it, only the CRs that no line feed follows are
// looked for.
#ifndef MAP2TBL_BYTE_SNIFF_HPP
#define MAP2TBL_BYTE_SNIFF_HPP

#include "byte_io.hpp"
#include "mapcheck/fixed_text.hpp"

#include <array>
#include <cstddef>
#include <span>

namespace map2tbl {

class sniffing_source final : public byte_source {
public:
    // Bytes watched from the start of the file.
    static constexpr std::size_t watched = std::size_t{1} << 20;
    // Bytes from the start in which zero bytes are counted.
    static constexpr std::size_t zeros_sampled = 4096;

    explicit sniffing_source(byte_source& source)
        : source_(source)
    {
    }

    result read(unsigned char* data, std::size_t size) override;

    // A byte order mark of UTF-16, or a zero byte in at least 8 of 10
    // even or odd places.
    bool looks_like_utf16() const;
    // The file's first two bytes, 0 where it has fewer.
    std::array<unsigned char, 2> first() const { return {start_[0], start_[1]}; }
    // The two bytes after a UTF-8 byte order mark that begins the file;
    // 0 where there is none, or where it has fewer.
    std::array<unsigned char, 2> after_utf8_mark() const;
    std::size_t crs() const { return cr_; }
    // Most line feeds have a CR before them.
    bool crlf() const { return crlf_ > 0 && crlf_ * 2 >= lf_; }
    // Tells that the file has ended: a CR at its very end stands alone.
    void end();
    // The CRs before the first 0x1A that no line feed follows: how many,
    // on how many lines, and the first of those lines, as map2tbl counts
    // lines.
    line_count lone_crs() const { return lone_cr_; }
    line_count lone_cr_lines() const { return lone_cr_lines_; }
    std::span<const line_count> first_lone_cr_lines() const { return {lone_cr_at_.data(), listed_}; }

    // Lines of lone CRs that are listed.
    static constexpr std::size_t listed_lines = 10;

    // A zero byte was read, anywhere in the file: a line with none
    // need not be looked at for one.
    bool zero_seen() const { return zero_seen_; }

private:
    void take(unsigned char c);
    void lone();
    void count_lines(const unsigned char* from, const unsigned char* to);
    void watch_rest(const unsigned char* from, const unsigned char* end);

    byte_source& source_;
    std::size_t offset_ = 0;
    std::array<unsigned char, 5> start_{};
    std::array<std::size_t, 2> zeros_{};
    std::size_t cr_ = 0;
    std::size_t lf_ = 0;
    std::size_t crlf_ = 0;
    unsigned char previous_ = 0;
    bool past_mark_ = false; // a 0x1A was seen
    bool pending_cr_ = false; // the last byte seen before the mark is a CR
    bool zero_seen_ = false;
    line_count lines_ = 0; // line feeds before the mark
    line_count lone_cr_ = 0;
    line_count lone_cr_lines_ = 0;
    line_count last_line_ = 0; // of the last lone CR
    std::array<line_count, listed_lines> lone_cr_at_{};
    std::size_t listed_ = 0;
};

} // namespace map2tbl

#endif
