#include "mapcheck/byte_sniff.hpp"

#include "support/memory_io.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace map2tbl {
namespace {

struct sniffed {
    bool utf16;
    std::size_t crs;
    bool crlf;
};

sniffed sniff(const std::string& bytes, std::size_t block)
{
    memory_source source(bytes, block);
    sniffing_source watched(source);
    std::array<unsigned char, 4096> buffer{};
    while (watched.read(buffer.data(), buffer.size()).count > 0) { }
    return {watched.looks_like_utf16(), watched.crs(), watched.crlf()};
}

std::string times(const std::string& s, std::size_t n)
{
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += s;
    return out;
}

// What the first bytes show, at each limit of what is watched.
TEST(ByteSniff, TheGuessesAtTheirLimits)
{
    const std::string pair("a\0", 2);
    // The first MiB is watched, and zero bytes are counted in its first
    // 4 KiB.
    const std::size_t watched = std::size_t{1} << 20;
    const std::size_t sampled = 4096;
    struct row {
        const char* name;
        std::string bytes;
        sniffed expected;
    };
    const std::vector<row> rows = {
        {"empty", "", {false, 0, false}},
        {"FF FE", "\xFF\xFE", {true, 0, false}},
        {"FE FF", "\xFE\xFF", {true, 0, false}},
        {"FE alone", "\xFE", {false, 0, false}},
        {"FF FF", "\xFF\xFF", {false, 0, false}},
        {"7 pairs with a zero", times(pair, 7), {false, 0, false}},
        {"8 pairs with a zero", times(pair, 8), {true, 0, false}},
        {"zeros in even places", std::string(1, '\0') + times(pair, 8), {true, 0, false}},
        {"zeros in 8 of 10 pairs", times(pair, 8) + "aaaa", {true, 0, false}},
        {"zeros in 7 of 10 pairs", times(pair, 7) + "aaaaaa", {false, 0, false}},
        {"zeros in 8 of 10 even places", times(std::string("\0a", 2), 8) + "aaaa", {true, 0, false}},
        {"zeros in 7 of 10 even places", times(std::string("\0a", 2), 7) + "aaaaaa", {false, 0, false}},
        // Only the first bytes are sampled for zeros.
        {"zeros in the sample only", times(pair, sampled / 2) + std::string(2 * sampled, 'a'), {true, 0, false}},
        {"zeros after the sample only", std::string(sampled, 'a') + times(pair, sampled), {false, 0, false}},
        // CRs are counted in the first MiB.
        {"two CRs at the end of the first MiB", std::string(watched - 2, ' ') + "\r\r", {false, 2, false}},
        {"a CR at its end and one after it", std::string(watched - 1, ' ') + "\r\r", {false, 1, false}},
        // CR LF when at least half of the line feeds have a CR before them.
        {"one CR LF and one LF", "a\r\nb\n", {false, 1, true}},
        {"one CR LF and two LFs", "a\r\nb\nc\n", {false, 1, false}},
        {"LFs only", "a\nb\n", {false, 0, false}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        for (const std::size_t block : {memory_source::never, std::size_t{1}, std::size_t{3}}) {
            if (block == 1 && r.bytes.size() > 100000)
                continue;
            const sniffed got = sniff(r.bytes, block);
            EXPECT_EQ(got.utf16, r.expected.utf16) << block;
            EXPECT_EQ(got.crs, r.expected.crs) << block;
            EXPECT_EQ(got.crlf, r.expected.crlf) << block;
        }
    }
}

// The bytes pass as they came, and a failed read is passed on.
TEST(ByteSniff, PassesTheBytesAndTheFailureOn)
{
    memory_source source("ab\r\ncd", 4, 5);
    sniffing_source watched(source);
    std::array<unsigned char, 16> buffer{};
    const byte_source::result first = watched.read(buffer.data(), buffer.size());
    EXPECT_EQ(std::string(buffer.data(), buffer.data() + first.count), "ab\r\n");
    EXPECT_EQ(first.error, 0);
    const byte_source::result second = watched.read(buffer.data(), buffer.size());
    EXPECT_EQ(second.count, 1U);
    const byte_source::result third = watched.read(buffer.data(), buffer.size());
    EXPECT_NE(third.error, 0);
}

struct lone_crs_seen {
    line_count crs;
    line_count lines;
    std::vector<line_count> listed;
    bool zero;
    bool operator==(const lone_crs_seen&) const = default;
};

// The lone CRs of bytes read in blocks: first of each of firsts, then of
// block.
lone_crs_seen sniff_lone_crs(const std::string& bytes, std::vector<std::size_t> firsts, std::size_t block)
{
    memory_source source(bytes, block);
    source.set_block_sizes(std::move(firsts));
    sniffing_source watched(source);
    std::vector<unsigned char> buffer(sniffing_source::watched + 4096);
    while (watched.read(buffer.data(), buffer.size()).count > 0) { }
    watched.end();
    const auto listed = watched.first_lone_cr_lines();
    return {watched.lone_crs(), watched.lone_cr_lines(), {listed.begin(), listed.end()}, watched.zero_seen()};
}

// Past the first MiB, where the bytes are no longer watched one by one:
// the lone CRs, their lines and the zero bytes, where a block ends
// between a CR and what follows it, in a run of CRs and at the mark.
TEST(ByteSniff, LoneCrsAndZeroBytesPastTheStart)
{
    // So many lines that the rest begins at the first byte past the
    // watched start, on line p + 1.
    const std::string start = times("#\n", sniffing_source::watched / 2);
    const line_count p = sniffing_source::watched / 2;
    const auto lines_from = [&](line_count first, line_count step, std::size_t n) {
        std::vector<line_count> out;
        for (std::size_t i = 0; i < n; ++i)
            out.push_back(p + first + i * step);
        return out;
    };
    struct row {
        const char* name;
        std::string rest;
        lone_crs_seen expected;
    };
    const std::vector<row> rows = {
        {"CR LF", "a\r\nb\r\n", {0, 0, {}, false}},
        {"a CR alone", "a\rb\n", {1, 1, {p + 1}, false}},
        {"a CR alone on the second line", "a\n\rb\n", {1, 1, {p + 2}, false}},
        {"CRs alone in a run", "a\r\r\r\n\r\rb\n", {4, 2, {p + 1, p + 2}, false}},
        {"a CR alone at the end", "a\n\r", {1, 1, {p + 2}, false}},
        {"a CR before the mark", "a\r\x1A\rb\r", {1, 1, {p + 1}, false}},
        {"CRs after the mark", "a\n\x1A\r\rb\r", {0, 0, {}, false}},
        {"a zero byte first", std::string("\0a\n", 3), {0, 0, {}, true}},
        {"a zero byte last", std::string("a\n\0", 3), {0, 0, {}, true}},
        // Ten lines are listed, and every line of a lone CR is counted.
        {"ten lines in LF", times("x\ry\n#\n", 10), {10, 10, lines_from(1, 2, 10), false}},
        {"eleven lines in LF", times("x\ry\n#\n", 11), {11, 11, lines_from(1, 2, 10), false}},
        {"twelve lines in LF", times("x\ry\n#\n", 12), {12, 12, lines_from(1, 2, 10), false}},
        {"ten lines in CR LF", times("x\ry\r\n#\r\n", 10), {10, 10, lines_from(1, 2, 10), false}},
        {"twelve lines in CR LF", times("x\ry\r\n#\r\n", 12), {12, 12, lines_from(1, 2, 10), false}},
        // Past the listed ten, two CRs on one line are one line, and a
        // line between lone CRs' lines still counts.
        {"two on a line past ten", times("x\ry\n#\n", 10) + "x\ry\rz\n#\n\nx\rq\n",
            {13, 12, lines_from(1, 2, 10), false}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string bytes = start + r.rest;
        // In one read, a byte at a time, in blocks of 7, and in blocks
        // that end after the start's first byte and after each byte of
        // the rest.
        for (const std::size_t block : {memory_source::never, std::size_t{1}, std::size_t{7}})
            EXPECT_EQ(sniff_lone_crs(bytes, {sniffing_source::watched}, block), r.expected) << block;
        for (std::size_t split = 1; split < r.rest.size(); ++split)
            EXPECT_EQ(sniff_lone_crs(bytes, {sniffing_source::watched + split}, memory_source::never), r.expected)
                << split;
    }
    // A zero byte in the first MiB counts as well.
    EXPECT_TRUE(sniff_lone_crs(std::string("a\0", 2) + start, {}, memory_source::never).zero);
    EXPECT_FALSE(sniff_lone_crs(start + start, {}, memory_source::never).zero);
}

// Past the first MiB the line feeds are counted 16 bytes at a time, in at
// most 255 rounds before the sums are added up, so that no byte of a sum
// wraps around: runs of line feeds at the edge of those rounds, of 4,096
// and one past each still put a lone CR after them on its line.
TEST(ByteSniff, LongRunsOfLineFeedsPastTheStart)
{
    const std::string start = times("#\n", sniffing_source::watched / 2);
    const line_count p = sniffing_source::watched / 2;
    for (const std::size_t run : {std::size_t{4080}, std::size_t{4081}, std::size_t{4096}, std::size_t{4097}}) {
        SCOPED_TRACE(run);
        const std::string bytes = start + std::string(run, '\n') + "x\ry\n";
        const lone_crs_seen expected{1, 1, {p + run + 1}, false};
        for (const std::size_t block : {memory_source::never, std::size_t{65536}})
            EXPECT_EQ(sniff_lone_crs(bytes, {sniffing_source::watched}, block), expected) << block;
    }
}

} // namespace
} // namespace map2tbl
