// mapcheck: tells whether a mapping file will give the aligned code table
// (128 entries, entry k standing for code 0x80 + k), and where and why it
// will not; with --fill, writes a repaired mapping file.
//
//     mapcheck MAPFILE...
//     mapcheck --fill[=VALUE] MAPFILE > FIXED

#include "command_words.hpp"
#include "mapping_check.hpp"
#include "platform/system_io.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace map2tbl;

constexpr int status_aligned = 0;
constexpr int status_wrong = 1;
constexpr int status_trouble = 2;

constexpr const char* usage = "usage: mapcheck [--fill[=VALUE]] MAPFILE...\n";

constexpr const char* help = "usage: mapcheck [--fill[=VALUE]] MAPFILE...\n"
                             "\n"
                             "Reads each mapping file by map2tbl's own rules and tells whether map2tbl will\n"
                             "give the aligned table: 128 entries, entry k standing for code 0x80 + k.\n"
                             "Each finding goes to standard error as FILE:LINE: message, and each file ends\n"
                             "with a line that gives its number of entries and whether they are aligned.\n"
                             "\n"
                             "Errors, which make the table wrong:\n"
                             "  a code of 0x80 to 0xFF missing, given twice, or out of ascending order;\n"
                             "  codes of 0x100 to 0x7FFF, whose entries no byte stands for;\n"
                             "  codes above 0x7FFF, which map2tbl drops (many: a double-byte code page);\n"
                             "  a code or a value that cannot be read, or a value that stops before the\n"
                             "  rest of its field; a line longer than 254 characters; lines that end in CR\n"
                             "  alone; UTF-16 text; a UTF-8 byte order mark; lines after the first 0x1A,\n"
                             "  which map2tbl never reads; no entry at all.\n"
                             "Notes, which leave the table right:\n"
                             "  a code with no value, as files mark undefined codes: its entry is 0x0000.\n"
                             "\n"
                             "  --fill[=VALUE]  write to standard output a mapping file that gives the aligned\n"
                             "                  table: the codes 0x80 to 0xFF in order, each with the file's\n"
                             "                  value and comment, and VALUE (hexadecimal, 0x0000 if not\n"
                             "                  given) with the comment #UNDEFINED for each code it leaves\n"
                             "                  out. Refused, with nothing written, where no repair is sound.\n"
                             "  --help          show this text\n"
                             "  --version       show the version\n"
                             "  --              take the next words as names, even if they begin with '-'\n"
                             "\n"
                             "Exit status: 0 when every file gives the aligned table (or --fill wrote one),\n"
                             "1 when a file does not (or --fill refused it), 2 when a file cannot be opened\n"
                             "or read, or the command line is wrong.\n";

// A hexadecimal value of 16 bits, with or without 0x.
bool parse_value(const native_char* text, std::uint16_t& value)
{
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text += 2;
    unsigned number = 0;
    std::size_t digits = 0;
    for (; *text != 0; ++text, ++digits) {
        const native_char c = *text;
        unsigned digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            return false;
        number = number * 16 + digit;
        if (number > 0xFFFF)
            return false;
    }
    value = static_cast<std::uint16_t>(number);
    return digits > 0;
}

int command_line_error(const char* what, const native_char* word)
{
    message text(error_messages());
    text.add("mapcheck: ").add(what);
    if (word != nullptr)
        add_name(text, word);
    text.add("\n").add(usage).send();
    return status_trouble;
}

// Reports what check_mapping found in the file called name.
void print_report(const native_char* name, const mapping_report& report)
{
    for (const finding& f : report.findings) {
        message text(error_messages());
        add_name(text, name);
        if (f.line > 0)
            text.add(":").add(std::to_string(f.line).c_str());
        text.add(f.level == finding::severity::error ? ": error: " : ": note: ").add(f.text.c_str()).add("\n").send();
    }
    message summary(error_messages());
    add_name(summary, name);
    summary.add(": ").add(summarize(report).c_str()).add("\n").send();
}

// Checks one file; gives its status.
int check_file(const native_char* name, bool fill, std::uint16_t fill_value)
{
    file_source file;
    if (const int error = file.open(name)) {
        message text(error_messages());
        text.add("mapcheck: cannot open ");
        add_name(text, name);
        text.add(": ").add(error_text(error)).add("\n").send();
        return status_trouble;
    }
    const mapping_report report = check_mapping(file);
    file.close();
    if (report.read_error != 0) {
        message text(error_messages());
        text.add("mapcheck: cannot read ");
        add_name(text, name);
        text.add(": ").add(error_text(report.read_error)).add("\n").send();
        return status_trouble;
    }
    print_report(name, report);
    if (!fill)
        return report.has_errors() ? status_wrong : status_aligned;

    const std::optional<std::string> fixed = repair_mapping(report, fill_value);
    if (!fixed) {
        message text(error_messages());
        text.add("mapcheck: ");
        add_name(text, name);
        text.add(": not repaired: --fill mends missing, repeated and unordered codes of 0x80 to 0xFF, "
                 "and this file has more wrong with it\n")
            .send();
        return status_wrong;
    }
    set_binary_output();
    stdout_sink out;
    if (const int error = out.write(reinterpret_cast<const unsigned char*>(fixed->data()), fixed->size())) {
        message(error_messages())
            .add("mapcheck: cannot write standard output: ")
            .add(error_text(error))
            .add("\n")
            .send();
        return status_trouble;
    }
    return status_aligned;
}

int run(int argc, native_char** argv)
{
    bool fill = false;
    std::uint16_t fill_value = 0;
    bool options_done = false;
    std::vector<const native_char*> names;
    for (int i = 1; i < argc; ++i) {
        const native_char* word = argv[i];
        if (options_done || word[0] != '-' || word[1] == 0) {
            names.push_back(word);
        } else if (is_word(word, "--help")) {
            return message(output_messages()).add(help).send() == 0 ? status_aligned : status_trouble;
        } else if (is_word(word, "--version")) {
            return message(output_messages()).add("mapcheck " MAP2TBL_VERSION "\n").send() == 0 ? status_aligned
                                                                                                : status_trouble;
        } else if (is_word(word, "--")) {
            options_done = true;
        } else if (is_word(word, "--fill")) {
            fill = true;
        } else if (begins_with(word, "--fill=")) {
            fill = true;
            if (!parse_value(word + 7, fill_value))
                return command_line_error("not a hexadecimal value of 16 bits: ", word + 7);
        } else {
            return command_line_error("unknown option ", word);
        }
    }
    if (names.empty())
        return command_line_error("no mapping file given", nullptr);
    if (fill && names.size() > 1)
        return command_line_error("--fill repairs one mapping file at a time", nullptr);

    int status = status_aligned;
    for (const native_char* name : names)
        status = std::max(status, check_file(name, fill, fill_value));
    return status;
}

} // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) { return run(argc, argv); }
#else
int main(int argc, char** argv) { return run(argc, argv); }
#endif
