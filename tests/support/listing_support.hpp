// Helpers of the tests of tbl2map's outputs: what a writer sends through
// a message, whole; a string's bytes as a table; a file of the sources.
#ifndef MAP2TBL_LISTING_SUPPORT_HPP
#define MAP2TBL_LISTING_SUPPORT_HPP

#include "message.hpp"
#include "support/memory_io.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <span>
#include <string>

namespace map2tbl::test_support {

// What produce(message&) writes through a message, whole.
template <typename Produce> std::string shown(Produce&& produce)
{
    memory_sink sink;
    message out(sink);
    produce(out);
    EXPECT_EQ(out.send(), 0);
    return sink.bytes;
}

inline std::span<const unsigned char> bytes_of(const std::string& s)
{
    return {reinterpret_cast<const unsigned char*>(s.data()), s.size()};
}

// A file of the project's sources, by its path from their root.
inline std::string source_file(const std::string& path)
{
    std::ifstream in(std::string(MAP2TBL_SOURCE_DIR) + "/" + path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace map2tbl::test_support

#endif
