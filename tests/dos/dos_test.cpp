// Runs MAP2TBL.COM under DOSBox and checks its exact bytes and exit
// statuses: the end-to-end cases that make sense on DOS, a few hundred
// random mapping files against the plain model, every mapping file that
// the project holds against the native map2tbl, and a full disk.
//
// MAP2TBL_DOS_PROGRAM names the program (build-dos/MAP2TBL.COM), with
// ERR2.COM beside it; the native map2tbl is the one built with these
// tests. Not tested on DOS, for want of a way: names with
// bytes 0x80 to 0xFF (DOSBox cannot open them in a mounted folder), a
// read failure part way (it cannot be injected), names longer than the
// 126 bytes of a DOS command line, pipes, which DOS does not have, and
// Ctrl-C during a run, which DOSBox cannot be made to press.

#include "support/converter_cases.hpp"
#include "support/dosbox.hpp"
#include "support/process.hpp"
#include "support/random_mapping.hpp"
#include "support/reference_model.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace map2tbl {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test_support::dos_result;
using test_support::dosbox_session;

class Dos : public test_support::dos_test {
protected:
    dosbox_session session() const { return dos_test::session(test_support::dos_program()); }
};

std::string table_of(const std::string& mapping) { return model::convert(mapping).table; }

// The cases that every system shares, and those of DOS alone: there /?
// asks for help, as no file can be called so.
TEST_F(Dos, TablesMessagesAndStatusesAreExact)
{
    using test_support::converter_case;
    const std::string header(table_header.begin(), table_header.end());
    const std::string example = test_support::read_file(fs::path(MAP2TBL_SOURCE_DIR) / "examples" / "cp437.txt");
    for (const test_support::case_file& f : test_support::converter_files(example)) {
        if (f.directory)
            fs::create_directory(dir_ / f.name);
        else
            write(f.name, f.bytes);
    }
    std::vector<converter_case> cases = test_support::converter_cases(example);
    const std::string help = "usage: map2tbl MAPFILE > TABLE, or map2tbl -o TABLE MAPFILE\r\n"
                             "Converts a code page mapping file into a code table on standard output.\r\n"
                             "With -o TABLE it writes TABLE, and replaces it only when all was written.\r\n"
                             "ERRORLEVEL 0: the whole table was written; 1: it was not.\r\n";
    cases.push_back({"/? asks for help", "/?", help, "", 0});
    // Where no file is called so, as no file is here.
    cases.push_back({"--help asks for help", "--help", help, "", 0});
    cases.push_back({"-h asks for help", "A.TXT -h", help, "", 0});
    cases.push_back({"--version tells the version", "--version", "map2tbl " MAP2TBL_VERSION "\r\n", "", 0});
    cases.push_back({"/? asks for help as the last word only", "/? A.TXT", header + "\x41\x00"s, "", 0});
    // The last word of a long command line: the whole tail is read.
    std::string tail;
    for (int i = 0; i < 31; ++i)
        tail += "-x ";
    cases.push_back({"the last of 32 words", tail + "A.TXT", header + "\x41\x00"s, "", 0});

    const std::vector<dos_result> results = run_cases(test_support::dos_program(), cases);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(results[i].status, cases[i].status);
        EXPECT_EQ(results[i].out, cases[i].out);
        EXPECT_EQ(results[i].err, test_support::with_line_ends(cases[i].err, "\r\n"));
        if (cases[i].file != nullptr) {
            EXPECT_EQ(test_support::read_file(dir_ / cases[i].file), cases[i].file_bytes) << cases[i].file;
        }
    }
    EXPECT_EQ(results[0].out.size(), 269U);
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_))
        EXPECT_FALSE(entry.path().filename().string().starts_with("M2T")) << entry.path();
}

TEST_F(Dos, RandomMappingFilesConvertAsTheModelSays)
{
    test_support::random_mappings mappings(20261221);
    constexpr std::size_t count = 300;
    std::vector<std::string> tables;
    dosbox_session dos = session();
    for (std::size_t i = 0; i < count; ++i) {
        // Now and then a file larger than the DOS program's read block.
        const std::size_t size = mappings.engine()() % 10 == 0 ? 9000 : 400;
        const std::string mapping = mappings.next(mappings.engine()() % size);
        const std::string name = "M" + std::to_string(i) + ".TXT";
        write(name, mapping);
        tables.push_back(table_of(mapping));
        dos.add(name);
    }
    const std::vector<dos_result> results = dos.run();
    ASSERT_EQ(results.size(), count);
    for (std::size_t i = 0; i < count; ++i) {
        SCOPED_TRACE("M" + std::to_string(i) + ".TXT");
        EXPECT_EQ(results[i].status, 0);
        EXPECT_EQ(results[i].out, tables[i]);
        EXPECT_EQ(results[i].err, "");
    }
}

