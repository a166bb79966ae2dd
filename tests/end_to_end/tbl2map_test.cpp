// tbl2map run as a process.
#include "end_to_end/end_to_end.hpp"

#include "codepages/code_pages.hpp"
#include "platform/line_wrap.hpp"
#include "support/known_page.hpp"
#include "support/lister_cases.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace map2tbl::end_to_end {
namespace {

using namespace std::string_literals;

// tbl2map: TBL2MAP_PROGRAM names the program to run (by default the one
// built with these tests), run by MAP2TBL_RUNNER like map2tbl. Its
// listings are the same text on every system, and it ends the lines of
// each output, as of its messages, as the system's text files do.
class Tbl2map : public EndToEnd {
protected:
    void SetUp() override
    {
        const char* p = std::getenv("TBL2MAP_PROGRAM");
        program_ = p != nullptr && *p != '\0' ? p : under_runner() ? "" : TBL2MAP_PROGRAM;
        if (program_.empty())
            GTEST_SKIP() << "TBL2MAP_PROGRAM is not set";
        EndToEnd::SetUp();
        line_end_ = program_.ends_with(".exe") ? "\r\n" : "\n";
    }

    process_result tbl2map(const std::vector<std::string>& words)
    {
        process_result r = run_program(program_, words);
        r.out = as_text(r.out);
        // The messages, as the tests write them.
        if (line_end_ != "\n") {
            for (std::size_t at = 0; (at = r.err.find("\r\n", at)) != std::string::npos;)
                r.err.erase(at, 1);
        }
        return r;
    }

    // The text that the program wrote as bytes, with its lines ended as the
    // tests write them: where the system ends lines in CR LF, each line
    // feed must follow a CR, which is taken away.
    std::string as_text(const std::string& bytes) const
    {
        if (line_end_ == "\n")
            return bytes;
        std::string text;
        for (std::size_t at = 0; at < bytes.size(); ++at) {
            if (bytes[at] == '\n' && (at == 0 || bytes[at - 1] != '\r'))
                ADD_FAILURE() << "a line feed without a CR at byte " << at << " of:\n" << bytes;
            if (bytes[at] != '\r' || at + 1 == bytes.size() || bytes[at + 1] != '\n')
                text += bytes[at];
        }
        return text;
    }

    std::string file_text(const std::string& name) const { return as_text(read_file(path(name))); }

    std::string program_;
    std::string line_end_;
};

// The cases that every system shares.
TEST_F(Tbl2map, SharedCasesGiveTheirWholeOutputs)
{
    const code_page cp437 = test_support::known_page("cp437");
    for (const test_support::case_file& f :
        test_support::lister_files(std::vector<std::uint16_t>(cp437.values.begin(), cp437.values.end()))) {
        if (f.directory)
            fs::create_directory(path(f.name));
        else
            write(f.name, f.bytes);
    }
    // Windows refuses to open a directory before the program can tell.
    const char* const directory = line_end_ == "\n" ? "Is a directory" : "Permission denied";
    for (const test_support::converter_case& c : test_support::lister_cases("No such file or directory", directory)) {
        SCOPED_TRACE(c.name);
        const process_result r = tbl2map(test_support::case_words(c.words));
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.status, c.status);
        if (c.file != nullptr) {
            EXPECT_EQ(file_text(c.file), c.file_bytes) << c.file;
        }
    }
}

// The table of every known page is listed, drawn, charted and identified
// in the same bytes as the tbl2map built with these tests gives: under Wine, the
// Windows program's are the native one's.
TEST_F(Tbl2map, EveryKnownPageIsShownAsTheNativeProgramShowsIt)
{
    for (std::size_t index = 0; index < known_code_pages; ++index) {
        code_page page{};
        load_code_page(index, page);
        SCOPED_TRACE(page.name.data());
        const std::string table
            = test_support::table_of_values(std::vector<std::uint16_t>(page.values.begin(), page.values.end()));
        const std::string name = std::string(page.file_name.data()) + ".TBL";
        write(name, table);
        for (const char* mode : {"--grid", "--identify", "", "--html", "--codepage"}) {
            std::vector<std::string> words = {name};
            if (*mode != 0)
                words.insert(words.begin(), mode);
            // A known page's chart is the same writer's: a few of them.
            if (std::string(mode) == "--codepage") {
                if (index % 11 != 0)
                    continue;
                words = {"--html", mode, page.name.data()};
            }
            const process_result r = tbl2map(words);
            const process_result native = run_native(TBL2MAP_PROGRAM, words);
            ASSERT_EQ(native.status, 0) << mode;
            EXPECT_EQ(r.status, 0) << mode << ": " << r.err;
            EXPECT_EQ(r.out, native.out) << mode;
        }
    }
    const std::vector<std::string> index = {"--html", "--codepages"};
    const process_result r = tbl2map(index);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, run_native(TBL2MAP_PROGRAM, index).out);
}

