// The names that imports may read, the folders they are looked for in,
// and the file with its imports spliced in: every way that a splice ends,
// at each limit and one past it.
#include "mapcheck/import_splice.hpp"

#include "support/check_support.hpp"
#include "support/memory_io.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <string>
#include <vector>

namespace map2tbl {
namespace {

using test_support::check_setup;
using namespace std::string_literals;

// Both '/' and '\' part a name, and each part is judged by how it begins. A lone "." is passed
// over, a lone ".." is parent_name, and a part that only begins with a dot is hidden_name, so
// "..x" is hidden and not a parent. Dots later in a part do no harm: "./a..b/x../x.." passes.
TEST(ImportSplice, NamesThatAnImportMayRead)
{
    struct row {
        std::string name;
        import_trouble trouble;
    };
    // The two rows of 'x' stand at the limit of a name's length, 40 passes and 41 is long_name. A
    // colon counts wherever it stands, so "a/b:c" is drive_name as "C:x" is.
    const std::vector<row> rows = {
        {"UPPER.TXT", import_trouble::none},
        {"frag/upper.txt", import_trouble::none},
        {"frag\\upper.txt", import_trouble::none},
        {"./a..b/x../x..", import_trouble::none},
        {"a/./x", import_trouble::none},
        {".\\x", import_trouble::none},
        {".profile", import_trouble::hidden_name},
        {"..x", import_trouble::hidden_name},
        {"./a..b/..x/x..", import_trouble::hidden_name},
        {"a/.git/x", import_trouble::hidden_name},
        {"a\\.x", import_trouble::hidden_name},
        {std::string(40, 'x'), import_trouble::none},
        {std::string(41, 'x'), import_trouble::long_name},
        {"/etc/x", import_trouble::absolute_name},
        {"\\x", import_trouble::absolute_name},
        {"C:x", import_trouble::drive_name},
        {"a/b:c", import_trouble::drive_name},
        {"..", import_trouble::parent_name},
        {"../x", import_trouble::parent_name},
        {"a/../x", import_trouble::parent_name},
        {"a\\..\\x", import_trouble::parent_name},
        {"a/..", import_trouble::parent_name},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // The size goes in beside the text, as find_import_name gives a name as a place and a size
        // within a line and not as a string of its own.
        EXPECT_EQ(import_name_trouble(r.name.c_str(), r.name.size()), r.trouble);
    }
}

// import_folder writes the folder k steps above the file at path, with its separator kept at the
// end, so that a name can be put straight after it. Steps first take parts away and then, once a
// relative path has none left, add "../": "IMP/PAGES/P.TXT" gives "IMP/PAGES/", "IMP/", "", "../".
// A ".." or "." already there cannot be taken away, so "../P.TXT" goes on to "../../". A path from
// a root ends at the root instead.
TEST(ImportSplice, TheFoldersThatAnImportIsLookedFor)
{
    struct row {
        const char* path;
        std::vector<std::string> folders; // k = 0 on
        bool root; // and none after them: they end at a root
    };
    const std::vector<row> rows = {
        {"IMP/PAGES/P.TXT", {"IMP/PAGES/", "IMP/", "", "../", "../../"}, false},
        {"P.TXT", {"", "../", "../../"}, false},
        {"/a/P.TXT", {"/a/", "/"}, true},
        {"//P.TXT", {"//"}, true},
        {"C:\\A\\P.TXT", {"C:\\A\\", "C:\\"}, true},
        {"C:P.TXT", {"C:"}, true},
        {"../P.TXT", {"../", "../../", "../../../"}, false},
        {"./P.TXT", {"./", "./../"}, false},
        {"A\\B\\P.TXT", {"A\\B\\", "A\\", "", "../"}, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.path);
        std::array<char, max_import_path + 1> folder{};
        // Declared outside the loop because its value after it, the first step past the listed
        // folders, is what the last check of the row asks for.
        unsigned k = 0;
        for (; k < r.folders.size(); ++k) {
            // ASSERT ends the whole test at a refusal, so a folder is compared only after a call
            // that gave one.
            ASSERT_TRUE(import_folder(r.path, k, folder.data())) << k;
            EXPECT_EQ(folder.data(), r.folders[k]) << k;
        }
        // For "/a/P.TXT" this asks for k = 2, past "/", and must be refused. For "P.TXT" it asks
        // for k = 3 and must be given a folder: import_folder itself sets no end to a relative
        // climb, and the end after four folders that WhatStopsIt shows belongs to the search.
        EXPECT_EQ(import_folder(r.path, k, folder.data()), !r.root);
    }
    // A folder of max_import_path characters, and one more; and a folder
    // above one that would be as long, and one more.
    const std::string at_limit = std::string(max_import_path - 1, 'a') + "/P.TXT";
    std::array<char, max_import_path + 1> folder{};
    // The path given is 165 characters, more than max_import_path, and still passes: the limit
    // holds for the folder that is written, here 159 letters and a '/', not for the path that is
    // read.
    EXPECT_TRUE(import_folder(at_limit.c_str(), 0, folder.data()));
    EXPECT_EQ(std::string(folder.data()).size(), max_import_path);
    // The letter is put in front, so the folder grows to 161 while the file's name stays the same.
    EXPECT_FALSE(import_folder(("a" + at_limit).c_str(), 0, folder.data()));
    const std::string climbs = std::string(max_import_path - 7, 'a') + "/../P.TXT"; // a folder of 157
    // The folder ends in "..", so the step up has to add three characters: 153 letters and "/../"
    // make 157, and "../" makes 160. One letter more makes 161, which is refused although the
    // folder at k = 0 would still fit.
    EXPECT_TRUE(import_folder(climbs.c_str(), 1, folder.data()));
    EXPECT_EQ(std::string(folder.data()).size(), max_import_path);
    EXPECT_FALSE(import_folder(("a" + climbs).c_str(), 1, folder.data()));
}

// A line is an import when "@import", in small letters, is the first thing on it but blanks, and a
// blank and then a name follow. The name ends at a blank, a '#' or the line's end, so "@import
// X.TXT#ascii" names X.TXT, while "@import #X.TXT" has no name before its comment and is an
// ordinary line.
TEST(ImportSplice, TheLinesThatAreImports)
{
    struct row {
        std::string text;
        std::string name; // empty: no import
    };
    const std::vector<row> rows = {
        {"@import X.TXT", "X.TXT"},
        {" \t@import\t X.TXT # the lower half", "X.TXT"},
        {"@import X.TXT#ascii", "X.TXT"},
        {"@import X.TXT\r\n", "X.TXT"},
        {"@importX.TXT", ""},
        {"@import", ""},
        {"@import ", ""},
        {"@import #X.TXT", ""},
        {"#@import X.TXT", ""},
        {"@Import X.TXT", ""},
        {"x @import X.TXT", ""},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        std::size_t at = 0;
        std::size_t size = 0;
        const auto* text = reinterpret_cast<const unsigned char*>(r.text.data());
        // The result is checked first, since at and size are compared only where a name was found.
        EXPECT_EQ(find_import_name(text, r.text.size(), at, size), !r.name.empty());
        if (!r.name.empty()) {
            // The place is counted from the start of the line, blanks included: in " \t@import\t
            // X.TXT # the lower half" the name is at 11 with a size of 5.
            EXPECT_EQ(r.text.substr(at, size), r.name);
        }
    }
}

// The mapping file called MAP/PAGE.TXT with its imports spliced in, read
// in blocks of block bytes.
struct spliced {
    // What was handed out before the end or the error, so a row can tell how far a splice came
    // before it stopped.
    std::string bytes;
    // Of the read that gave no bytes: 0 at a plain end, import_stopped for a refused import, or
    // the error of the source.
    int error = 0;
    import_event stopped{};
    std::string stopped_path; // of its event, held here
    // Empty both where no read failed and where the mapping file's did, so it tells something only
    // together with error.
    std::string failed_path;
    std::string told;
    // The import paths that were asked for, in order, found or not. The mapping file is not among
    // them, as it is read from a source of its own.
    std::vector<std::string> tried;
};

// Reads one splice to its end and gathers what it gave, for the tests to compare. The setup is
// taken by value because the name and block size are written into it, so a row's setup can be used
// again with another block size. fail is the offset in the mapping file at which its read fails.
spliced splice(const std::string& file, check_setup setup, std::size_t block = memory_source::never,
    std::size_t fail = memory_source::never, const std::string& name = "MAP/PAGE.TXT")
{
    // Set before files is made from the setup, so that the imports are found from the right
    // folder: with "MAP/PAGE.TXT" the first folder tried is "MAP/".
    setup.called(name).block(block);
    test_support::memory_repair_files files(file, setup);
    memory_source source(file, block, fail);
    test_support::text_report told;
    import_splice reading(source, files, &told);
    spliced out;
    // Shorter than many of the lines, so that reads end in the middle of one and the splice has to
    // keep its place between calls.
    std::array<unsigned char, 7> data{};
    for (;;) {
        const byte_source::result got = reading.read(data.data(), data.size());
        // Appended before the count is looked at, so that the bytes of the last good read are kept
        // whatever comes next.
        out.bytes.append(reinterpret_cast<const char*>(data.data()), got.count);
        // Only a read without bytes ends the loop, and the error is taken from that one. A splice
        // therefore has to hand out what it holds first and tell of its error in a read that gives
        // nothing.
        if (got.count == 0) {
            out.error = got.error;
            break;
        }
    }
    out.stopped = reading.stopped();
    // The event holds a pointer for its path, so the text is copied while the reading and its
    // files still stand. Both are gone once this function returns.
    out.stopped_path = out.stopped.path != nullptr ? out.stopped.path : "";
    out.failed_path = reading.failed_path() != nullptr ? reading.failed_path() : "";
    out.told = told.all;
    out.tried = files.tried;
    return out;
}

// Each way that a file with imports is read: the imported lines in the
// place of the import line, with the import line's end where the
// imported file's last line has none, in blocks of every size.
TEST(ImportSplice, TheImportedLinesStandInThePlaceOfTheImport)
{
    struct row {
        const char* name;
        std::string file;
        check_setup setup;
        std::string bytes;
        std::string told;
        std::vector<std::string> tried;
    };
    // The number in front is the line of the import in the mapping file. It is fixed at 2 because
    // the rows that use it put one line before the import.
    const std::string read_up = "2: note: --fill reads MAP/UP.TXT in the place of this line\n";
    // Follows read_up where the import gives no entry: an empty UP.TXT, or one with codes 0x00 and
    // 0x01 alone. A line for 0x80 does give one, so those rows expect the first note only.
    const std::string up_unneeded = ": note: MAP/UP.TXT gives no entry: its import changes nothing in the table\n";
    // An import line's end is lent only to a file that has bytes and lacks a line end of its own:
    // "0x80 1" under a CR LF import gives "0x80 1\r\n", and an empty file gives nothing at all. In
    // the row with a 0x1A past the first piece, the line has 315 characters before the mark but
    // 254 come out: only its head was held, and the rest had been dropped before the mark showed
    // that it was no import.
    const std::vector<row> rows = {
        {"no import", "0x80 0x41\n#\n", check_setup(), "0x80 0x41\n#\n", "", {}},
        {"an import with a line feed", "#\n@import UP.TXT\n#\n", check_setup().with_import("MAP/UP.TXT", "0x80 1\n"),
            "#\n0x80 1\n#\n", read_up, {"MAP/UP.TXT"}},
        {"the import line's CR LF after a last line without one", "#\r\n@import UP.TXT # x\r\n#\r\n",
            check_setup().with_import("MAP/UP.TXT", "0x80 1"), "#\r\n0x80 1\r\n#\r\n", read_up, {"MAP/UP.TXT"}},
        {"its line feed", "#\n@import UP.TXT\n", check_setup().with_import("MAP/UP.TXT", "0x00 1\n0x01 2"),
            "#\n0x00 1\n0x01 2\n", read_up + up_unneeded, {"MAP/UP.TXT"}},
        {"an empty import", "#\n@import UP.TXT\n#", check_setup().with_import("MAP/UP.TXT", ""), "#\n#",
            read_up + up_unneeded, {"MAP/UP.TXT"}},
        {"an import that ends the file without a line end", "#\n@import UP.TXT",
            check_setup().with_import("MAP/UP.TXT", "0x80 1"), "#\n0x80 1", read_up, {"MAP/UP.TXT"}},
        {"an import line longer than a line's first piece", "#\n@import UP.TXT " + std::string(300, ' ') + "#\n#\n",
            check_setup().with_import("MAP/UP.TXT", "0x80 1\n"), "#\n0x80 1\n#\n", read_up, {"MAP/UP.TXT"}},
        {"the CR LF of an import line longer than a line's first piece",
            "#\r\n@import UP.TXT " + std::string(300, ' ') + "#\r\n#\r\n",
            check_setup().with_import("MAP/UP.TXT", "0x80 1"), "#\r\n0x80 1\r\n#\r\n", read_up, {"MAP/UP.TXT"}},
        {"an import after a line's first piece is a line's text", std::string(300, ' ') + "@import UP.TXT\n",
            check_setup().with_import("MAP/UP.TXT", "0x80 1\n"), std::string(300, ' ') + "@import UP.TXT\n", "", {}},
        {"an import line with a 0x1A past its first piece is no import, as map2tbl stops in it",
            "#\n@import UP.TXT " + std::string(300, ' ') + "\x1A\n#\n",
            check_setup().with_import("MAP/UP.TXT", "0x80 1\n"),
            "#\n" + ("@import UP.TXT " + std::string(300, ' ')).substr(0, max_line_chars) + "\x1A\n#\n", "", {}},
        {"an import after the end-of-file mark is not followed", "#\x1A\n@import UP.TXT\n",
            check_setup().with_import("MAP/UP.TXT", "0x80 1\n"), "#\x1A\n@import UP.TXT\n", "", {}},
        {"an import in the folder above", "#\n@import UP.TXT\n", check_setup().with_import("UP.TXT", "0x80 1\n"),
            "#\n0x80 1\n", "2: note: --fill reads UP.TXT in the place of this line\n", {"MAP/UP.TXT", "UP.TXT"}},
        {"imports inside imports, each in its own folders", "#\n@import A/IN.TXT\n",
            check_setup().with_import("MAP/A/IN.TXT", "@import UP.TXT\n#in\n").with_import("MAP/UP.TXT", "0x80 1\n"),
            "#\n0x80 1\n#in\n",
            "2: note: --fill reads MAP/A/IN.TXT in the place of this line\n"
            ": note: --fill reads MAP/UP.TXT in the place of line 1 of MAP/A/IN.TXT\n",
            {"MAP/A/IN.TXT", "MAP/A/UP.TXT", "MAP/UP.TXT"}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // Blocks of 1 and 2 split "@import" and can part a CR from its LF, while 64 is the size of
        // the buffer that a level reads into. The result must not depend on where a block ends.
        for (const std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{64}, memory_source::never}) {
            SCOPED_TRACE(block);
            const spliced s = splice(r.file, r.setup, block);
            EXPECT_EQ(s.error, 0);
            EXPECT_EQ(s.bytes, r.bytes);
            EXPECT_EQ(s.told, r.told);
            // The order matters as well as the paths: UP.TXT imported by MAP/A/IN.TXT is looked
            // for in MAP/A/ first and then in MAP/, starting from the importing file's folder and
            // not from the mapping file's.
            EXPECT_EQ(s.tried, r.tried);
            EXPECT_EQ(s.stopped.trouble, import_trouble::none);
        }
    }
}

// What stops a splice, with the bytes before it, at each limit and one
// past it.
TEST(ImportSplice, WhatStopsIt)
{
    struct row {
        const char* name;
        std::string file;
        check_setup setup;
        import_trouble trouble;
        std::string stopped_path;
        std::vector<std::string> tried;
    };
    const std::string name_40 = std::string(36, 'n') + ".TXT";
    // MAP/A.TXT imports MAP/B.TXT, and so on, files imports deep, the
    // last holding last; and the paths of the first count of them.
    const auto chain = [](unsigned files, const std::string& last) {
        // The files are lettered from A on: chain(2, "x") makes MAP/A.TXT with "@import B.TXT" and
        // MAP/B.TXT with "x".
        check_setup setup;
        for (unsigned k = 0; k < files; ++k) {
            const std::string next = std::string(1, static_cast<char>('B' + k)) + ".TXT";
            setup.with_import("MAP/" + std::string(1, static_cast<char>('A' + k)) + ".TXT",
                k + 1 < files ? "@import " + next + "\n" : last);
        }
        return setup;
    };
    // Has to build its names in the same way as chain, since its paths are compared with those
    // that a splice of such a chain tries.
    const auto chain_paths = [](unsigned count) {
        std::vector<std::string> paths;
        for (unsigned k = 0; k < count; ++k)
            paths.push_back("MAP/" + std::string(1, static_cast<char>('A' + k)) + ".TXT");
        return paths;
    };
    const std::string folder_160 = std::string(max_import_path - 10, 'f') + "/"; // 151, and P.TXT
    // The refused names are given a file that could be opened, and tried is still empty: a name is
    // judged before any folder is searched. A loop is known only once the path is found, so there
    // the path that closes it is the last one tried. In "nine deep" the ninth file exists, but
    // only eight are asked for, as the depth is checked before the search.
    const std::vector<row> rows = {
        {"a name of 41 characters", "#\n@import " + name_40 + "x\n",
            check_setup().with_import("MAP/" + name_40 + "x", ""), import_trouble::long_name, "", {}},
        {"a name with '..'", "#\n@import ../UP.TXT\n", check_setup().with_import("UP.TXT", ""),
            import_trouble::parent_name, "", {}},
        {"an absolute name", "#\n@import /UP.TXT\n", check_setup().with_import("/UP.TXT", ""),
            import_trouble::absolute_name, "", {}},
        {"a drive", "#\n@import C:UP.TXT\n", check_setup().with_import("C:UP.TXT", ""), import_trouble::drive_name, "",
            {}},
        {"not found", "#\n@import UP.TXT\n", check_setup(), import_trouble::not_found, "",
            {"MAP/UP.TXT", "UP.TXT", "../UP.TXT", "../../UP.TXT"}},
        {"not in the fifth folder", "#\n@import UP.TXT\n", check_setup().with_import("../../../UP.TXT", ""),
            import_trouble::not_found, "", {"MAP/UP.TXT", "UP.TXT", "../UP.TXT", "../../UP.TXT"}},
        {"itself", "#\n@import PAGE.TXT\n", check_setup().with_import("MAP/PAGE.TXT", ""), import_trouble::loop,
            "MAP/PAGE.TXT", {"MAP/PAGE.TXT"}},
        {"a loop", "#\n@import A.TXT\n",
            check_setup().with_import("MAP/A.TXT", "@import B.TXT\n").with_import("MAP/B.TXT", "@import A.TXT\n"),
            import_trouble::loop, "MAP/A.TXT", {"MAP/A.TXT", "MAP/B.TXT", "MAP/A.TXT"}},
        {"nine deep", "#\n@import A.TXT\n", chain(max_import_depth + 1, ""), import_trouble::too_deep, "",
            chain_paths(max_import_depth)},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // Blocks of 3 cut "@import" and the names apart, so that they have to be put together
        // again from several reads.
        const spliced s = splice(r.file, r.setup, 3);
        EXPECT_EQ(s.error, import_splice::import_stopped);
        EXPECT_EQ(s.stopped.trouble, r.trouble);
        EXPECT_EQ(s.stopped_path, r.stopped_path);
        EXPECT_EQ(s.tried, r.tried);
        // The line before the import has to come out although the import is refused: a stop takes
        // back nothing that was already passed on.
        EXPECT_TRUE(s.bytes.starts_with("#\n")) << s.bytes;
    }
    // At the limits that pass: a name of 40 characters, eight imports
    // deep, and a path of 160 characters; a path of 161 is not tried.
    EXPECT_EQ(splice("@import A.TXT\n", chain(max_import_depth, "0x80 1\n")).bytes, "0x80 1\n");
    // The file holds a comment alone, which by itself ends in no_mapping_line. Its bytes are
    // handed on before that, so comparing them is enough to show that the name was accepted and
    // the file read.
    EXPECT_EQ(splice("@import " + name_40 + "\n", check_setup().with_import("MAP/" + name_40, "#\n")).bytes, "#\n");
    // The folder of a path of 160 characters, and of 161, which is not
    // tried: the folder above is.
    const std::string folder_154 = std::string(153, 'f') + "/";
    // The folder's 154 characters and "UP.TXT" make 160. The mapping file's own path is 162 here
    // and is accepted, as the limit is on the paths of imports.
    const spliced at_path_limit = splice("@import UP.TXT\n", check_setup().with_import(folder_154 + "UP.TXT", "#\n"),
        memory_source::never, memory_source::never, folder_154 + "PAGE.TXT");
    EXPECT_EQ(at_path_limit.bytes, "#\n");
    const spliced past = splice("@import UP.TXT\n", check_setup().with_import("f" + folder_154 + "UP.TXT", "#\n"),
        memory_source::never, memory_source::never, "f" + folder_154 + "PAGE.TXT");
    EXPECT_EQ(past.stopped.trouble, import_trouble::not_found);
    // The path of 161 would have been the first of the four. It is passed over but still uses up
    // its turn, so three paths follow and not four.
    EXPECT_EQ(past.tried, std::vector<std::string>({"UP.TXT", "../UP.TXT", "../../UP.TXT"}));
}

// What an imported file may hold: blank lines, comments, '@' lines and
// mapping lines, whole; a line of anything else, a zero byte, a line
// longer than a piece, bytes after its 0x1A and a file without a mapping
// line stop the splice before the line is handed on, at its line.
TEST(ImportSplice, AnImportedFileHoldsOnlyWhatAMappingFileIsMadeOf)
{
    struct row {
        const char* name;
        std::string imported; // MAP/UP.TXT
        import_trouble trouble;
        // The line within the imported file, from 1. It is 0 where the trouble is of the file as a
        // whole, as with no_mapping_line.
        line_count inner_line;
        std::string bytes; // of "#\n@import UP.TXT\n#\n" with it
    };
    // One of each form that is let through: a code with a value, a comment, an empty line, a line
    // of blanks with CR LF, an '@' line that is no import, a code marked as undefined, a code
    // alone, and a value with a comment after it.
    const std::string lines = "0x80 0x41\n# c\n\n \t\r\n@x\n0x81\t#UNDEFINED\n0x82\n0x83 0x42 # k\r\n";
    const std::string first = "0x80 0x41\n";
    // A '#', 252 letters and the LF make 254, which is max_line_chars.
    const std::string at_limit = first + "#" + std::string(max_line_chars - 2, 'x') + "\n"; // 254 with its LF
    const std::string past = first + "#" + std::string(max_line_chars - 1, 'x') + "\n";
    // 253 characters without an LF. One more would fill the piece with no line end in it, and the
    // line could not be told from a longer one, so a last line of 254 is refused where 254 with
    // its LF passes.
    const std::string last_at_limit = first + "#" + std::string(max_line_chars - 2, 'x');
    // The bytes of each refused row end before the line in question, since a line is held until it
    // is judged. A file without a mapping line is different: that is known only at its end, when
    // its comments are already out. A 0x1A is itself handed on, and no line end is lent after it;
    // what follows it is refused on the line where the mark stands.
    const std::vector<row> rows = {
        {"each kind of line", lines, import_trouble::none, 0, "#\n" + lines + "#\n"},
        {"a line of 254 characters with its line feed", at_limit, import_trouble::none, 0, "#\n" + at_limit + "#\n"},
        {"a last line of 253 characters", last_at_limit, import_trouble::none, 0, "#\n" + last_at_limit + "\n#\n"},
        {"a 0x1A that ends it", first + "\x1A", import_trouble::none, 0, "#\n" + first + "\x1A#\n"},
        {"an empty file", "", import_trouble::none, 0, "#\n#\n"},
        {"a line that is no mapping line", first + "SECRET=1\n", import_trouble::foreign_line, 2, "#\n" + first},
        {"a first line that is none", "export SECRET=1\n" + first, import_trouble::foreign_line, 1, "#\n"},
        {"text after the value", "0x80 0x41 SECRET\n", import_trouble::foreign_line, 1, "#\n"},
        {"a code joined to text", "0x80SECRET 0x41\n", import_trouble::foreign_line, 1, "#\n"},
        {"a value joined to text", "0x80 0x41SECRET\n", import_trouble::foreign_line, 1, "#\n"},
        {"a code with a sign", "-0x80 0x41\n", import_trouble::foreign_line, 1, "#\n"},
        {"hexadecimal letters first", "cafe 0x41\n", import_trouble::foreign_line, 1, "#\n"},
        {"a value that begins with a letter", "0x80 abc\n", import_trouble::foreign_line, 1, "#\n"},
        {"text in the place of the value", "0x80 SECRET\n", import_trouble::foreign_line, 1, "#\n"},
        {"a code too large", "0x1234567890 0x41\n", import_trouble::foreign_line, 1, "#\n"},
        {"a zero byte", first + "0x81 0x42 # S\0ECRET\n"s, import_trouble::zero_byte, 2, "#\n" + first},
        {"a zero byte in a comment line", first + "# \0SECRET\n"s, import_trouble::zero_byte, 2, "#\n" + first},
        {"a line of 255 characters with its line feed", past, import_trouble::long_line, 2, "#\n" + first},
        {"a last line of 254 characters, which could go on", first + "#" + std::string(max_line_chars - 1, 'x'),
            import_trouble::long_line, 2, "#\n" + first},
        {"a line after its 0x1A", first + "\x1A\nSECRET\n", import_trouble::foreign_line, 2, "#\n" + first + "\x1A"},
        {"text after its 0x1A", first + "0x81 1\x1ASECRET", import_trouble::foreign_line, 2,
            "#\n" + first + "0x81 1\x1A"},
        {"nothing but comments", "# SECRET\n\n#\n", import_trouble::no_mapping_line, 0, "#\n# SECRET\n\n#\n"},
        {"nothing but a blank line", "\n", import_trouble::no_mapping_line, 0, "#\n\n"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        for (const std::size_t block : {std::size_t{1}, std::size_t{3}, memory_source::never}) {
            SCOPED_TRACE(block);
            const spliced s
                = splice("#\n@import UP.TXT\n#\n", check_setup().with_import("MAP/UP.TXT", r.imported), block);
            EXPECT_EQ(s.bytes, r.bytes);
            EXPECT_EQ(s.stopped.trouble, r.trouble);
            EXPECT_EQ(s.error, r.trouble == import_trouble::none ? 0 : import_splice::import_stopped);
            // A row without trouble leaves these fields unasked, as they describe a stop and none
            // took place.
            if (r.trouble != import_trouble::none) {
                EXPECT_EQ(s.stopped.inner_line, r.inner_line);
                // This is the line of the import in the file that holds it, here the mapping file,
                // while inner_line counts within UP.TXT.
                EXPECT_EQ(s.stopped.line, 2U);
                EXPECT_EQ(s.stopped_path, "MAP/UP.TXT");
                EXPECT_EQ(std::string(s.stopped.name), "UP.TXT");
            }
        }
    }
    // The lines of an import inside it count for it, and its own trouble
    // names it and the line that imports it.
    const spliced nested = splice("#\n@import UP.TXT\n",
        check_setup().with_import("MAP/UP.TXT", "# c\n@import IN.TXT\n").with_import("MAP/IN.TXT", "0x80 1\n"));
    // UP.TXT has a comment and an import but no mapping line of its own. The one in IN.TXT is
    // added to its count when IN.TXT ends, so it is not refused with no_mapping_line.
    EXPECT_EQ(nested.stopped.trouble, import_trouble::none);
    EXPECT_EQ(nested.bytes, "#\n# c\n0x80 1\n");
    const spliced inner = splice("#\n@import UP.TXT\n",
        check_setup().with_import("MAP/UP.TXT", "0x80 1\n@import IN.TXT\n").with_import("MAP/IN.TXT", "# c\n"));
    // Counts go up and not down: the mapping line in UP.TXT does not help IN.TXT, which has only a
    // comment and is refused at its own end.
    EXPECT_EQ(inner.stopped.trouble, import_trouble::no_mapping_line);
    EXPECT_EQ(inner.stopped_path, "MAP/IN.TXT");
    EXPECT_EQ(std::string(inner.stopped.holder), "MAP/UP.TXT");
    EXPECT_EQ(inner.stopped.line, 2U);
    // Lines after the 0x1A of an import inside it are past the end too.
    const spliced marked = splice("#\n@import UP.TXT\n",
        check_setup().with_import("MAP/UP.TXT", "@import IN.TXT\nSECRET\n").with_import("MAP/IN.TXT", "0x80 1\n\x1A"));
    EXPECT_EQ(marked.stopped.trouble, import_trouble::foreign_line);
    EXPECT_EQ(marked.stopped_path, "MAP/UP.TXT");
    EXPECT_EQ(marked.stopped.inner_line, 2U);
    EXPECT_EQ(marked.bytes, "#\n0x80 1\n\x1A");
    // The mapping file's own lines are its own: none of them is refused.
    EXPECT_EQ(splice("SECRET\n\0\n"s, check_setup()).bytes, "SECRET\n\0\n"s);
}

// What stands at an import's path and is no regular file stops the
// search there, for what it is.
TEST(ImportSplice, WhatIsNoRegularFileStopsTheSearch)
{
    for (const import_trouble kind : {import_trouble::folder, import_trouble::fifo, import_trouble::device,
             import_trouble::socket, import_trouble::dangling_link, import_trouble::link_loop}) {
        // Shown as a number because a scoped enumeration does not print by itself.
        SCOPED_TRACE(static_cast<int>(kind));
        // A readable UP.TXT stands one folder up. If the search went on past what is in its way it
        // would be found there, and both tried and bytes would differ.
        const spliced s = splice(
            "#\n@import UP.TXT\n", check_setup().with_other("MAP/UP.TXT", kind).with_import("UP.TXT", "0x80 1\n"));
        EXPECT_EQ(s.error, import_splice::import_stopped);
        EXPECT_EQ(s.stopped.trouble, kind);
        EXPECT_EQ(s.stopped_path, "MAP/UP.TXT");
        EXPECT_EQ(s.tried, std::vector<std::string>({"MAP/UP.TXT"}));
        EXPECT_EQ(s.bytes, "#\n");
    }
    // Above a folder that holds none, it is found where it stands.
    const spliced above = splice("#\n@import UP.TXT\n", check_setup().with_other("../UP.TXT", import_trouble::fifo));
    EXPECT_EQ(above.stopped.trouble, import_trouble::fifo);
    EXPECT_EQ(above.stopped_path, "../UP.TXT");
    // Where nothing stands at a path the search goes on, so two empty places are passed before the
    // one that stops it.
    EXPECT_EQ(above.tried, std::vector<std::string>({"MAP/UP.TXT", "UP.TXT", "../UP.TXT"}));
    // A hidden name is not looked for.
    const spliced hidden = splice("#\n@import .UP.TXT\n", check_setup().with_import("MAP/.UP.TXT", "0x80 1\n"));
    EXPECT_EQ(hidden.stopped.trouble, import_trouble::hidden_name);
    // A hidden name is refused from its text, before the folders are searched, although a file of
    // that name is there.
    EXPECT_TRUE(hidden.tried.empty());
    EXPECT_EQ(hidden.bytes, "#\n");
}

// Where each line of the spliced text comes from: the mapping file's own
// lines by their line in it, an imported file's by its path and line, at
// every depth, after an import line longer than a piece and after a 0x1A.
TEST(ImportSplice, WhereALineComesFrom)
{
    struct row {
        const char* name;
        std::string file;
        // The line n of the spliced text is at n - 1.
        std::vector<std::pair<std::string, line_count>> origins; // of the lines 1 on; "" the mapping file
    };
    const check_setup setup
        = check_setup().with_import("MAP/A.TXT", "0x80 1\n@import B.TXT\n0x81 2").with_import("MAP/B.TXT", "0x82 3\n");
    const std::vector<row> rows = {
        {"imports two deep", "#\n@import A.TXT\n#3\n",
            {{"", 1}, {"MAP/A.TXT", 1}, {"MAP/B.TXT", 1}, {"MAP/A.TXT", 3}, {"", 3}}},
        {"after an import line longer than a piece",
            "@import A.TXT " + std::string(300, ' ') + "\n#2\n" + std::string(300, '#') + "\n#4\n",
            {{"MAP/A.TXT", 1}, {"MAP/B.TXT", 1}, {"MAP/A.TXT", 3}, {"", 2}, {"", 3}, {"", 4}}},
        {"after a 0x1A past a long line's first piece", std::string(300, '#') + "\x1A\n@import A.TXT\n#3\n",
            {{"", 1}, {"", 2}, {"", 3}}},
        {"after a 0x1A", "#\x1A\n@import A.TXT\n#\n", {{"", 1}, {"", 2}, {"", 3}}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        for (const std::size_t block : {std::size_t{1}, std::size_t{5}, memory_source::never}) {
            SCOPED_TRACE(block);
            // Goes one line past the last, to see that a line the reading never comes to is told
            // as 0. Each line needs a new reading, as a reading notes one wanted line while it
            // passes it.
            for (line_count line = 1; line <= r.origins.size() + 1; ++line) {
                SCOPED_TRACE(line);
                // A copy, since the name and block size are written into the setup and the shared
                // one serves each row and size.
                check_setup named = setup;
                named.called("MAP/PAGE.TXT").block(block);
                test_support::memory_repair_files files(r.file, named);
                memory_source source(r.file, block);
                import_splice reading(source, files, nullptr);
                // Asked for before the first read: the origin is noted as the line is handed out
                // and cannot be found afterwards.
                reading.locate(line);
                std::array<unsigned char, 7> data{};
                while (reading.read(data.data(), data.size()).count > 0) { }
                // The path points into the reading itself, so it is compared here, while the
                // reading still stands.
                const line_origin origin = reading.origin();
                if (line > r.origins.size()) {
                    EXPECT_EQ(origin.line, 0U);
                    continue;
                }
                EXPECT_EQ(origin.path == nullptr ? "" : std::string(origin.path), r.origins[line - 1].first);
                EXPECT_EQ(origin.line, r.origins[line - 1].second);
            }
        }
    }
}

// A read that fails, of the mapping file or of an import: the bytes
// before it, the error, and whose read it was.
TEST(ImportSplice, AReadThatFails)
{
    const std::string file = "#\n@import UP.TXT\n#\n";
    // The read fails at offset 9, two bytes into the second line, as "0x80 1\n" is 7 long. Those
    // two bytes are not among the ones expected: a line that is not yet judged is never handed out
    // in part.
    const check_setup fails = check_setup().with_import("MAP/UP.TXT", "0x80 1\n0x81 2\n", 9);
    const spliced in_import = splice(file, fails, 4);
    EXPECT_EQ(in_import.error, EIO);
    EXPECT_EQ(in_import.failed_path, "MAP/UP.TXT");
    EXPECT_EQ(in_import.bytes, "#\n0x80 1\n");
    const spliced in_file = splice(file, check_setup().with_import("MAP/UP.TXT", "0x80 1\n"), 4, 17);
    EXPECT_EQ(in_file.error, EIO);
    EXPECT_EQ(in_file.failed_path, "");
    EXPECT_EQ(in_file.bytes, "#\n0x80 1\n");
}

} // namespace
} // namespace map2tbl
