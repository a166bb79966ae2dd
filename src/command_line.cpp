/*
 * Walks argv once from left to right and turns its words into items or one stored mistake. read()
 * matches a word against the option table, and take_value() settles the value and may move at_
 * past a second word. fail() only stores what went wrong, so a mistake is not told until the
 * program calls tell_mistake(). Once a mistake is stored, read() gives false on every further
 * call. The messages all end in finish(), which adds the usage and sends them.
 */
#include "command_line.hpp"

#include "command_words.hpp"

namespace map2tbl {

// Further forms are indented by seven blanks, the width of "usage: ", so that the program's name
// stands in one column. The text is only added to; sending it is left to the caller.
message& add_usage(message& text, const program_usage& usage, const char* line_end)
{
    bool first = true;
    for (const char* const form : usage.forms) {
        if (first)
            text.add("usage: ");
        else if (usage.one_line)
            text.add(", or ");
        else
            text.add(line_end).add("       ");
        text.add(usage.name).add(" ").add(form);
        first = false;
    }
    return text.add(line_end);
}

// The usage, the option table, argv and errors are referred to, not copied, so they must outlive
// this object.
command_line::command_line(
    const program_usage& usage, std::span<const option_rule> options, int argc, native_char** argv, byte_sink& errors)
    : usage_(usage)
    , options_(options)
    , argc_(argc)
    , argv_(argv)
    , errors_(errors)
{
}

bool command_line::read(item& next)
{
    while (!mistaken() && at_ < argc_) {
        native_char* const word = argv_[at_++];
        // Tested before the words without '-', which would take /? as a name. In a table without
        // --help it falls through and is read as a word.
        if (!words_only_ && is_dos_help(word)) {
            for (const option_rule& option : options_) {
                if (option.long_name == "--help") {
                    next = {option.id, nullptr, word};
                    return true;
                }
            }
        }
        // An empty word ends at the first test of its characters, as its zero byte is not '-', and
        // is read as a word.
        if (words_only_ || word[0] != '-' || word[1] == 0) {
            next = {no_option, word, word};
            return true;
        }
        if (is_word(word, "--")) {
            words_only_ = true;
            continue;
        }
        for (const option_rule& option : options_) {
            for (const std::string_view spelling : {option.short_name, option.long_name}) {
                // begins_with() is true for an empty text, so an option without a short or long
                // name would match every word here.
                if (spelling.empty() || !begins_with(word, spelling))
                    continue;
                native_char* const rest = word + spelling.size();
                if (*rest == 0)
                    return take_value(option, nullptr, spelling, next);
                if (option.value == option_rule::value_kind::none) {
                    // --grid=x: an option that takes no value; -ox is no
                    // short option without a value.
                    if (spelling.starts_with("--") && *rest == '=')
                        return fail(mistake::unwanted_value, word, spelling);
                    continue;
                }
                if (spelling.starts_with("--")) {
                    // A longer word is not this option: for --outputs the rest is "s", so the
                    // search goes on and may end as an unknown option.
                    if (*rest != '=')
                        continue;
                    next.word = word;
                    return take_value(option, rest + 1, spelling, next);
                }
                // After a short spelling the whole rest is the value, even an '=': -o=x gives
                // "=x".
                next.word = word;
                return take_value(option, rest, spelling, next);
            }
        }
        if (lenient_) {
            next = {no_option, word, word};
            return true;
        }
        return fail(mistake::unknown_option, word);
    }
    return false;
}

// The value of option, glued to its spelling or (glued is nullptr) the
// next word where it needs one.
bool command_line::take_value(const option_rule& option, native_char* glued, std::string_view spelling, item& next)
{
    // read() has already moved at_ past this word. It is fetched before at_ moves again, so that
    // item.word stays the option and not its value.
    native_char* const word = argv_[at_ - 1];
    native_char* value = glued;
    if (glued == nullptr && option.value == option_rule::value_kind::needed) {
        if (at_ == argc_) {
            if (lenient_) {
                next = {no_option, word, word};
                return true;
            }
            return fail(mistake::missing_value, word, spelling);
        }
        // The next word is taken whatever it looks like, so "-o --flag" names a file --flag, and a
        // "--" here does not end the options.
        value = argv_[at_++];
    }
    // A needed value is not null by now, so its first character can be read. An optional one may
    // be empty: --fill= gives "", where --fill gives nullptr.
    if (option.value == option_rule::value_kind::needed && value[0] == 0)
        return fail(mistake::missing_value, word, spelling);
    next = {option.id, value, word};
    return true;
}

// Gives false so that read() and take_value() can return its result as their own. The word and
// spelling are kept as views into argv and the option table.
bool command_line::fail(mistake what, const native_char* word, std::string_view spelling)
{
    mistake_ = what;
    fault_ = word;
    fault_spelling_ = spelling;
    return false;
}

// The first line feed ends the mistake's own line, which the callers leave open.
void command_line::finish(message& text) const { add_usage(text.add("\n"), usage_).send(); }

void command_line::tell_mistake() const
{
    message text(errors_);
    text.add(usage_.name).add(": ");
    switch (mistake_) {
    case mistake::unknown_option:
        add_name(text.add("unknown option "), fault_);
        break;
    case mistake::missing_value:
        text.add(fault_spelling_.data(), fault_spelling_.size()).add(" needs ");
        // Only the spelling was stored, so the option is found again by it to get its needs text.
        for (const option_rule& option : options_)
            if (option.short_name == fault_spelling_ || option.long_name == fault_spelling_)
                text.add(option.needs);
        break;
    case mistake::unwanted_value:
        add_name(text.add(fault_spelling_.data(), fault_spelling_.size()).add(" takes no value: "), fault_);
        break;
    case mistake::none:
        break;
    }
    finish(text);
}

void command_line::tell(const char* text, const native_char* word) const
{
    message out(errors_);
    out.add(usage_.name).add(": ").add(text);
    if (word != nullptr)
        add_name(out, word);
    finish(out);
}

void command_line::tell_missing_word(const char* what) const
{
    message out(errors_);
    out.add(usage_.name).add(": no ").add(what).add(" given");
    finish(out);
}

} // namespace map2tbl
