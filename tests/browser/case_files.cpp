// Writes the files of the end-to-end cases that every system shares into
// a folder, for the web page's browser test, which gives each to the page.
//
//     case_files EXAMPLE FOLDER
//
// EXAMPLE is the bundled examples/cp437.txt; the cases' folders are left
// out, as a page is given files alone.
#include "support/converter_cases.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        (void)std::fputs("usage: case_files EXAMPLE FOLDER\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string example((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        (void)std::fprintf(stderr, "case_files: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::filesystem::path folder(argv[2]);
    std::filesystem::create_directories(folder);
    for (const map2tbl::test_support::case_file& file : map2tbl::test_support::converter_files(example)) {
        if (file.directory)
            continue;
        std::ofstream out(folder / file.name, std::ios::binary | std::ios::trunc);
        out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
        if (!out.flush()) {
            (void)std::fprintf(stderr, "case_files: cannot write %s\n", (folder / file.name).c_str());
            return 1;
        }
    }
    return 0;
}
