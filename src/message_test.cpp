#include "message.hpp"

#include "support/memory_io.hpp"

#include <gtest/gtest.h>

#include <string>

namespace map2tbl {
namespace {

// Records each write on its own, to see where a message was split.
class piece_sink final : public byte_sink {
public:
    int write(const unsigned char* data, std::size_t size) override
    {
        pieces.emplace_back(reinterpret_cast<const char*>(data), size);
        return 0;
    }
    std::vector<std::string> pieces;
};

TEST(Message, AShortMessageGoesOutInOneWrite)
{
    piece_sink sink;
    EXPECT_EQ(message(sink).add("Cannot open ").add("x.txt").add(" for reading\r\n").send(), 0);
    ASSERT_EQ(sink.pieces.size(), 1U);
    EXPECT_EQ(sink.pieces[0], "Cannot open x.txt for reading\r\n");
}

TEST(Message, ALongMessageArrivesWholeInPiecesOfWholeCharacters)
{
    // Names of every length around the storage size, of one-, two-,
    // three- and four-byte characters, so that every split point occurs.
    // Prefixes of 0 to 3 bytes put each character's bytes at every place
    // of a piece.
    for (const std::string character : {"n", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"}) {
        for (const std::string prefix : {"", "a", "ab", "abc"}) {
            for (std::size_t count = 1; count < 3 * message::storage_size; count += 7) {
                std::string name = prefix;
                for (std::size_t i = 0; i < count; ++i)
                    name += character;
                SCOPED_TRACE(std::to_string(count) + " characters of " + std::to_string(character.size()) + " bytes");
                piece_sink sink;
                ASSERT_EQ(message(sink).add(name.c_str()).add(" for reading\r\n").send(), 0);
                std::string whole;
                for (const std::string& piece : sink.pieces) {
                    ASSERT_LE(piece.size(), message::storage_size);
                    ASSERT_FALSE(piece.empty());
                    ASSERT_NE(static_cast<unsigned char>(piece[0]) & 0xC0, 0x80) << "a piece begins inside a character";
                    whole += piece;
                }
                ASSERT_EQ(whole, name + " for reading\r\n");
            }
        }
    }
}

TEST(Message, BytesThatAreNoUtf8StillGoOutWhole)
{
    const std::string name(3 * message::storage_size, '\xE9'); // a Latin-1 name: lead bytes only
    memory_sink sink;
    EXPECT_EQ(message(sink).add(name.c_str()).add("\n").send(), 0);
    EXPECT_EQ(sink.bytes, name + "\n");
}

TEST(Message, NothingIsWrittenAfterAFailedWrite)
{
    memory_sink sink(0, 3);
    const std::string name(2 * message::storage_size, 'n');
    EXPECT_EQ(message(sink).add("Cannot open ").add(name.c_str()).add(" for reading\r\n").send(), ENOSPC);
    EXPECT_EQ(sink.writes(), 1U);
    EXPECT_EQ(sink.bytes, "Can");
}

} // namespace
} // namespace map2tbl
