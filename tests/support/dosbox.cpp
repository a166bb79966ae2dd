/*
 * Turns queued command lines into one batch file, runs it in a single DOSBox process and reads
 * back what each run left on drive C:. A session collects runs through add, and run then writes
 * the batch, starts DOSBox and pairs the files with the runs by number. Mounts and shell commands
 * must therefore be set before run is called. The fixture gives each test its own folder, builds
 * floppy images with mkfs.fat and mtools, and finds the helper programs next to the one that the
 * environment names.
 */
#include "support/dosbox.hpp"

#include "support/process.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace map2tbl::test_support {

namespace fs = std::filesystem;

namespace {

// DOSBox with nothing but a console: no window, sound, MIDI, joystick or
// serial ports, and a fixed speed.
const char* const configuration = R"([sdl]
output=surface
[cpu]
core=normal
cycles=fixed 100000
[mixer]
nosound=true
[midi]
mpu401=none
mididevice=none
[sblaster]
sbtype=none
[gus]
gus=false
[speaker]
pcspeaker=false
tandy=off
disney=false
[joystick]
joysticktype=none
[serial]
serial1=disabled
serial2=disabled
serial3=disabled
serial4=disabled
[dos]
xms=false
ems=false
umb=false
)";

// The run's index ties its files together: run 0 has R0.OUT, R0.ERR and R0.ST, names short enough
// for DOS.
std::string run_name(std::size_t i, const char* extension) { return "R" + std::to_string(i) + "." + extension; }

// Runs an mtools or dosfstools command in dir; gives its output.
std::string disk_tool(const std::vector<std::string>& command, const fs::path& dir, bool must_succeed = true)
{
    const process_result r = run_process(command, dir);
    // A failure is recorded without ending the test, and the caller goes on with an empty string.
    if (must_succeed) {
        EXPECT_EQ(r.status, 0) << command[0] << ": " << r.err;
    }
    return r.status == 0 ? r.out : std::string();
}

} // namespace

dosbox_session::dosbox_session(fs::path dir, const fs::path& program, const fs::path& err2)
    : dir_(std::move(dir))
    , program_(program.filename().string())
{
    fs::copy_file(program, dir_ / program_, fs::copy_options::overwrite_existing);
    fs::copy_file(err2, dir_ / "ERR2.COM", fs::copy_options::overwrite_existing);
}

// The first run, with the tail CP437.TXT, becomes "ERR2.COM R0.ERR MAP2TBL.COM CP437.TXT >R0.OUT".
// The index returned is also the run's place in the results.
std::size_t dosbox_session::add(const std::string& tail, const std::string& out_name)
{
    const std::size_t i = runs_.size();
    const std::string out = out_name.empty() ? run_name(i, "OUT") : out_name;
    runs_.push_back("ERR2.COM " + run_name(i, "ERR") + " " + program_ + (tail.empty() ? "" : " " + tail) + " >" + out);
    own_out_.push_back(out_name.empty());
    return i;
}

std::vector<dos_result> dosbox_session::run()
{
    // A redirection on an IF line empties its file even when the test
    // fails, so each status is written after a GOTO.
    std::string batch = "@echo off\r\n" + before_;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const std::string label = "S" + std::to_string(i) + "_";
        const std::string status = run_name(i, "ST");
        batch += runs_[i] + "\r\n";
        // IF ERRORLEVEL n holds for n and above, so the tests must go downwards: status 2 fails
        // the test for 3 and jumps to S0_2, status 7 jumps to S0_3, and 0 falls through to the
        // block for 0 just below.
        for (int level = 3; level >= 1; --level)
            batch += "if errorlevel " + std::to_string(level) + " goto " + label + std::to_string(level) + "\r\n";
        for (int level = 0; level <= 3; ++level) {
            batch += ":" + label + std::to_string(level) + "\r\n";
            batch += "echo " + std::to_string(level) + " >" + status + "\r\n";
            // Without this jump, control would run on into the next block, which writes a higher
            // status over this one.
            batch += "goto " + label + "E\r\n";
        }
        batch += ":" + label + "E\r\n";
    }
    write_file(dir_ / "RUN.BAT", batch);
    write_file(dir_ / "DOSBOX.CNF", configuration);

    // If a program hangs, timeout ends DOSBox after 300 seconds with a status other than 0, which
    // the check below reports.
    std::vector<std::string> command = {"env", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "timeout", "300",
        "dosbox", "-conf", (dir_ / "DOSBOX.CNF").string(), "-noconsole", "-c", "mount c " + dir_.string()};
    if (!image_.empty()) {
        command.emplace_back("-c");
        command.push_back("imgmount e " + image_.string() + " -t floppy");
    }
    if (!read_only_.empty()) {
        command.emplace_back("-c");
        command.push_back("mount d " + read_only_.string() + " -t cdrom");
    }
    // The -c commands run in order, so the drives are mounted before the batch starts; exit then
    // closes DOSBox, which would otherwise wait at its prompt.
    for (const char* step : {"c:", "call RUN.BAT", "exit"}) {
        command.emplace_back("-c");
        command.emplace_back(step);
    }
    const process_result dosbox = run_process(command, dir_);
    EXPECT_EQ(dosbox.status, 0) << "DOSBox: " << dosbox.err;

    std::vector<dos_result> results;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        dos_result r{-1, {}, read_file(dir_ / run_name(i, "ERR"))};
        const std::string status = read_file(dir_ / run_name(i, "ST"));
        // Only the first character counts, as echo puts a blank and a line end after the digit.
        if (!status.empty() && status[0] >= '0' && status[0] <= '3')
            r.status = status[0] - '0';
        // Output sent to a name of the caller's is left for the caller to read, and out stays
        // empty.
        if (own_out_[i])
            r.out = read_file(dir_ / run_name(i, "OUT"));
        results.push_back(r);
    }
    return results;
}

