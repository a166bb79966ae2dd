// What a source that rewrites a file's text as it passes has made and not
// yet handed out, in a small buffer of its own, and the loop that hands
// it out: a read takes what waits, and has more made each time that none
// does, until the read is full or nothing more can be made.
#ifndef MAP2TBL_PENDING_BYTES_HPP
#define MAP2TBL_PENDING_BYTES_HPP

#include "byte_io.hpp"

#include <array>
#include <cstddef>

namespace map2tbl {

// The counts of the bytes that wait are of type count: a byte serves the
// text forms' small room best, which takes a byte at a time.
template <std::size_t room, class count = std::size_t> class pending_bytes {
    static_assert(room <= count(-1), "the count holds the room");

public:
    // Adds c to what waits, where there is room, which the caller sees to.
    void put(unsigned char c) { bytes_[end_++] = c; }
    bool has_room() const { return end_ < bytes_.size(); }
    // Leaves out the byte put last.
    void drop_last() { --end_; }

    // Hands out up to size bytes into data, calling more() to make more
    // whenever none waits; more() gives false where it can make none,
    // at the end of what in reads or where a read of it failed. A read
    // that hands out nothing after such a failure gives its error.
    template <class Reader, class More>
    byte_source::result hand_out(unsigned char* data, std::size_t size, const Reader& in, More more)
    {
        std::size_t n = 0;
        while (n < size) {
            if (pos_ < end_) {
                data[n++] = bytes_[pos_++];
                continue;
            }
            pos_ = 0;
            end_ = 0;
            if (!more())
                break;
        }
        if (n == 0 && in.error() != 0)
            return {0, in.error()};
        return {n, 0};
    }

private:
    std::array<unsigned char, room> bytes_{};
    count pos_ = 0;
    count end_ = 0;
};

} // namespace map2tbl

#endif
