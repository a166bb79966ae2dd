// What the bytes of a mapping file show that its characters, as the
// reader hands them out, no longer do: the CRs that the reader removes,
// zero bytes in every other place, the first two bytes. A source that
// watches the bytes as they pass on their way to the reader; only the
// start of the file is watched, so that a large file costs nothing more.
#ifndef MAP2TBL_BYTE_SNIFF_HPP
#define MAP2TBL_BYTE_SNIFF_HPP

#include "byte_io.hpp"

#include <array>
#include <cstddef>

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
    std::array<unsigned char, 2> first() const { return first_; }
    std::size_t crs() const { return cr_; }
    // Most line feeds have a CR before them.
    bool crlf() const { return crlf_ > 0 && crlf_ * 2 >= lf_; }

private:
    byte_source& source_;
    std::size_t offset_ = 0;
    std::array<unsigned char, 2> first_{};
    std::array<std::size_t, 2> zeros_{};
    std::size_t cr_ = 0;
    std::size_t lf_ = 0;
    std::size_t crlf_ = 0;
    unsigned char previous_ = 0;
};

} // namespace map2tbl

#endif