// The most entries that a listing holds, in either table of a chart: a
// table of them is drawn, one more is refused with the reason and nothing
// is written; -o writes the chart whole, and leaves its file as it was
// when the second table is refused.
TEST_F(Tbl2map, ChartsHoldTheListingsLimitInEitherTable)
{
    const std::string most = test_support::table_of_values(std::vector<std::uint16_t>(0x8000 - 0x80, 0x0041));
    write("most.tbl", most);
    write("more.tbl", most + entry(0x0041));
    write("one.tbl", header + entry(0x00C7));
    const std::string refused = "tbl2map: more.tbl: too many entries to list: codes would pass 0x7FFF\n";
    const process_result chart = tbl2map({"--html", "most.tbl"});
    EXPECT_EQ(chart.status, 0);
    EXPECT_EQ(chart.err, "");
    EXPECT_NE(chart.out.find("<tr><th>7FF_</th>"), std::string::npos);
    EXPECT_TRUE(chart.out.ends_with("</ul>\n</body>\n</html>\n"));
    const process_result both = tbl2map({"--html", "most.tbl", "most.tbl"});
    EXPECT_EQ(both.status, 0);
    EXPECT_NE(both.out.find("<p id=\"summary\">most.tbl and most.tbl are the same</p>"), std::string::npos);
    struct row {
        std::vector<std::string> words;
        std::string err;
        int status;
    };
    const std::vector<row> rows = {
        {{"--html", "more.tbl"}, refused, 1},
        {{"--html", "more.tbl", "one.tbl"}, refused, 1},
        {{"--html", "one.tbl", "more.tbl"}, refused, 1},
        {{"--html", "-o", "kept.htm", "one.tbl", "more.tbl"}, refused, 1},
        {{"more.tbl"}, refused, 1},
        {{"--html", "-o", "most.htm", "most.tbl"}, "", 0},
        {{"--html", "-o", "nowhere/one.htm", "one.tbl"},
            "tbl2map: cannot write nowhere/one.htm: No such file or directory\n", 1},
    };
    write("kept.htm", "kept\n");
    for (const row& r : rows) {
        SCOPED_TRACE(::testing::PrintToString(r.words));
        const process_result got = tbl2map(r.words);
        EXPECT_EQ(got.out, "");
        EXPECT_EQ(got.err, r.err);
        EXPECT_EQ(got.status, r.status);
    }
    EXPECT_EQ(read_file(path("kept.htm")), "kept\n");
    EXPECT_EQ(file_text("most.htm"), chart.out);
}

// A file's name that is not UTF-8 stands in the UTF-8 page with U+FFFD
// for each byte that begins no character: the page is the very page of a
// file whose name holds U+FFFD there, alone and as the second of two.
TEST_F(Tbl2map, AChartNamesAFileWhoseNameIsNotUtf8AsThePageCanHoldIt)
{
    if (under_runner())
        GTEST_SKIP() << "Windows names are UTF-16, and DOSBox opens no name with bytes past 0x7F";
    const std::string table = header + entry(0x00C7);
    const std::string odd = "\xE9t\xC3\xA9\xE2\x82.tbl";
    const std::string shown = "\xEF\xBF\xBDt\xC3\xA9\xEF\xBF\xBD\xEF\xBF\xBD.tbl";
    write(odd, table);
    write(shown, table);
    write("one.tbl", header + entry(0x0041));
    for (const auto& [words, like] : std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>>{
             {{"--html", odd}, {"--html", shown}}, {{"--html", "one.tbl", odd}, {"--html", "one.tbl", shown}}}) {
        SCOPED_TRACE(words.size());
        const process_result got = tbl2map(words);
        const process_result want = tbl2map(like);
        EXPECT_EQ(got.status, 0);
        EXPECT_EQ(got.err, "");
        EXPECT_EQ(got.out, want.out);
        EXPECT_NE(got.out.find("<title>"), std::string::npos);
        EXPECT_EQ(got.out.find('\xE9'), std::string::npos);
    }
}

