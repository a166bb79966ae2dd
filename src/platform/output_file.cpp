// What each program says when its -o file cannot be written: the same
// words on every system, from what the replacing file tells.
#include "platform/system_io.hpp"
#include "platform/temporary_name.hpp"

#include <array>

namespace map2tbl {

// Adds the reason to text without a line end and without sending it, so the caller can put words
// around it. input and what are read only for output_is_input; output must still be as the failed
// open, write or commit left it, since the folder's name comes from it.
void describe_output_failure(message& text, const native_char* name, const replacing_sink& output, int error,
    const native_char* input, const char* what)
{
    text.add("cannot write ");
    add_name(text, name);
    text.add(": ");
    switch (error) {
    case output_is_folder:
        text.add("it is a folder");
        return;
    case output_is_read_only:
        text.add("it is read-only");
        return;
    case output_has_wildcard:
        text.add("a name to write may not hold * or ?");
        return;
    case output_is_input:
        text.add("it is ").add(what).add(" ");
        add_name(text, input);
        return;
    case output_names_taken: {
        std::array<char, 16> first{};
        std::array<char, 16> last{};
        // An empty target gives the bare name, with no folder before it. The first and last
        // numbers tried, 0 and temporary_names_tried - 1, give M2T00000.TMP and M2T00999.TMP.
        temporary_name("", 0, first.data(), first.size());
        temporary_name("", temporary_names_tried - 1, last.data(), last.size());
        text.add("the temporary names ").add(first.data()).add(" to ").add(last.data()).add(" in the folder ");
        add_name(text, output.folder());
        text.add(" are all taken");
        return;
    }
    default:
        break;
    }
    // The folder is named only where it refused the new file; a full disk, for one, gets the
    // error's text alone.
    if (const native_char* const folder = output.unwritable_folder()) {
        text.add("cannot make a file in the folder ");
        add_name(text, folder);
        text.add(": ");
    }
    text.add(error_text(error));
}

void report_output_failure(const char* program, const native_char* name, const replacing_sink& output, int error,
    const native_char* input, const char* what)
{
    message text(error_messages());
    text.add(program).add(": ");
    describe_output_failure(text, name, output, error, input, what);
    text.add("\n").send();
}

int open_output(
    const char* program, replacing_sink& output, const native_char* name, const native_char* input, const char* what)
{
    // The input is compared first, so that a name that stands for it is refused before open makes
    // or opens a file. A null input skips the comparison.
    const int error = input != nullptr && same_file(name, input) ? output_is_input : output.open(name);
    if (error != 0)
        report_output_failure(program, name, output, error, input, what);
    // A failure has been reported by now; the caller only has to act on a result other than 0.
    return error;
}

bool standard_output_is_input(const char* program, const native_char* const* names, int count)
{
#ifdef MAP2TBL_DOS
    // DOS cannot tell which file a handle is (is_standard_output).
    (void)program;
    (void)names;
    (void)count;
    return false;
#else
    // Most runs write to a terminal, a pipe or a device, which is no
    // input: no name is opened for them.
    if (!standard_output_is_disk_file())
        return false;
    for (int i = 0; i < count; ++i) {
        // Opening a FIFO would wait for its writer, and a FIFO or a device
        // is never a file that output is poured into.
        if (names_special_file(names[i]))
            continue;
        file_source file;
        if (file.open(names[i]) != 0 || !file.is_standard_output())
            continue;
        message text(error_messages());
        text.add(program).add(": cannot write standard output: it is the input file ");
        add_name(text, names[i]);
        text.add("\n").send();
        return true;
    }
    return false;
#endif
}

} // namespace map2tbl
