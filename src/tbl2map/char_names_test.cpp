#include "tbl2map/char_names.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace map2tbl {
namespace {

// Each kind of name at its edges, as ICU gives it: a label on both sides
// of each range of codes that have none by their nature, the rule-made
// names at their first and last codes and past them, and stored names
// beside them. nullptr: no name, the code is shown by its value.
TEST(CharNames, EachKindAtItsEdges)
{
    struct row {
        std::uint16_t u;
        const char* name;
    };
    const std::vector<row> rows = {
        {0x0000, "<control-0000>"},
        {0x001F, "<control-001F>"},
        {0x0020, "SPACE"},
        {0x007E, "TILDE"},
        {0x007F, "<control-007F>"},
        {0x009F, "<control-009F>"},
        {0x00A0, "NO-BREAK SPACE"},
        {0x0378, nullptr},
        {0x1100, "HANGUL CHOSEONG KIYEOK"},
        {0x2320, "TOP HALF INTEGRAL"},
        {0x2321, "BOTTOM HALF INTEGRAL"},
        {0x3400, "CJK UNIFIED IDEOGRAPH-3400"},
        {0x4DBF, "CJK UNIFIED IDEOGRAPH-4DBF"},
        {0x4DC0, "HEXAGRAM FOR THE CREATIVE HEAVEN"},
        {0x4E00, "CJK UNIFIED IDEOGRAPH-4E00"},
        {0x9FFF, "CJK UNIFIED IDEOGRAPH-9FFF"},
        {0xA000, "YI SYLLABLE IT"},
        {0xAC00, "HANGUL SYLLABLE GA"},
        {0xAC01, "HANGUL SYLLABLE GAG"},
        {0xAC1C, "HANGUL SYLLABLE GAE"},
        {0xD7A3, "HANGUL SYLLABLE HIH"},
        {0xD7A4, nullptr},
        {0xD7FF, nullptr},
        {0xD800, "<lead surrogate-D800>"},
        {0xDBFF, "<lead surrogate-DBFF>"},
        {0xDC00, "<trail surrogate-DC00>"},
        {0xDFFF, "<trail surrogate-DFFF>"},
        {0xE000, "<private use area-E000>"},
        {0xF8FF, "<private use area-F8FF>"},
        {0xF900, "CJK COMPATIBILITY IDEOGRAPH-F900"},
        {0xFA6D, "CJK COMPATIBILITY IDEOGRAPH-FA6D"},
        {0xFA6E, nullptr},
        {0xFAD9, "CJK COMPATIBILITY IDEOGRAPH-FAD9"},
        {0xFDCF, "ARABIC LIGATURE SALAAMUHU ALAYNAA"},
        {0xFDD0, "<noncharacter-FDD0>"},
        {0xFDEF, "<noncharacter-FDEF>"},
        {0xFDF0, "ARABIC LIGATURE SALLA USED AS KORANIC STOP SIGN ISOLATED FORM"},
        {0xFFFD, "REPLACEMENT CHARACTER"},
        {0xFFFE, "<noncharacter-FFFE>"},
        {0xFFFF, "<noncharacter-FFFF>"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.u);
        char_name_text name{};
        ASSERT_EQ(char_name(r.u, name), r.name != nullptr);
        if (r.name != nullptr) {
            EXPECT_STREQ(name.data(), r.name);
        }
    }
}

// The classes at the edges of their runs.
TEST(CharNames, ClassesAtTheirEdges)
{
    struct row {
        std::uint16_t u;
        char_class kind;
    };
    const std::vector<row> rows = {
        {0x0000, char_class::control},
        {0x001F, char_class::control},
        {0x0020, char_class::space},
        {0x0041, char_class::visible},
        {0x00AD, char_class::format},
        {0x0300, char_class::combining},
        {0x0378, char_class::unassigned},
        {0x3042, char_class::wide},
        {0xD800, char_class::surrogate},
        {0xE000, char_class::private_use},
        {0xFFFD, char_class::visible},
        {0xFFFF, char_class::unassigned},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.u);
        EXPECT_EQ(class_of(r.u), r.kind);
    }
}

} // namespace
} // namespace map2tbl
