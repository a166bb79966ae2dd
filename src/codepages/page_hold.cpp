/*
 * Settles from a page's values alone whether one table can hold it. A large enough count of
 * two-byte codes ends the matter before any value is read. Otherwise one pass over the codes below
 * 0x80 sorts each difference from ASCII through dos_variant_code, and only a difference refused
 * there leads to the EBCDIC check on the high half.
 */
#include "codepages/page_hold.hpp"

namespace map2tbl {

namespace {

constexpr bool is_control(std::uint32_t c) { return c < 0x20 || c == 0x7F; }

// The glyphs that DOS shows for the controls 0x01 to 0x1F, in order.
constexpr std::array<std::uint16_t, 31> control_glyphs = {0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
constexpr std::uint16_t delete_glyph = 0x2302;

} // namespace

bool dos_variant_code(unsigned code, std::uint32_t value)
{
    if (code == 0x25 || code == 0x5C || code == 0x7E)
        return true;
    if (!is_control(code))
        return false;
    if (is_control(value))
        return true;
    // 0x00 has no glyph, and the test for it keeps code - 1 from wrapping; 0x1F reads entry 30,
    // the last.
    return code == 0x7F ? value == delete_glyph : code > 0 && value == control_glyphs[code - 1];
}

hold_verdict page_held(const low_half& low, const page_values& high, std::uint32_t two_byte_codes)
{
    hold_verdict verdict{};
    if (two_byte_codes >= double_byte_evidence) {
        verdict.hold = page_hold::double_byte;
        return verdict;
    }
    bool foreign = false;
    for (unsigned code = 0; code < low_half::size; ++code) {
        const std::uint32_t value = low.values[code];
        // 0x0000 leaves a code undefined, as a table's entry does.
        if (!low.given[code] || value == code || value == 0)
            continue;
        ++verdict.differing;
        const bool variant = dos_variant_code(code, value);
        // The first code not ASCII's displaces an earlier DOS variant, and nothing displaces it:
        // 0x5C as 0x00A5, then 0x60 as 0x00E0, reports 0x60 with differing at 2.
        if (foreign || (variant && verdict.hold == page_hold::dos_variant))
            continue;
        verdict.hold = variant ? page_hold::dos_variant : page_hold::not_ascii;
        verdict.code = code;
        verdict.value = value;
        foreign = !variant;
    }
    // An EBCDIC page has the letter A at 0xC1.
    constexpr unsigned ebcdic_a = 0xC1;
    if (foreign && high[ebcdic_a - first_table_code] == 'A') {
        verdict.hold = page_hold::ebcdic;
        verdict.code = ebcdic_a;
        verdict.value = 'A';
    }
    return verdict;
}

} // namespace map2tbl
