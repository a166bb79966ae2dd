#include "codepages/code_pages.hpp"
#include "codepages/code_page_store.hpp"
#include "text/text_tools.hpp"

#include <algorithm>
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
        // Reached with ignored characters skipped on both sides, so "cp437-" still equals "cp437".
        // Both must end together: "cp43" is not "cp437". The end of text is given by size and not
        // by a zero, which lets callers pass "CP437.TBL" cut to 5 characters.
        if (i == size || *name == 0)
            return i == size && *name == 0;
        if (folded(text[i]) != folded(*name))
            return false;
        ++i;
        ++name;
    }
}

stored_page record_of(std::size_t index)
{
    stored_page record{};
    // The stored record is only addressed here and read through copy_stored. The index is not
    // checked; it must be below known_code_pages.
    copy_stored(&stored_pages[index], &record, sizeof record);
    return record;
}

// Where a page's texts are copied out: static storage, as they are too
// large for the DOS programs' stack. One page_texts at a time uses it, and
// none outlives the lookup that made it.
std::array<char, page_texts_room>& texts_storage()
{
    static std::array<char, page_texts_room> storage;
    return storage;
}

// The texts of one page, copied out: texts[0] is its first name.
struct page_texts {
    stored_page record{};
    std::array<char, page_texts_room>& texts = texts_storage();

    explicit page_texts(std::size_t index)
        : record(record_of(index))
    {
        // Overwrites the texts of any earlier page_texts. The copy relies on record being
        // initialised first and on the page's texts fitting in page_texts_room.
        copy_stored(stored_page_texts + record.names, texts.data(), record.end - record.names);
    }
    // Offsets in the record count from the start of stored_page_texts, but the buffer starts at
    // the page's first name: with names at 500 and the title at 530, the title is at 30 here.
    const char* at(std::uint16_t offset) const { return texts.data() + (offset - record.names); }
};

template <std::size_t room> void copy_text(const char* text, std::array<char, room>& to)
{
    // Stops one short of room, so that a text that is too long is cut and still ends with a zero.
    std::size_t i = 0;
    for (; i + 1 < room && text[i] != 0; ++i)
        to[i] = text[i];
    to[i] = 0;
}

std::size_t find(const char* text, std::size_t size, std::uint16_t* found, std::size_t room)
{
    std::size_t count = 0;
    for (std::size_t index = 0; index < known_code_pages; ++index) {
        const page_texts page(index);
        // The ready table's name counts as one more name. A page is counted once however many of
        // its names match, so a result of 2 means two pages and not two spellings.
        bool named = same_name(text, size, page.at(page.record.file_name));
        const char* name = page.texts.data();
        for (std::size_t n = 0; n < page.record.name_count && !named; ++n) {
            named = same_name(text, size, name);
            while (*name != 0)
                ++name;
            ++name;
        }
        // The count goes on when found is full: with room for 1 and two matches, the first index
        // is stored and 2 is returned, which is how callers with a single slot notice an ambiguous
        // name.
        if (named && count++ < room)
            found[count - 1] = static_cast<std::uint16_t>(index);
    }
    return count;
}

// The pages whose title is text, as names compare.
std::size_t find_title(const char* text, std::size_t size, std::uint16_t* found, std::size_t room)
{
    std::size_t count = 0;
    for (std::size_t index = 0; index < known_code_pages; ++index) {
        const page_texts page(index);
        if (same_name(text, size, page.at(page.record.title)) && count++ < room)
            found[count - 1] = static_cast<std::uint16_t>(index);
    }
    return count;
}

// The folded spelling of text into to, cut at its room.
template <std::size_t room> std::size_t folded_spelling(const char* text, std::array<char, room>& to)
{
    // The result has no ending zero; the returned size is its only end. "CP-437" gives "cp437" and
    // 5.
    std::size_t n = 0;
    for (; *text != 0 && n < room; ++text)
        if (!ignored(*text))
            to[n++] = folded(*text);
    return n;
}

