#include "mapcheck/pending_bytes.hpp"

#include "mapcheck/byte_reader.hpp"
#include "support/memory_io.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace map2tbl {
namespace {

// A source that writes each byte of its source twice, and a line feed
// as a backslash, an n and the line feed, three bytes, which fill its
// room; a byte's pair is put with a third byte that is dropped again.
class doubling_source final : public byte_source {
public:
    explicit doubling_source(byte_source& source)
        : in_(source)
    {
    }

    result read(unsigned char* data, std::size_t size) override
    {
        return out_.hand_out(data, size, in_, [this] { return make_more(); });
    }

private:
    bool make_more()
    {
        unsigned char c = 0;
        if (!in_.next(c))
            return false;
        if (c == '\n') {
            out_.put('\\');
            out_.put('n');
            out_.put(c);
            return true;
        }
        out_.put(c);
        out_.put(c);
        EXPECT_TRUE(out_.has_room());
        out_.put('.');
        EXPECT_FALSE(out_.has_room());
        out_.drop_last();
        return true;
    }

    byte_reader<4> in_;
    pending_bytes<3> out_;
};

// Everything that the source hands out in reads of at most size bytes,
// and the error that its last read gives.
std::pair<std::string, int> read_all(byte_source& source, std::size_t size)
{
    std::vector<unsigned char> data(size);
    std::string out;
    for (;;) {
        const byte_source::result got = source.read(data.data(), size);
        out.append(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(got.count));
        if (got.count == 0)
            return {out, got.error};
    }
}

// What is made comes out whole and in order, whatever the size of the
// reads and of the source's blocks; a failure of the source ends it after
// what was made before, and a read that hands out nothing gives it.
TEST(PendingBytes, HandsOutWhatIsMadeAndThenTheFailure)
{
    struct row {
        const char* name;
        std::size_t read_size;
        std::size_t block;
        std::size_t fail_at;
        std::string out;
        int error;
    };
    const std::string bytes = "ab\ncd";
    const std::vector<row> rows = {
        {"reads of one byte", 1, 1, memory_source::never, "aabb\\n\nccdd", 0},
        {"reads of two bytes", 2, 3, memory_source::never, "aabb\\n\nccdd", 0},
        {"one read of all", 64, memory_source::never, memory_source::never, "aabb\\n\nccdd", 0},
        {"a read past the room", 5, 2, memory_source::never, "aabb\\n\nccdd", 0},
        {"a failure at the start", 4, 2, 0, "", EIO},
        {"a failure after a line", 4, 2, 3, "aabb\\n\n", EIO},
        {"a failure before the last byte", 1, 1, 4, "aabb\\n\ncc", EIO},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        memory_source source(bytes, r.block, r.fail_at);
        doubling_source doubled(source);
        const auto [out, error] = read_all(doubled, r.read_size);
        EXPECT_EQ(out, r.out);
        EXPECT_EQ(error, r.error);
    }
}

} // namespace
} // namespace map2tbl
