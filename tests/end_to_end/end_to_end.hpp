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

// The columns of a console that every line shown to a person fits in, as
// an 80-column console shows a line of 79 whole.
inline constexpr std::size_t screen_columns = 79;

// The lines of text, each within screen_columns: a character of UTF-8 is
// one column, a tab goes to the next multiple of 8, a CR takes none.
inline void expect_lines_fit(const std::string& text, const std::string& what)
{
    std::size_t column = 0;
    std::size_t start = 0;
    for (std::size_t at = 0; at <= text.size(); ++at) {
        if (at == text.size() || text[at] == '\n') {
            EXPECT_LE(column, screen_columns) << what << ": " << text.substr(start, at - start);
            column = 0;
            start = at + 1;
        } else if (text[at] == '\t') {
            column = column / 8 * 8 + 8;
        } else if (text[at] != '\r' && (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
            ++column;
        }
    }
}

// Whether what the program called name writes on standard output with
// these words is a text for a person whose lines are all its own, the
// same through a pipe as on a terminal: the help, the version, a chart.
// (Messages, reports and answers are a line each through a pipe, and
// broken at words on a terminal; data, such as a table, a repaired mapping
// file, a listing or a web page, has its format's lines.)
inline bool writes_fixed_text(const std::string& name, const std::vector<std::string>& words)
{
    const std::string base = std::filesystem::path(name).filename().string();
    const auto has = [&](const char* word) {
        for (const std::string& w : words)
            if (w == word)
                return true;
        return false;
    };
    if (has("--help") || has("-h") || has("/?") || has("--version"))
        return true;
    return base.starts_with("tbl2map") && has("--grid");
}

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
        // Every line of its help and its charts fits the console.
        if (writes_fixed_text(name, words))
            expect_lines_fit(r.out, "standard output");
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
