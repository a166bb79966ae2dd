// Runs a program as a process for the end-to-end tests, with its standard
// input from /dev/null or a given descriptor and its standard output and
// error collected.
#ifndef MAP2TBL_PROCESS_HPP
#define MAP2TBL_PROCESS_HPP

#include <filesystem>
#include <string>
#include <vector>

namespace map2tbl::test_support {

struct process_result {
    int status; // the exit status, or -1 when a signal ended the process
    int signal; // the signal that ended it, or 0
    std::string out; // standard output, unless it went to a given descriptor
    std::string err; // standard error
};

struct process_options {
    int stdin_fd = -1; // standard input comes from here when set
    int stdout_fd = -1; // standard output goes here when set
    int stderr_fd = -1; // standard error goes here when set
    bool ignore_sigpipe = false; // start the program with SIGPIPE ignored
    int user = -1; // as root, the user and group ID to run the program as
    long file_size_limit = -1; // RLIMIT_FSIZE in bytes when set, with SIGXFSZ as it is by default
    int open_files_limit = -1; // RLIMIT_NOFILE when set, with no descriptor open but 0, 1 and 2
};

// Runs command (the program, then its words) in dir. A process that could
// not be started is reported as a test failure.
process_result run_process(
    const std::vector<std::string>& command, const std::filesystem::path& dir, const process_options& options = {});

// A new, empty directory for one test, under the system's temporary one.
std::filesystem::path make_test_directory(const char* prefix);

std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& bytes);

} // namespace map2tbl::test_support

#endif
