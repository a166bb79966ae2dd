// Random mapping files drawn from the bytes that the rules care about,
// for the tests that hold a conversion against the plain model.
#ifndef MAP2TBL_RANDOM_MAPPING_HPP
#define MAP2TBL_RANDOM_MAPPING_HPP

#include "support/box_value.hpp"

#include <array>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace map2tbl::test_support {

// A mapping file as code pages are published: a comment, then one line
// for each of its codes, by default 0x00 to 0xFF in order, each with the
// value box_value(code).
struct published {
    std::vector<unsigned> codes;
    std::string line_end = "\r\n";

    published()
    {
        for (unsigned code = 0; code < 256; ++code)
            codes.push_back(code);
    }

    std::string text(const std::string& before = "", const std::string& after = "") const
    {
        std::string out = "#\tA test code page" + line_end + before;
        for (const unsigned code : codes)
            out += line(code);
        return out + after;
    }

    std::string line(unsigned code) const
    {
        std::array<char, 48> text{};
        (void)std::snprintf(text.data(), text.size(), "0x%02X\t0x%04X\t#BOX %02X", code, box_value(code), code);
        return text.data() + line_end;
    }
};

// The same files on every run, for a given seed.
class random_mappings {
public:
    explicit random_mappings(unsigned seed)
        : random_(seed)
    {
    }

    // A mapping file of about size bytes: lines that give entries, mixed
    // with digits, signs, prefixes, white space, CRs, line feeds, '#',
    // 0x1A, zero bytes and bytes of 0x80 or more.
    std::string next(std::size_t size)
    {
        static const std::string alphabet
            = std::string("0123456789abcdefABCDEFxX+- \t\v\f\r\n\n\n#\x1A\xFF\xA0,gz") + '\0';
        std::string mapping;
        while (mapping.size() < size) {
            if (random_() % 8 == 0)
                mapping += "0x8" + std::string(1, alphabet[random_() % 16]) + "\t0x20AC\r\n";
            else
                mapping += alphabet[random_() % alphabet.size()];
        }
        return mapping;
    }

    // A published file of 0x00 to 0xFF with a few codes of 0x80 and up
    // left out, swapped or given twice.
    std::string near_aligned(int changes = 4)
    {
        published file;
        for (int change = 0; change < changes; ++change) {
            const std::size_t at = 0x80 + random_() % 0x7F;
            switch (random_() % 3) {
            case 0:
                file.codes.erase(file.codes.begin() + static_cast<std::ptrdiff_t>(at));
                break;
            case 1:
                std::swap(file.codes[at], file.codes[0x80 + random_() % 0x70]);
                break;
            default:
                file.codes.insert(file.codes.begin() + static_cast<std::ptrdiff_t>(at), file.codes[at]);
            }
        }
        return file.text();
    }

    // A published file of 0x00 to 0xFF, aligned, with a few lines of 0x80
    // and up written in other ways: some say their value as map2tbl reads
    // it, some do not.
    std::string aligned_respelled(int changes = 3)
    {
        static const std::vector<std::string> values = {"U+%04X", "u+%04X", "-0x%04X", "0x1%04X", "0x%04X+0x0300",
            "0x%04X,", "0X%04X", "+0x%04x", "%04X", "0x%04X extra 99", "0x%04X0000", "0x00000000%04X", "0x", "0xg", "",
            "\t", "0x%04X\x01", "0xFFFF", "0x10000", "0x123456789", std::string(250, ' ') + "0x%04X",
            std::string(243, ' ') + "0x%04X", std::string(244, ' ') + "0x%04X", "0x%04X" + std::string(300, ' ')};
        published file;
        std::string text = "#\tA test code page\r\n";
        std::vector<unsigned> respelled;
        respelled.reserve(static_cast<std::size_t>(changes));
        for (int change = 0; change < changes; ++change)
            respelled.push_back(0x80 + random_() % 0x80);
        for (const unsigned code : file.codes) {
            if (std::find(respelled.begin(), respelled.end(), code) == respelled.end()) {
                text += file.line(code);
                continue;
            }
            const std::string& form = values[random_() % values.size()];
            std::vector<char> value(form.size() + 16);
            (void)std::snprintf(value.data(), value.size(), form.c_str(), box_value(code));
            std::array<char, 8> prefix{};
            (void)std::snprintf(prefix.data(), prefix.size(), "0x%02X", code);
            text += std::string(prefix.data()) + (random_() % 2 == 0 ? "\t" : " ") + value.data()
                + (random_() % 2 == 0 ? "\t#X" : "") + "\r\n";
        }
        return text;
    }

    // text with a few CRs and zero bytes put in at random places: a CR
    // that no line feed follows, a zero byte inside a line.
    std::string strayed(std::string text, int count)
    {
        for (int i = 0; i < count; ++i) {
            const std::size_t at = random_() % (text.size() + 1);
            text.insert(at, 1, random_() % 2 == 0 ? '\r' : '\0');
        }
        return text;
    }

    std::mt19937& engine() { return random_; }

private:
    std::mt19937 random_; // NOLINT(cert-msc32-c,cert-msc51-cpp): the same cases on every run
};

} // namespace map2tbl::test_support

#endif
