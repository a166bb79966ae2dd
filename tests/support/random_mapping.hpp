// Random mapping files drawn from the bytes that the rules care about,
// for the tests that hold a conversion against the plain model.
#ifndef MAP2TBL_RANDOM_MAPPING_HPP
#define MAP2TBL_RANDOM_MAPPING_HPP

#include <random>
#include <string>

namespace map2tbl::test_support {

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

    std::mt19937& engine() { return random_; }

private:
    std::mt19937 random_; // NOLINT(cert-msc32-c,cert-msc51-cpp): the same cases on every run
};

} // namespace map2tbl::test_support

#endif
