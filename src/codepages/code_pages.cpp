#include "code_pages.hpp"

#include <array>

namespace map2tbl {

namespace {

// Names compare without case, '-', '_' and blanks.
bool ignored(char c) { return c == '-' || c == '_' || c == ' '; }
char folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// True when the first size characters of text are name, as names compare.
bool same_name(const char* text, std::size_t size, const char* name)
{
    std::size_t i = 0;
    for (;;) {
        while (i < size && ignored(text[i]))
            ++i;
        while (*name != 0 && ignored(*name))
            ++name;
        if (i == size || *name == 0)
            return i == size && *name == 0;
        if (folded(text[i]) != folded(*name))
            return false;
        ++i;
        ++name;
    }
}

const code_page* find(const char* text, std::size_t size)
{
    for (const code_page& page : code_pages) {
        for (const char* name : page.names)
            if (name != nullptr && same_name(text, size, name))
                return &page;
        if (same_name(text, size, page.file_name))
            return &page;
    }
    return nullptr;
}

// Names that vendors give files of pages of their own: Apple's
// CYRILLIC.TXT is Mac OS Cyrillic, not ISO 8859-5. A file's name that is
// one of them, or LATIN and a number, names no page.
bool generic_file_name(const char* text, std::size_t size)
{
    static constexpr std::array<const char*, 9> words
        = {"cyrillic", "greek", "arabic", "hebrew", "thai", "roman", "turkish", "iceland", "latin"};
    for (const char* word : words) {
        std::size_t i = 0;
        for (; i < size && word[i] != 0 && folded(text[i]) == word[i]; ++i) { }
        if (word[i] != 0)
            continue;
        bool digits = true;
        for (std::size_t j = i; j < size; ++j)
            digits = digits && text[j] >= '0' && text[j] <= '9';
        if (i == size || (digits && word[0] == 'l'))
            return true;
    }
    return false;
}

} // namespace

const code_page* find_code_page(const char* name)
{
    std::size_t size = 0;
    while (name[size] != 0)
        ++size;
    return size == 0 ? nullptr : find(name, size);
}

const code_page* code_page_of_file_name(const char* path)
{
    const char* base = path;
    for (const char* p = path; *p != 0; ++p)
        if (*p == '/' || *p == '\\' || *p == ':')
            base = p + 1;
    std::size_t size = 0;
    std::size_t dot = 0;
    for (; base[size] != 0; ++size)
        if (base[size] == '.')
            dot = size;
    if (dot > 0)
        size = dot;
    return size == 0 || generic_file_name(base, size) ? nullptr : find(base, size);
}

std::size_t differences(const code_page& page, const std::array<std::uint16_t, aligned_entries>& values)
{
    std::size_t n = 0;
    for (std::size_t k = 0; k < aligned_entries; ++k)
        n += page.values[k] != values[k] ? 1 : 0;
    return n;
}

bool holds_values(const std::array<std::uint16_t, aligned_entries>& values)
{
    for (const std::uint16_t value : values)
        if (value != 0)
            return true;
    return false;
}

bool resembles(const code_page_match& match, const std::array<std::uint16_t, aligned_entries>& values)
{
    return match.page != nullptr && match.differences <= nearest_within && holds_values(values);
}

void nearest_code_pages(
    const std::array<std::uint16_t, aligned_entries>& values, code_page_match* nearest, std::size_t count)
{
    std::size_t held = 0;
    for (const code_page& page : code_pages) {
        const code_page_match match{&page, differences(page, values)};
        // Kept in order, the first of equals first.
        std::size_t at = held < count ? held++ : count;
        while (at > 0 && nearest[at - 1].differences > match.differences) {
            if (at < count)
                nearest[at] = nearest[at - 1];
            --at;
        }
        if (at < count)
            nearest[at] = match;
    }
}

} // namespace map2tbl
