// A byte_source and a byte_sink in memory, for the tests and the fuzzers:
// the source hands out its bytes in blocks of a chosen size and can fail
// at a chosen offset; the sink collects what is written and can fail at a
// chosen write.
#ifndef MAP2TBL_MEMORY_IO_HPP
#define MAP2TBL_MEMORY_IO_HPP

#include "mapping_reader.hpp"
#include "table_writer.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace map2tbl {

class memory_source final : public byte_source {
public:
    static constexpr std::size_t never = std::numeric_limits<std::size_t>::max();

    // Hands out bytes in blocks of at most block_size bytes. A read that
    // would reach offset fail_at fails instead, once it has handed out
    // the bytes before that offset.
    explicit memory_source(std::string_view bytes, std::size_t block_size = never, std::size_t fail_at = never)
        : bytes_(bytes)
        , block_size_(block_size)
        , fail_at_(fail_at)
    {
    }

    // Takes the size of each block in turn from sizes (0 counts as 1),
    // then goes on with blocks of block_size.
    void set_block_sizes(std::vector<std::size_t> sizes) { sizes_ = std::move(sizes); }

    result read(unsigned char* data, std::size_t size) override
    {
        ++reads_;
        if (pos_ == fail_at_)
            return {0, EIO};
        std::size_t count = block_size_;
        if (next_size_ < sizes_.size())
            count = std::max<std::size_t>(sizes_[next_size_++], 1);
        count = std::min({count, size, bytes_.size() - pos_});
        if (fail_at_ != never && fail_at_ > pos_)
            count = std::min(count, fail_at_ - pos_);
        std::memcpy(data, bytes_.data() + pos_, count);
        pos_ += count;
        return {count, 0};
    }

    std::size_t reads() const { return reads_; }

private:
    std::string_view bytes_;
    std::size_t block_size_;
    std::size_t fail_at_;
    std::vector<std::size_t> sizes_;
    std::size_t next_size_ = 0;
    std::size_t pos_ = 0;
    std::size_t reads_ = 0;
};

class memory_sink final : public byte_sink {
public:
    static constexpr std::size_t never = std::numeric_limits<std::size_t>::max();

    // Write number fail_at (counted from 0) fails with ENOSPC, after
    // storing the first partial bytes of it.
    explicit memory_sink(std::size_t fail_at = never, std::size_t partial = 0)
        : fail_at_(fail_at)
        , partial_(partial)
    {
    }

    int write(const unsigned char* data, std::size_t size) override
    {
        if (writes_++ == fail_at_) {
            bytes.append(reinterpret_cast<const char*>(data), std::min(size, partial_));
            return ENOSPC;
        }
        bytes.append(reinterpret_cast<const char*>(data), size);
        return 0;
    }

    std::size_t writes() const { return writes_; }

    std::string bytes;

private:
    std::size_t fail_at_;
    std::size_t partial_;
    std::size_t writes_ = 0;
};

} // namespace map2tbl

#endif
