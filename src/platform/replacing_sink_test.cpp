// The replacing file on POSIX systems, with the system calls that it makes
// failing one at a time as a full disk, a bad disk or a folder that takes
// no file makes them fail: what it gives, what it says, and that the old
// file stays whole and no file of its own is left.
#include "platform/posix/system_calls.hpp"
#include "platform/system_io.hpp"
#include "platform/temporary_name.hpp"
#include "support/memory_io.hpp"
#include "support/process.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

namespace map2tbl {
namespace {

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::write_file;

// Which call fails, from which of its calls (counted from 1) and for how
// many, and how: with an error number (EINTR among them), or for a write
// as one that writes nothing or only one byte.
enum class call { none, open, write, fsync, close, rename };
enum class outcome { error, nothing_written, one_byte_written };
struct planted_failure {
    call which = call::none;
    int at = 1;
    int error = 0;
    outcome how = outcome::error;
    int times = 1;
};

planted_failure planted;
int calls_made = 0;

// Fails the call that planted names; every other goes to the system.
bool fails(call which)
{
    if (which != planted.which)
        return false;
    ++calls_made;
    if (calls_made < planted.at || calls_made >= planted.at + planted.times)
        return false;
    errno = planted.error;
    return true;
}

ssize_t planted_write(int fd, const void* data, std::size_t size)
{
    if (!fails(call::write))
        return real_system_calls().write(fd, data, size);
    switch (planted.how) {
    case outcome::nothing_written:
        return 0;
    case outcome::one_byte_written:
        return real_system_calls().write(fd, data, 1);
    case outcome::error:
        break;
    }
    return -1;
}

system_calls failing_calls()
{
    return {
        [](const char* name, int flags, mode_t mode) {
            return fails(call::open) ? -1 : real_system_calls().open(name, flags, mode);
        },
        planted_write,
        [](int fd) { return fails(call::fsync) ? -1 : real_system_calls().fsync(fd); },
        [](int fd) {
            // A close that fails has closed the file all the same.
            const bool failing = fails(call::close);
            const int done = real_system_calls().close(fd);
            return failing ? -1 : done;
        },
        [](const char* from, const char* to) {
            return fails(call::rename) ? -1 : real_system_calls().rename(from, to);
        },
    };
}

class ReplacingSink : public testing::Test {
protected:
    void SetUp() override
    {
        dir_ = test_support::make_test_directory("map2tbl-sink");
        ASSERT_FALSE(dir_.empty());
        posix_calls = failing_calls();
    }
    void TearDown() override
    {
        posix_calls = real_system_calls();
        planted = {};
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // The names in the folder, in order.
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir_))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path dir_;
};

struct sink_case {
    const char* name;
    planted_failure failure;
    int error; // what the step that fails gives
    const char* said; // describe_output_failure's words, after "cannot write NAME: "
};

// The table's bytes go out in two writes; the old table stays whole
// whatever fails.
TEST_F(ReplacingSink, EachFailingCallKeepsTheOldFileAndLeavesNoFileOfItsOwn)
{
    const std::vector<sink_case> cases = {
        {"all goes well", {}, 0, ""},
        {"the folder takes no file", {call::open, 1, EACCES}, EACCES,
            "cannot make a file in the folder FOLDER: Permission denied"},
        {"a read-only file system", {call::open, 1, EROFS}, EROFS,
            "cannot make a file in the folder FOLDER: Read-only file system"},
        {"no room for a name", {call::open, 1, ENOSPC}, ENOSPC, "disk full"},
        {"the first write: disk full", {call::write, 1, ENOSPC}, ENOSPC, "disk full"},
        {"the second write: a size limit", {call::write, 2, EFBIG}, EFBIG, "file too large"},
        {"fsync", {call::fsync, 1, EIO}, EIO, "Input/output error"},
        {"close", {call::close, 1, EIO}, EIO, "Input/output error"},
        {"rename", {call::rename, 1, EXDEV}, EXDEV, "Invalid cross-device link"},
        // An interrupted call is made again; a write that writes nothing
        // is no progress, which is not made again for ever: the disk is
        // full. Past the planted calls the system's writes would succeed.
        {"the temporary file's open interrupted", {call::open, 1, EINTR}, 0, ""},
        {"the first write interrupted", {call::write, 1, EINTR}, 0, ""},
        {"the second write interrupted three times", {call::write, 2, EINTR, outcome::error, 3}, 0, ""},
        {"a write that writes nothing", {call::write, 1, 0, outcome::nothing_written}, ENOSPC, "disk full"},
        {"the second write writes nothing, and then again", {call::write, 2, 0, outcome::nothing_written, 1000}, ENOSPC,
            "disk full"},
        {"writes of one byte at a time", {call::write, 1, 0, outcome::one_byte_written, 4}, 0, ""},
    };
    for (const sink_case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path target = dir_ / "T.TBL";
        write_file(target, "old table");
        planted = c.failure;
        calls_made = 0;
        int error = 0;
        {
            replacing_sink sink;
            error = sink.open(target.c_str());
            const unsigned char first[] = {'n', 'e', 'w'};
            const unsigned char second[] = {' ', 't'};
            if (error == 0)
                error = sink.write(first, sizeof first);
            if (error == 0)
                error = sink.write(second, sizeof second);
            if (error == 0)
                error = sink.commit();
            EXPECT_EQ(error, c.error);
            if (error != 0) {
                memory_sink said;
                message text(said);
                describe_output_failure(text, "T.TBL", sink, error);
                text.send();
                std::string want = std::string("cannot write T.TBL: ") + c.said;
                if (const std::size_t at = want.find("FOLDER"); at != std::string::npos)
                    want.replace(at, 6, dir_.string());
                EXPECT_EQ(said.bytes, want);
            }
        }
        EXPECT_EQ(read_file(target), error == 0 ? "new t" : "old table");
        EXPECT_EQ(names(), std::vector<std::string>{"T.TBL"});
    }
}

// Standard output and the messages are written by the same loop: an
// interrupted write is made again, one that writes nothing is a full disk.
// Each writes its bytes in two parts, "n" and "ew t".
TEST_F(ReplacingSink, StandardOutputAndMessagesRetryAnInterruptedWriteAndStopAtOneThatWritesNothing)
{
    struct stream_case {
        const char* name;
        planted_failure failure;
        int error;
        const char* written;
    };
    const std::vector<stream_case> cases = {
        {"interrupted twice", {call::write, 2, EINTR, outcome::error, 2}, 0, "new t"},
        {"one byte at a time", {call::write, 2, 0, outcome::one_byte_written, 3}, 0, "new t"},
        {"nothing written", {call::write, 1, 0, outcome::nothing_written, 1000}, ENOSPC, ""},
        {"nothing written after a part", {call::write, 2, 0, outcome::nothing_written, 1000}, ENOSPC, "n"},
    };
    const unsigned char bytes[] = {'n', 'e', 'w', ' ', 't'};
    for (const stream_case& c : cases) {
        for (const bool messages : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (messages ? ", a message" : ", standard output"));
            const fs::path file = dir_ / "OUT";
            const int into = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ASSERT_GE(into, 0);
            (void)std::fflush(stdout);
            const int saved = ::dup(STDOUT_FILENO);
            ASSERT_GE(saved, 0);
            ASSERT_EQ(::dup2(into, STDOUT_FILENO), STDOUT_FILENO);
            planted = c.failure;
            calls_made = 0;
            stdout_sink out;
            byte_sink& sink = messages ? output_messages() : out;
            int error = sink.write(bytes, 1);
            if (error == 0)
                error = sink.write(bytes + 1, sizeof bytes - 1);
            planted = {};
            ASSERT_EQ(::dup2(saved, STDOUT_FILENO), STDOUT_FILENO);
            ::close(saved);
            ::close(into);
            EXPECT_EQ(error, c.error);
            EXPECT_EQ(read_file(file), c.written);
        }
    }
}

