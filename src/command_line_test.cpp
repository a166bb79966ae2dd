// The option reader: each spelling of an option and its value, each kind
// of mistake with its whole message, map2tbl's lenient reading, and both
// layouts of a usage.
#include "command_line.hpp"
#include "support/memory_io.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace map2tbl {
namespace {

// The values count from 0 and index names in reading(), so both must keep the same order. None may
// be -1, which is no_option.
enum option_id { flag, fill, output, help };
// One option at least for each kind of value: none, optional and needed. The empty short names
// also check that an empty spelling matches no word.
constexpr option_rule options[] = {
    {"", "--flag", flag},
    {"", "--fill", fill, option_rule::value_kind::optional},
    output_option(output),
    {"", "--help", help},
};
constexpr const char* forms[] = {"[--flag] [--fill[=VALUE]] [-o FILE] NAME...", "--help"};
constexpr program_usage usage{"prog", forms};
// Written out by hand, not built with add_usage(), so that a change of the layout shows up in the
// tests of mistakes too.
const std::string usage_text = "usage: prog [--flag] [--fill[=VALUE]] [-o FILE] NAME...\n"
                               "       prog --help\n";

// What reading words gives: a line for each item read, "ID VALUE" ("-"
// for none; "word VALUE" for a word that is no option), then the message
// of a mistake.
std::string reading(std::vector<std::string> words, bool lenient = false)
{
    // The pointers go into the strings of words, which is this function's own copy and must not
    // change while line reads them. No null pointer ends the list, as the reader stops at argc.
    std::vector<native_char*> argv;
    std::string program = "prog";
    // Reading starts at argv[1], so the program's name has to fill the first place.
    argv.push_back(program.data());
    for (std::string& word : words)
        argv.push_back(word.data());
    memory_sink errors;
    command_line line(usage, options, static_cast<int>(argv.size()), argv.data(), errors);
    if (lenient)
        line.read_leniently();
    std::string out;
    const char* const names[] = {"flag", "fill", "output", "help"};
    for (command_line::item item{}; line.read(item);) {
        out += item.id == command_line::no_option ? "word" : names[item.id];
        // A value left out shows as "-" and an empty one as nothing after the blank, which keeps
        // "fill -" and "fill " apart.
        out += " " + (item.value == nullptr ? std::string("-") : std::string(item.value));
        // No expected text holds " ?", so an item that comes back without its word fails its case.
        out += item.word == nullptr ? " ?" : "";
        out += "\n";
    }
    if (line.mistaken())
        line.tell_mistake();
    // Items read before a mistake stay in front of its message, which checks that reading got as
    // far as the word at fault. Without a mistake nothing is added after them.
    return out + errors.bytes;
}

// lenient stands last with a default, so that the strict cases can leave it out.
struct reading_case {
    const char* name;
    std::vector<std::string> words;
    std::string want;
    bool lenient = false;
};

TEST(CommandLine, ReadsEachSpellingAndTellsEachMistake)
{
    // Starts after the spelling, because the message names the one that was used: "-o" in one
    // case, "--output" in another.
    const std::string needs_file = " needs the name of the file to write\n" + usage_text;
    // The /? case holds only where is_dos_help() gives false. Built with _WIN32 or MAP2TBL_DOS,
    // the same word would be read as --help and give "help -".
    const std::vector<reading_case> cases = {
        {"nothing", {}, ""},
        {"words and an option", {"a", "--flag", "b"}, "word a\nflag -\nword b\n"},
        {"-o FILE", {"-o", "t.tbl", "a"}, "output t.tbl\nword a\n"},
        {"-oFILE", {"-ot.tbl"}, "output t.tbl\n"},
        {"-ox and a word", {"-ox", "T.TBL"}, "output x\nword T.TBL\n"},
        {"--output=FILE", {"--output=t.tbl"}, "output t.tbl\n"},
        {"--output FILE", {"--output", "t.tbl"}, "output t.tbl\n"},
        {"a value that looks like an option", {"-o", "--flag"}, "output --flag\n"},
        {"-o twice", {"-o", "a", "-o", "b"}, "output a\noutput b\n"},
        {"an optional value left out", {"--fill", "a"}, "fill -\nword a\n"},
        {"an optional value", {"--fill=fffd"}, "fill fffd\n"},
        {"an optional value that is empty", {"--fill="}, "fill \n"},
        {"- is a word", {"-"}, "word -\n"},
        {"after --, options are words", {"--", "--flag", "-o"}, "word --flag\nword -o\n"},
        {"a second -- is a word", {"--", "--"}, "word --\n"},
        {"/? is a name here", {"/?"}, "word /?\n"},
        {"an unknown option", {"a", "--color", "b"}, "word a\nprog: unknown option --color\n" + usage_text},
        {"a longer option than one known", {"--flags"}, "prog: unknown option --flags\n" + usage_text},
        {"a short option unknown", {"-x"}, "prog: unknown option -x\n" + usage_text},
        {"a longer option than one that takes a value", {"--outputs", "a"},
            "prog: unknown option --outputs\n" + usage_text},
        {"-o at the end", {"a", "-o"}, "word a\nprog: -o" + needs_file},
        {"--output at the end", {"--output"}, "prog: --output" + needs_file},
        {"-o with an empty name", {"-o", "", "a"}, "prog: -o" + needs_file},
        {"--output= with an empty name", {"--output=", "a"}, "prog: --output" + needs_file},
        {"a value given to an option that takes none", {"--flag=yes"},
            "prog: --flag takes no value: --flag=yes\n" + usage_text},
        {"--help=x", {"--help=x"}, "prog: --help takes no value: --help=x\n" + usage_text},
        // map2tbl's reading: what it does not know is a word.
        {"lenient: an unknown option is a word", {"--color", "-x", "-o", "t"}, "word --color\nword -x\noutput t\n",
            true},
        {"lenient: -o at the end is a word", {"a", "-o"}, "word a\nword -o\n", true},
        {"lenient: --output at the end is a word", {"--output"}, "word --output\n", true},
        {"lenient: an empty name is still a mistake", {"-o", ""}, "prog: -o" + needs_file, true},
        {"lenient: --output= is still a mistake", {"--output="}, "prog: --output" + needs_file, true},
    };
    for (const reading_case& c : cases) {
        // Names the case in a failure's output, as all cases share one EXPECT_EQ and the loop goes
        // on after a failure.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reading(c.words, c.lenient), c.want);
    }
}

TEST(CommandLine, TellsTheProgramsOwnMistakes)
{
    memory_sink errors;
    std::string word = "extra";
    std::vector<native_char*> argv = {word.data()};
    // With argc 1 there is nothing to read: these messages need no earlier read() and no stored
    // mistake, and can be told from a const object.
    const command_line line(usage, options, 1, argv.data(), errors);
    line.tell_extra_word(word.data());
    line.tell_missing_word("mapping file");
    line.tell("not a hexadecimal value of 16 bits: ", word.data());
    line.tell("--fill repairs one mapping file at a time");
    // The sink gathers all four messages in order, and the usage must follow each of them. The
    // last call gives no word, so its text ends the line directly.
    EXPECT_EQ(errors.bytes,
        "prog: one word too many: extra\n" + usage_text + "prog: no mapping file given\n" + usage_text
            + "prog: not a hexadecimal value of 16 bits: extra\n" + usage_text
            + "prog: --fill repairs one mapping file at a time\n" + usage_text);
}

TEST(CommandLine, WritesAUsageOnLinesOrOnOne)
{
    // The usages below hold spans into these arrays, not copies, so the arrays must live as long
    // as cases.
    constexpr const char* two[] = {"MAPFILE > TABLE", "-o TABLE MAPFILE"};
    constexpr const char* one[] = {"MAPFILE"};
    struct usage_case {
        program_usage usage;
        const char* line_end;
        std::string want;
    };
    // With one_line the line end comes once, after the last form; without it, after each form. A
    // single form reads the same in both layouts, as the last two cases show.
    const std::vector<usage_case> cases = {
        {{"map2tbl", two, true}, "\r\n", "usage: map2tbl MAPFILE > TABLE, or map2tbl -o TABLE MAPFILE\r\n"},
        {{"map2tbl", two}, "\n", "usage: map2tbl MAPFILE > TABLE\n       map2tbl -o TABLE MAPFILE\n"},
        {{"mapcheck", one}, "\n", "usage: mapcheck MAPFILE\n"},
        {{"mapcheck", one, true}, "\n", "usage: mapcheck MAPFILE\n"},
    };
    for (const usage_case& c : cases) {
        // A sink for each case, so that bytes holds one usage alone.
        memory_sink out;
        message text(out);
        add_usage(text, c.usage, c.line_end).send();
        EXPECT_EQ(out.bytes, c.want);
    }
}

} // namespace
} // namespace map2tbl
