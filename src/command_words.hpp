// Comparing command-line words, which are UTF-16 on Windows and bytes
// elsewhere, with the ASCII texts of options.
#ifndef MAP2TBL_COMMAND_WORDS_HPP
#define MAP2TBL_COMMAND_WORDS_HPP

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace map2tbl {

// True when word is text.
template <class Char> bool is_word(const Char* word, std::string_view text)
{
    std::size_t i = 0;
    for (; word[i] != 0 && i < text.size(); ++i)
        if (word[i] != static_cast<Char>(text[i]))
            return false;
    return word[i] == 0 && i == text.size();
}

// True when word is /?, where no file can be called so and it is how
// users ask a program for help: on DOS and Windows.
template <class Char> bool is_dos_help([[maybe_unused]] const Char* word)
{
#if defined(_WIN32) || defined(MAP2TBL_DOS)
    return is_word(word, "/?");
#else
    return false;
#endif
}

// True when word begins with text.
template <class Char> bool begins_with(const Char* word, std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        if (word[i] != static_cast<Char>(text[i]))
            return false;
    return true;
}

// The value of a character of a word, 0 to 0xFF for bytes, 0 to 0xFFFF
// for UTF-16 units.
template <class Char> unsigned code_unit(Char c) { return static_cast<std::make_unsigned_t<Char>>(c); }

// Copies word into text as ASCII, with '?' for each other character, and
// a terminating zero; false when it does not fit. Names of code pages are
// ASCII, so a word with other characters names none.
template <class Char, std::size_t Size> bool ascii_word(const Char* word, std::array<char, Size>& text)
{
    std::size_t size = 0;
    for (; word[size] != 0; ++size) {
        if (size + 1 == Size)
            return false;
        const unsigned c = code_unit(word[size]);
        text[size] = c > 0 && c < 0x80 ? static_cast<char>(c) : '?';
    }
    text[size] = 0;
    return true;
}

} // namespace map2tbl

#endif