fs::path dos_program()
{
    const char* p = std::getenv("MAP2TBL_DOS_PROGRAM");
    return p != nullptr ? fs::path(p) : fs::path();
}

void dos_test::SetUp()
{
    if (dos_program().empty())
        GTEST_SKIP() << "MAP2TBL_DOS_PROGRAM is not set";
    dir_ = make_test_directory("map2tbl-dos");
    ASSERT_FALSE(dir_.empty());
}

void dos_test::TearDown()
{
    // TearDown also runs after a skipped SetUp, when dir_ is still empty.
    std::error_code ignored;
    if (!dir_.empty())
        fs::remove_all(dir_, ignored);
}

void dos_test::write(const std::string& name, const std::string& bytes) const { write_file(dir_ / name, bytes); }

fs::path dos_test::floppy(std::size_t free_bytes) const
{
    fs::path image = dir_ / "FLOPPY.IMG";
    disk_tool({"mkfs.fat", "-C", image.string(), "1440"}, dir_);
    // mdir ends with the free bytes, in groups of three digits.
    const std::string listing = disk_tool({"mdir", "-i", image.string(), "::"}, dir_);
    // Steps back to the start of the line with the total, then joins its digit groups up to the
    // "b" of "bytes": "1 457 664 bytes free" gives 1457664.
    const std::size_t line = listing.rfind('\n', listing.find("bytes free"));
    std::string digits;
    for (std::size_t i = line + 1; i < listing.size() && listing[i] != 'b'; ++i)
        if (listing[i] >= '0' && listing[i] <= '9')
            digits += listing[i];
    EXPECT_FALSE(digits.empty()) << listing;
    const std::size_t room = digits.empty() ? 0 : std::stoul(digits);
    EXPECT_GE(room, free_bytes);
    if (digits.empty() || room < free_bytes)
        return {};
    const fs::path filler = dir_ / "FILLER";
    // With 1457664 bytes of room and 1024 wanted free, the filler takes 1456640. FAT hands out
    // whole clusters, so a free_bytes that is no multiple of the cluster size leaves somewhat
    // less.
    write_file(filler, std::string(room - free_bytes, 'f'));
    disk_tool({"mcopy", "-i", image.string(), filler.string(), "::FILLER"}, dir_);
    fs::remove(filler);
    return image;
}

std::string dos_test::floppy_file(const fs::path& image, const std::string& name) const
{
    const fs::path copy = dir_ / ("FROM-" + name);
    // The copy may fail here, since a file missing from the image is an answer that tests can
    // expect.
    disk_tool({"mcopy", "-n", "-i", image.string(), "::" + name, copy.string()}, dir_, false);
    return fs::exists(copy) ? read_file(copy) : std::string();
}

namespace {

fs::path beside_program(const char* name)
{
    const fs::path program = dos_program();
    // An empty path stays empty; joined with name, it would point into the current directory.
    return program.empty() ? program : program.parent_path() / name;
}

} // namespace

fs::path dos_checker() { return beside_program("MAPCHECK.COM"); }

fs::path dos_lister() { return beside_program("TBL2MAP.COM"); }

fs::path dos_err2() { return beside_program("ERR2.COM"); }

fs::path dos_room() { return beside_program("ROOM.COM"); }

fs::path dos_program_map() { return beside_program("map2tbl86.map"); }

} // namespace map2tbl::test_support