// A device is written straight into: nothing is renamed, and its close
// is what commit tells.
TEST_F(ReplacingSink, ADeviceIsWrittenIntoAndItsCloseIsTold)
{
    // As root a node of the test's own, which a fault may replace.
    const std::string null = geteuid() == 0 ? (dir_ / "null").string() : "/dev/null";
    if (geteuid() == 0) {
        ASSERT_EQ(mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    }
    for (const int error : {0, EIO}) {
        planted = {error != 0 ? call::close : call::none, 1, error};
        calls_made = 0;
        replacing_sink sink;
        ASSERT_EQ(sink.open(null.c_str()), 0);
        const unsigned char byte = 'x';
        EXPECT_EQ(sink.write(&byte, 1), 0);
        EXPECT_EQ(sink.commit(), error);
        EXPECT_TRUE(fs::is_character_file(null));
    }
}

// The names tried: 1000 of them, from M2T00000.TMP; the last one free is
// used, and with none free the message names them.
TEST_F(ReplacingSink, TakesTheLastFreeNameAndNamesThemAllWhenNoneIsFree)
{
    for (unsigned i = 0; i + 1 < temporary_names_tried; ++i) {
        char name[16];
        temporary_name("", i, name, sizeof name);
        write_file(dir_ / name, "");
    }
    const fs::path target = dir_ / "T.TBL";
    {
        replacing_sink sink;
        ASSERT_EQ(sink.open(target.c_str()), 0);
        EXPECT_TRUE(fs::exists(dir_ / "M2T00999.TMP"));
        EXPECT_EQ(sink.commit(), 0);
    }
    EXPECT_EQ(read_file(target), "");
    EXPECT_FALSE(fs::exists(dir_ / "M2T00999.TMP"));
    EXPECT_EQ(names().size(), temporary_names_tried);

    write_file(dir_ / "M2T00999.TMP", "someone else's");
    replacing_sink sink;
    const int error = sink.open(target.c_str());
    EXPECT_EQ(error, output_names_taken);
    memory_sink said;
    message text(said);
    describe_output_failure(text, "T.TBL", sink, error);
    text.send();
    EXPECT_EQ(said.bytes,
        "cannot write T.TBL: the temporary names M2T00000.TMP to M2T00999.TMP in the folder " + dir_.string()
            + " are all taken");
    EXPECT_EQ(read_file(dir_ / "M2T00999.TMP"), "someone else's");
}

TEST(FolderName, IsWhatAMessageNames)
{
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"T.TBL", "."},
        {"nw/t.tbl", "nw"},
        {"/t.tbl", "/"},
        {"a/b/t.tbl", "a/b"},
        {"E:X.TBL", "E:"},
        {"E:\\X.TBL", "E:\\"},
        {"E:\\SUB\\X.TBL", "E:\\SUB"},
    };
    for (const auto& [name, folder] : cases) {
        char out[32];
        folder_name(name, out, sizeof out);
        EXPECT_STREQ(out, folder) << name;
    }
}

} // namespace
} // namespace map2tbl
