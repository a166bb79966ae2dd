// Runs DOS programs in DOSBox for the tests, many runs in one session:
// DOSBox takes most of a second to start, a run inside it a few
// milliseconds. A folder of the host is drive C:, and each run's standard
// output, standard error and exit status are collected.
//
// DOSBox always exits with 0 and its shell has no 2>: the batch file that
// it runs writes each status through a chain of IF ERRORLEVEL tests, and
// ERR2.COM (built with the DOS program) gives a run's standard error a
// file of its own.
#ifndef MAP2TBL_DOSBOX_HPP
#define MAP2TBL_DOSBOX_HPP

#include "platform/line_wrap.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace map2tbl::test_support {

struct dos_result {
    int status; // 0 to 2, 3 for 3 or more, -1 when the run left no status
    std::string out;
    std::string err;
};

class dosbox_session {
public:
    // dir becomes drive C:; the program (MAP2TBL.COM or MAPCHECK.COM) and
    // ERR2.COM are copied into it under their names.
    dosbox_session(std::filesystem::path dir, const std::filesystem::path& program, const std::filesystem::path& err2);

    // Mounts a FAT disk image as drive E: for the session.
    void mount_image(const std::filesystem::path& image) { image_ = image; }
    // Mounts a folder of the host as drive D:, a CD-ROM that takes no file.
    void mount_read_only(const std::filesystem::path& folder) { read_only_ = folder; }
    // Has the session's shell run command before the runs, such as
    // "ver set 2 11", after which DOS tells programs that it is DOS 2.11.
    void before_runs(const std::string& command) { before_ += command + "\r\n"; }

    // Adds a run of the program with the words of tail after its name;
    // its standard output goes to out_name when given (such as
    // E:\OUT.TBL, which the caller then reads), else to a file of C:.
    // Gives the run's number.
    std::size_t add(const std::string& tail, const std::string& out_name = {});

    // Runs every run added, in one DOSBox session.
    std::vector<dos_result> run();

    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::string program_;
    std::filesystem::path image_;
    std::filesystem::path read_only_;
    std::string before_;
    std::vector<std::string> runs_;
    std::vector<bool> own_out_;
};

// The DOS programs to test: MAP2TBL_DOS_PROGRAM names MAP2TBL.COM, and
// MAPCHECK.COM, TBL2MAP.COM and ERR2.COM are beside it; empty when the
// variable is not set.
std::filesystem::path dos_program();
std::filesystem::path dos_checker();
std::filesystem::path dos_lister();
std::filesystem::path dos_err2();
// ROOM.COM, which runs a program in the memory that it is given, and the
// map of MAP2TBL.COM's link, both beside it.
std::filesystem::path dos_room();
std::filesystem::path dos_program_map();

// A test of a DOS program: a folder of its own, drive C: of its sessions,
// removed after it; skipped when MAP2TBL_DOS_PROGRAM is not set.
class dos_test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void write(const std::string& name, const std::string& bytes) const;
    // A session in the folder that runs program.
    dosbox_session session(const std::filesystem::path& program) const { return {dir_, program, dos_err2()}; }

    // A 1.44 MB FAT floppy image in the folder with free_bytes left free
    // (0: none), for a session to mount as E:; empty when it could not be
    // made, which is a test failure.
    std::filesystem::path floppy(std::size_t free_bytes) const;
    // The file called name on the floppy image, copied out; empty when it
    // is not there.
    std::string floppy_file(const std::filesystem::path& image, const std::string& name) const;

    // Runs program with the words of each case, in one session: a result
    // for each case, in order.
    template <class Case>
    std::vector<dos_result> run_cases(const std::filesystem::path& program, const std::vector<Case>& cases) const
    {
        dosbox_session dos = session(program);
        for (const Case& c : cases)
            dos.add(c.words);
        std::vector<dos_result> results = dos.run();
        EXPECT_EQ(results.size(), cases.size());
        results.resize(cases.size());
        return results;
    }

    std::filesystem::path dir_;
};

// Messages as MAPCHECK.COM shows them: broken at words to fit the screen.
inline std::string wrapped(const std::string& text)
{
    std::string out;
    line_wrapper wrapper;
    const auto put = [&](unsigned char c) { out += static_cast<char>(c); };
    for (const char c : text)
        wrapper.put(static_cast<unsigned char>(c), put);
    return out;
}

} // namespace map2tbl::test_support

#endif
