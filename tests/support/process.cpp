/*
 * Forks and executes a program for a test, waits for it to end and returns its status with what it
 * printed. The child writes to .stdout and .stderr in the test's directory, and the parent reads
 * them back with read_file once waitpid has returned, so no pipe can fill up and block either
 * side. A directory that cannot be made or a failed fork is recorded as a test failure, and the
 * call still returns.
 */
#include "support/process.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <iterator>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace map2tbl::test_support {

std::filesystem::path make_test_directory(const char* prefix)
{
    // mkdtemp replaces the XXXXXX in place, so pattern holds the new directory's name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a directory for the test: " << std::strerror(errno);
        return {};
    }
    return pattern;
}

std::string read_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string, with no test failure.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    EXPECT_TRUE(out.good()) << path;
}

process_result run_process(
    const std::vector<std::string>& command, const std::filesystem::path& dir, const process_options& options)
{
    // argv points into these copies, so words must not change before execvp.
    std::vector<std::string> words = command;
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (auto& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    const std::string out_path = (dir / ".stdout").string();
    const std::string err_path = (dir / ".stderr").string();
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = options.stdin_fd >= 0 ? options.stdin_fd : open("/dev/null", O_RDONLY);
        const int out
            = options.stdout_fd >= 0 ? options.stdout_fd : open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err
            = options.stderr_fd >= 0 ? options.stderr_fd : open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // chdir comes after the opens, so a relative dir names the same files here and in the
        // parent.
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0
            || chdir(dir.c_str()) != 0)
            _exit(126);
        // An ignored signal stays ignored across execvp, so the default is set explicitly too.
        signal(SIGPIPE, options.ignore_sigpipe ? SIG_IGN : SIG_DFL); // NOLINT(cert-err33-c)
        if (options.file_size_limit >= 0) {
            const rlimit limit{
                static_cast<rlim_t>(options.file_size_limit), static_cast<rlim_t>(options.file_size_limit)};
            // The program is to handle the limit itself: passing it ends
            // the run unless the program ignores the signal.
            signal(SIGXFSZ, SIG_DFL); // NOLINT(cert-err33-c)
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(126);
        }
        // With a limit of 5, the program can open only descriptors 3 and 4.
        if (options.open_files_limit >= 0) {
            // The program's own files are then the only ones it has.
            for (int fd = 3; fd < 1024; ++fd)
                (void)close(fd);
            const rlimit limit{
                static_cast<rlim_t>(options.open_files_limit), static_cast<rlim_t>(options.open_files_limit)};
            if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
                _exit(126);
        }
        // setuid comes last: without root the other two calls would fail.
        if (options.user >= 0
            && (setgroups(0, nullptr) != 0 || setgid(static_cast<gid_t>(options.user)) != 0
                || setuid(static_cast<uid_t>(options.user)) != 0))
            _exit(126);
        execvp(argv[0], argv.data());
        // Reached only when execvp fails; the caller sees exit status 127.
        _exit(127);
    }
    process_result result{-1, 0, {}, {}};
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
        ADD_FAILURE() << "cannot run " << argv[0] << ": " << std::strerror(errno);
        return result;
    }
    if (WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    // Skipped for a given descriptor, as .stdout could be left from an earlier run.
    if (options.stdout_fd < 0)
        result.out = read_file(out_path);
    if (options.stderr_fd < 0)
        result.err = read_file(err_path);
    return result;
}

} // namespace map2tbl::test_support