// The number of letters to add, drop or change to make one folded
// spelling the other.
template <std::size_t room>
std::size_t edit_distance(const std::array<char, room>& one, std::size_t one_size, const std::array<char, room>& other,
    std::size_t other_size)
{
    // One row of the usual distance table is enough: after round i, row[j] is the distance between
    // the first i letters of one and the first j of other. Row 0 is j, as j letters must be added
    // to nothing.
    std::array<std::size_t, room + 1> row{};
    for (std::size_t j = 0; j <= other_size; ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= one_size; ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= other_size; ++j) {
            // The old row[j] is saved before it is overwritten, because it is the diagonal for the
            // next j.
            const std::size_t above = row[j];
            const std::size_t changed = diagonal + (one[i - 1] == other[j - 1] ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, changed});
            diagonal = above;
        }
    }
    return row[other_size];
}

// The scripts that tell a page's letters from 0x80, as suggestions keep
// to the one that a name asks for.
enum class script : unsigned char { latin, greek, cyrillic, hebrew, arabic, thai, count };

script script_of(std::uint16_t value)
{
    if ((value >= 0x0370 && value < 0x0400) || (value >= 0x1F00 && value < 0x2000))
        return script::greek;
    if (value >= 0x0400 && value < 0x0530)
        return script::cyrillic;
    if ((value >= 0x0590 && value < 0x0600) || (value >= 0xFB1D && value < 0xFB50))
        return script::hebrew;
    if ((value >= 0x0600 && value < 0x0780) || (value >= 0xFB50 && value < 0xFE00)
        || (value >= 0xFE70 && value < 0xFF00))
        return script::arabic;
    if (value >= 0x0E00 && value < 0x0E80)
        return script::thai;
    return script::latin;
}

// The script other than Latin of most of a page's codes from 0x80, where
// it has an eighth of them at least (ISO 8859-8's 27 Hebrew letters);
// Latin otherwise.
script page_script(std::size_t index)
{
    static page_values values;
    copy_stored(stored_page_values[index], values.data(), sizeof values);
    std::array<std::size_t, static_cast<std::size_t>(script::count)> counts{};
    for (const std::uint16_t value : values)
        ++counts[static_cast<std::size_t>(script_of(value))];
    script most = script::latin;
    std::size_t most_codes = aligned_entries / 8 - 1;
    for (std::size_t s = 1; s < counts.size(); ++s) {
        if (counts[s] > most_codes) {
            most = static_cast<script>(s);
            most_codes = counts[s];
        }
    }
    return most;
}

// The script that a name's words ask for ("MS-DOS Greek", "cyrillic-dos"),
// or count where it names none.
script script_named(const std::array<char, page_name_room>& folded_name, std::size_t size)
{
    struct word {
        const char* text;
        script what;
    };
    static constexpr std::array<word, 7> words
        = {{{"greek", script::greek}, {"cyril", script::cyrillic}, {"russian", script::cyrillic},
            {"hebrew", script::hebrew}, {"arab", script::arabic}, {"farsi", script::arabic}, {"thai", script::thai}}};
    for (const word& w : words) {
        const std::size_t length = text_length(w.text);
        for (std::size_t at = 0; at + length <= size; ++at)
            if (std::equal(w.text, w.text + length, folded_name.data() + at))
                return w.what;
    }
    return script::count;
}

bool find_one(const char* text, std::size_t size, code_page& page)
{
    std::uint16_t index = no_code_page;
    if (size == 0 || find(text, size, &index, 1) != 1)
        return false;
    load_code_page(index, page);
    return true;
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
        // Only the text is folded, so the words above must be in lower case. Hyphens and blanks
        // are not skipped here.
        for (; i < size && word[i] != 0 && folded(text[i]) == word[i]; ++i) { }
        if (word[i] != 0)
            continue;
        bool digits = true;
        for (std::size_t j = i; j < size; ++j)
            digits = digits && text[j] >= '0' && text[j] <= '9';
        // Digits may follow only the word that starts with l: "latin10" is generic, while "greek8"
        // is not and goes on to the lookup.
        if (i == size || (digits && word[0] == 'l'))
            return true;
    }
    return false;
}

} // namespace

