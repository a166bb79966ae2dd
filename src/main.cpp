// map2tbl: converts a code page mapping file into a code table.
//
//     map2tbl MAPFILE > TABLE
//
// The last command-line word names the mapping file. The table goes to
// standard output; the exit status is 0 when the whole table was written.

#include "converter.hpp"
#include "system_io.hpp"

#include <string>

namespace {

using map2tbl::native_char;

void report(const char* what, const std::string& subject, int error)
{
    map2tbl::write_error_message(std::string("map2tbl: ") + what + subject + ": " + map2tbl::error_text(error) + "\n");
}

int run(int argc, native_char** argv)
{
    if (argc < 2) {
        map2tbl::write_error_message("usage: map2tbl MAPFILE > TABLE\n");
        return 1;
    }
    const native_char* path = argv[argc - 1];
    map2tbl::set_binary_output();

    map2tbl::file_source file;
    if (file.open(path) != 0) {
        const int error
            = map2tbl::write_output_message("Cannot open " + map2tbl::message_name(path) + " for reading\r\n");
        if (error != 0)
            report("cannot write ", "standard output", error);
        return 1;
    }

    map2tbl::stdout_sink sink;
    map2tbl::table_output out(sink);
    map2tbl::mapping_input file_1(file);
    map2tbl::convert(file_1, out);
    file.close();

    int status = 0;
    if (file_1.failed()) {
        report("cannot read ", map2tbl::message_name(path), file_1.error());
        status = 1;
    }
    if (out.failed()) {
        report("cannot write ", "standard output", out.error());
        status = 1;
    }
    return status;
}

} // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) { return run(argc, argv); }
#else
int main(int argc, char** argv) { return run(argc, argv); }
#endif