// A table from a pipe whose first read ends at the largest table taken:
// the writer waits until the pipe is empty before it writes the rest, so
// that tbl2map's read comes back with exactly those bytes. A table at the
// cap is listed as from a file; one entry more is refused, never listed
// cut.
TEST_F(Tbl2map, ATableFromAPipeIsReadWhole)
{
    if (under_runner())
        GTEST_SKIP() << "a POSIX FIFO";
    const std::string most = test_support::table_of_values(std::vector<std::uint16_t>(0x8000 - 0x80, 0x0041));
    write("most.tbl", most);
    const process_result from_file = tbl2map({"most.tbl"});
    ASSERT_EQ(from_file.status, 0);
    const std::string too_many = "tbl2map: T: too many entries to list: codes would pass 0x7FFF\n";
    struct row {
        const char* name;
        std::string rest; // written once the pipe is empty
        std::string out;
        std::string err;
        int status;
    };
    const std::vector<row> rows = {
        {"at the cap", "", from_file.out,
            "tbl2map: warning: T holds 32640 entries, not 128: its entries do not stand for codes 0x80 to 0xFF as DOS "
            "looks them up\n",
            0},
        {"one entry past the cap", entry(0x0041), "", too_many, 1},
        // Half an entry more is more than the cap too.
        {"one byte past the cap", "\x41", "", too_many, 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        fs::remove(path("T"));
        ASSERT_EQ(mkfifo(path("T").c_str(), 0644), 0);
        // Opened for reading too, the FIFO takes the table before tbl2map
        // opens it.
        const int fifo = open(path("T").c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fifo, 0);
        ASSERT_EQ(::write(fifo, most.data(), most.size()), static_cast<ssize_t>(most.size()));
        std::atomic<bool> ended{false};
        std::thread writer([&] {
            int held = 1;
            while (!ended && ioctl(fifo, FIONREAD, &held) == 0 && held > 0)
                std::this_thread::yield();
            if (!r.rest.empty()) {
                EXPECT_EQ(::write(fifo, r.rest.data(), r.rest.size()), static_cast<ssize_t>(r.rest.size()));
            }
            close(fifo);
        });
        const process_result got = tbl2map({"T"});
        ended = true;
        writer.join();
        EXPECT_EQ(got.out, r.out);
        EXPECT_EQ(got.err, r.err);
        EXPECT_EQ(got.status, r.status);
    }
}

// What a terminal received, as the text it shows: Wine's console writes
// runs of blanks as cursor moves (ESC [ n C), hides and shows its cursor
// and ends lines with CR CR LF.
std::string as_shown(const std::string& received)
{
    std::string shown;
    for (std::size_t at = 0; at < received.size(); ++at) {
        const char c = received[at];
        if (c == '\r')
            continue;
        if (c != '\x1B' || at + 1 >= received.size() || received[at + 1] != '[') {
            shown += c;
            continue;
        }
        std::size_t end = at + 2;
        while (end < received.size()
            && (std::isdigit(static_cast<unsigned char>(received[end])) != 0 || received[end] == '?'
                || received[end] == ';'))
            ++end;
        if (end < received.size() && received[end] == 'C')
            shown.append(end > at + 2 ? std::stoul(received.substr(at + 2, end - at - 2)) : 1, ' ');
        at = end;
    }
    return shown;
}

// On a Windows console the chart is shown as its characters, through the
// console's wide-character call, whatever the console's code page; written
// to a file, it is its UTF-8 bytes. Under Wine, in a terminal that script
// gives it, with the console's code page 437: the same UTF-8 bytes typed
// there show as cp437's characters, which the test holds as its proof that
// the console does not take UTF-8.
TEST_F(Tbl2map, OnAConsoleTheChartIsShownAsItsCharacters)
{
    if (line_end_ != "\r\n" || !under_runner())
        GTEST_SKIP() << "a Windows console is tested under Wine";
    const fs::path script = "/usr/bin/script";
    if (!fs::exists(script))
        GTEST_SKIP() << "script (bsdutils) is not installed";
    const code_page cp437 = test_support::known_page("cp437");
    write("CP437.TBL",
        test_support::table_of_values(std::vector<std::uint16_t>(cp437.values.begin(), cp437.values.end())));
    const std::string chart = run_native(TBL2MAP_PROGRAM, {"--grid", "CP437.TBL"}).out;
    ASSERT_NE(chart.find("\n8_  \u00C7   \u00FC   \u00E9"), std::string::npos) << chart;
    const std::string console = "stty cols 200; " + runner().front() + " cmd /c 'chcp 437 >NUL & " + program_
        + " --grid CP437.TBL & " + program_ + " --grid CP437.TBL > CHART.TXT & type CHART.TXT'";
    const process_result r = test_support::run_process({script.string(), "-qec", console, "/dev/null"}, dir_);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string shown = as_shown(r.out);
    // The chart on the console, then the file's bytes as cp437 shows them.
    ASSERT_TRUE(shown.starts_with(chart)) << shown;
    EXPECT_EQ(file_text("CHART.TXT"), chart);
    const std::string typed = shown.substr(chart.size());
    EXPECT_TRUE(typed.starts_with("    _0  _1")) << typed;
    EXPECT_NE(typed.find("\n8_  \u251C\u00E7   \u251C\u255D"), std::string::npos) << typed;
}

// On a terminal, as on a Windows console, what the programs say for a
// person is broken at words to fit 79 columns, as on DOS, its later lines
// indented by two; through a pipe each message and each line of an answer
// stays whole, for the tools that read a line at a time.
TEST_F(Tbl2map, OnATerminalEveryLineFits79Columns)
{
    const fs::path script = "/usr/bin/script";
    if (!fs::exists(script))
        GTEST_SKIP() << "script (bsdutils) is not installed";
    if (under_runner() && line_end_ != "\r\n")
        GTEST_SKIP() << "a console is tested natively and under Wine";
    const char* m = std::getenv("MAPCHECK_PROGRAM");
    const std::string mapcheck = m != nullptr && *m != '\0' ? m : under_runner() ? "" : MAPCHECK_PROGRAM;
    if (mapcheck.empty())
        GTEST_SKIP() << "MAPCHECK_PROGRAM is not set";
    const code_page cp437 = test_support::known_page("cp437");
    std::vector<std::uint16_t> variant(cp437.values.begin(), cp437.values.end());
    variant.back() = 0x4E00;
    write("VARIANT.TBL", test_support::table_of_values(variant));
    copy_example("8859-3.txt");
    struct run {
        std::string program;
        std::vector<std::string> words;
        bool longer_through_a_pipe; // has lines of more than 79 columns there
    };
    const std::vector<run> runs = {
        {program_, {"--identify", "VARIANT.TBL"}, true},
        {program_, {"--codepages"}, true},
        {program_, {"--codepages", "cp858"}, true},
        {program_, {"--grid", "VARIANT.TBL"}, false},
        {mapcheck, {"8859-3.txt"}, true},
        {mapcheck, {"--stdout", "8859-3.txt"}, true},
    };
    for (const run& r : runs) {
        SCOPED_TRACE(r.program + " " + ::testing::PrintToString(r.words));
        const process_result piped = run_program(r.program, r.words);
        std::string text;
        for (const char c : piped.out + piped.err)
            if (c != '\r')
                text += c;
        std::string command = r.program;
        for (const std::string& word : r.words)
            command += " " + word;
        command += " 2>&1";
        if (under_runner())
            command = std::string(runner().front()).append(" cmd /c '").append(command).append("'");
        const process_result terminal
            = test_support::run_process({script.string(), "-qec", "stty cols 200; " + command, "/dev/null"}, dir_);
        const std::string shown = as_shown(terminal.out);
        std::string wrapped;
        utf8_line_wrapper wrapper;
        const auto put = [&](unsigned char c) { wrapped += static_cast<char>(c); };
        for (const char c : text)
            wrapper.put(static_cast<unsigned char>(c), put);
        wrapper.finish(put);
        EXPECT_EQ(shown, wrapped);
        EXPECT_EQ(text != wrapped, r.longer_through_a_pipe) << text;
        expect_lines_fit(shown, "the terminal");
    }
}

// Written to a file or a pipe, the chart is its UTF-8 bytes, which cmd's
// type and more show as the console shows the chart once the console's
// code page is UTF-8's, 65001, as --help and the manual say.
TEST_F(Tbl2map, AfterChcp65001TypeAndMoreShowTheChartAsTheConsoleDoes)
{
    if (line_end_ != "\r\n" || !under_runner())
        GTEST_SKIP() << "a Windows console is tested under Wine";
    const fs::path script = "/usr/bin/script";
    if (!fs::exists(script))
        GTEST_SKIP() << "script (bsdutils) is not installed";
    const code_page cp437 = test_support::known_page("cp437");
    write("CP437.TBL",
        test_support::table_of_values(std::vector<std::uint16_t>(cp437.values.begin(), cp437.values.end())));
    const std::string chart = run_native(TBL2MAP_PROGRAM, {"--grid", "CP437.TBL"}).out;
    const std::string console = "stty cols 200; " + runner().front() + " cmd /c 'chcp 65001 >NUL & " + program_
        + " --grid CP437.TBL > CHART.TXT & type CHART.TXT & echo =====& " + program_ + " --grid CP437.TBL | more'";
    const process_result r = test_support::run_process({script.string(), "-qec", console, "/dev/null"}, dir_);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string shown = as_shown(r.out);
    // The file as type shows it, then the pipe as more shows it.
    ASSERT_TRUE(shown.starts_with(chart)) << shown;
    const std::size_t mark = shown.find("=====", chart.size());
    ASSERT_NE(mark, std::string::npos) << shown;
    const std::string paged = shown.substr(shown.find('\n', mark) + 1);
    EXPECT_TRUE(paged.starts_with(chart)) << paged;
}

TEST_F(Tbl2map, ItsListingConvertsBackToTheSameTable)
{
    copy_example("cp437.txt");
    const process_result table = run({"cp437.txt"});
    ASSERT_EQ(table.status, 0);
    write("cp437.tbl", table.out);
    const process_result listing = tbl2map({"cp437.tbl"});
    EXPECT_EQ(listing.status, 0);
    EXPECT_EQ(listing.err, "");
    EXPECT_TRUE(listing.out.starts_with("0x80\t0x00C7\t#LATIN CAPITAL LETTER C WITH CEDILLA\n0x81\t")) << listing.out;
    // map2tbl reads the listing as the program wrote it, CR LF or not.
    write("listing.txt", run_program(program_, {"cp437.tbl"}).out);
    const process_result again = run({"listing.txt"});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out, table.out);

    const process_result chart = tbl2map({"--grid", "cp437.tbl"});
    EXPECT_EQ(chart.status, 0);
    EXPECT_NE(chart.out.find("\nA_  \xC3\xA1   \xC3\xAD   \xC3\xB3"), std::string::npos) << chart.out;
    EXPECT_NE(chart.out.find("128 entries: codes 0x80 to 0xFF"), std::string::npos);
}

