// The DOS program's C library functions, built on the host under other
// names (dos_memcpy, ...) and held against what the standard says.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

extern "C" {
// Declared by hand to match the definitions in cstring.cpp: C linkage carries no parameter types,
// so a signature changed on one side alone would still link.
void* dos_memcpy(void* to, const void* from, std::size_t size);
void* dos_memmove(void* to, const void* from, std::size_t size);
void* dos_memset(void* to, int value, std::size_t size);
void* dos_memchr(const void* data, int value, std::size_t size);
int dos_memcmp(const void* one, const void* other, std::size_t size);
std::size_t dos_strlen(const char* text);
}

namespace {

TEST(DosCString, CopiesAndMovesEveryByte)
{
    // Two bytes more than the copy below takes: the dashes left at the end show that nothing is
    // written past the size.
    std::string to(8, '-');
    // The literal is split after \xFF because a hex escape takes every hex digit that follows, and
    // c and d are such digits.
    EXPECT_EQ(dos_memcpy(to.data(),
                  "ab\0\xFF"
                  "cd",
                  6),
        to.data());
    EXPECT_EQ(to,
        std::string("ab\0\xFF"
                    "cd--",
            8));
    EXPECT_EQ(dos_memcpy(to.data(), "zz", 0), to.data());
    EXPECT_EQ(to[0], 'a');

    // Overlapping moves, forward and backward, by every distance.
    for (std::size_t distance = 1; distance < 8; ++distance) {
        SCOPED_TRACE(distance);
        std::string up = "0123456789abcdef";
        // The target lies above the source, so the copy must run from the last byte down: upward,
        // a distance of 1 would spread the 0 over all eight places.
        dos_memmove(up.data() + distance, up.data(), 8);
        EXPECT_EQ(up.substr(distance, 8), "01234567");
        std::string down = "0123456789abcdef";
        // Here the target lies below, and the copy must run upward to read each byte before it is
        // overwritten.
        dos_memmove(down.data(), down.data() + distance, 8);
        EXPECT_EQ(down.substr(0, 8), std::string("0123456789abcdef").substr(distance, 8));
    }
}

TEST(DosCString, SetsSearchesAndCounts)
{
    std::string bytes(6, 'x');
    // Four bytes from the second on leave an x at either end to show a write outside the range.
    EXPECT_EQ(dos_memset(bytes.data() + 1, 0x1FF, 4), bytes.data() + 1); // the value is taken as a byte
    EXPECT_EQ(bytes, "x\xFF\xFF\xFF\xFFx");

    const std::string text("80 \x1A"
                           "20\r\n\x1A",
        9);
    EXPECT_EQ(dos_memchr(text.data(), 0x1A, text.size()), text.data() + 3) << "the first one";
    EXPECT_EQ(dos_memchr(text.data(), '\n', text.size()), text.data() + 7);
    // The line feed is at index 7, the first place that a size of 7 leaves out.
    EXPECT_EQ(dos_memchr(text.data(), '\n', 7), nullptr) << "looked past the size";
    EXPECT_EQ(dos_memchr(bytes.data(), 0xFF, bytes.size()), bytes.data() + 1) << "a byte of 0x80 or more";
    EXPECT_EQ(dos_memchr(bytes.data(), -1, bytes.size()), bytes.data() + 1) << "-1 is the byte 0xFF";
    EXPECT_EQ(dos_memchr(nullptr, 'a', 0), nullptr);

    EXPECT_EQ(dos_strlen(""), 0U);
    EXPECT_EQ(dos_strlen("MAP2TBL"), 7U);
    EXPECT_EQ(dos_strlen("a\0b"), 1U);
}

// memcmp orders by the first byte that differs, taken as unsigned, and
// reads no further than size.
TEST(DosCString, ComparesAsUnsignedBytes)
{
    struct row {
        const char* one;
        const char* other;
        std::size_t size;
        int sign;
    };
    const row rows[] = {
        {"abc", "abc", 3, 0},
        {"abc", "abd", 3, -1},
        {"abd", "abc", 3, 1},
        {"abc", "abd", 2, 0},
        {"\x80", "\x7F", 1, 1},
        {"\x7F", "\xFF", 1, -1},
        {"x", "y", 0, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.one);
        const int got = dos_memcmp(r.one, r.other, r.size);
        // Only the sign of memcmp's result is specified, so it is reduced to -1, 0 or 1 before
        // comparing.
        EXPECT_EQ((got > 0) - (got < 0), r.sign);
    }
}

} // namespace
