// The comments of the codes' lines as the first reading of a mapping file
// finds them, for --fill's repair to write again, one after another in
// fixed storage.
#ifndef MAP2TBL_COMMENT_STORE_HPP
#define MAP2TBL_COMMENT_STORE_HPP

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

namespace map2tbl {

class comment_store {
public:
    // The bytes of all the comments: 1 MiB, or a build setting, as a small
    // system has little room. Comments that do not fit are not repaired,
    // never cut.
#ifdef MAPCHECK_COMMENT_ROOM
    static constexpr std::size_t room = MAPCHECK_COMMENT_ROOM;
#else
    static constexpr std::size_t room = std::size_t{1} << 20;
#endif
    // A comment's place and size in the store: 16 bits where the store is
    // that small, as on DOS, whose memory is short.
    using offset = std::conditional_t<(room <= 0xFFFF), std::uint16_t, std::uint32_t>;

    struct place {
        offset at;
        offset size;
    };

    // Keeps cut, the '#' or the zero byte where map2tbl's text of the
    // line ends, and the size - 1 characters of text; false, keeping
    // nothing, when they do not fit.
    bool keep(const unsigned char* text, std::size_t size, place& where, char cut = '#');
    // Adds size characters of text to the comment kept last, at where;
    // false, adding nothing, when they do not fit.
    bool extend(place& where, const unsigned char* text, std::size_t size);
    std::span<const char> at(place where) const { return {bytes_.data() + where.at, where.size}; }

private:
    std::size_t used_ = 0;
    std::array<char, room> bytes_{};
};

} // namespace map2tbl

#endif
