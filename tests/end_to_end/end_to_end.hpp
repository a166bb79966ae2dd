// What the end-to-end tests share: the programs to run, the runner that
// runs them (MAP2TBL_RUNNER, such as Wine), and a fixture that gives each
// test a directory of its own.
#ifndef MAP2TBL_END_TO_END_HPP
#define MAP2TBL_END_TO_END_HPP

#include "code_table.hpp"
#include "support/process.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace map2tbl::end_to_end {

namespace fs = std::filesystem;
using test_support::process_options;
using test_support::process_result;
using test_support::read_file;

inline const std::string header(table_header.begin(), table_header.end());

inline std::string entry(std::uint16_t u) { return {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)}; }

inline std::string program()
{
    const char* p = std::getenv("MAP2TBL_PROGRAM");
    return p != nullptr && *p != '\0' ? p : MAP2TBL_PROGRAM;
}

// The words of MAP2TBL_RUNNER, split at blanks.
inline std::vector<std::string> runner()
{
    std::vector<std::string> words;
    if (const char* r = std::getenv("MAP2TBL_RUNNER")) {
        std::istringstream in(r);
        for (std::string w; in >> w;)
            words.push_back(w);
    }
    return words;
}

inline bool under_runner() { return !runner().empty(); }

// Messages on standard error end their lines as text does on the system
// that the program was built for.
inline std::string error_line_end() { return program().ends_with(".exe") ? "\r\n" : "\n"; }

class EndToEnd : public testing::Test {
protected:
    void SetUp() override
    {
        dir_ = test_support::make_test_directory("map2tbl-test");
        ASSERT_FALSE(dir_.empty());
    }

    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    fs::path path(const std::string& name) const { return dir_ / name; }

    void write(const std::string& name, const std::string& bytes) { test_support::write_file(path(name), bytes); }

    void copy_example(const std::string& name)
    {
        fs::copy_file(fs::path(MAP2TBL_SOURCE_DIR) / "examples" / name, path(name));
    }

    // Runs the program with the given words after its own, in the test's
    // directory.
    process_result run(const std::vector<std::string>& words, const process_options& options = {})
    {
        return run_program(program(), words, options);
    }

    process_result run_program(
        const std::string& name, const std::vector<std::string>& words, const process_options& options = {})
    {
        std::vector<std::string> command = runner();
        command.push_back(name);
        command.insert(command.end(), words.begin(), words.end());
        process_result r = test_support::run_process(command, dir_, options);
        // On a busy machine Wine now and then ends a program as it starts,
        // with status 1 and not a byte written. No program of the family
        // fails without a word, so such a run is made once more.
        if (!command.front().empty() && under_runner() && r.status != 0 && r.out.empty() && r.err.empty()
            && options.stdout_fd < 0 && options.stderr_fd < 0)
            r = test_support::run_process(command, dir_, options);
        return r;
    }

    // Runs a program of this system, one built with these tests, without
    // the runner: the answer that another system's program is held to.
    process_result run_native(const std::string& name, const std::vector<std::string>& words)
    {
        std::vector<std::string> command = {name};
        command.insert(command.end(), words.begin(), words.end());
        return test_support::run_process(command, dir_);
    }

    fs::path dir_;
};

} // namespace map2tbl::end_to_end

#endif
