// How the generated names are laid out in the stored data: the codes that
// have a stored name, in order; the names as a stream of word numbers, one
// byte below frequent_words and two bytes (the first with its high bit
// set) above, each name ended by name_end; where every name_block-th name
// begins; the words, each ended by a zero, and where each begins.
#ifndef MAP2TBL_CHAR_NAME_STORE_HPP
#define MAP2TBL_CHAR_NAME_STORE_HPP

#include "platform/stored_data.hpp"
#include "tbl2map/char_names.hpp"
#include "tbl2map/generated/char_name_count.hpp"

#include <cstdint>

namespace map2tbl {

enum class ideograph_kind : unsigned char { unified, compatibility };

// Codes whose names are "CJK UNIFIED IDEOGRAPH-" and the code, or the
// compatibility ideographs'.
struct ideograph_run {
    std::uint16_t first;
    std::uint16_t last;
    ideograph_kind kind;
};

struct class_run {
    std::uint16_t first;
    char_class kind;
};

extern const std::uint16_t stored_name_codes[named_chars];
extern const std::uint32_t stored_name_blocks[name_blocks];
extern const unsigned char stored_name_stream[];
extern const std::uint16_t stored_word_offsets[name_words];
extern const char stored_words[];
extern const ideograph_run ideograph_runs[ideograph_run_count];
extern const class_run stored_class_runs[class_run_count];

} // namespace map2tbl

#endif
