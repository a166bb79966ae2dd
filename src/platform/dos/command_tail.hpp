// The words of a DOS command tail, as DOS and Windows users write them:
// words are parted by blanks and tabs, a double quote starts or ends a
// part of a word in which blanks and tabs are kept, and the quotes
// themselves are dropped, so that "CP 850" is one word and "" an empty
// one. A backslash is a path's separator here, never an escape. The tail
// ends at its length or at its CR, whichever comes first.
#ifndef MAP2TBL_DOS_COMMAND_TAIL_HPP
#define MAP2TBL_DOS_COMMAND_TAIL_HPP

#include <cstddef>

namespace map2tbl {

// Splits the length bytes of text into words, each copied into words and
// ended by a zero byte, with their addresses in argv from argv[first] on
// and a null pointer after the last. words needs length + 1 bytes and
// argv first + length / 2 + 2 places. Gives the number of places filled.
inline int split_command_tail(const unsigned char* text, std::size_t length, char* words, char** argv, int first)
{
    int count = first;
    std::size_t out = 0;
    bool in_word = false;
    bool quoted = false;
    for (std::size_t i = 0; i < length && text[i] != 0x0D; ++i) {
        const unsigned char c = text[i];
        if (!quoted && (c == ' ' || c == '\t')) {
            if (in_word)
                words[out++] = 0;
            in_word = false;
            continue;
        }
        if (!in_word)
            argv[count++] = &words[out];
        in_word = true;
        if (c == '"')
            quoted = !quoted;
        else
            words[out++] = static_cast<char>(c);
    }
    if (in_word)
        words[out] = 0;
    argv[count] = nullptr;
    return count;
}

} // namespace map2tbl

#endif
