// The entry point of each program of the family, written once for every
// system: main, Windows' wmain with the command line in UTF-16, and the
// function that the DOS start-up code calls. Each program defines
// run_program, and its status is the process's.
#ifndef MAP2TBL_PROGRAM_ENTRY_HPP
#define MAP2TBL_PROGRAM_ENTRY_HPP

#include "platform/own_frame.hpp"
#include "platform/system_io.hpp"

namespace map2tbl {

MAP2TBL_OWN_FRAME int run_program(int argc, native_char** argv);

} // namespace map2tbl

#endif
