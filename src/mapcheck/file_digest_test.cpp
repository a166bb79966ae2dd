#include "mapcheck/file_digest.hpp"

#include "support/memory_io.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace map2tbl {
namespace {

// Reads all of source through a digesting_source, in reads of at most
// size bytes; gives what it handed on.
std::string read_all(digesting_source& digested, std::size_t size)
{
    std::string out;
    std::vector<unsigned char> block(size);
    for (;;) {
        const byte_source::result got = digested.read(block.data(), block.size());
        if (got.count == 0)
            return out;
        out.append(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(got.count));
    }
}

file_print print_of(const std::string& bytes, std::size_t block)
{
    memory_source source(bytes, block);
    digesting_source digested(source);
    EXPECT_EQ(read_all(digested, 13), bytes);
    return digested.print();
}

// The same bytes give the same print whatever blocks they come in, and
// any other bytes another: one byte changed, one more or less, the same
// bytes in other words, zero bytes added at the end.
TEST(FileDigest, TheSameBytesAloneGiveTheSamePrint)
{
    const std::string bytes = "0x80\t0x00C7\t#LATIN CAPITAL LETTER C WITH CEDILLA\r\n0x81\t0x00FC\r\n";
    const file_print print = print_of(bytes, memory_source::never);
    EXPECT_EQ(print.length, bytes.size());
    for (const std::size_t block : {std::size_t{1}, std::size_t{3}, std::size_t{7}, std::size_t{8}, std::size_t{9}})
        EXPECT_EQ(print_of(bytes, block), print) << block;
    std::vector<std::string> others = {bytes.substr(1), bytes.substr(0, bytes.size() - 1), bytes + "x",
        bytes + std::string(1, '\0'), bytes.substr(8) + bytes.substr(0, 8), ""};
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string one = bytes;
        one[at] = static_cast<char>(one[at] ^ 0x01);
        others.push_back(one);
    }
    for (const std::string& other : others)
        EXPECT_NE(print_of(other, 5), print) << ::testing::PrintToString(other);
    // Nothing, and a zero byte, and eight: each its own.
    EXPECT_NE(print_of("", 1), print_of(std::string(1, '\0'), 1));
    EXPECT_NE(print_of(std::string(8, '\0'), 1), print_of(std::string(7, '\0'), 1));
}

// With a limit, no byte past it is handed on, and a byte more is seen:
// the file at its length, and one byte past it.
TEST(FileDigest, ALimitHandsOnNoMoreAndTellsOfMore)
{
    const std::string bytes = "0123456789";
    struct row {
        std::string file;
        std::size_t block;
        bool overran;
    };
    const std::vector<row> rows
        = {{bytes, 4, false}, {bytes + "A", 4, true}, {bytes + "A", 1, true}, {bytes.substr(0, 9), 4, false}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.file);
        memory_source source(r.file, r.block);
        digesting_source digested(source, bytes.size());
        EXPECT_EQ(read_all(digested, 3), r.file.substr(0, bytes.size()));
        EXPECT_EQ(digested.overran(), r.overran);
        EXPECT_EQ(digested.print().length, std::min(r.file.size(), bytes.size()));
    }
    // A failure on the read past the limit is told.
    const std::string longer = bytes + "A";
    memory_source failing(longer, memory_source::never, bytes.size());
    digesting_source digested(failing, bytes.size());
    std::vector<unsigned char> block(bytes.size());
    EXPECT_EQ(digested.read(block.data(), block.size()).count, bytes.size());
    const byte_source::result past = digested.read(block.data(), block.size());
    EXPECT_EQ(past.count, 0U);
    EXPECT_EQ(past.error, EIO);
    EXPECT_FALSE(digested.overran());
}

} // namespace
} // namespace map2tbl
