// The bytes of a source one at a time, read a few at a time into a buffer
// of the reader's own, for the sources that rewrite a file's text as it
// passes. The buffer is small on purpose: a repair keeps such sources on
// its stack, which is small on DOS.
#ifndef MAP2TBL_BYTE_READER_HPP
#define MAP2TBL_BYTE_READER_HPP

#include "byte_io.hpp"

#include <array>
#include <cstddef>

namespace map2tbl {

template <std::size_t size> class byte_reader {
public:
    explicit byte_reader(byte_source& source)
        : source_(source)
    {
    }

    // Takes the next byte into c; false at the end of the source, or once
    // a read of it has failed (error()). The bytes read before a failure
    // are all handed out.
    bool next(unsigned char& c)
    {
        if (pos_ == end_ && !fill(1))
            return false;
        c = buffer_[pos_++];
        return true;
    }

    // Reads on until at least count bytes (count <= size) wait to be
    // taken, or the source ends or fails; gives whether they do.
    bool fill(std::size_t count)
    {
        if (pos_ == end_)
            pos_ = end_ = 0;
        while (end_ - pos_ < count) {
            if (ended_ || error_ != 0)
                return false;
            if (end_ == buffer_.size()) {
                for (std::size_t i = pos_; i < end_; ++i)
                    buffer_[i - pos_] = buffer_[i];
                end_ -= pos_;
                pos_ = 0;
            }
            const byte_source::result got = source_.read(buffer_.data() + end_, buffer_.size() - end_);
            if (got.error != 0)
                error_ = got.error;
            else if (got.count == 0)
                ended_ = true;
            else
                end_ += got.count;
        }
        return true;
    }

    // The bytes that wait to be taken, and a way past the first n of them.
    const unsigned char* ahead() const { return buffer_.data() + pos_; }
    void skip(std::size_t n) { pos_ += n; }

    // The system's error number of the read that failed; 0 while none has.
    int error() const { return error_; }

private:
    byte_source& source_;
    std::array<unsigned char, size> buffer_{};
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    int error_ = 0;
    bool ended_ = false;
};

} // namespace map2tbl

#endif
