#include "platform/program_entry.hpp"

#if defined(_WIN32)
int wmain(int argc, wchar_t** argv) { return map2tbl::run_program(argc, argv); }
#elif defined(MAP2TBL_DOS)
// Without a hosted C++ system (DOS), the start-up code calls this.
extern "C" int start_main(int argc, char** argv) { return map2tbl::run_program(argc, argv); }
#else
#include <csignal>

int main(int argc, char** argv)
{
    // A file size limit fails the write that passes it (EFBIG), which the
    // program reports as it reports a full disk, rather than ending the
    // run without a word; the temporary file of -o is then removed as
    // after any failed write.
    (void)std::signal(SIGXFSZ, SIG_IGN);
    return map2tbl::run_program(argc, argv);
}
#endif