TEST_F(Tbl2map, ListingATableOfOtherThan128EntriesWarns)
{
    write("short.tbl", header + "\xC7\x00\xFC\x00"s);
    const process_result r = tbl2map({"short.tbl"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
        "0x80\t0x00C7\t#LATIN CAPITAL LETTER C WITH CEDILLA\n0x81\t0x00FC\t#LATIN SMALL LETTER U WITH DIAERESIS\n");
    EXPECT_EQ(r.err,
        "tbl2map: warning: short.tbl holds 2 entries, not 128: its entries do not stand for codes 0x80 to 0xFF as DOS "
        "looks them up\n");
    // Its chart says so in two lines, each within 79 columns.
    const process_result chart = tbl2map({"--grid", "short.tbl"});
    EXPECT_EQ(chart.status, 0);
    EXPECT_TRUE(chart.out.ends_with(
        "2 entries. Warning: not 128, so the entries do not match\ncodes 0x80 to 0xFF as DOS looks them up\n"))
        << chart.out;
}

TEST_F(Tbl2map, RefusesWhatIsNoCodeTable)
{
    write("message.tbl", "Cannot open x.txt for reading\r\n");
    write("half.tbl", header + "\xC7");
    fs::create_directory(path("dir"));
    struct refusal {
        std::string name;
        std::string message;
    };
    const std::vector<refusal> cases = {
        {"message.tbl",
            "tbl2map: message.tbl: not a code table: it does not begin with \"Unicode ()\", CR LF and "
            "the byte 0x01\n"},
        {"half.tbl", "tbl2map: half.tbl: not a code table: it ends in half an entry\n"},
        {"missing.tbl", "tbl2map: cannot open missing.tbl: No such file or directory\n"},
        // Windows refuses to open a directory before the program can tell.
        {"dir",
            line_end_ == "\n" ? "tbl2map: cannot open dir: Is a directory\n"
                              : "tbl2map: cannot open dir: Permission denied\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const process_result r = tbl2map({c.name});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.message);
    }
}

TEST_F(Tbl2map, TakesOptionsAndNeedsOneName)
{
    const std::string usage = "usage: tbl2map [--grid | --html] [-o FILE] TABLE\n"
                              "       tbl2map --html [-o FILE] TABLE TABLE\n"
                              "       tbl2map --identify TABLE...\n"
                              "       tbl2map [--html] --codepage NAME [-o FILE]\n"
                              "       tbl2map --codepages [NAME]\n"
                              "       tbl2map --html --codepages [-o FILE]\n";
    process_result r = tbl2map({});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "tbl2map: no table given\n" + usage);
    r = tbl2map({"--help"});
    EXPECT_EQ(r.status, 0);
    // Help is text for a person: it ends its lines as the system does.
    for (std::size_t at = 0; (at = r.out.find(line_end_, at)) != std::string::npos; ++at)
        r.out.replace(at, line_end_.size(), "\n");
    EXPECT_TRUE(r.out.starts_with(usage)) << r.out;
    const process_result help = tbl2map({"--help"});
    const std::string help_text = help.out;
    for (const char* option :
        {"--grid", "--html", "--identify", "--codepage", "--codepages", "-o", "--help", "--version", "--"})
        EXPECT_NE(r.out.find("\n  "s + option + " "), std::string::npos) << option << " is not explained";
    // On Windows, as on DOS, /? asks for the help; elsewhere it is a name.
    const process_result slash = tbl2map({"/?"});
    if (line_end_ == "\r\n") {
        EXPECT_EQ(slash.status, 0);
        EXPECT_EQ(slash.out, help_text);
    } else {
        EXPECT_EQ(slash.status, 1);
        EXPECT_EQ(slash.err, "tbl2map: cannot open /?: No such file or directory\n");
    }
    // After --, /? is a name there too.
    r = tbl2map({"--", "/?"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
        "tbl2map: cannot open /?: "s + (line_end_ == "\r\n" ? "Invalid argument" : "No such file or directory") + "\n");
    r = tbl2map({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.starts_with("tbl2map ")) << r.out;
    r = tbl2map({"--color", "x.tbl"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "tbl2map: unknown option --color\n" + usage);
    r = tbl2map({"a.tbl", "b.tbl"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "tbl2map: one word too many: b.tbl\n" + usage);

    write("--grid", header);
    r = tbl2map({"--", "--grid"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    r = tbl2map({"--identify"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "tbl2map: no table given\n" + usage);
    r = tbl2map({"--codepage"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "tbl2map: no code page name given\n" + usage);
}

// Output that cannot be written gives each mode's status of a failure: 1,
// and 2 for --identify, with the system's reason: a full disk on standard
// output, and a folder that does not exist for -o, which the help and the
// version do not write.
TEST_F(Tbl2map, OutputThatCannotBeWrittenIsAFailure)
{
    write("k.tbl", test_support::table_of_values(std::vector<std::uint16_t>(128, 0x00C7)));
    struct row {
        std::vector<std::string> words;
        int status;
        bool to_file = true;
    };
    const std::vector<row> rows = {
        {{"k.tbl"}, 1},
        {{"--grid", "k.tbl"}, 1},
        {{"--identify", "k.tbl"}, 2},
        {{"--codepage", "cp437"}, 1},
        {{"--codepages"}, 1},
        {{"--codepages", "cp437"}, 1},
        {{"--help"}, 1, false},
        {{"--version"}, 1, false},
    };
    // Under Wine a write to /dev/full fails only now and then.
    const int full = under_runner() ? -1 : open("/dev/full", O_WRONLY);
    for (const row& r : rows) {
        SCOPED_TRACE(::testing::PrintToString(r.words));
        if (full >= 0) {
            const process_result got = run_program(program_, r.words, {.stdout_fd = full});
            EXPECT_EQ(got.status, r.status);
            EXPECT_EQ(got.err, "tbl2map: cannot write standard output: disk full" + line_end_);
        }
        if (r.status == 2 || !r.to_file)
            continue;
        std::vector<std::string> words = r.words;
        words.insert(words.end(), {"-o", "nowhere/out.txt"});
        const process_result got = tbl2map(words);
        EXPECT_EQ(got.status, r.status);
        EXPECT_EQ(got.out, "");
        EXPECT_EQ(got.err, "tbl2map: cannot write nowhere/out.txt: No such file or directory\n");
    }
    if (full >= 0)
        close(full);
}

// --codepages NAME names the ready table in the folder where the package
// puts the tables beside the program: share/map2tbl beside bin on Linux,
// tables in the program's folder on Windows; without that folder (a build
// tree), or where a file has its name, the table's name alone.
TEST_F(Tbl2map, TheReadyTableIsNamedInTheFolderOfThePackage)
{
    const bool windows = line_end_ != "\n";
    const fs::path programs = path(windows ? "inst" : "inst/bin");
    const fs::path tables = windows ? programs / "tables" : path("inst/share/map2tbl");
    fs::create_directories(programs);
    const fs::path copy = programs / fs::path(program_).filename();
    fs::copy_file(program_, copy);
    std::string folder = fs::canonical(path("inst")).string() + (windows ? "/tables/" : "/share/map2tbl/");
    if (windows) {
        // Wine shows the root of the Linux file system as drive Z:.
        std::replace(folder.begin(), folder.end(), '/', '\\');
        folder = "Z:" + folder;
    }
    struct row {
        const char* name;
        int made; // 0: nothing, 1: a file of the folder's name, 2: the folder
        std::string table;
    };
    const std::vector<row> rows = {
        {"no folder", 0, "CP850.TBL"},
        {"a file of the folder's name", 1, "CP850.TBL"},
        {"the folder", 2, folder + "CP850.TBL"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        std::error_code ignored;
        fs::remove_all(tables, ignored);
        fs::create_directories(tables.parent_path());
        if (r.made == 1)
            write(fs::relative(tables, dir_).string(), "not a folder");
        if (r.made == 2)
            fs::create_directory(tables);
        process_result got = run_program(copy.string(), {"--codepages", "cp850"});
        got.out = as_text(got.out);
        EXPECT_EQ(got.status, 0);
        EXPECT_EQ(got.err, "");
        EXPECT_EQ(got.out,
            "cp850: DOS Latin 1\n"
            "  ready table: "
                + r.table
                + "\n"
                  "  names: cp850, IBM850, 850, pc850, dos-850, doswest, csIBM850, doslatin1, OSF10020352, "
                  "windows-850, ibm-850_P100-1995, CSPC850MULTILINGUAL, Western European (DOS)\n");
    }
}

// A known code page's mapping file converts to its table, and the table is
// told back as that code page; a variant is told by its nearest pages.
TEST_F(Tbl2map, WritesAndIdentifiesKnownCodePages)
{
    process_result r = tbl2map({"--codepage", "IBM866"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Its first lines say what it is.
    EXPECT_TRUE(r.out.starts_with("# cp866: DOS Cyrillic Russian\n"
                                  "# Names: cp866, IBM866, 866, dos-866, Russian, CSIBM866, Cyrillic, dosrussian,\n"
                                  "#   windows-866, DOS Cyrillic, Cyrillic (DOS), MS-DOS Russian, MS-DOS Cyrillic,\n"
                                  "#   ibm-866_P100-1995\n"
                                  "# From tbl2map's code pages, made from glibc's iconv and Python's codecs\n"
                                  "0x80\t0x0410\t#CYRILLIC CAPITAL LETTER A\n"))
        << r.out;
    // mapcheck finds it clean, and knows the page.
    write("IBM866.txt", r.out);
    const process_result checked = run_native(MAPCHECK_PROGRAM, {"IBM866.txt"});
    EXPECT_EQ(checked.status, 0);
    EXPECT_EQ(checked.out, "");
    EXPECT_EQ(checked.err,
        "IBM866.txt: 128 entries, aligned: entry k stands for code 0x80 + k; the table is cp866 (DOS Cyrillic "
        "Russian)\n");
    write("cp866.txt", r.out);
    process_result table = run({"cp866.txt"});
    ASSERT_EQ(table.status, 0);
    write("cp866.tbl", table.out);

    // The Windows page with C1 controls for its undefined codes.
    r = tbl2map({"--codepage", "cp1252"});
    ASSERT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\n0x81\t#UNDEFINED\n"), std::string::npos) << r.out;
    std::string variant = r.out;
    for (const char* code : {"0x81", "0x8D"})
        variant.replace(
            variant.find(std::string(code) + "\t#UNDEFINED"), 15, std::string(code) + "\t0x00" + (code + 2) + "\t#X");
    write("variant.txt", variant);
    table = run({"variant.txt"});
    ASSERT_EQ(table.status, 0);
    write("variant.tbl", table.out);
    write("short.tbl", header + std::string("A\0", 2));

    r = tbl2map({"--identify", "cp866.tbl"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "cp866.tbl: equals cp866 (IBM866, 866, DOS Cyrillic Russian)\n");
    r = tbl2map({"--identify", "cp866.tbl", "short.tbl"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
        "cp866.tbl: equals cp866 (IBM866, 866, DOS Cyrillic Russian)\n"
        "short.tbl: 1 entry, not 128: the table is not aligned, and is no code page\n");
    r = tbl2map({"--identify", "variant.tbl", "missing.tbl", "cp866.tbl"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "tbl2map: cannot open missing.tbl: No such file or directory\n");
    EXPECT_TRUE(r.out.starts_with(
        "variant.tbl: equals no known code page\n"
        "  nearest windows-1252 (Windows Western): differs at 2 codes: 0x81 0x8D\n"
        "  nearest cp1004 (IBM OS/2 Latin 1, as Windows): differs at 6 codes: 0x80 0x81 0x83 0x8D 0x8E 0x9E\n"
        "  nearest palmos (Palm OS): differs at 7 codes: 0x8D 0x8E 0x8F 0x90 0x9B 0x9D 0x9E\n"
        "  against windows-1252:\n"
        "    0x81: the table has 0x0081 <control-0081>, windows-1252 has nothing (undefined)\n"
        "    0x8D: the table has 0x008D <control-008D>, windows-1252 has nothing (undefined)\n"
        "  against cp1004:\n"))
        << r.out;
    EXPECT_TRUE(r.out.ends_with("cp866.tbl: equals cp866 (IBM866, 866, DOS Cyrillic Russian)\n")) << r.out;

    r = tbl2map({"--codepage", "cp999"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "tbl2map: no known code page is called cp999: did you mean cp869, cp9449 or CP819?\n");
    r = tbl2map({"--codepages"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.starts_with("cp437               CP437.TBL     DOS Latin US (also IBM437, 437, dos-437)\n"
                                  "cp720               CP720.TBL     DOS Arabic (also 720, DOS-720)\n"))
        << r.out;
    EXPECT_EQ(static_cast<std::size_t>(std::count(r.out.begin(), r.out.end(), '\n')), known_code_pages);
}

// The status over several tables is the worst of them, and a mode takes
// exactly its words.
TEST_F(Tbl2map, StatusesOverSeveralTablesAndExtraWords)
{
    const code_page cp437 = test_support::known_page("cp437");
    std::string known = header;
    for (const std::uint16_t u : cp437.values)
        known += entry(u);
    // cp437 but for its last code, as tests/data/identify_cp437_1.txt tells.
    std::string variant = known;
    variant.replace(variant.size() - 2, 2, entry(0x4E00));
    write("k.tbl", known);
    write("t.tbl", variant);
    write("one.tbl", header + entry(0x00C7));
    write("none.tbl", header);
    write("message.tbl", "Cannot open x.txt for reading\r\n");
    const std::string k = "k.tbl: equals cp437 (IBM437, 437, dos-437, DOS Latin US)\n"
                          "  3 codes from cp865 (DOS Nordic):\n"
                          "    0x9B is 0x00A2 here, 0x00F8 there\n"
                          "    0x9D is 0x00A5 here, 0x00D8 there\n"
                          "    0xAF is 0x00BB here, 0x00A4 there\n";
    const std::string t = read_file(fs::path(MAP2TBL_SOURCE_DIR) / "tests" / "data" / "identify_cp437_1.txt");
    const std::string one = "one.tbl: 1 entry, not 128: the table is not aligned, and is no code page\n";
    const std::string none = "none.tbl: 0 entries, not 128: the table is not aligned, and is no code page\n";
    const std::string missing = "tbl2map: cannot open missing.tbl: No such file or directory\n";
    const std::string no_table = "tbl2map: message.tbl: not a code table: it does not begin with \"Unicode ()\", CR LF "
                                 "and the byte 0x01\n";
    const std::string usage = "usage: tbl2map [--grid | --html] [-o FILE] TABLE\n"
                              "       tbl2map --html [-o FILE] TABLE TABLE\n"
                              "       tbl2map --identify TABLE...\n"
                              "       tbl2map [--html] --codepage NAME [-o FILE]\n"
                              "       tbl2map --codepages [NAME]\n"
                              "       tbl2map --html --codepages [-o FILE]\n";
    // The longest name that is read, and one longer: its blanks and
    // dashes do not count, but its length does.
    const std::string longest = "cp437" + std::string(58, '-');
    struct row {
        std::vector<std::string> words;
        std::string out;
        std::string err;
        int status;
    };
    const std::vector<row> rows = {
        {{"--identify", "k.tbl", "k.tbl"}, k + k, "", 0},
        {{"--identify", "k.tbl", "t.tbl"}, k + t, "", 1},
        {{"--identify", "t.tbl", "k.tbl"}, t + k, "", 1},
        {{"--identify", "one.tbl", "k.tbl"}, one + k, "", 1},
        // A table of no entries, second or first.
        {{"--identify", "k.tbl", "none.tbl"}, k + none, "", 1},
        {{"--identify", "none.tbl", "k.tbl"}, none + k, "", 1},
        {{"none.tbl"}, "",
            "tbl2map: warning: none.tbl holds 0 entries, not 128: its entries do not stand for codes 0x80 to 0xFF as "
            "DOS "
            "looks them up\n",
            0},
        {{"--identify", "k.tbl", "missing.tbl"}, k, missing, 2},
        {{"--identify", "missing.tbl", "t.tbl"}, t, missing, 2},
        {{"--identify", "t.tbl", "message.tbl", "k.tbl"}, t + k, no_table, 2},
        {{"--codepage", "cp437", "extra"}, "", "tbl2map: one word too many: extra\n" + usage, 1},
        {{"--codepages", "cp437", "extra"}, "", "tbl2map: one word too many: extra\n" + usage, 1},
        // A name of any registry shows the page and all its names.
        {{"--codepages", "IBM00858"},
            "cp858: DOS Latin 1 with the euro sign\n"
            "  ready table: CP858.TBL\n"
            "  names: cp858, IBM858, 858, CP00858, dos-858, csibm858, IBM00858, CCSID00858, windows-858, "
            "ibm-858_P100-1997, CSPC858MULTILINGUAL, OEM Multilingual Latin I, PC-Multilingual-850+euro\n",
            "", 0},
        {{"--codepages", "CP437.TBL"},
            "cp437: DOS Latin US\n"
            "  ready table: CP437.TBL\n"
            "  names: cp437, IBM437, 437, dos-437, doseng, csIBM437, OSF100201B5, windows-437, CSPC8CODEPAGE437, "
            "ibm-437_P100-1995, OEM United States\n",
            "", 0},
        {{"--codepages", "cp999"}, "",
            "tbl2map: no known code page is called cp999: did you mean cp869, cp9449 or CP819?\n", 1},
        {{"--codepages", longest},
            "cp437: DOS Latin US\n"
            "  ready table: CP437.TBL\n"
            "  names: cp437, IBM437, 437, dos-437, doseng, csIBM437, OSF100201B5, windows-437, CSPC8CODEPAGE437, "
            "ibm-437_P100-1995, OEM United States\n",
            "", 0},
        {{"--codepages", longest + "-"}, "",
            "tbl2map: no known code page is called " + longest + "-: did you mean cp437, cp737 or cp857?\n", 1},
        // A name that several pages have names them all; an unknown name
        // gets the nearest known names; a page that no code table can
        // hold says why.
        {{"--codepages", "koi8"}, "", "tbl2map: koi8 names 2 code pages: KOI8-R, KOI8-GOST: name one of them\n", 1},
        {{"--codepage", "cp867"}, "", "tbl2map: cp867 names 2 code pages: IBM867, kamenicky: name one of them\n", 1},
        {{"--codepages", "x-MacUkraine"}, "",
            "tbl2map: x-MacUkraine names 2 code pages: mac-cyrillic, mac-ukrainian: name one of them\n", 1},
        {{"--codepages", "DOS Arabic"}, "",
            "tbl2map: DOS Arabic names 3 code pages: cp720, cp864, cp864-recode: name one of them\n", 1},
        {{"--codepages", "kamenicki"}, "", "tbl2map: no known code page is called kamenicki: did you mean kamenicky?\n",
            1},
        {{"--codepages", "hp-roman"}, "",
            "tbl2map: no known code page is called hp-roman: did you mean HP-ROMAN8 or HP-ROMAN9?\n", 1},
        {{"--codepage", "KOI8-FF"}, "",
            "tbl2map: no known code page is called KOI8-FF: did you mean KOI8-F, KOI8-R or KOI8-U?\n", 1},
        {{"--codepages", "VISCII"}, "",
            "tbl2map: VISCII puts other characters than ASCII's below 0x80: a code table cannot hold it\n", 1},
        {{"--codepage", "tcvn"}, "",
            "tbl2map: tcvn puts other characters than ASCII's below 0x80: a code table cannot hold it\n", 1},
        {{"--codepages", "cp037"}, "",
            "tbl2map: cp037 is an EBCDIC code page, not ASCII-based: a code table cannot hold it\n", 1},
        {{"--codepage", "EBCDIC-US"}, "",
            "tbl2map: EBCDIC-US is an EBCDIC code page, not ASCII-based: a code table cannot hold it\n", 1},
        {{"--grid", "k.tbl", "t.tbl"}, "", "tbl2map: one word too many: t.tbl\n" + usage, 1},
        {{"k.tbl", "extra"}, "", "tbl2map: one word too many: extra\n" + usage, 1},
        {{"missing.tbl"}, "", missing, 1},
        // -o writes the file only when all is written.
        {{"-o", "keep.txt", "missing.tbl"}, "", missing, 1},
        {{"-o", "keep.txt", "message.tbl"}, "", no_table, 1},
        {{"--codepage", "cp999", "-o", "keep.txt"}, "",
            "tbl2map: no known code page is called cp999: did you mean cp869, cp9449 or CP819?\n", 1},
        {{"--identify", "-o", "keep.txt", "k.tbl"}, "",
            "tbl2map: --identify tells on standard output, not in a file (-o)\n", 2},
        {{"--codepage", "cp437", "-o", "cp437.txt"}, "", "", 0},
        {{"--output=k.txt", "k.tbl"}, "", "", 0},
        // The last of two -o names the file.
        {{"-o", "keep.txt", "--output=last.txt", "k.tbl"}, "", "", 0},
        {{"-o", "nowhere/k.txt", "k.tbl"}, "", "tbl2map: cannot write nowhere/k.txt: No such file or directory\n", 1},
    };
    write("keep.txt", "kept\n");
    for (const row& r : rows) {
        SCOPED_TRACE(::testing::PrintToString(r.words));
        const process_result got = tbl2map(r.words);
        EXPECT_EQ(got.out, r.out);
        EXPECT_EQ(got.err, r.err);
        EXPECT_EQ(got.status, r.status);
    }
    EXPECT_EQ(read_file(path("keep.txt")), "kept\n");
    EXPECT_EQ(file_text("cp437.txt"), tbl2map({"--codepage", "cp437"}).out);
    EXPECT_EQ(file_text("k.txt"), tbl2map({"k.tbl"}).out);
    EXPECT_EQ(file_text("last.txt"), tbl2map({"k.tbl"}).out);
    for (const fs::directory_entry& entry : fs::directory_iterator(path(".")))
        EXPECT_FALSE(entry.path().filename().string().starts_with("M2T")) << entry.path();
}

} // namespace
} // namespace map2tbl::end_to_end