void load_code_page(std::size_t index, code_page& page)
{
    const page_texts texts(index);
    page.index = static_cast<std::uint16_t>(index);
    page.main_names = texts.record.main_names;
    copy_text(texts.texts.data(), page.name);
    copy_text(texts.at(texts.record.title), page.title);
    copy_text(texts.at(texts.record.file_name), page.file_name);
    copy_stored(stored_page_values[index], page.values.data(), sizeof page.values);
}

bool code_page_name(std::size_t index, std::size_t n, std::array<char, page_name_room>& name)
{
    const page_texts page(index);
    // The title follows the last name directly, so walking on without this test would give other
    // texts as names.
    if (n >= page.record.name_count)
        return false;
    const char* text = page.texts.data();
    for (; n > 0; --n)
        text += text_length(text) + 1;
    copy_text(text, name);
    return true;
}

void code_page_source(std::size_t index, std::array<char, page_source_room>& source)
{
    const page_texts page(index);
    copy_text(page.at(page.record.source), source);
}

std::size_t find_code_pages(const char* name, std::uint16_t* found, std::size_t room)
{
    const std::size_t size = text_length(name);
    const std::size_t count = size == 0 ? 0 : find(name, size, found, room);
    // A name of an encoding that is no code table is no title: IBM-Thai is
    // Java's EBCDIC page, not IBM's Thai one.
    if (count == 0 && unheld_page(name) != unheld_reason::none)
        return 0;
    // A ready table's or a mapping file's name: CP437.TBL.
    constexpr std::size_t extension = 4;
    if (count > 0 || size <= extension || name[size - extension] != '.')
        return count > 0 || size == 0 ? count : find_title(name, size, found, room);
    const char* const end = name + size - extension + 1;
    const bool known = (same_name(end, 3, "tbl") || same_name(end, 3, "txt"));
    return known ? find(name, size - extension, found, room) : find_title(name, size, found, room);
}

bool find_code_page(const char* name, code_page& page)
{
    std::uint16_t index = no_code_page;
    if (find_code_pages(name, &index, 1) != 1)
        return false;
    load_code_page(index, page);
    return true;
}

unheld_reason unheld_page(const char* name, code_page* single_bytes)
{
    const std::size_t size = text_length(name);
    // The reason's letter, the name and, for a double-byte page, '=' and
    // the name of the page of its single bytes.
    std::array<char, 2 * page_name_room + 1> entry{};
    for (std::size_t at = 0; size > 0 && at + 1 < unheld_names_size;) {
        const std::size_t chunk = std::min(entry.size() - 1, unheld_names_size - at);
        copy_stored(stored_unheld_names + at, entry.data(), chunk);
        entry[chunk] = 0;
        const std::size_t length = text_length(entry.data());
        char* const page = std::find(entry.data(), entry.data() + length, '=');
        *page = 0;
        if (same_name(name, size, entry.data() + 1)) {
            if (single_bytes != nullptr && page != entry.data() + length)
                (void)find_code_page(page + 1, *single_bytes);
            return static_cast<unheld_reason>(entry[0]);
        }
        at += length + 1;
    }
    return unheld_reason::none;
}

