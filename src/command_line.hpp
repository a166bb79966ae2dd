// Reading a program's command line, the same way in every program of the
// family: a table of the options that the program takes, read word by
// word, and one message for each kind of mistake, which names the word at
// fault and is followed by the program's usage.
//
// An option has a short spelling (-o), a long one (--output) or both. A
// value that an option needs follows its short spelling glued (-oFILE) or
// as the next word (-o FILE), and its long one after '=' (--output=FILE)
// or as the next word; an empty value is no value. An option whose value
// may be left out takes it only glued (--fill=VALUE). After "--" every
// word is a word, and "-" alone is a word too. On DOS and Windows, where
// no file can be called so, "/?" is the option --help.
#ifndef MAP2TBL_COMMAND_LINE_HPP
#define MAP2TBL_COMMAND_LINE_HPP

#include "platform/system_io.hpp"

#include <initializer_list>
#include <span>
#include <string_view>

namespace map2tbl {

struct option_rule {
    enum class value_kind { none, needed, optional };

    std::string_view short_name; // "-o", or empty
    std::string_view long_name; // "--output", or empty
    int id;
    value_kind value = value_kind::none;
    // What a missing value is told as: "-o needs the name of the file to
    // write".
    const char* needs = "";
};

// -o FILE and --output=FILE, which every program of the family reads.
constexpr option_rule output_option(int id)
{
    return {"-o", "--output", id, option_rule::value_kind::needed, "the name of the file to write"};
}

// What a program tells of itself: its name, written once, and its usage,
// one form to a line after the name.
struct program_usage {
    const char* name;
    std::span<const char* const> forms;
    // The forms on one line, joined by ", or ", where there are few.
    bool one_line = false;
};

// Writes "usage: NAME FORM", with each further form on a line of its own
// or after ", or ", each line ended by line_end.
message& add_usage(message& text, const program_usage& usage, const char* line_end = "\n");

class command_line {
public:
    // A word of the command line as it was read: an option, with the
    // value that it was given (nullptr without one), or a word that is no
    // option (id is no_option and value the word).
    struct item {
        int id;
        native_char* value;
        native_char* word; // the word as written, for messages
    };
    static constexpr int no_option = -1;

    // The words of argv after the program's own, to be read with the
    // options of the table, whose ids are each 0 or more. Mistakes are
    // told on errors.
    command_line(const program_usage& usage, std::span<const option_rule> options, int argc, native_char** argv,
        byte_sink& errors = error_messages());

    // Reads the next option or word into next; false at the end of the
    // words or at a mistake, which mistaken() then tells.
    bool read(item& next);
    bool mistaken() const { return mistake_ != mistake::none; }

    // From now on an unknown option, and an option whose value would lie
    // past the last word, is read as a word, not told as a mistake: map2tbl
    // reads the words before its last so, and ignores the others.
    void read_leniently() { lenient_ = true; }

    // Tells the mistake that read() met, then the usage.
    void tell_mistake() const;
    // Tells "NAME: TEXT", the word after it where one is given, then the
    // usage: for a mistake that only the program can see.
    void tell(const char* text, const native_char* word = nullptr) const;
    // "NAME: one word too many: WORD"
    void tell_extra_word(const native_char* word) const { tell("one word too many: ", word); }
    // "NAME: no WHAT given"
    void tell_missing_word(const char* what) const;

private:
    enum class mistake { none, unknown_option, missing_value, unwanted_value };

    bool fail(mistake what, const native_char* word, std::string_view spelling = {});
    bool take_value(const option_rule& option, native_char* glued, std::string_view spelling, item& next);
    void finish(message& text) const;

    const program_usage& usage_;
    std::span<const option_rule> options_;
    int argc_;
    native_char** argv_;
    byte_sink& errors_;
    int at_ = 1;
    bool words_only_ = false;
    bool lenient_ = false;
    mistake mistake_ = mistake::none;
    const native_char* fault_ = nullptr;
    std::string_view fault_spelling_;
};

} // namespace map2tbl

#endif
