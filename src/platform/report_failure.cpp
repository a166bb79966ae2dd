#include "platform/system_io.hpp"

namespace map2tbl {

void report_failure(const char* program, const char* verb, const native_char* name, int error)
{
    message text(error_messages());
    text.add(program).add(": cannot ").add(verb);
    if (name != nullptr) {
        text.add(" ");
        add_name(text, name);
    }
    text.add(": ").add(error_text(error)).add("\n").send();
}

} // namespace map2tbl