std::size_t similar_code_page_names(const char* name, std::array<char, page_name_room>* found, std::size_t room)
{
    std::array<char, page_name_room> wanted{};
    const std::size_t wanted_size = folded_spelling(name, wanted);
    // A few letters off, fewer in a short name.
    const std::size_t within = 1 + wanted_size / 4;
    struct near {
        std::size_t distance;
        std::uint16_t index;
    };
    // More than are shown: those of another script than the name asks for
    // are left out after.
    constexpr std::size_t most = 8;
    std::array<near, most> nearest{};
    std::size_t held = 0;
    const std::size_t shown = std::min(room, most);
    room = shown > 0 ? most : 0;
    for (std::size_t index = 0; index < known_code_pages && room > 0; ++index) {
        const page_texts page(index);
        std::size_t best = within + 1;
        const char* text = page.texts.data();
        for (std::size_t n = 0; n < page.record.name_count; ++n) {
            std::array<char, page_name_room> spelling{};
            const std::size_t size = folded_spelling(text, spelling);
            best = std::min(best, edit_distance(wanted, wanted_size, spelling, size));
            text += text_length(text) + 1;
        }
        if (best > within)
            continue;
        // Kept in order, the first of equals first.
        std::size_t at = held < room ? held++ : room;
        while (at > 0 && nearest[at - 1].distance > best) {
            if (at < room)
                nearest[at] = nearest[at - 1];
            --at;
        }
        if (at < room)
            nearest[at] = {best, static_cast<std::uint16_t>(index)};
    }
    const script asked = script_named(wanted, wanted_size);
    std::size_t told = 0;
    for (std::size_t i = 0; i < held && told < shown; ++i) {
        if (asked != script::count && page_script(nearest[i].index) != asked)
            continue;
        // The page's name nearest in spelling.
        const page_texts page(nearest[i].index);
        const char* text = page.texts.data();
        const char* chosen = text;
        for (std::size_t n = 0; n < page.record.name_count; ++n) {
            std::array<char, page_name_room> spelling{};
            const std::size_t size = folded_spelling(text, spelling);
            if (edit_distance(wanted, wanted_size, spelling, size) == nearest[i].distance) {
                chosen = text;
                break;
            }
            text += text_length(text) + 1;
        }
        // A name of several pages is told once.
        std::array<char, page_name_room> spelling{};
        const std::size_t size = folded_spelling(chosen, spelling);
        bool again = false;
        for (std::size_t j = 0; j < told && !again; ++j) {
            std::array<char, page_name_room> other{};
            again = folded_spelling(found[j].data(), other) == size
                && std::equal(other.begin(), other.begin() + size, spelling.begin());
        }
        if (!again)
            copy_text(chosen, found[told++]);
    }
    return told;
}

bool code_page_of_file_name(const char* path, code_page& page)
{
    const char* base = path;
    for (const char* p = path; *p != 0; ++p)
        if (is_path_separator(*p))
            base = p + 1;
    std::size_t size = 0;
    std::size_t dot = 0;
    for (; base[size] != 0; ++size)
        if (base[size] == '.')
            dot = size;
    // Only the last extension goes, so "cp866.old.txt" is looked up as "cp866.old" and finds
    // nothing. A leading dot is no extension: ".txt" stays whole.
    if (dot > 0)
        size = dot;
    return !generic_file_name(base, size) && find_one(base, size, page);
}

std::size_t differences(const page_values& one, const page_values& other)
{
    std::size_t n = 0;
    for (std::size_t k = 0; k < aligned_entries; ++k)
        n += one[k] != other[k] ? 1 : 0;
    return n;
}

bool holds_values(const page_values& values)
{
    for (const std::uint16_t value : values)
        if (value != 0)
            return true;
    return false;
}

bool resembles(const code_page_match& match, const page_values& values)
{
    // The index has to be tested, as an unfilled match has 0 differences and would otherwise pass
    // for a perfect one.
    return match.index != no_code_page && match.differences <= nearest_within && holds_values(values);
}

void nearest_code_pages(const page_values& values, code_page_match* nearest, std::size_t count)
{
    std::size_t held = 0;
    page_values page{};
    for (std::size_t index = 0; index < known_code_pages; ++index) {
        copy_stored(stored_page_values[index], page.data(), sizeof page);
        const code_page_match match{static_cast<std::uint16_t>(index), differences(page, values)};
        // Kept in order, the first of equals first.
        std::size_t at = held < count ? held++ : count;
        // The same ordered insertion as for similar names, here by differing codes. When count
        // exceeds the number of known pages, the places left over keep what the caller put there.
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
