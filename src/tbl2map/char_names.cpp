#include "tbl2map/char_names.hpp"
#include "tbl2map/char_name_store.hpp"
#include "text/text_tools.hpp"

#include <cstddef>

namespace map2tbl {

namespace {

// A name composed in place, cut at its room (which no name reaches).
class name_builder {
public:
    explicit name_builder(char_name_text& to)
        : to_(to)
    {
    }
    name_builder& add(const char* text)
    {
        while (*text != 0 && used_ + 1 < to_.size())
            to_[used_++] = *text++;
        to_[used_] = 0;
        return *this;
    }
    name_builder& hex(std::uint16_t u)
    {
        for (int shift = 12; shift >= 0; shift -= 4) {
            const char digit[2] = {hex_digit(u >> shift), 0};
            add(digit);
        }
        return *this;
    }

private:
    char_name_text& to_;
    std::size_t used_ = 0;
};

// The labels of codes that have no name by their nature, as ICU gives
// them; nullptr for another code.
const char* label_of(std::uint16_t u)
{
    if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
        return "<control-";
    if (u >= 0xD800 && u <= 0xDBFF)
        return "<lead surrogate-";
    if (u >= 0xDC00 && u <= 0xDFFF)
        return "<trail surrogate-";
    if (u >= 0xE000 && u <= 0xF8FF)
        return "<private use area-";
    if ((u >= 0xFDD0 && u <= 0xFDEF) || u >= 0xFFFE)
        return "<noncharacter-";
    return nullptr;
}

// The Hangul syllables' names, by Unicode's rule: HANGUL SYLLABLE and the
// short names of the syllable's leading consonant, vowel and final.
constexpr std::uint16_t first_syllable = 0xAC00;
constexpr std::uint16_t last_syllable = 0xD7A3;
constexpr std::array<const char*, 19> leading
    = {"G", "GG", "N", "D", "DD", "R", "M", "B", "BB", "S", "SS", "", "J", "JJ", "C", "K", "T", "P", "H"};
constexpr std::array<const char*, 21> vowels = {"A", "AE", "YA", "YAE", "EO", "E", "YEO", "YE", "O", "WA", "WAE", "OE",
    "YO", "U", "WEO", "WE", "WI", "YU", "EU", "YI", "I"};
constexpr std::array<const char*, 28> finals = {"", "G", "GG", "GS", "N", "NJ", "NH", "D", "L", "LG", "LM", "LB", "LS",
    "LT", "LP", "LH", "M", "B", "BS", "S", "SS", "NG", "J", "C", "K", "T", "P", "H"};

// Reads the stored stream of names from an offset, a piece at a time.
class stream_reader {
public:
    explicit stream_reader(std::uint32_t at)
        : at_(at)
    {
    }
    unsigned char next()
    {
        if (pos_ == piece_.size()) {
            copy_stored(stored_name_stream + at_, piece_.data(), piece_.size());
            at_ += static_cast<std::uint32_t>(piece_.size());
            pos_ = 0;
        }
        return piece_[pos_++];
    }

private:
    std::uint32_t at_;
    // The stream ends in name_end bytes enough for the last piece (the
    // generator pads it), so a piece never reads past it.
    std::array<unsigned char, 32> piece_{};
    std::size_t pos_ = piece_.size();
};

void add_word(std::size_t number, name_builder& name)
{
    std::uint16_t offset = 0;
    copy_stored(&stored_word_offsets[number], &offset, sizeof offset);
    std::array<char, 48> word{};
    copy_stored(stored_words + offset, word.data(), word.size() - 1);
    name.add(word.data());
}

bool stored_name(std::uint16_t u, name_builder& name)
{
    // The index of u among the codes with a stored name.
    std::size_t low = 0;
    std::size_t high = named_chars;
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        std::uint16_t code = 0;
        copy_stored(&stored_name_codes[mid], &code, sizeof code);
        if (code < u)
            low = mid + 1;
        else
            high = mid;
    }
    std::uint16_t code = 0;
    if (low == named_chars || (copy_stored(&stored_name_codes[low], &code, sizeof code), code != u))
        return false;
    std::uint32_t block = 0;
    copy_stored(&stored_name_blocks[low / name_block], &block, sizeof block);
    stream_reader stream(block);
    // The second byte of a word's number may be any byte, name_end too.
    for (std::size_t skipped = 0; skipped < low % name_block;) {
        const unsigned char b = stream.next();
        if (b >= 0x80)
            stream.next();
        skipped += b == name_end ? 1 : 0;
    }
    bool first = true;
    for (unsigned char b = stream.next(); b != name_end; b = stream.next()) {
        std::size_t number = b;
        if (b >= 0x80)
            number = frequent_words + ((static_cast<std::size_t>(b & 0x7F) << 8) | stream.next());
        if (!first)
            name.add(" ");
        first = false;
        add_word(number, name);
    }
    return true;
}

} // namespace

bool char_name(std::uint16_t u, char_name_text& name_text)
{
    name_text[0] = 0;
    name_builder name(name_text);
    if (const char* label = label_of(u)) {
        name.add(label).hex(u).add(">");
        return true;
    }
    for (const ideograph_run& run : ideograph_runs) {
        if (u >= run.first && u <= run.last) {
            name.add(run.kind == ideograph_kind::unified ? "CJK UNIFIED IDEOGRAPH-" : "CJK COMPATIBILITY IDEOGRAPH-");
            name.hex(u);
            return true;
        }
    }
    if (u >= first_syllable && u <= last_syllable) {
        const std::size_t s = u - first_syllable;
        name.add("HANGUL SYLLABLE ").add(leading[s / 588]).add(vowels[(s % 588) / 28]).add(finals[s % 28]);
        return true;
    }
    return stored_name(u, name);
}

char_class class_of(std::uint16_t u)
{
    std::size_t low = 0;
    std::size_t high = class_run_count;
    // The last run that begins at u or before; the first begins at 0.
    while (high - low > 1) {
        const std::size_t mid = low + (high - low) / 2;
        class_run run{};
        copy_stored(&stored_class_runs[mid], &run, sizeof run);
        if (run.first <= u)
            low = mid;
        else
            high = mid;
    }
    class_run run{};
    copy_stored(&stored_class_runs[low], &run, sizeof run);
    return run.kind;
}

} // namespace map2tbl
