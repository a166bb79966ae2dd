// The repair as --fill writes it: every byte kept but the lines that give
// entries, which the codes 0x80 to 0xFF replace in order.
#include "mapcheck/mapping_repair.hpp"

#include "support/check_support.hpp"
#include "support/memory_io.hpp"
#include "support/random_mapping.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace map2tbl {
namespace {

using test_support::check_run;
using test_support::check_setup;
using test_support::format;
using test_support::published;
using test_support::run_check;

// A repaired line keeps its comment whole, every byte of it, however
// long, where map2tbl reads the rest of the line as giving no entry; and
// is refused where it would give one.
TEST(MappingRepair, ARepairedLineKeepsItsWholeComment)
{
    struct row {
        const char* name;
        std::string line; // of code 0x80, without its line end
        std::string repaired; // the same in the repair, or empty for a refusal
        std::string fill_report;
    };
    const std::string long_text(1000, 'c');
    const std::vector<row> rows = {
        {"241 characters", "0x80\t0x2580\t#" + std::string(240, 'c'), "0x80\t0x2580\t#" + std::string(240, 'c'), ""},
        {"242 characters", "0x80\t0x2580\t#" + std::string(241, 'c'), "0x80\t0x2580\t#" + std::string(241, 'c'), ""},
        {"1000 characters over five mapping lines", "0x80\t0x2580\t#" + long_text, "0x80\t0x2580\t#" + long_text, ""},
        {"a zero byte inside", std::string("0x80\t0x2580\t#a\0bc", 17), std::string("0x80\t0x2580\t#a\0bc", 17), ""},
        {"a '#' at the end of the first mapping line", "0x80\t0x2580" + std::string(242, ' ') + "#c",
            "0x80\t0x2580\t#c", ""},
        // One character less before the comment in the file: there the
        // line's second mapping line begins "x80", in the repair "0x80".
        {"a comment whose rest would give an entry", "0x80 0x2580#" + std::string(240, 'c') + "90x80 0x41", "",
            "130: error: not repaired: kept whole, the comment of code 0x80 runs past 254 characters, and map2tbl "
            "would read its rest as a line that gives an entry\n"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        published file;
        std::erase(file.codes, 0xA5);
        std::string bytes = file.text();
        bytes.replace(bytes.find(file.line(0x80)), file.line(0x80).size(), r.line + "\r\n");
        const check_run run = run_check(bytes, check_setup().block(7).storage(300).fill(0));
        ASSERT_EQ(run.repair.has_value(), !r.repaired.empty()) << run.fill_report;
        if (run.repair) {
            std::string expected = published().text();
            expected.replace(expected.find(file.line(0x80)), file.line(0x80).size(), r.repaired + "\r\n");
            expected.replace(expected.find(file.line(0xA5)), file.line(0xA5).size(), "0xA5\t0x0000\t#UNDEFINED\r\n");
            EXPECT_EQ(*run.repair, expected);
            EXPECT_TRUE(run.written.holds);
            EXPECT_EQ(run.fill_report,
                ": note: --fill gives code 0xA5, which the file leaves out, the value 0x0000 "
                "and the comment #UNDEFINED\n");
        } else {
            EXPECT_EQ(run.fill_report, r.fill_report);
        }
    }
}

// A code that the file marks undefined keeps its line as it was, with no
// value, where the codes that the file leaves out get the fill value.
TEST(MappingRepair, KeepsAnUndefinedCodeWithoutAValue)
{
    published file;
    std::erase(file.codes, 0xA5);
    std::string bytes = file.text();
    bytes.replace(bytes.find(file.line(0x81)), file.line(0x81).size(), "0x81\t#UNDEFINED\r\n");
    const check_run run = run_check(bytes, check_setup().fill(0xFFFD));
    ASSERT_TRUE(run.repair.has_value());
    std::string expected = published().text();
    expected.replace(expected.find(file.line(0x81)), file.line(0x81).size(), "0x81\t#UNDEFINED\r\n");
    expected.replace(expected.find(file.line(0xA5)), file.line(0xA5).size(), "0xA5\t0xFFFD\t#UNDEFINED\r\n");
    EXPECT_EQ(*run.repair, expected);
    EXPECT_TRUE(run.written.holds);
}

// What --fill mends beyond the gaps: a byte order mark before the first
// line is dropped, before a comment or a code; codes that another file
// should give are refused.
TEST(MappingRepair, DropsAByteOrderMarkAndRefusesImports)
{
    published file;
    std::erase(file.codes, 0xA5);
    const std::string gap = file.text();
    published whole;
    std::string repaired = whole.text();
    repaired.replace(repaired.find(whole.line(0xA5)), whole.line(0xA5).size(), "0xA5\t0x0000\t#UNDEFINED\r\n");
    const std::string invented = ": note: --fill gives code 0xA5, which the file leaves out, the value 0x0000 and "
                                 "the comment #UNDEFINED\n";

    check_run run = run_check("\xEF\xBB\xBF" + gap, check_setup().block(2).fill(0));
    ASSERT_TRUE(run.repair.has_value()) << run.fill_report;
    EXPECT_EQ(*run.repair, repaired);
    EXPECT_EQ(run.fill_report, ": note: --fill drops the UTF-8 byte order mark before the first line\n" + invented);
    EXPECT_TRUE(run.written.holds);

    // Before a code, the mark hides an entry that map2tbl never read: the
    // file is read again without it, and the line gives its entry.
    std::string upper;
    for (unsigned code = 0x80; code <= 0xFF; ++code)
        upper += whole.line(code);
    for (const std::string& rest : {upper, gap.substr(gap.find("0x00"))}) {
        run = run_check("\xEF\xBB\xBF" + rest, check_setup().block(2).fill(0));
        ASSERT_TRUE(run.repair.has_value()) << run.fill_report;
        // A code below 0x80 gives no entry either way, but it is read
        // again too: the page's codes below 0x80 are judged as the
        // repair gives them.
        EXPECT_EQ(run.form, text_form::without_mark);
        EXPECT_TRUE(run.written.holds);
        if (rest == upper) {
            EXPECT_EQ(*run.repair, upper);
            EXPECT_EQ(run.fill_report, ": note: --fill drops the UTF-8 byte order mark before the first line\n");
        } else {
            EXPECT_EQ(*run.repair, repaired.substr(repaired.find("0x00")));
            EXPECT_EQ(
                run.fill_report, ": note: --fill drops the UTF-8 byte order mark before the first line\n" + invented);
        }
    }

    // Codes left out where a line imports them from another file.
    published lower;
    lower.codes.resize(0xC0);
    const std::string imports = lower.text("", "@import fragments/upper.txt\r\n");
    run = run_check(imports, check_setup().fill(0));
    EXPECT_FALSE(run.repair.has_value());
    EXPECT_EQ(run.fill_report,
        "194: error: not repaired: the line imports fragments/upper.txt, which is in none of ., .., ../.. and "
        "../../..\n");
    // Where no code is left out, the import takes nothing that counts.
    run = run_check(whole.text("", "@import fragments/upper.txt\r\n"), check_setup().fill(0));
    EXPECT_TRUE(run.repair.has_value()) << run.fill_report;
}

// A file whose lines end in line feeds, with one CR LF, is repaired with
// line feeds, and the line with the CR keeps it.
TEST(MappingRepair, OneCrAtTheEndOfALongLine)
{
    published file;
    std::erase(file.codes, 0xA5);
    file.line_end = "\n";
    const std::string long_comment = "#" + std::string(300, 'x') + "\r\n";
    const check_run run = run_check(long_comment + file.text(), check_setup().fill(0));
    EXPECT_EQ(run.report,
        "168: error: code 0xA5 is missing: the entries from 0xA6 on stand one place early\n"
        "= 127 entries, not aligned: from line 168 on, the entries stand in the wrong place; "
        "mapcheck --fill repairs it\n");
    ASSERT_TRUE(run.repair.has_value());
    published repaired;
    repaired.line_end = "\n";
    std::string expected = long_comment + repaired.text();
    const std::string a5 = repaired.line(0xA5);
    expected.replace(expected.find(a5), a5.size(), "0xA5\t0x0000\t#UNDEFINED\n");
    EXPECT_EQ(*run.repair, expected);
}

} // namespace
} // namespace map2tbl
