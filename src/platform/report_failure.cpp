/*
 * Builds a one-line failure message on standard error, and reports a failed send of standard
 * output through that same line.
 */
#include "platform/system_io.hpp"

namespace map2tbl {

void report_failure(const char* program, const char* verb, const native_char* name, int error)
{
    message text(error_messages());
    text.add(program).add(": cannot ").add(verb);
    if (name != nullptr) {
        text.add(" ");
        // Not add: on Windows name is UTF-16 and must become UTF-8 first.
        add_name(text, name);
    }
    text.add(": ").add(error_text(error)).add("\n").send();
}

bool send_output(const char* program, message& text)
{
    const int error = text.send();
    if (error != 0)
        report_failure(program, "write standard output", nullptr, error);
    return error == 0;
}

} // namespace map2tbl
