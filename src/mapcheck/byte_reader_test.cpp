#include "mapcheck/byte_reader.hpp"

#include "support/memory_io.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace map2tbl {
namespace {

struct taken {
    std::string bytes;
    int error;
};

// Every byte that the reader hands out, and the error it ends with.
template <std::size_t size> taken take_all(byte_reader<size>& reader)
{
    taken out{"", 0};
    unsigned char c = 0;
    while (reader.next(c))
        out.bytes += static_cast<char>(c);
    // Past the end, or past a failure, it stays there.
    EXPECT_FALSE(reader.next(c));
    out.error = reader.error();
    return out;
}

// The bytes come out as the source gave them, in reads of every size,
// and a failed read ends them after the bytes before it.
TEST(ByteReader, HandsOutEveryByteAndTheFailure)
{
    const std::string bytes = "0x80\t0x00C7\r\n0x81\t0x00FC\n";
    struct row {
        const char* name;
        std::size_t block;
        std::size_t fail_at;
        taken expected;
    };
    const std::vector<row> rows = {
        {"one read", memory_source::never, memory_source::never, {bytes, 0}},
        {"a byte at a time", 1, memory_source::never, {bytes, 0}},
        {"reads of 3", 3, memory_source::never, {bytes, 0}},
        {"fails at once", memory_source::never, 0, {"", EIO}},
        {"fails after 5 bytes", 2, 5, {bytes.substr(0, 5), EIO}},
        {"fails at the last byte", memory_source::never, bytes.size() - 1, {bytes.substr(0, bytes.size() - 1), EIO}},
        {"fails at the end", 4, bytes.size(), {bytes, EIO}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        memory_source source(bytes, r.block, r.fail_at);
        byte_reader<4> reader(source);
        const taken got = take_all(reader);
        EXPECT_EQ(got.bytes, r.expected.bytes);
        EXPECT_EQ(got.error, r.expected.error);
    }
}

// Each read asks for a whole buffer: the notation reader's 32 bytes are
// what a DOS stack allows.
TEST(ByteReader, ReadsAWholeBufferAtATime)
{
    const std::string bytes(100, 'a');
    memory_source source(bytes);
    byte_reader<32> reader(source);
    EXPECT_EQ(take_all(reader).bytes, bytes);
    // 32, 32, 32, 4 and the end.
    EXPECT_EQ(source.reads(), 5U);
}

// fill gathers bytes ahead, from reads however short, moving those not
// yet taken to the front; it tells where the source ends or fails first.
TEST(ByteReader, FillsAheadAcrossShortReads)
{
    const std::string bytes = "abcdefgh";
    struct row {
        const char* name;
        std::vector<std::size_t> blocks;
        std::size_t taken_first; // bytes taken before the fill
        std::size_t fail_at;
        bool filled;
        std::string ahead; // the first bytes ahead after it
        std::string rest; // every byte taken after it
        int error;
    };
    const std::vector<row> rows = {
        {"at the start, from reads of 1", {1, 1, 1}, 0, memory_source::never, true, "abc", "abcdefgh", 0},
        {"with bytes waiting", {2, 3}, 1, memory_source::never, true, "bcd", "bcdefgh", 0},
        {"at the end of the buffer", {4, 4}, 3, memory_source::never, true, "def", "defgh", 0},
        {"where the source ends first", {6}, 6, memory_source::never, false, "", "gh", 0},
        {"where a read fails first", {1, 1}, 0, 2, false, "ab", "ab", EIO},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        memory_source source(bytes, 1, r.fail_at);
        source.set_block_sizes(r.blocks);
        byte_reader<4> reader(source);
        unsigned char c = 0;
        for (std::size_t i = 0; i < r.taken_first; ++i)
            ASSERT_TRUE(reader.next(c));
        EXPECT_EQ(reader.fill(3), r.filled);
        if (r.filled) {
            EXPECT_EQ(std::string(reader.ahead(), reader.ahead() + 3), r.ahead);
        }
        const taken got = take_all(reader);
        EXPECT_EQ(got.bytes, r.rest);
        EXPECT_EQ(got.error, r.error);
    }
    // skip passes over bytes that wait.
    memory_source source(bytes);
    byte_reader<4> reader(source);
    ASSERT_TRUE(reader.fill(3));
    reader.skip(3);
    EXPECT_EQ(take_all(reader).bytes, "defgh");
}

} // namespace
} // namespace map2tbl
