// Lines of mapping files that the tests of --fill and of the check
// without it both build their files of.
#ifndef MAP2TBL_TEST_MAPPING_LINES_HPP
#define MAP2TBL_TEST_MAPPING_LINES_HPP

#include <array>
#include <cstdio>
#include <string>

namespace map2tbl::test_support {

// A comment line, then "0xXX 0xXXXX" for the codes 0x80 to 0xFF with the
// value 0x0100 + code, but for the first `missing` codes from 0xA0 on.
inline std::string file_of(const std::string& line_end, unsigned missing = 1)
{
    std::string out = "# t" + line_end;
    for (unsigned code = 0x80; code <= 0xFF; ++code) {
        if (code >= 0xA0 && code < 0xA0 + missing)
            continue;
        std::array<char, 16> line{};
        (void)std::snprintf(line.data(), line.size(), "0x%02X 0x%04X", code, 0x100 + code);
        out += line.data() + line_end;
    }
    return out;
}

// "0xXX 0xXXXX" LF for the codes first to last, with the value 0x0100 +
// code.
inline std::string lines_of(unsigned first, unsigned last)
{
    std::string out;
    for (unsigned code = first; code <= last; ++code) {
        std::array<char, 16> line{};
        (void)std::snprintf(line.data(), line.size(), "0x%02X 0x%04X\n", code, 0x100 + code);
        out += line.data();
    }
    return out;
}

} // namespace map2tbl::test_support

#endif