// Every mapping file that the project holds: the examples, the fuzzer's
// files, the test data and the mapping file of every ready table. Each
// gives the native program's bytes, messages and status, the messages with
// DOS's line ends.
TEST_F(Dos, EveryHeldFileGivesTheNativeOutput)
{
    std::vector<fs::path> held;
    for (const fs::path& dir :
        {fs::path(MAP2TBL_SOURCE_DIR) / "examples", fs::path(MAP2TBL_SOURCE_DIR) / "fuzz" / "corpus" / "convert",
            fs::path(MAP2TBL_SOURCE_DIR) / "tests" / "data", fs::path(MAP2TBL_TABLES_DIR)}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(dir))
            if (entry.is_regular_file() && entry.path().extension() != ".TBL")
                held.push_back(entry.path());
    }
    std::sort(held.begin(), held.end());
    ASSERT_GT(held.size(), 100U);
    std::vector<test_support::process_result> expected;
    dosbox_session dos = session();
    for (std::size_t i = 0; i < held.size(); ++i) {
        const std::string name = "H" + std::to_string(i) + ".TXT";
        write(name, test_support::read_file(held[i]));
        expected.push_back(test_support::run_process({MAP2TBL_PROGRAM, name}, dir_));
        dos.add(name);
    }
    const std::vector<dos_result> results = dos.run();
    ASSERT_EQ(results.size(), held.size());
    for (std::size_t i = 0; i < held.size(); ++i) {
        SCOPED_TRACE(held[i]);
        EXPECT_EQ(results[i].status, expected[i].status);
        EXPECT_EQ(results[i].out, expected[i].out);
        EXPECT_EQ(results[i].err, test_support::with_line_ends(expected[i].err, "\r\n"));
    }
}

// The memory that MAP2TBL.COM needs, from its program segment prefix to
// the end of its 1 KiB of stack after its data (__end of its link's map):
// it runs in so many paragraphs, and in one fewer says that it has not
// enough; a 64 KiB machine leaves it room to spare.
TEST_F(Dos, RunsInTheMemoryItNeedsAndNoLess)
{
    std::ifstream map(test_support::dos_program_map());
    std::string line;
    std::size_t end = 0;
    while (std::getline(map, line)) {
        std::istringstream words(line);
        std::string module;
        std::string name;
        int segment = 0;
        std::string address;
        if (words >> module >> name >> segment >> address && name == "__end")
            end = std::stoul(address, nullptr, 16);
    }
    ASSERT_GT(end, 0U) << test_support::dos_program_map();
    const std::size_t needed = (end + 1024 + 15) / 16;
    EXPECT_LE(needed * 16, 16U * 1024) << "MAP2TBL.COM needs more than 16 KiB";
    const auto paragraphs = [](std::size_t n) {
        char text[8];
        (void)std::snprintf(text, sizeof text, "%04zX", n);
        return std::string(text);
    };
    write("A.TXT", "0x80 0x41\n");
    write("CP437.TXT", test_support::read_file(fs::path(MAP2TBL_SOURCE_DIR) / "examples" / "cp437.txt"));
    fs::copy_file(test_support::dos_program(), dir_ / "MAP2TBL.COM");
    const std::string header(table_header.begin(), table_header.end());
    struct room_case {
        const char* name;
        std::string words;
        std::string out;
        std::string err;
        int status;
    };
    const std::vector<room_case> cases = {
        {"the memory it needs", paragraphs(needed) + " MAP2TBL.COM A.TXT", header + "\x41\x00"s, "", 0},
        {"a paragraph less", paragraphs(needed - 1) + " MAP2TBL.COM A.TXT", "", "map2tbl: not enough memory\r\n", 1},
        {"the memory it needs, a larger file", paragraphs(needed) + " MAP2TBL.COM CP437.TXT",
            table_of(test_support::read_file(dir_ / "CP437.TXT")), "", 0},
        {"64 KiB", "1000 MAP2TBL.COM CP437.TXT", table_of(test_support::read_file(dir_ / "CP437.TXT")), "", 0},
    };
    const std::vector<dos_result> results = run_cases(test_support::dos_room(), cases);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(results[i].status, cases[i].status);
        EXPECT_EQ(results[i].out, cases[i].out);
        EXPECT_EQ(results[i].err, cases[i].err);
    }
}

TEST_F(Dos, AFullDiskIsReportedAndKeepsAnExactPrefix)
{
    // A floppy image with 6 KiB free, and a table of about 120 KiB.
    const fs::path image = floppy(6144);
    ASSERT_FALSE(image.empty());

    std::string mapping;
    for (int i = 0; i < 60000; ++i)
        mapping += "0x80 0x" + std::to_string(1000 + i % 9000) + "\r\n";
    write("BIG.TXT", mapping);
    const std::string table = table_of(mapping);

    dosbox_session dos = session();
    dos.mount_image(image);
    dos.add("BIG.TXT", "E:\\OUT.TBL");
    const std::vector<dos_result> results = dos.run();
    ASSERT_EQ(results.size(), 1U);
    EXPECT_EQ(results[0].status, 1);
    EXPECT_EQ(results[0].err, "map2tbl: cannot write standard output: disk full\r\n");

    const std::string out = floppy_file(image, "OUT.TBL");
    EXPECT_GT(out.size(), table_header.size());
    EXPECT_LT(out.size(), table.size());
    EXPECT_EQ(out, table.substr(0, out.size())) << "what was written is not a prefix of the table";
}

} // namespace
} // namespace map2tbl
