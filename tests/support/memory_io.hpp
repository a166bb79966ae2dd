// A byte_source and a byte_sink in memory, for the tests and the fuzzers:
// the source hands out its bytes in blocks of a chosen size and can fail
// at a chosen offset; the sink collects what is written and can fail at a
// chosen write.
#ifndef MAP2TBL_MEMORY_IO_HPP
#define MAP2TBL_MEMORY_IO_HPP

#include "byte_io.hpp"
#include "converter.hpp"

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

// The table header as a string, to build expected tables from.
inline const std::string table_header_text(table_header.begin(), table_header.end());

// The sizes that the program gives the reader and the writer by default.
inline constexpr std::size_t default_block_size = std::size_t{128} * 1024;
inline constexpr std::size_t default_output_size = std::size_t{64} * 1024;

// Storage for a reader or a writer in a test, held before the object
// that uses it is built. It starts full of line feeds, not zeros: what
// the reader may read beyond its data (the copy slack) must never count,
// and a zero would hide it.
struct test_storage {
    explicit test_storage(std::size_t size)
        : bytes(size, 0x0A)
    {
    }
    std::vector<unsigned char> bytes;
};

// A mapping_input with storage of its own.
class test_input : private test_storage, public mapping_input {
public:
    explicit test_input(byte_source& source, std::size_t block_size = default_block_size)
        : test_storage(block_size + copy_slack)
        , mapping_input(source, bytes)
    {
    }
};

// A table_output with storage of its own.
class test_output : private test_storage, public table_output {
public:
    explicit test_output(byte_sink& sink, std::size_t size = default_output_size)
        : test_storage(size)
        , table_output(sink, bytes)
    {
    }
};

struct memory_conversion {
    std::string table; // what reached the sink
    bool read_failed;
    int read_error;
    int write_error;
};

// Converts what source gives into sink, with storage of the given sizes.
inline memory_conversion convert_in_memory(memory_source& source, memory_sink& sink,
    std::size_t block_size = default_block_size, std::size_t output_size = default_output_size)
{
    test_input file_1(source, block_size);
    test_output out(sink, output_size);
    convert(file_1, out);
    return {sink.bytes, file_1.failed(), file_1.error(), out.error()};
}

// Converts bytes handed out in blocks of source_block bytes.
inline memory_conversion convert_bytes(std::string_view bytes, std::size_t source_block = memory_source::never)
{
    memory_source source(bytes, source_block);
    memory_sink sink;
    return convert_in_memory(source, sink);
}

} // namespace map2tbl

#endif
