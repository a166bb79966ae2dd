#include "platform/program_entry.hpp"

#if defined(_WIN32)
int wmain(int argc, wchar_t** argv) { return map2tbl::run_program(argc, argv); }
#elif defined(MAP2TBL_DOS)
// Without a hosted C++ system (DOS), the start-up code calls this.
extern "C" int start_main(int argc, char** argv) { return map2tbl::run_program(argc, argv); }
#else
int main(int argc, char** argv) { return map2tbl::run_program(argc, argv); }
#endif
