#include "mapcheck/text_form.hpp"

#include "support/check_support.hpp"
#include "support/memory_io.hpp"
#include "support/random_mapping.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace map2tbl {
namespace {

using test_support::check_run;
using test_support::check_setup;
using test_support::format;
using test_support::published;
using test_support::run_check;

struct form_reading {
    std::string bytes;
    int error = 0;
};

// The bytes of bytes in form, read size bytes at a time from a source
// that gives block bytes at a time and fails at fail_at.
form_reading read_in(const std::string& bytes, text_form form, std::size_t block, std::size_t size,
    std::size_t fail_at = memory_source::never)
{
    memory_source source(bytes, block, fail_at);
    text_form_source text(source, form);
    form_reading out;
    std::vector<unsigned char> data(size);
    for (;;) {
        const byte_source::result got = text.read(data.data(), data.size());
        out.bytes.append(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(got.count));
        if (got.error != 0) {
            out.error = got.error;
            return out;
        }
        if (got.count == 0)
            return out;
    }
}

// Each form at its edges, in any blocks and reads.
TEST(TextForm, EachFormAtItsEdges)
{
    using namespace std::string_literals;
    struct row {
        const char* name;
        text_form form;
        std::string bytes;
        std::string text;
    };
    const std::vector<row> rows = {
        {"as it is", text_form::as_is, "a\rb\0\xFF\n"s, "a\rb\0\xFF\n"s},
        {"CR alone, CR LF, and a CR at the end", text_form::cr_line_ends, "a\rb\r\nc\r\rd\r",
            "a\r\nb\r\nc\r\n\r\nd\r\n"},
        {"little-endian with its mark, a pair, and half a unit", text_form::utf16_le,
            "\xFF\xFE"
            "A\0"
            "\xE9\0"
            "\x3D\xD8\x00\xDE"
            "\xFF\x07"
            "\x00\x08"
            "B"s,
            "A\xC3\xA9\xF0\x9F\x98\x80\xDF\xBF\xE0\xA0\x80"},
        // The highest pair, of the highest lead and trail, is U+10FFFF.
        {"little-endian, the highest pair", text_form::utf16_le, "\xFF\xDB\xFF\xDF"s, "\xF4\x8F\xBF\xBF"},
        {"big-endian without a mark, a mark later", text_form::utf16_be, "\0A\0\n\xFE\xFF"s, "A\n\xEF\xBB\xBF"},
        // Surrogates without their pairs are left out of the text, and
        // counted, for the repair to be refused.
        {"a lead without its trail, a trail alone", text_form::utf16_le,
            "\x3D\xD8"
            "A\0"
            "\x00\xDC"s,
            "A"},
        {"the mark dropped", text_form::without_mark,
            "\xEF\xBB\xBF"
            "0x80 0x41\n",
            "0x80 0x41\n"},
        {"pointers", text_form::decimal_pointers, " 5\t0x41 #1 2\n127 0x42\n0\n12",
            " 0x85\t0x41 #1 2\n0xFF 0x42\n0x80\n0x8C"},
        {"bytes", text_form::decimal_bytes, "128 0x41\n\v255\t# 9\n7", "0x80 0x41\n\v0xFF\t# 9\n0x07"},
        // A decimal number is written whole, up to 4294967295; past it,
        // 0xFFFFFFFF stands for every larger number.
        {"a number at its limit and past it", text_form::decimal_bytes,
            "268435456 x\n2684354560 x\n4294967295 x\n4294967296 x\n",
            "0x10000000 x\n0xA0000000 x\n0xFFFFFFFF x\n0xFFFFFFFF x\n"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        for (const std::size_t block : {memory_source::never, std::size_t{1}, std::size_t{3}}) {
            for (const std::size_t size : {std::size_t{1}, std::size_t{64}}) {
                const form_reading got = read_in(r.bytes, r.form, block, size);
                EXPECT_EQ(got.bytes, r.text) << block << " " << size;
                EXPECT_EQ(got.error, 0);
            }
        }
    }
}

// A failed read of the source is told after what came before it, in
// every form.
TEST(TextForm, AReadFailureIsTold)
{
    for (const text_form form : {text_form::as_is, text_form::cr_line_ends, text_form::utf16_le, text_form::utf16_be,
             text_form::without_mark, text_form::decimal_pointers, text_form::decimal_bytes}) {
        SCOPED_TRACE(static_cast<int>(form));
        const form_reading got = read_in(std::string(300, 'x'), form, 7, 16, 0);
        EXPECT_EQ(got.bytes, "");
        EXPECT_EQ(got.error, EIO);
        const form_reading later = read_in(std::string(300, 'x'), form, memory_source::never, 400, 200);
        EXPECT_EQ(later.error, EIO);
    }
}

// Text that map2tbl misreads as a whole is mended first: lines ended in CR
// alone are ended in CR LF, UTF-16 is written as UTF-8; then the gaps are
// filled as in any file.
TEST(TextForm, TheRepairMendsLineEndsAndUtf16)
{
    published file;
    std::erase(file.codes, 0xA5);
    const std::string gap = file.text(); // CR LF
    published whole;
    std::string repaired = whole.text();
    repaired.replace(repaired.find(whole.line(0xA5)), whole.line(0xA5).size(), "0xA5\t0x0000\t#UNDEFINED\r\n");
    const std::string invented = ": note: --fill gives code 0xA5, which the file leaves out, the value 0x0000 and "
                                 "the comment #UNDEFINED\n";
    std::string cr_only = gap;
    std::erase(cr_only, '\n');
    const auto utf16 = [](const std::string& text, bool little, bool mark) {
        std::string out = mark ? (little ? "\xFF\xFE" : "\xFE\xFF") : "";
        for (const char c : text)
            out += little ? std::string{c, '\0'} : std::string{'\0', c};
        return out;
    };
    struct row {
        const char* name;
        std::string bytes;
        const char* note;
    };
    const std::vector<row> rows = {
        {"CR alone", cr_only, ": note: --fill ends the lines in CR LF\n"},
        {"UTF-16, little-endian, with its mark", utf16(gap, true, true),
            ": note: --fill writes the UTF-16 text as UTF-8, without a byte order mark\n"},
        {"UTF-16, big-endian, with its mark", utf16(gap, false, true),
            ": note: --fill writes the UTF-16 text as UTF-8, without a byte order mark\n"},
        {"UTF-16, little-endian, without a mark", utf16(gap, true, false),
            ": note: --fill writes the UTF-16 text as UTF-8, without a byte order mark\n"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        for (const std::size_t block : {memory_source::never, std::size_t{3}}) {
            const check_run run = run_check(r.bytes, check_setup().block(block).storage(300).fill(0));
            ASSERT_TRUE(run.repair.has_value()) << run.fill_report;
            EXPECT_EQ(*run.repair, repaired);
            EXPECT_EQ(run.fill_report, r.note + invented);
            EXPECT_TRUE(run.written.holds);
        }
    }
    // Mended, the text may still be refused, by what its lines say.
    std::string twice = whole.text("", "0x85\t0x0041\r\n");
    std::erase(twice, '\n');
    const check_run run = run_check(twice, check_setup().fill(0));
    EXPECT_FALSE(run.repair.has_value());
    EXPECT_EQ(run.fill_report,
        "258: error: not repaired: code 0x85 is given again with another value, and --fill "
        "cannot tell which is right\n");
}

// Codes written in decimal are read as decimal where every code stands on
// one side of 128: pointers 0 to 127, as the Encoding Standard's index
// files have them, stand for 0x80 + n; 128 to 255 are the bytes. Codes on
// both sides are refused.
TEST(TextForm, TheRepairReadsDecimalCodes)
{
    std::string pointers = "# an index\n";
    std::string bytes = "# decimal bytes\n";
    std::string both = "# both\n";
    std::string repaired_pointers = "# an index\n";
    std::string repaired_bytes = "# decimal bytes\n";
    for (unsigned n = 0; n < 128; ++n) {
        if (n == 0x25)
            continue; // one code left out, which the repair fills
        pointers += format("%5u\t0x%04X\t#C\n", n, 0x2580 + n);
        bytes += format("%u 0x%04X\n", 128 + n, 0x2580 + n);
        both += format("%u 0x%04X\n", n * 2, 0x2580 + n);
    }
    for (unsigned n = 0; n < 128; ++n) {
        if (n == 0x25) {
            repaired_pointers += "0xA5\t0x0000\t#UNDEFINED\n";
            repaired_bytes += "0xA5\t0x0000\t#UNDEFINED\n";
        } else {
            repaired_pointers += format("0x%02X\t0x%04X\t#C\n", 0x80 + n, 0x2580 + n);
            repaired_bytes += format("0x%02X\t0x%04X\n", 0x80 + n, 0x2580 + n);
        }
    }
    const std::string invented = ": note: --fill gives code 0xA5, which the file leaves out, the value 0x0000 and "
                                 "the comment #UNDEFINED\n";
    check_run run = run_check(pointers, check_setup().block(5).storage(300).fill(0));
    ASSERT_TRUE(run.repair.has_value()) << run.fill_report;
    EXPECT_EQ(*run.repair, repaired_pointers);
    EXPECT_EQ(run.fill_report,
        ": note: --fill reads the codes as decimal pointers 0 to 127, and writes each as the "
        "byte 0x80 + n\n"
            + invented);
    EXPECT_TRUE(run.written.holds);

    run = run_check(bytes, check_setup().fill(0));
    ASSERT_TRUE(run.repair.has_value()) << run.fill_report;
    EXPECT_EQ(*run.repair, repaired_bytes);
    EXPECT_EQ(run.fill_report,
        ": note: --fill reads the codes as decimal bytes 128 to 255, and writes them 0xXX\n" + invented);

    run = run_check(both, check_setup().fill(0));
    EXPECT_FALSE(run.repair.has_value());
    EXPECT_EQ(run.fill_report,
        ": error: not repaired: the codes look decimal, but run from 0 to 254, not 0 to 127 as "
        "pointers or 128 to 255 as bytes: --fill cannot tell what they stand for\n");
}

} // namespace
} // namespace map2tbl
