// A fingerprint of every byte of a file as it is read, so that a second
// reading can tell whether it met the same bytes: their number and a
// 64-bit hash of them, the same whatever blocks they come in.
#ifndef MAP2TBL_FILE_DIGEST_HPP
#define MAP2TBL_FILE_DIGEST_HPP

#include "byte_io.hpp"
#include "mapcheck/line_count.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

namespace map2tbl {

struct file_print {
    line_count length;
    std::uint64_t hash;
    bool operator==(const file_print&) const = default;
};

class byte_digest {
public:
    void add(const unsigned char* data, std::size_t size);
    file_print print() const;

private:
    void mix(std::uint64_t word);
    void hold(unsigned char byte);

    line_count length_ = 0;
    std::uint64_t hash_ = 0x243F6A8885A308D3; // a start that no file gives
    std::array<unsigned char, 8> bytes_{}; // of a word not yet mixed in
    std::size_t held_ = 0;
};

// Hands on what it reads, and takes the fingerprint of it. With a limit,
// it hands on no more than that many bytes and tells that there were more.
class digesting_source final : public byte_source {
public:
    static constexpr line_count no_limit = ~line_count{0};

    explicit digesting_source(byte_source& source, line_count limit = no_limit)
        : source_(source)
        , limit_(limit)
    {
    }

    result read(unsigned char* data, std::size_t size) override;

    file_print print() const { return digest_.print(); }
    // The source had bytes past the limit.
    bool overran() const { return overran_; }

private:
    byte_source& source_;
    line_count limit_;
    line_count passed_ = 0;
    byte_digest digest_;
    bool overran_ = false;
};

} // namespace map2tbl

#endif
