// The end-to-end cases of mapcheck that every system shares, for the
// harness that runs the native and the Windows program and for the one
// that runs MAPCHECK.COM under DOSBox: the files (8.3 names), the words
// after the program's name, and the whole expected standard output,
// standard error and exit status.
#ifndef MAP2TBL_CHECKER_CASES_HPP
#define MAP2TBL_CHECKER_CASES_HPP

#include "support/box_value.hpp"
#include "support/converter_cases.hpp"
#include "support/page_notes.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace map2tbl::test_support {

// A mapping file of the codes 0x00 to 0xFF but those left out, each with
// the value box_value(code); filled codes get the line that mapcheck --fill
// gives them, with the value fill.
inline std::string box_mapping(
    const std::vector<unsigned>& left_out = {}, const std::vector<unsigned>& filled = {}, unsigned fill = 0)
{
    std::string text = "# a code page\r\n";
    // The codes go up from 0x00, which the edits in mended_files rely on: a search for 0x80 finds
    // the line of that code first, since the lines before it hold only codes below 0x80 and values
    // 0x0000 to 0x007F.
    for (unsigned code = 0; code < 256; ++code) {
        // With a fill value of 16 bits the longest line is 0xFF, a tab, 0xFFFF, a tab, #UNDEFINED
        // and CR LF: 24 characters and the closing zero.
        char line[40];
        // The filled codes are tested first, so a code in both lists gets its fill line, and a
        // code in left_out alone gets no line. That makes pairs of input and repair simple to
        // write: box_mapping({0xA5}) is GAP.TXT, and box_mapping({}, {0xA5}, 0xFFFF) is what
        // --fill=FFFF must make of it.
        if (std::find(filled.begin(), filled.end(), code) != filled.end())
            (void)std::snprintf(line, sizeof line, "0x%02X\t0x%04X\t#UNDEFINED\r\n", code, fill);
        else if (std::find(left_out.begin(), left_out.end(), code) == left_out.end())
            (void)std::snprintf(line, sizeof line, "0x%02X\t0x%04X\t#BOX\r\n", code, box_value(code));
        else
            continue;
        // A left out code never gets here: its continue skips the append, as line would still be
        // unset.
        text += line;
    }
    return text;
}

// What stands in KEEP.TXT, KEEP2.TXT and KEEP3.TXT before the cases run:
// a failed run with -o must leave them as they are.
inline const std::string kept_bytes = "a file that was here before\r\n";

// Files in notations that map2tbl misreads and mapcheck --fill mends,
// each as published files write it.
struct mended_files {
    // Values written U+XXXX and u+XXXX.
    static std::string u_plus()
    {
        // The 11 characters replaced are the code, the tab and the value: 4 + 1 + 6. If
        // box_mapping's layout changed, find would give npos and replace would throw
        // std::out_of_range, so a stale search text cannot pass unnoticed as a file without its
        // edit. The other edits by find and replace in this struct work the same way.
        std::string text = box_mapping();
        text.replace(text.find("0x85\t0x2585"), 11, "0x85\tU+2585");
        // The lower case u on a second code makes the report count 2 values, and lets the one
        // repair show that both spellings come out as 0xXXXX.
        text.replace(text.find("0x86\t0x2586"), 11, "0x86\tu+2586");
        return text;
    }
    // The codes as the Encoding Standard's indexes write them: a decimal
    // pointer n for the byte 0x80 + n; or decimal bytes 128 to 255.
    static std::string decimal(unsigned first)
    {
        std::string text = "# an index\n";
        // The value 0x2580 + n is box_value(0x80 + n) whatever first is, so both files must give
        // the same repair. For n = 5 the line holds 5 with first 0 and 133 with first 128, each
        // with 0x2585, and both mean byte 0x85. The code is padded to five places, and INDEX90.TXT
        // is cut at the three blanks before 90, so the width matters there too.
        for (unsigned n = 0; n < 128; ++n) {
            char line[40];
            (void)std::snprintf(line, sizeof line, "%5u\t0x%04X\n", first + n, 0x2580 + n);
            text += line;
        }
        return text;
    }
    // A UTF-8 byte order mark before the first line's code.
    static std::string marked()
    {
        // The header and the codes below 0x80 are cut off so that the mark touches a code that
        // must give an entry. Before a comment line the mark would cost no entry, and the check
        // would have nothing to report as missing.
        const std::string text = box_mapping();
        // The mark stays in a literal of its own: a hexadecimal escape runs on over hexadecimal
        // digits, so the 0 of 0x80 would be taken into the escape of the last byte if they stood
        // in one literal.
        return "\xEF\xBB\xBF" + text.substr(text.find("0x80"));
    }
    // Both: a UTF-8 byte order mark before the first line's code, and
    // the lines ended in CR alone.
    static std::string marked_cr_only()
    {
        // Erasing the line feeds from text with CR LF ends leaves one CR for each line. The mark
        // is still the first three bytes, so --fill needs two forms, one after the other, to read
        // this file.
        std::string text = marked();
        std::erase(text, '\n');
        return text;
    }
    // The lines ended in CR alone.
    static std::string cr_only()
    {
        // Code 0x90 is left out so that one case covers a mend of the line ends and a filled gap
        // together; its repair is box_mapping({}, {0x90}, 0xFFFD), with the line feeds back.
        std::string text = box_mapping({0x90});
        std::erase(text, '\n');
        return text;
    }
    // UTF-16, little-endian, with its byte order mark.
    static std::string utf16()
    {
        // These two bytes are the mark in little-endian order, and marked_utf16 cuts off exactly
        // these two to put the UTF-8 mark in their place.
        std::string text = "\xFF\xFE";
        // A zero byte after each character is right as UTF-16 only because box_mapping writes
        // nothing but ASCII. The braces in the body build a string of the two characters; with
        // parentheses the same arguments would mean a count and a character.
        for (const char c : box_mapping({0xA0}))
            text += std::string{c, '\0'};
        return text;
    }
    // The box page in the other notations that --fill reads: glibc's
    // charmap, with a header and its width section after it.
    static std::string charmap()
    {
        std::string text = "<code_set_name> BOX\n<comment_char> %\n<escape_char> /\n% alias BOXES\nCHARMAP\n";
        // The blanks after the byte are part of what checker_files searches for: it replaces the
        // text /x80 with its blank, which a row without the blank would not match.
        for (unsigned code = 0; code < 256; ++code) {
            char line[60];
            (void)std::snprintf(line, sizeof line, "<U%04X>     /x%02x         BOX\n", box_value(code), code);
            text += line;
        }
        // The width line begins with <U2500> as an entry does but stands after END CHARMAP. The
        // expected repair has it as a comment, so a reader that went on taking entries past the
        // end would fail the case.
        return text + "END CHARMAP\nWIDTH\n<U2500>...<U25FF> 1\nEND WIDTH\n";
    }
    // The bundled code page 437 as a glibc charmap that names its page.
    static std::string charmap_of(const std::string& example)
    {
        // The page is named in the first line, whose exact text checker_files cuts off by its
        // length for CP850.MAP and UTF8.MAP. A change to it must be made there as well.
        std::string text = "<code_set_name> IBM437\nCHARMAP\n";
        // A mapping line is found by the line feed before its 0x, so comment lines are passed
        // over, and a mapping on the very first line of example would be missed. An empty example
        // gives a charmap with no entries.
        for (std::size_t at = example.find("\n0x"); at != std::string::npos; at = example.find("\n0x", at + 1)) {
            char* end = nullptr;
            // strtoul in base 16 takes the 0x prefix itself and leaves end behind the code, from
            // where the next call skips the tab and reads the value. For the line of 0x80 with
            // value 0x00C7 the row becomes <U00C7> /x80, the text that GAP437.MAP takes out.
            const unsigned long code = std::strtoul(example.c_str() + at + 1, &end, 16);
            const unsigned long value = std::strtoul(end, nullptr, 16);
            char line[60];
            (void)std::snprintf(line, sizeof line, "<U%04lX> /x%02lx\n", value, code);
            text += line;
        }
        return text + "END CHARMAP\n";
    }
    // A .ucm charmap of the upper half: a round trip, a fallback to
    // Unicode (|3) and a value from Unicode only (|1), which is no entry.
    static std::string ucm()
    {
        std::string text = "<code_set_name> \"box\"\n<uconv_class> \"SBCS\"\nCHARMAP\n";
        // Only 0x86 gets the mark |3 and the others get |0, and the expected repair holds an entry
        // for each of them: a fallback to Unicode still says what the byte stands for.
        for (unsigned code = 0x80; code < 256; ++code) {
            char line[60];
            (void)std::snprintf(
                line, sizeof line, "<U%04X> \\x%02X |%d\n", box_value(code), code, code == 0x86 ? 3 : 0);
            text += line;
            // This extra row gives byte 0x85 a second character, but from Unicode only. Taken as
            // an entry it would clash with 0x2585, so the repair must have it as a comment; the
            // expected text puts that comment behind the line of 0xFF, not between 0x85 and 0x86.
            if (code == 0x85)
                text += "<U0041> \\x85 |1\n";
        }
        return text + "END CHARMAP\n";
    }
    // Tcl's encoding file, its byte 0xA0 undefined (0000).
    static std::string tcl()
    {
        std::string text = "# Encoding file: box, single-byte\nS\n003F 0 1\n00\n";
        for (unsigned row = 0; row < 16; ++row) {
            // Sixteen values of four digits follow each other with no blank, 64 characters to a
            // row. BADROW.ENC depends on that: it looks for 25802581, the values of 0x80 and 0x81
            // run together.
            for (unsigned code = row * 16; code < row * 16 + 16; ++code) {
                // Both 0x00 and 0xA0 are written 0000, but the repair expected of TCL.ENC gives
                // 0x00 the value 0x0000 and leaves 0xA0 without a value: zero means undefined
                // except at code 0.
                char value[8];
                (void)std::snprintf(value, sizeof value, "%04X", code == 0xA0 ? 0 : box_value(code));
                text += value;
            }
            text += "\n";
        }
        return text;
    }
    // A console map of the upper half, each character quoted in UTF-8.
    static std::string console_map()
    {
        std::string text = "# box\n";
        for (unsigned code = 0x80; code < 256; ++code) {
            // The values run from 0x2580 to 0x25FF, which all take three bytes in UTF-8; the three
            // steps below write that length alone and would be wrong for a value below 0x800.
            const unsigned value = box_value(code);
            // The std::string of one character is what makes this a joining of text: a literal
            // plus a char would move the pointer instead.
            text += "0x" + std::string(1, "0123456789abcdef"[code >> 4]) + "0123456789abcdef"[code & 15] + "\t'";
            // For code 0x84 the value 0x2584 gives 0xE0 | 2 = 0xE2, then 0x80 | 0x16 = 0x96, then
            // 0x80 | 0x04 = 0x84. SURR.ACM looks for these three bytes and puts ED A0 80 there,
            // which would decode to the surrogate 0xD800.
            text += static_cast<char>(0xE0 | (value >> 12));
            text += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (value & 0x3F));
            text += "'\n";
        }
        return text;
    }
    // A spreadsheet's CSV of the upper half, 0x90 without a value.
    static std::string sheet()
    {
        std::string text = "code,unicode,name\r\n";
        for (unsigned code = 0x80; code < 256; ++code) {
            char line[40];
            // An empty value field marks an undefined code. The repair writes the bare code 0x90
            // for it, with neither a value nor the fill comment, because the file does name the
            // code.
            if (code == 0x90)
                (void)std::snprintf(line, sizeof line, "0x%02X,,\r\n", code);
            else
                (void)std::snprintf(line, sizeof line, "0x%02X,0x%04X,BOX\r\n", code, box_value(code));
            text += line;
        }
        return text;
    }
    // A CR alone ends the line of code 0x81, where the others end in CR
    // LF: map2tbl reads the line of 0x82 as the rest of its comment.
    static std::string lone_cr()
    {
        std::string text = box_mapping();
        // The 18 characters are the whole line: 4 for the code, a tab, 6 for the value, a tab, 4
        // for #BOX and 2 for CR LF. The new text is the same line less its line feed.
        return text.replace(text.find("0x81\t0x2581\t#BOX\r\n"), 18, "0x81\t0x2581\t#BOX\r");
    }
    // A zero byte before the value of code 0x85.
    static std::string zero_byte()
    {
        std::string text = box_mapping();
        // The length 6 has to be given: a string built from the literal alone would end at the
        // zero byte and drop the tab as well.
        return text.replace(text.find("0x85\t"), 5, std::string("0x85\0\t", 6));
    }
    // The value of code 0x85 ends at its line's 254th character, before
    // the comment; that of code 0x86 at the 255th, before text.
    static std::string value_at_cut()
    {
        // The two lines test both sides of the limit of 254 characters. The first must give only a
        // note, as its value is whole, and the second an error, as its last digit falls away.
        std::string text = box_mapping();
        // The code's 4 characters, 244 blanks and the value's 6 make 254.
        text.replace(text.find("0x85\t"), 5, "0x85" + std::string(244, ' '));
        // One blank more makes 4 + 245 + 6 = 255, so the last digit of 0x2586 is the first
        // character past the limit.
        return text.replace(text.find("0x86\t"), 5, "0x86" + std::string(245, ' '));
    }
    // Decimal codes 128 to 255 with decimal values.
    static std::string decimal_values()
    {
        // Code 0x80 becomes 128 with the value 9600, which is 0x2580. No number here has a digit A
        // to F or a prefix, which is what the check's note about decimal codes and values goes by.
        std::string text = "# an index\n";
        for (unsigned n = 0; n < 128; ++n) {
            char line[40];
            (void)std::snprintf(line, sizeof line, "%5u\t%u\n", 128 + n, 0x2580 + n);
            text += line;
        }
        return text;
    }
    // A whole page that leaves 0x80 to 0xC0 undefined.
    static std::string kana()
    {
        // From 0x80 to 0xC0 there are 65 codes, which leaves 63 of the upper 128. Plain --fill
        // must refuse to make up that many, and --whole-page must give them. The list kana_codes
        // in checker_cases has to cover the same range.
        std::vector<unsigned> left_out;
        for (unsigned code = 0x80; code <= 0xC0; ++code)
            left_out.push_back(code);
        return box_mapping(left_out);
    }
    // Values after a direction hint, as published Arabic and Hebrew
    // tables write them, and a sequence of two characters for one byte.
    static std::string hints()
    {
        std::string text = box_mapping();
        text.replace(text.find("0xA0\t0x25A0"), 11, "0xA0\t<RL>+0x25A0");
        text.replace(text.find("0xA1\t0x25A1"), 11, "0xA1\t<LR>+0x25A1");
        return text;
    }
    static std::string sequence()
    {
        // The check reads the value up to the plus sign and takes 0x0041 as the entry, which is a
        // valid value but not what the line says. --fill must refuse it instead of keeping the
        // first character.
        std::string text = box_mapping();
        text.replace(text.find("0x82\t0x2582"), 11, "0x82\t0x0041+0x0301");
        return text;
    }
    // A UTF-8 byte order mark before UTF-16 text.
    static std::string marked_utf16() { return "\xEF\xBB\xBF" + utf16().substr(2); }
    // A value above 0xFFFF written U+XXXX.
    static std::string u_plus_above()
    {
        // 0x1F600 needs more than the 16 bits of a table entry. The check reports the value as
        // unreadable, without the promise that --fill mends it which UPLUS.TXT gets for U+2585.
        std::string text = box_mapping();
        return text.replace(text.find("0x85\t0x2585"), 11, "0x85\tU+1F600");
    }
    // Codes 0xC0 to 0xFF taken from another file.
    static std::string imports()
    {
        const std::string text = box_mapping();
        return text.substr(0, text.find("0xC0")) + "@import upper.txt\r\n";
    }
};

// The lines "0xXX<TAB>0xXXXX" of the box page's codes first to last,
// each with tail and end; code undefined alone.
inline std::string box_lines(
    unsigned first, unsigned last, const std::string& tail, const std::string& end, unsigned undefined = 0x100)
{
    // The default 0x100 for undefined is above every byte, so without that argument each code gets
    // its value.
    std::string text;
    for (unsigned code = first; code <= last; ++code) {
        char line[40];
        // An undefined code is written bare: it gets neither value nor tail, but end still
        // follows. That is how the repairs of TCL.ENC and SHEET.CSV write a code that the file
        // itself leaves without a value.
        if (code == undefined)
            (void)std::snprintf(line, sizeof line, "0x%02X", code);
        else
            (void)std::snprintf(line, sizeof line, "0x%02X\t0x%04X%s", code, box_value(code), tail.c_str());
        // The end is joined outside the buffer, but the tail is printed into it: 11 characters for
        // code and value leave room for a tail of 28, and a longer one would be cut without a
        // sign.
        text += line + end;
    }
    return text;
}

// The lines that --fill writes for the codes first to last, which a
// file leaves out.
inline std::string undefined_lines(unsigned first, unsigned last)
{
    // The lines end in a line feed alone, as in the repair of INDEX90.TXT, whose own lines do. For
    // a file with CR LF ends the result goes through with_crlf, as for LETTER.CSV.
    std::string text;
    for (unsigned code = first; code <= last; ++code) {
        char line[40];
        (void)std::snprintf(line, sizeof line, "0x%02X\t0x0000\t#UNDEFINED\n", code);
        text += line;
    }
    return text;
}

// The lines "0xXX<TAB>0xXXXX" CR LF of the codes 0x00 to 0x7F, each
// with its own value: a fragment of the lower half, which gives no entry.
inline std::string ascii_lines()
{
    // The text is used on both sides of a test: as the import IMP/ASCII.TXT and as the part of a
    // repair that the import must become. Its lines have no comment, so they can be told from the
    // lines of box_mapping.
    std::string text;
    for (unsigned code = 0; code < 0x80; ++code) {
        char line[40];
        (void)std::snprintf(line, sizeof line, "0x%02X\t0x%04X\r\n", code, code);
        text += line;
    }
    return text;
}

// A collection whose pages, in IMP/PAGES, import what they share from IMP
// and from their own folder: each page gives the codes 0x80 to 0xBF of
// the box page and then imports NAME on line 65.
inline std::vector<case_file> import_files()
{
    const std::string lower = box_lines(0x80, 0xBF, "", "\r\n");
    // Each page made here lacks 0xC0 to 0xFF and differs from the others only in the name
    // imported. The check of the page itself therefore always says the same, and a case has to
    // state only what the import adds.
    const auto page = [&](const char* name, const char* imported) {
        return case_file{std::string("IMP/PAGES/") + name, lower + "@import " + imported + "\r\n"};
    };
    return {
        {"IMP", "", true},
        {"IMP/PAGES", "", true},
        {"IMP/PAGES/SUBDIR", "", true},
        {"IMP/ASCII.TXT", ascii_lines()},
        {"IMP/UPPER.TXT", box_lines(0xC0, 0xFF, "", "\r\n")},
        {"IMP/PAGES/HIGH.TXT", "# high\r\n" + box_lines(0xC0, 0xFF, "", "\r\n")},
        {"IMP/OUTER.TXT", "# outer\r\n@import UPPER.TXT\r\n"},
        {"IMP/E1.TXT", "@import D1.TXT\r\n"},
        // A chain of imports as deep as --fill follows, from DEEP.TXT.
        {"IMP/D1.TXT", "@import D2.TXT\r\n"},
        {"IMP/D2.TXT", "@import D3.TXT\r\n"},
        {"IMP/D3.TXT", "@import D4.TXT\r\n"},
        {"IMP/D4.TXT", "@import D5.TXT\r\n"},
        {"IMP/D5.TXT", "@import D6.TXT\r\n"},
        {"IMP/D6.TXT", "@import D7.TXT\r\n"},
        {"IMP/D7.TXT", "@import UPPER.TXT\r\n"},
        // A page made of fragments alone.
        {"IMP/LOWER.TXT", lower},
        {"IMP/PAGES/FRAGS.TXT", "@import ASCII.TXT\r\n@import LOWER.TXT\r\n@import UPPER.TXT\r\n"},
        {"IMP/LOOPA.TXT", "@import LOOPB.TXT\r\n"},
        {"IMP/LOOPB.TXT", "@import LOOPA.TXT\r\n"},
        {"IMP/PAGES/SAME.TXT", "# same\r\n" + lower + "@import HIGH.TXT\r\n"},
        {"IMP/PAGES/PARENT.TXT",
            "@import ASCII.TXT # ascii\r\n" + box_mapping({0xA5}).substr(box_mapping().find("0x80"))},
        {"IMP/PAGES/TWO.TXT", "@import UPPER.TXT\r\n" + lower + "@import ASCII.TXT\r\n"},
        page("LOST.TXT", "GONE.TXT"),
        page("ABS.TXT", "/UPPER.TXT"),
        page("DOTS.TXT", "SUB/../UPPER.TXT"),
        page("DRIVE.TXT", "C:UPPER.TXT"),
        page("NEST.TXT", "OUTER.TXT"),
        page("DEEP.TXT", "D1.TXT"),
        page("DEEPER.TXT", "E1.TXT"),
        page("SELF.TXT", "SELF.TXT"),
        page("LOOP.TXT", "LOOPA.TXT"),
        page("DIR.TXT", "SUBDIR"),
        {"IMP/UP2.TXT", box_lines(0xC0, 0xFF, "", "\r\n")},
        page("OVER.TXT", "UP2.TXT"),
        // What an import may not bring in: the words "SECRET" never
        // reach a repair or a message.
        page("HIDDEN.TXT", ".UPPER.TXT"),
        {"IMP/NOTMAP.TXT", box_lines(0xC0, 0xC0, "", "\r\n") + "PASSWORD=SECRET\r\n"},
        page("FOREIGN.TXT", "NOTMAP.TXT"),
        {"IMP/ZEROB.TXT", box_lines(0xC0, 0xC0, "", "\r\n") + std::string("0xC1 0x25C1 # \0SECRET\r\n", 23)},
        page("ZERO.TXT", "ZEROB.TXT"),
        {"IMP/CMTS.TXT", "# SECRET\r\n\r\n"},
        page("NOTES.TXT", "CMTS.TXT"),
        // A refusal in an import, and after an import line longer than a
        // piece, where its line stands.
        {"IMP/PAGES/DUPHI.TXT", "# high\r\n0x85 0x1234\r\n" + box_lines(0xC0, 0xFF, "", "\r\n")},
        page("DUP.TXT", "DUPHI.TXT"),
        {"IMP/PAGES/LONGI.TXT", "@import UPPER.TXT" + std::string(300, ' ') + "\r\n" + lower + "0x90 0x1234\r\n"},
        // A 0x1A past a long line's first piece, before an import, where
        // map2tbl stops: the import is not followed.
        {"IMP/PAGES/MARKL.TXT", lower + "#" + std::string(300, 'x') + "\x1A\r\n@import UPPER.TXT\r\n"},
    };
}

// Pages that no code table can hold, and pages that differ from ASCII
// below 0x80 only where DOS pages do, each as a file of its kind.
struct unheld_files {
    // The lines of 64 codes of two bytes, 0x8140 to 0x817F, each with
    // its own CJK character, as line(code, value) writes them.
    template <class Line> static std::string two_byte_lines(Line line)
    {
        // The callback gets the code and the value as numbers and returns a whole line with its
        // end, so one loop serves notations that put them in a different order.
        std::string text;
        // The trail bytes 0x40 to 0x7F give the codes 0x8140 to 0x817F with the values 0x4E40 to
        // 0x4E7F. These are the 64 codes of two bytes that the refusals of DBCS.TXT and DBCS.MAP
        // count.
        for (unsigned trail = 0x40; trail < 0x80; ++trail)
            text += line(0x8100 + trail, 0x4E00 + trail);
        return text;
    }
    // A vendor's file of a double-byte page: the single bytes, their lead
    // bytes marked, and then the codes of two bytes.
    static std::string vendor()
    {
        std::string text = "# a double-byte page\r\n";
        for (unsigned code = 0; code < 0x100; ++code) {
            char line[48];
            // The range 0x81 to 0x9F has 31 lead bytes. They have a comment but no value, so the
            // check takes them as undefined codes: it names ten and counts the other 21.
            if (code >= 0x81 && code <= 0x9F)
                (void)std::snprintf(line, sizeof line, "0x%02X\t\t#DBCS LEAD BYTE\r\n", code);
            else
                (void)std::snprintf(line, sizeof line, "0x%02X\t0x%04X\r\n", code, box_value(code));
            text += line;
        }
        // All codes of two bytes come after the single ones. From 0x8140 up they are above 0x7FFF,
        // so map2tbl takes them as negative and they add nothing to the 128 entries.
        return text + two_byte_lines([](unsigned code, unsigned value) {
            char line[32];
            (void)std::snprintf(line, sizeof line, "0x%04X\t0x%04X\r\n", code, value);
            return std::string(line);
        });
    }
    // glibc's charmap of a double-byte page.
    static std::string charmap()
    {
        std::string text = "<code_set_name> DBCS\n<mb_cur_max> 2\nCHARMAP\n";
        // The single bytes end at 0x80 here, and no row tells what 0x81 alone is: it appears only
        // as the first byte of the rows that follow.
        for (unsigned code = 0; code <= 0x80; ++code) {
            char line[32];
            (void)std::snprintf(line, sizeof line, "<U%04X> /x%02x\n", box_value(code), code);
            text += line;
        }
        // In this notation the value comes first and the code is split into its bytes: 0x8140 is
        // written /x81/x40, by code >> 8 and code & 0xFF.
        return text + two_byte_lines([](unsigned code, unsigned value) {
            char line[32];
            (void)std::snprintf(line, sizeof line, "<U%04X> /x%02x/x%02x\n", value, code >> 8, code & 0xFF);
            return std::string(line);
        }) + "END CHARMAP\n";
    }
    // Tcl's encoding file of type M: the page of single bytes, then the
    // page of the lead byte 0x81.
    static std::string tcl()
    {
        // The line after the type M ends in 2 because two pages follow, 00 and 81. Each page is a
        // line with its number and then 16 rows, so the 00 here belongs to the first call of rows.
        std::string text = "# Encoding file: dbcs, multi-byte\nM\n003F 0 2\n00\n";
        // The lead byte 0 stands for the page of single bytes, and another lead for the page of
        // codes that begin with it. The number line of a page is not written here and has to be
        // added before the call.
        const auto rows = [&](unsigned lead) {
            for (unsigned code = lead * 256; code < lead * 256 + 256; ++code) {
                char value[8];
                const unsigned trail = code & 0xFF;
                // On the first page 0x81 is 0000, since it is no character by itself. On the page
                // of the lead byte only the trails 0x40 to 0x7F have values, the same 0x4E00 +
                // trail as in two_byte_lines; the rest are 0000.
                const unsigned v = lead == 0        ? (code == 0x81 ? 0 : box_value(code))
                    : trail >= 0x40 && trail < 0x80 ? 0x4E00 + trail
                                                    : 0;
                (void)std::snprintf(value, sizeof value, "%04X", v);
                text += value;
                // A row ends after the trails 0x0F, 0x1F and so on to 0xFF, which keeps it at 16
                // values, the length that a Tcl row must have.
                if (trail % 16 == 15)
                    text += "\n";
            }
        };
        rows(0);
        text += "81\n";
        rows(0x81);
        return text;
    }
    // A charmap of an EBCDIC page: the space at 0x40, the letter A at 0xC1.
    static std::string ebcdic()
    {
        // Below 0x80 the page gives only 0x00, 0x40 and 0x41, with the space at 0x40 where ASCII
        // has a sign of its own.
        std::string text = "<code_set_name> EBCDIC-BOX\nCHARMAP\n<U0000> /x00\n<U0020> /x40\n<U00A0> /x41\n";
        // Only 0xC1 leaves the box values, and gets the letter A, 0x0041. The message that names
        // the page as EBCDIC quotes just this code, so the two must change together.
        for (unsigned code = 0x80; code <= 0xFF; ++code) {
            char line[32];
            (void)std::snprintf(line, sizeof line, "<U%04X> /x%02x\n", code == 0xC1 ? 'A' : box_value(code), code);
            text += line;
        }
        return text + "END CHARMAP\n";
    }
    // A mapping file whose code 0x02 is a letter, as VISCII's is.
    static std::string letters_below_0x80()
    {
        // A single code differs, and it is a control in ASCII but the letter 0x1EB2 here. The
        // upper half stays whole, so the check still counts 128 aligned entries and must refuse
        // the page for its lower half alone.
        std::string text = box_mapping();
        return text.replace(text.find("0x02\t0x0002"), 11, "0x02\t0x1EB2");
    }
    // JIS X 0201's yen sign and overline, cp864's Arabic percent sign and
    // IBM's controls in their order.
    static std::string dos_variants()
    {
        // Four codes below 0x80 change and nothing above, which the note expected in unheld_cases
        // counts. 0x1A is the lowest of them, and it is the one that the note gives as its
        // example.
        std::string text = box_mapping();
        text.replace(text.find("0x1A\t0x001A"), 11, "0x1A\t0x001C");
        text.replace(text.find("0x25\t0x0025"), 11, "0x25\t0x066A");
        text.replace(text.find("0x5C\t0x005C"), 11, "0x5C\t0x00A5");
        return text.replace(text.find("0x7E\t0x007E"), 11, "0x7E\t0x203E");
    }
};

// The files of the cases; example is the bundled examples/cp437.txt.
// text with the first place of what replaced by with.
inline std::string replaced_line(std::string text, const std::string& what, const std::string& with)
{
    // Only the first match is replaced, and the new text may have another length. The text sought
    // must be there: find's npos would make replace throw std::out_of_range.
    return text.replace(text.find(what), what.size(), with);
}

// The codes 0x80 to 0xFF of a mapping file, each value written in
// decimal without 0x.
inline std::string decimal_values_of(const std::string& example)
{
    // Only the values lose their prefix: for code 0x80 of cp437 the value 0x00C7 becomes 199, so
    // the line is 0x80, a tab and 199. The check should then see that the values, read as decimal,
    // are cp437.
    std::string text;
    // The walk starts at the line of 0x80 and then takes every line feed, not just those before
    // 0x, so it also meets comment lines and the empty rest after the last line. The tests below
    // the two conversions sort these out.
    for (std::size_t at = example.find("\n0x80"); at != std::string::npos; at = example.find('\n', at + 1)) {
        const char* const line = example.c_str() + at + 1;
        // strtoul leaves this pointer at the start of the line when it finds no number, as for a
        // comment; the same holds for after_value where a code has no value. Such lines are left
        // out, and so is a code below 0x80. The two digits picked below need a code of at most
        // 0xFF.
        char* after_code = nullptr;
        const unsigned long code = std::strtoul(line, &after_code, 16);
        char* after_value = nullptr;
        const unsigned long value = std::strtoul(after_code, &after_value, 16);
        if (after_code != line && after_value != after_code && code >= 0x80)
            text += "0x" + std::string(1, "0123456789ABCDEF"[code >> 4]) + "0123456789ABCDEF"[code & 15] + "\t"
                + std::to_string(value) + "\n";
    }
    return text;
}

// The lines of the codes 0x80 to 0xFF with their box values, each written
// by format from the code and the value.
inline std::string csv_rows(const char* format)
{
    // The format must take exactly two unsigned arguments, the code and then the value. With the
    // form of SEMI.CSV the first row is 128;9600, with that of BAREHEX.CSV it is 80,2580, and both
    // must come out as 0x80 with 0x2580. The header row is the caller's, as is the separator.
    std::string text;
    for (unsigned code = 0x80; code <= 0xFF; ++code) {
        // A row has to fit 63 characters, as snprintf cuts a longer one; the quoted form, the
        // longest in use, takes 23.
        std::array<char, 64> line{};
        (void)std::snprintf(line.data(), line.size(), format, code, box_value(code));
        text += line.data();
    }
    return text;
}

// The text with each line feed after a CR.
inline std::string with_crlf(const std::string& text)
{
    // The input must have bare line feeds: text that already ends its lines in CR LF would get a
    // second CR.
    std::string out;
    for (const char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

inline std::vector<case_file> checker_files(const std::string& example)
{
    std::vector<case_file> files = {
        {"GOOD.TXT", box_mapping()},
        {"-X.TXT", box_mapping()},
        {"GAP.TXT", box_mapping({0xA5})},
        {"GAP2.TXT", box_mapping({0xA5, 0xFF})},
        {"TWICE.TXT", box_mapping() + "0x85 0x0041\r\n"},
        {"CP850.TXT", example},
        {"KEEP.TXT", kept_bytes},
        {"KEEP2.TXT", kept_bytes},
        {"KEEP3.TXT", kept_bytes},
        {"SUB", "", true},
        {"UPLUS.TXT", mended_files::u_plus()},
        {"INDEX.TXT", mended_files::decimal(0)},
        {"DECIMAL.TXT", mended_files::decimal(128)},
        {"INDEX90.TXT", mended_files::decimal(0).substr(0, mended_files::decimal(0).find("   90\t"))},
        {"MARKED.TXT", mended_files::marked()},
        {"CR.TXT", mended_files::cr_only()},
        {"MARKCR.TXT", mended_files::marked_cr_only()},
        {"UTF16.TXT", mended_files::utf16()},
        {"IMPORT.TXT", mended_files::imports()},
        {"GLIBC.MAP", mended_files::charmap()},
        {"DOSUS.MAP", mended_files::charmap_of(example)},
        {"CP850.MAP", mended_files::charmap_of(example).substr(sizeof "<code_set_name> IBM437\n" - 1)},
        // cp437, named as UTF-8, which is no code page.
        {"UTF8.MAP",
            "<code_set_name> UTF-8\n"
                + mended_files::charmap_of(example).substr(sizeof "<code_set_name> IBM437\n" - 1)},
        // Without code 0x80, which --fill's value gives.
        {"GAP437.MAP",
            [&] {
                std::string text = mended_files::charmap_of(example);
                // sizeof counts the closing zero of the literal, so 1 is taken off; with it the
                // erase would also eat the < of the next row.
                return text.erase(text.find("<U00C7> /x80\n"), sizeof "<U00C7> /x80\n" - 1);
            }()},
        {"ICU.UCM", mended_files::ucm()},
        {"TCL.ENC", mended_files::tcl()},
        // Each with a line that its reader must refuse, or read exactly.
        {"BADROW.ENC", replaced_line(mended_files::tcl(), "25802581", "G5802581")},
        {"DECOCT.MAP", replaced_line(replaced_line(mended_files::charmap(), "/x80 ", "/d128 "), "/x81 ", "/201 ")},
        {"BIGBYTE.MAP", replaced_line(mended_files::charmap(), "/x80 ", "/d256 ")},
        {"BAR.UCM", replaced_line(mended_files::ucm(), "\\x80 |0", "\\x80 |")},
        {"SURR.ACM", replaced_line(mended_files::console_map(), "\xE2\x96\x84", "\xED\xA0\x80")},
        {"BADVAL.CSV", replaced_line(mended_files::sheet(), "0x81,0x2581", "0x81,2581")},
        {"DEC437.TXT", decimal_values_of(example)},
        {"CONSOLE.ACM", mended_files::console_map()},
        {"SHEET.CSV", mended_files::sheet()},
        // The box page's CSV as spreadsheets write it.
        {"QUOTED.CSV", "\"Code\",\"Unicode\",\"Name\"\r\n" + csv_rows("\"0x%02X\",\"U+%04X\",\"BOX\"\r\n")},
        {"SEMI.CSV", "Code;Unicode\r\n" + csv_rows("%u;%u\r\n")},
        {"DECIMAL.CSV", "Code,Unicode\r\n" + csv_rows("%u,%u\r\n")},
        {"BAREHEX.CSV", "Code,Unicode\r\n" + csv_rows("%02X,%04X\r\n")},
        // Numbers that read two ways, and a letter that tells which, which a
        // header's words do not.
        {"TWOWAYS.CSV", "Code,Unicode\r\n80,2580\r\n81,2581\r\n"},
        {"VALUES2.CSV", "0x80,2580\r\n0x81,2581\r\n"},
        {"LETTER.CSV", "Hex;Unicode\r\n80;2580\r\n81;258A\r\n"},
        {"KANA.TXT", mended_files::kana()},
        {"HINTS.TXT", mended_files::hints()},
        {"SEQUENCE.TXT", mended_files::sequence()},
        {"LONECR.TXT", mended_files::lone_cr()},
        {"ZERO.TXT", mended_files::zero_byte()},
        {"DECVAL.TXT", mended_files::decimal_values()},
        {"ODD16.TXT", mended_files::utf16() + "\n"},
        {"MARK16.TXT", mended_files::marked_utf16()},
        {"BIGU.TXT", mended_files::u_plus_above()},
        {"CUT.TXT", mended_files::value_at_cut()},
        {"DBCS.TXT", unheld_files::vendor()},
        {"DBCS.MAP", unheld_files::charmap()},
        {"DBCS.ENC", unheld_files::tcl()},
        {"EBCDIC.MAP", unheld_files::ebcdic()},
        {"LETTERS.TXT", unheld_files::letters_below_0x80()},
        {"DOSLOW.TXT", unheld_files::dos_variants()},
    };
    // The files of import_files come last, in their own order, which keeps the folder IMP before
    // what lies in it. Their list is a temporary, so moving the texts out of it costs nothing.
    for (case_file& f : import_files())
        files.push_back(std::move(f));
    return files;
}

// One run of the program and what it must leave behind. The lists below fill the fields by
// position and mostly stop at status, so a new field belongs at the end, with a default. Standard
// output carries either findings or a repair: no case fills both report and repair, and the
// program refuses --stdout with --fill unless -o sends the repair to a file.
struct checker_case {
    const char* name;
    // The words may be empty, for the run without arguments. One case has a pair of quotation
    // marks, which must reach the program as an empty name and not as two characters.
    std::string words; // after the program's name, split at blanks
    // It is empty unless the words hold --stdout; without that option the findings are expected in
    // err.
    std::string report; // the findings on standard output (--stdout), lines ending in "\n"
    std::string repair; // the bytes of a repair on standard output (--fill)
    std::string err; // its lines end in "\n": each harness ends them as its system does
    // It is 0 where the table is right or the repair was made, 1 where the check finds an error or
    // --fill refuses, and 2 for a wrong command line or a file that cannot be opened. With several
    // files the highest counts: GAP.TXT, MISSING.TXT and GOOD.TXT together give 2.
    int status;
    // A file that must hold these bytes when all cases have run, where
    // only this case writes it: a repair written with -o, or a file that
    // must have been left as it was.
    const char* file = nullptr;
    // This is compared after the last case and not after its own, so two cases that write the same
    // file cannot both state its bytes. The two that write GAP437.TXT therefore name no file.
    std::string file_bytes{};
};

// The cases of import_files(): what the check says, what --fill reads
// and refuses, and the repairs, which hold the imports' lines in their
// place.
inline std::vector<checker_case> import_cases()
{
    // What the check says of a page of import_files(), named name, that
    // imports on line `line` after the codes 0x80 to 0xBF.
    const auto upper_missing = [](const std::string& name, int line = 65) {
        // The missing codes are told on the line of 0xBF, the last that gives an entry, and the
        // import on the line after it. With the default these are 64 and 65; SAME.TXT has a
        // comment line first and passes 66.
        const std::string at = name + ":" + std::to_string(line);
        return name + ":" + std::to_string(line - 1)
            + ": error: the 64 codes 0xC0 to 0xFF are missing: the table has no entry for them\n" + at
            + ": note: the code cannot be read (it begins with '@import'): the line gives no entry\n" + name
            + ": note: the file gives only 64 of the 128 codes 0x80 to 0xFF: it may hold only part of a code page\n"
            + name + ": 64 entries, not aligned: codes 0xC0 to 0xFF have no entry\n";
    };
    // This note is for an import in the page itself, so it has a line number of the page. The path
    // is the one found by the search and not the name in the import line.
    const auto read = [](const std::string& name, const std::string& path, int line) {
        return name + ":" + std::to_string(line) + ": note: --fill reads " + path + " in the place of this line\n";
    };
    // For an import inside another file the note begins with the page's name alone, and the line
    // and the file that it stands in are told in the text, since a number after the page's name
    // would point into the page.
    const auto read_inside = [](const std::string& name, const std::string& path, int line, const std::string& in) {
        return name + ": note: --fill reads " + path + " in the place of line " + std::to_string(line) + " of " + in
            + "\n";
    };
    // The notes of the chain D1.TXT to D7.TXT, and of UPPER.TXT after it
    // where upper is 1.
    const auto chain = [&](const std::string& name, int upper) {
        std::string told;
        for (int k = 2; k <= 7; ++k)
            told
                += read_inside(name, "IMP/D" + std::to_string(k) + ".TXT", 1, "IMP/D" + std::to_string(k - 1) + ".TXT");
        return upper != 0 ? told + read_inside(name, "IMP/UPPER.TXT", 1, "IMP/D7.TXT") : told;
    };
    const auto refused = [&](const char* case_name, const std::string& page, const std::string& told) {
        const std::string name = "IMP/PAGES/" + page;
        return checker_case{case_name, "--fill " + name, "", "", upper_missing(name) + told, 1};
    };
    // This text and the next begin with a colon: here the caller puts the page's name in front,
    // and within ends a sentence that the caller has begun.
    const std::string unneeded = ": note: IMP/ASCII.TXT gives no entry: its import changes nothing in the table\n";
    const std::string within = ": --fill reads only in the file's folders\n";
    // The upper half without comments, as the lines of lower and of UPPER.TXT make it when they
    // are put together in the order of their codes.
    const std::string whole = box_lines(0x80, 0xFF, "", "\r\n");
    const std::string same = "IMP/PAGES/SAME.TXT";
    const std::string parent = "IMP/PAGES/PARENT.TXT";
    const std::string two = "IMP/PAGES/TWO.TXT";
    const std::string lost = "IMP/PAGES/LOST.TXT";
    const std::string nest = "IMP/PAGES/NEST.TXT";
    const std::string deep = "IMP/PAGES/DEEP.TXT";
    const std::string deeper = "IMP/PAGES/DEEPER.TXT";
    const std::string frags = "IMP/PAGES/FRAGS.TXT";
    // Without --fill the page is three lines that begin with @, told in one note, and no entry at
    // all. Most other pages in this list still give 64 entries of their own.
    const std::string frags_check = frags
        + ": note: 3 lines from line 1 begin with '@' and give no entry: map2tbl cannot read their codes\n" + frags
        + ": error: the file gives no entry: the table is the header alone\n" + frags
        + ": 0 entries, not aligned: codes 0x80 to 0xFF have no entry\n";
    const auto imports_line = [&](int line, const std::string& name) {
        return frags + ":" + std::to_string(line) + ": note: the line imports " + name
            + ", which map2tbl does not read: mapcheck --fill reads IMP/" + name + " in its place\n";
    };
    const std::string loop = "IMP/PAGES/LOOP.TXT";
    const std::string longi = "IMP/PAGES/LONGI.TXT";
    const std::string markl = "IMP/PAGES/MARKL.TXT";
    const std::string parent_check = parent
        + ":1: note: the code cannot be read (it begins with '@import'): the line gives no entry\n" + parent
        + ":39: error: code 0xA5 is missing: the entries from 0xA6 on stand one place early\n" + parent
        + ": 127 entries, not aligned: from line 39 on, the entries stand in the wrong place\n";
    const std::string two_check = two
        + ":1: note: the code cannot be read (it begins with '@import'): the line gives no entry\n" + two
        + ":65: error: the 64 codes 0xC0 to 0xFF are missing: the table has no entry for them\n" + two
        + ":66: note: the code cannot be read (it begins with '@import'): the line gives no entry\n" + two
        + ": note: the file gives only 64 of the 128 codes 0x80 to 0xFF: it may hold only part of a code page\n" + two
        + ": 64 entries, not aligned: codes 0xC0 to 0xFF have no entry\n";
    return {
        {"an import in the file's own folder", same, "", "",
            upper_missing(same, 66) + same
                + ":66: note: the line imports HIGH.TXT, which map2tbl does not read: mapcheck --fill reads "
                  "IMP/PAGES/HIGH.TXT in its place\n",
            1},
        {"--fill reads an import in the file's own folder in its place", "--fill " + same, "",
            "# same\r\n" + whole + "# high\r\n", upper_missing(same, 66) + read(same, "IMP/PAGES/HIGH.TXT", 66), 0},
        {"--fill reads an import with a comment from the folder above, which gives no entry", "--fill " + parent, "",
            ascii_lines() + box_lines(0x80, 0xA4, "\t#BOX", "\r\n") + "0xA5\t0x0000\t#UNDEFINED\r\n"
                + box_lines(0xA6, 0xFF, "\t#BOX", "\r\n"),
            parent_check + read(parent, "IMP/ASCII.TXT", 1) + parent + unneeded + parent
                + ": note: --fill gives code 0xA5, which the file leaves out, the value 0x0000 and the comment "
                  "#UNDEFINED\n",
            0},
        {"two imports", two, "", "",
            two_check + two
                + ":1: note: the line imports UPPER.TXT, which map2tbl does not read: mapcheck --fill reads "
                  "IMP/UPPER.TXT in its place\n"
                + two
                + ":66: note: the line imports ASCII.TXT, which map2tbl does not read: mapcheck --fill reads "
                  "IMP/ASCII.TXT in its place\n",
            1},
        {"--fill reads two imports, and puts the codes of the first in order", "--fill " + two, "",
            whole + ascii_lines(),
            two_check + read(two, "IMP/UPPER.TXT", 1) + read(two, "IMP/ASCII.TXT", 66) + two + unneeded, 0},
        {"an import that is not found", lost, "", "",
            upper_missing(lost) + lost
                + ":65: note: mapcheck --fill refuses it: the line imports GONE.TXT, which is in none of "
                  "IMP/PAGES, IMP, . and ..\n",
            1},
        refused("--fill refuses an import that is not found", "LOST.TXT",
            lost
                + ":65: error: not repaired: the line imports GONE.TXT, which is in none of IMP/PAGES, IMP, . and "
                  "..\n"),
        refused("--fill refuses an import that is a folder", "DIR.TXT",
            "IMP/PAGES/DIR.TXT:65: error: not repaired: the line imports SUBDIR, but IMP/PAGES/SUBDIR is a folder: "
            "--fill reads only regular files\n"),
        refused("--fill refuses an absolute name", "ABS.TXT",
            "IMP/PAGES/ABS.TXT:65: error: not repaired: the line imports /UPPER.TXT, an absolute name" + within),
        refused("--fill refuses a name with '..'", "DOTS.TXT",
            "IMP/PAGES/DOTS.TXT:65: error: not repaired: the line imports SUB/../UPPER.TXT, a name with '..'" + within),
        refused("--fill refuses a name with a drive", "DRIVE.TXT",
            "IMP/PAGES/DRIVE.TXT:65: error: not repaired: the line imports C:UPPER.TXT, a name with a drive" + within),
        {"-o replaces a file that the repair imports", "--fill -o IMP/UP2.TXT IMP/PAGES/OVER.TXT", "", "",
            upper_missing("IMP/PAGES/OVER.TXT") + read("IMP/PAGES/OVER.TXT", "IMP/UP2.TXT", 65), 0, "IMP/UP2.TXT",
            whole},
        {"--fill reads an import inside an import", "--fill " + nest, "", whole + "# outer\r\n",
            upper_missing(nest) + read(nest, "IMP/OUTER.TXT", 65)
                + read_inside(nest, "IMP/UPPER.TXT", 2, "IMP/OUTER.TXT"),
            0},
        {"a page of imports alone", frags, "", "",
            frags_check + imports_line(1, "ASCII.TXT") + imports_line(2, "LOWER.TXT") + imports_line(3, "UPPER.TXT"),
            1},
        {"--fill reads a page of imports alone", "--fill " + frags, "", ascii_lines() + whole,
            frags_check + read(frags, "IMP/ASCII.TXT", 1) + frags + unneeded + read(frags, "IMP/LOWER.TXT", 2)
                + read(frags, "IMP/UPPER.TXT", 3),
            0},
        {"--fill reads imports eight deep", "--fill " + deep, "", whole,
            upper_missing(deep) + read(deep, "IMP/D1.TXT", 65) + chain(deep, 1), 0},
        refused("--fill refuses an import nine deep", "DEEPER.TXT",
            read(deeper, "IMP/E1.TXT", 65) + read_inside(deeper, "IMP/D1.TXT", 1, "IMP/E1.TXT") + chain(deeper, 0)
                + deeper
                + ": error: not repaired: line 1 of IMP/D7.TXT imports UPPER.TXT, an import inside 8 imports, "
                  "deeper than --fill follows\n"),
        refused("--fill refuses a file that imports itself", "SELF.TXT",
            "IMP/PAGES/SELF.TXT:65: error: not repaired: the line imports SELF.TXT, which is IMP/PAGES/SELF.TXT "
            "again: the imports go round in a loop\n"),
        {"the check tells that --fill refuses a hidden name", "IMP/PAGES/HIDDEN.TXT", "", "",
            upper_missing("IMP/PAGES/HIDDEN.TXT")
                + "IMP/PAGES/HIDDEN.TXT:65: note: mapcheck --fill refuses it: the line imports .UPPER.TXT, a hidden "
                  "name: --fill reads no hidden file\n",
            1},
        {"the check tells that --fill refuses a folder", "IMP/PAGES/DIR.TXT", "", "",
            upper_missing("IMP/PAGES/DIR.TXT")
                + "IMP/PAGES/DIR.TXT:65: note: mapcheck --fill refuses it: the line imports SUBDIR, but "
                  "IMP/PAGES/SUBDIR is a folder: --fill reads only regular files\n",
            1},
        refused("--fill refuses a hidden name", "HIDDEN.TXT",
            "IMP/PAGES/HIDDEN.TXT:65: error: not repaired: the line imports .UPPER.TXT, a hidden name: --fill reads "
            "no hidden file\n"),
        refused("--fill refuses an import with a line of another kind, and tells it by its line", "FOREIGN.TXT",
            read("IMP/PAGES/FOREIGN.TXT", "IMP/NOTMAP.TXT", 65)
                + "IMP/PAGES/FOREIGN.TXT:65: error: not repaired: the line imports NOTMAP.TXT, and line 2 of "
                  "IMP/NOTMAP.TXT is not a line of a mapping file: --fill takes nothing of it\n"),
        refused("--fill refuses an import with a zero byte", "ZERO.TXT",
            read("IMP/PAGES/ZERO.TXT", "IMP/ZEROB.TXT", 65)
                + "IMP/PAGES/ZERO.TXT:65: error: not repaired: the line imports ZEROB.TXT, and line 2 of "
                  "IMP/ZEROB.TXT holds a zero byte: --fill takes nothing of it\n"),
        refused("--fill refuses an import of nothing but comments", "NOTES.TXT",
            read("IMP/PAGES/NOTES.TXT", "IMP/CMTS.TXT", 65)
                + "IMP/PAGES/NOTES.TXT:65: error: not repaired: the line imports CMTS.TXT, and IMP/CMTS.TXT holds no "
                  "mapping line: --fill takes nothing of it\n"),
        refused("--fill tells a refused line of an import by the import's path and line", "DUP.TXT",
            read("IMP/PAGES/DUP.TXT", "IMP/PAGES/DUPHI.TXT", 65)
                + "IMP/PAGES/DUP.TXT: error: not repaired: line 2 of IMP/PAGES/DUPHI.TXT: code 0x85 is given again "
                  "with another value, and --fill cannot tell which is right\n"),
        {"--fill tells a refused line after an import line longer than a piece by its line", "--fill " + longi, "", "",
            longi + ":1: note: the code cannot be read (it begins with '@import'): the line gives no entry\n" + longi
                + ":1: note: the line is longer than 254 characters: map2tbl reads it as 2 lines of its own, and what "
                  "stands after its first 254 characters gives no entry\n"
                + longi + ":65: error: the 64 codes 0xC0 to 0xFF are missing: the table has no entry for them\n" + longi
                + ":66: error: code 0x90 is given again (first on line 18): its second entry stands where the next "
                  "code "
                  "belongs, and the entries after it stand one place late\n"
                + longi
                + ": note: the file gives only 64 of the 128 codes 0x80 to 0xFF: it may hold only part of a code page\n"
                + longi + ": 65 entries, not aligned: from line 66 on, the entries stand in the wrong place\n"
                + read(longi, "IMP/UPPER.TXT", 1) + longi
                + ":66: error: not repaired: code 0x90 is given again with another value, and --fill cannot tell which "
                  "is right\n",
            1},
        {"--fill does not follow an import after a 0x1A past a long line's first piece", "--fill " + markl, "", "",
            markl + ":64: error: the 64 codes 0xC0 to 0xFF are missing: the table has no entry for them\n" + markl
                + ": note: the file gives only 64 of the 128 codes 0x80 to 0xFF: it may hold only part of a code page\n"
                + markl + ": 64 entries, not aligned: codes 0xC0 to 0xFF have no entry\n" + markl
                + ": error: not repaired: the file leaves out 64 of the 128 codes 0x80 to 0xFF, too many to make up; "
                  "if "
                  "it is a whole page, --whole-page leaves them undefined\n",
            1},
        refused("--fill refuses imports that go round in a loop", "LOOP.TXT",
            read(loop, "IMP/LOOPA.TXT", 65) + read_inside(loop, "IMP/LOOPB.TXT", 1, "IMP/LOOPA.TXT") + loop
                + ": error: not repaired: line 1 of IMP/LOOPB.TXT imports LOOPA.TXT, which is IMP/LOOPA.TXT again: "
                  "the imports go round in a loop\n"),
    };
}

// The cases of unheld_files(): the check and --fill refuse each page
// that no code table can hold with the same reason, and hold a page that
// differs from ASCII below 0x80 only where DOS pages do, with a note.
inline std::vector<checker_case> unheld_cases()
{
    // The sentence has no error or name before it, so that the check's finding and the refusal of
    // --fill can share it, the latter after the words not repaired.
    const std::string double_byte
        = "a double-byte code page (64 codes of two bytes): a code table holds single bytes only; convert a "
          "single-byte page\n";
    const std::string letters = "codes below 0x80 are not ASCII's: 0x02 is 0x1EB2 here, and DOS software takes 0x00 "
                                "to 0x7F as ASCII; convert an ASCII-based page\n";
    // Here an aligned table is not a right one: the 128 entries stand in their places, but the run
    // still ends with status 1, since the page cannot be held.
    const std::string unheld_summary
        = ": 128 entries, aligned: entry k stands for code 0x80 + k, but no code table can hold the file's page\n";
    // The vendor's file: its lead bytes without values, its codes of two
    // bytes, which map2tbl takes as negative, and the reason.
    std::string vendor;
    for (unsigned code = 0x81; code <= 0x8A; ++code)
        vendor += "DBCS.TXT:" + std::to_string(code + 2) + ": note: code 0x" + "0123456789ABCDEF"[code >> 4]
            + "0123456789ABCDEF"[code & 15]
            + " has no value, as the file marks an undefined code: its entry is 0x0000\n";
    for (unsigned trail = 0x40; trail < 0x4A; ++trail)
        vendor += "DBCS.TXT:" + std::to_string(trail - 0x40 + 258) + ": note: code 0x81"
            + "0123456789ABCDEF"[trail >> 4] + "0123456789ABCDEF"[trail & 15]
            + " is above 0x7FFF: map2tbl takes it as negative, and the line gives no entry\n";
    // The remainders follow from the limit of ten: 64 - 10 = 54 codes of two bytes and 31 - 10 =
    // 21 lead bytes. A change to the ranges in unheld_files::vendor has to be carried over to
    // both.
    vendor += "DBCS.TXT: note: 54 more lines have codes that map2tbl takes as negative, and give no entry\n"
              "DBCS.TXT: note: 21 more codes have no value: their entries are 0x0000\n"
              "DBCS.TXT: error: "
        + double_byte + "DBCS.TXT" + unheld_summary;
    // The summary is passed with its leading colon, because what map2tbl makes of the file as it
    // stands differs: nothing of a charmap, but one entry of the Tcl file.
    const auto notation = [](const std::string& name, const std::string& what, const std::string& summary) {
        return name + ": error: " + what
            + ", which map2tbl does not read: mapcheck --fill writes it as a mapping file\n" + name + summary;
    };
    const std::string charmap
        = notation("DBCS.MAP", "a glibc charmap", ": 0 entries, not aligned: codes 0x80 to 0xFF have no entry\n");
    const std::string tcl = notation("DBCS.ENC", "a Tcl encoding file",
        ": 1 entry, not aligned: from line 21 on, the entries stand in the wrong place\n");
    const std::string tcl_double = "a double-byte code page (192 codes of two bytes): a code table holds single bytes "
                                   "only; convert a single-byte page\n";
    const std::string ebcdic_map
        = notation("EBCDIC.MAP", "a glibc charmap", ": 0 entries, not aligned: codes 0x80 to 0xFF have no entry\n");
    const std::string ebcdic = "an EBCDIC code page (0xC1 is 0x0041 here): DOS software takes 0x00 to 0x7F as ASCII; "
                               "convert an ASCII-based page\n";
    // This is a note and not an error, and the summary is the one of a good page: differences that
    // DOS pages are known to have leave the status at 0.
    const std::string variants = "DOSLOW.TXT: note: below 0x80, the page differs from ASCII at 4 codes, as DOS pages "
                                 "do (0x1A is 0x001C here): the table holds only 0x80 to 0xFF\n"
                                 "DOSLOW.TXT: 128 entries, aligned: entry k stands for code 0x80 + k\n";
    std::string variants_repair = unheld_files::dos_variants();
    std::erase(variants_repair, '\r');
    // No refused page prints anything on standard output, with --fill or without, and the status
    // is 1 in both.
    const auto refused = [](const char* name, std::string words, std::string err) {
        return checker_case{name, std::move(words), "", "", std::move(err), 1};
    };
    // Each page that cannot be held comes twice, once checked and once with --fill, and the reason
    // must be the same sentence both times. The case with -o KEEP.TXT names no file to compare,
    // but KEEP.TXT is compared after all cases for the refusal of TWICE.TXT, so a repair written
    // here would fail that one. The repair of DOSLOW.TXT is the file itself, CR LF ends included.
    return {
        refused("a vendor's file of a double-byte page", "DBCS.TXT", vendor),
        refused("--fill refuses a vendor's file of a double-byte page", "--fill -o KEEP.TXT DBCS.TXT",
            vendor + "DBCS.TXT: error: not repaired: " + double_byte),
        refused("glibc's charmap of a double-byte page", "DBCS.MAP", charmap + "DBCS.MAP: error: " + double_byte),
        refused("--fill refuses glibc's charmap of a double-byte page", "--fill DBCS.MAP",
            charmap + "DBCS.MAP: error: not repaired: " + double_byte),
        refused("Tcl's encoding file of a double-byte page", "DBCS.ENC", tcl + "DBCS.ENC: error: " + tcl_double),
        refused("--fill refuses Tcl's encoding file of a double-byte page", "--fill DBCS.ENC",
            tcl + "DBCS.ENC: error: not repaired: " + tcl_double),
        refused("a charmap of an EBCDIC page", "EBCDIC.MAP", ebcdic_map + "EBCDIC.MAP: error: " + ebcdic),
        refused("--fill refuses a charmap of an EBCDIC page", "--fill EBCDIC.MAP",
            ebcdic_map + "EBCDIC.MAP: error: not repaired: " + ebcdic),
        refused("a page with a letter below 0x80", "LETTERS.TXT",
            "LETTERS.TXT: error: " + letters + "LETTERS.TXT" + unheld_summary),
        refused("--fill refuses a page with a letter below 0x80", "--fill LETTERS.TXT",
            "LETTERS.TXT: error: " + letters + "LETTERS.TXT" + unheld_summary
                + "LETTERS.TXT: error: not repaired: " + letters),
        {"a page that differs from ASCII only where DOS pages do", "DOSLOW.TXT", "", "", variants, 0},
        {"--fill holds a page that differs from ASCII only where DOS pages do", "--fill DOSLOW.TXT", "",
            unheld_files::dos_variants(), variants, 0},
    };
}

// not_found and directory: the system's texts for why a file that does
// not exist, and a directory, cannot be opened.
inline std::vector<checker_case> checker_cases(
    const std::string& not_found, const std::string& directory, const std::string& example = "")
{
    const std::string usage = "usage: mapcheck [--stdout] [--fill[=VALUE] [-o FILE]] MAPFILE...\n";
    // The text has neither name nor line end, because the summary of CP850.TXT goes on after it
    // with the page that the table is.
    const std::string aligned = "128 entries, aligned: entry k stands for code 0x80 + k";
    const std::string gap
        = "GAP.TXT:167: error: code 0xA5 is missing: the entries from 0xA6 on stand one place early\n"
          "GAP.TXT: 127 entries, not aligned: from line 167 on, the entries stand in the wrong place; "
          "mapcheck --fill repairs it\n";
    // What --fill=FFFD says of GAP2.TXT.
    const std::string gap2_filled
        = "GAP2.TXT:167: error: code 0xA5 is missing: the entries from 0xA6 on stand one place early\n"
          "GAP2.TXT:255: error: code 0xFF is missing: the table has no entry for it\n"
          "GAP2.TXT: 126 entries, not aligned: from line 167 on, the entries stand in the wrong place; mapcheck "
          "--fill repairs it\n"
          "GAP2.TXT: note: --fill gives code 0xA5, which the file leaves out, the value 0xFFFD and the comment "
          "#UNDEFINED\n"
          "GAP2.TXT: note: --fill gives code 0xFF, which the file leaves out, the value 0xFFFD and the comment "
          "#UNDEFINED\n";
    // The mends: what the check says, then what --fill says and writes.
    const std::string u_plus
        = "UPLUS.TXT:135: error: the value of code 0x85 cannot be read (it begins with 'U+2585'): its entry is 0x0000\n"
          "UPLUS.TXT:136: error: the value of code 0x86 cannot be read (it begins with 'u+2586'): its entry is 0x0000\n"
          "UPLUS.TXT: 128 entries in place, but 2 of them are not the values that their lines say; mapcheck --fill "
          "mends them\n";
    const std::string decimal_note = ": note: the codes look decimal: none has a digit A to F or a 0x prefix, but "
                                     "map2tbl reads every code as hexadecimal; mapcheck --fill reads them as decimal\n";
    // map2tbl reads a decimal code's digits as hexadecimal.
    const auto above_ff = [](const char* name, unsigned first_line, unsigned first_decimal, unsigned more) {
        // It prints the findings for ten lines and the count of the others. A decimal code's
        // digits are read again in base 16, as map2tbl does: 128 becomes 0x0128. For DECIMAL.TXT
        // the 128 codes are 10 told and 118 more; for INDEX.TXT the pointers 100 to 127 are 28, so
        // 10 and 18.
        std::string out;
        for (unsigned i = 0; i < 10; ++i) {
            char line[160];
            (void)std::snprintf(line, sizeof line,
                "%s:%u: error: code 0x%04X is above 0xFF: it gives an entry that no byte stands for, and the entries "
                "after it stand one place late\n",
                name, first_line + i,
                static_cast<unsigned>(std::stoul(std::to_string(first_decimal + i), nullptr, 16)));
            out += line;
        }
        return out + name + ": error: " + std::to_string(more) + " more lines have codes above 0xFF\n";
    };
    const std::string index = "INDEX.TXT:92: error: the 6 codes 0x8A to 0x8F are missing: the entries from 0x90 on "
                              "stand six places early\n"
                              "INDEX.TXT:101: error: the 102 codes 0x9A to 0xFF are missing: the table has no entry "
                              "for them\n"
        + above_ff("INDEX.TXT", 102, 100, 18) + "INDEX.TXT" + decimal_note
        + "INDEX.TXT: 48 entries, not aligned: from line 92 on, the entries stand in the wrong place\n";
    const std::string decimal = above_ff("DECIMAL.TXT", 2, 128, 118) + "DECIMAL.TXT" + decimal_note
        + "DECIMAL.TXT: 128 entries, not aligned: from line 2 on, the entries stand in the wrong place\n";
    // The one repair expected of INDEX.TXT, DECIMAL.TXT and DECVAL.TXT: the header is kept, the
    // codes become 0x80 to 0xFF, and the lines end in a line feed as theirs do.
    std::string hexadecimal = "# an index\n";
    for (unsigned code = 0x80; code <= 0xFF; ++code) {
        char line[40];
        (void)std::snprintf(line, sizeof line, "0x%02X\t0x%04X\n", code, box_value(code));
        hexadecimal += line;
    }
    const std::string marked
        = "MARKED.TXT:1: note: a UTF-8 byte order mark stands before the first line: map2tbl cannot read the line's "
          "code, and the line gives no entry; mapcheck --fill drops the mark\n"
          "MARKED.TXT:2: error: code 0x80 is missing: the entries from 0x81 on stand one place early\n"
          "MARKED.TXT: 127 entries, not aligned: from line 2 on, the entries stand in the wrong place; mapcheck "
          "--fill repairs it\n";
    const std::string cr = "CR.TXT: error: the lines end in CR alone, but map2tbl ends lines only at a line feed: it "
                           "reads pieces of 254 characters as lines; mapcheck --fill ends them in CR LF\n"
                           "CR.TXT: 3 entries, not aligned: from line 1 on, the entries stand in the wrong place\n";
    // The text is written for UTF16.TXT and reused by utf16_of for two other files, so whatever is
    // said here must hold for a file with an odd last byte and for one with a UTF-8 mark as well.
    const std::string utf16 = "UTF16.TXT: error: the file looks like UTF-16 text: map2tbl reads single bytes, and a "
                              "zero byte ends each line's text; save it as ASCII or UTF-8, as mapcheck --fill does\n"
                              "UTF16.TXT: 0 entries, not aligned: codes 0x80 to 0xFF have no entry\n";
    const std::string imports
        = "IMPORT.TXT:193: error: the 64 codes 0xC0 to 0xFF are missing: the table has no entry for them\n"
          "IMPORT.TXT:194: note: the code cannot be read (it begins with '@import'): the line gives no entry\n"
          "IMPORT.TXT: note: the file gives only 64 of the 128 codes 0x80 to 0xFF: it may hold only part of a code "
          "page\n"
          "IMPORT.TXT: 64 entries, not aligned: codes 0xC0 to 0xFF have no entry\n";
    // The repair of MARKED.TXT and MARKCR.TXT: the upper half with its comments and CR LF ends,
    // without the header and lower half that those files do not have.
    const std::string upper = box_mapping().substr(box_mapping().find("0x80"));
    // The lone CR is told first, as the cause, and the missing 0x82 after it. 0x82 is not lost
    // from the file: its text stands behind the CR in the comment of 0x81, so the repair is the
    // full page.
    const std::string lone_cr
        = "LONECR.TXT:131: error: a CR with no line feed after it ends this line in an editor, but map2tbl reads on "
          "to the line feed; mapcheck --fill ends it in CR LF\n"
          "LONECR.TXT:132: error: code 0x82 is missing: the entries from 0x83 on stand one place early\n"
          "LONECR.TXT: 127 entries, not aligned: from line 132 on, the entries stand in the wrong place; mapcheck "
          "--fill repairs it\n";
    // The summary does not offer --fill here, unlike that of LONECR.TXT: the entry could be 0x0000
    // or 0x2585, and the refusal says that the line's meaning cannot be told.
    const std::string zero_byte
        = "ZERO.TXT:135: note: code 0x85 has no value, as the file marks an undefined code: its entry is 0x0000\n"
          "ZERO.TXT:135: error: a zero byte cuts the line short: map2tbl reads code 0x85, value 0x0000, where the "
          "text without it says code 0x85, value 0x2585\n"
          "ZERO.TXT: 128 entries in place, but 1 of them is not the value that its line says\n";
    const std::string decimal_values = above_ff("DECVAL.TXT", 2, 128, 118)
        + "DECVAL.TXT: note: the codes and values look decimal: none has a digit A to F or a 0x prefix, but map2tbl "
          "reads them as hexadecimal; mapcheck --fill reads them as decimal\n"
          "DECVAL.TXT: 128 entries, not aligned: from line 2 on, the entries stand in the wrong place\n";
    // Each place of the name in the UTF-16 report is changed, 9 being its length. The search goes
    // on behind the new name, so it also ends when that name holds the old one.
    const auto utf16_of = [&](const char* name) {
        std::string text = utf16;
        for (std::size_t at = 0; (at = text.find("UTF16.TXT", at)) != std::string::npos; at += std::strlen(name))
            text.replace(at, 9, name);
        return text;
    };
    const std::string u_plus_above
        = "BIGU.TXT:135: error: the value of code 0x85 cannot be read (it begins with 'U+1F600'): its entry is "
          "0x0000\n"
          "BIGU.TXT: 128 entries in place, but 1 of them is not the value that its line says\n";
    // The buffer holds 119 characters and the text takes 103 beside the name, so names of up to 16
    // characters fit, and the 8.3 names here do. The value is fixed at 0xFFFD, so a case that uses
    // this must run with --fill=FFFD.
    const auto filled = [](const char* name, unsigned code) {
        char line[120];
        (void)std::snprintf(line, sizeof line,
            "%s: note: --fill gives code 0x%02X, which the file leaves out, the value 0xFFFD and the comment "
            "#UNDEFINED\n",
            name, code);
        return std::string(line);
    };
    // Another notation: what the check says, and what --fill says.
    const auto notation = [](const std::string& name, const std::string& what) {
        return name + ": error: " + what
            + ", which map2tbl does not read: mapcheck --fill writes it as a mapping file\n";
    };
    // Charmaps and the Tcl page give nothing, and so does the quoted CSV: no line of theirs begins
    // with what map2tbl reads as a code from 0x80 on.
    const auto no_entry
        = [](const std::string& name) { return name + ": 0 entries, not aligned: codes 0x80 to 0xFF have no entry\n"; };
    // The codes are read and stand in their places, but not one value is: the quoted characters of
    // a console map, and the commas after a CSV's codes, keep map2tbl from the value.
    const auto misread = [](const std::string& name) {
        return name + ": 128 entries in place, but 128 of them are not the values that their lines say\n";
    };
    // This note comes only where --fill accepts the file; the cases that refuse a line of another
    // notation expect the check's findings and then the refusal, without it.
    const auto read_as = [](const std::string& name, const std::string& what) {
        return name + ": note: --fill reads the file as " + what + "\n";
    };
    const auto misplaced = [](const std::string& name) {
        return name + ": 128 entries, not aligned: from line 2 on, the entries stand in the wrong place\n";
    };
    const auto two_entries
        = [](const std::string& name) { return name + ": 2 entries, not aligned: codes 0x82 to 0xFF have no entry\n"; };
    // 80 in decimal is 0x50, an ASCII code, and in hexadecimal a code of the upper half. The words
    // are shared by the check, which puts error before them, and by --fill, which adds not
    // repaired. In LETTER.CSV the A of 258A settles the question and the file is accepted.
    const std::string two_ways_code = "the code 80 is 0x80 in hexadecimal and 0x50 in decimal, and no other line tells "
                                      "which: --fill does not guess\n";
    // The sentence is used twice for BADROW.ENC: the check reads the file a second time in its own
    // notation and has to tell the bad row even when --fill is not given.
    const std::string tcl_not_row = "where the Tcl page has a row, the line is not 16 values of four hexadecimal "
                                    "digits, and --fill cannot tell which codes it gives\n";
    // The same 65 codes that mended_files::kana leaves out, here as filled codes, so that
    // box_mapping gives the repair with --whole-page. The two ranges must stay equal.
    std::vector<unsigned> kana_codes;
    for (unsigned code = 0x80; code <= 0xC0; ++code)
        kana_codes.push_back(code);
    // The summary is left out here, as it depends on the options: with --whole-page it offers
    // --fill as the repair, and without it the repair is refused.
    const std::string kana
        = "KANA.TXT:130: error: the 65 codes 0x80 to 0xC0 are missing: the entries from 0xC1 on stand 65 places early\n"
          "KANA.TXT: note: the file gives only 63 of the 128 codes 0x80 to 0xFF: it may hold only part of a code "
          "page\n";
    // The repair of the bundled code page 437 written as a charmap.
    std::string dosus_repair = "#<code_set_name> IBM437\n#CHARMAP\n";
    // This walks example as mended_files::charmap_of does, so the lines come in the same order,
    // but with the code before the value. The header and END CHARMAP lines are kept as comments
    // around them.
    for (std::size_t at = example.find("\n0x"); at != std::string::npos; at = example.find("\n0x", at + 1)) {
        char* end = nullptr;
        const unsigned long code = std::strtoul(example.c_str() + at + 1, &end, 16);
        char line[40];
        (void)std::snprintf(line, sizeof line, "0x%02lX\t0x%04lX\n", code, std::strtoul(end, nullptr, 16));
        dosus_repair += line;
    }
    dosus_repair += "#END CHARMAP\n";
    // The check gives both entries as 0x0000, since each value begins with a hint. The summary
    // offers the mend because what follows the hint is one value that --fill can read.
    const std::string hints
        = "HINTS.TXT:162: error: the value of code 0xA0 cannot be read (it begins with '<RL>+0x25A0'): its entry is "
          "0x0000\n"
          "HINTS.TXT:163: error: the value of code 0xA1 cannot be read (it begins with '<LR>+0x25A1'): its entry is "
          "0x0000\n"
          "HINTS.TXT: 128 entries in place, but 2 of them are not the values that their lines say; mapcheck --fill "
          "mends them\n";
    // For runs whose whole output is on standard error. A case that expects findings on standard
    // output, a repair or a file is written out with its fields instead.
    const auto reports = [](const char* name, std::string words, std::string err, int status) {
        return checker_case{name, std::move(words), "", "", std::move(err), status};
    };
    // A wrong command line is told in one line, followed by the usage, with status 2. No file is
    // read for it: the findings of the files named in the words are not expected.
    const auto usage_error = [&](const char* name, std::string words, const std::string& what) {
        return reports(name, std::move(words), "mapcheck: " + what + "\n" + usage, 2);
    };
    // The order matters in one place: the case with -o MARKCR2.TXT writes the file that the next
    // case reads, to show that a repair is right as it stands. A run that must leave a file alone
    // names a KEEP file with kept_bytes, and KEEP3.TXT is the one that is replaced. DOSUS.MAP is
    // held to the page named inside it, CP850.MAP to the one in its file name. GAP437.MAP with the
    // fill value 00C7 is cp437 again, and with 00C8 it differs at 1 code, so the filled entry is
    // part of the comparison.
    std::vector<checker_case> cases = {
        reports("an aligned file", "GOOD.TXT", "GOOD.TXT: " + aligned + "\n", 0),
        reports("the worst status of the files", "GOOD.TXT GAP.TXT", "GOOD.TXT: " + aligned + "\n" + gap, 1),
        reports("a file that cannot be opened, and the next one", "MISSING.TXT GOOD.TXT",
            "mapcheck: cannot open MISSING.TXT: " + not_found + "\nGOOD.TXT: " + aligned + "\n", 2),
        reports("a wrong file, then a right one", "GAP.TXT GOOD.TXT", gap + "GOOD.TXT: " + aligned + "\n", 1),
        reports("a wrong file, one that cannot be opened, and a right one", "GAP.TXT MISSING.TXT GOOD.TXT",
            gap + "mapcheck: cannot open MISSING.TXT: " + not_found + "\nGOOD.TXT: " + aligned + "\n", 2),
        {"--stdout with several files", "--stdout GOOD.TXT GAP.TXT GOOD.TXT",
            "GOOD.TXT: " + aligned + "\n" + gap + "GOOD.TXT: " + aligned + "\n", "", "", 1},
        reports("a directory", "SUB", "mapcheck: cannot open SUB: " + directory + "\n", 2),
        {"--stdout", "--stdout GAP.TXT", gap, "", "", 1},
        reports("the code page that the name says and the one that the table is", "CP850.TXT",
            "CP850.TXT: note: the file's name says cp850, but its table is cp437 (DOS Latin US)\n"
            "CP850.TXT: "
                + aligned + "; the table is cp437 (DOS Latin US)\nCP850.TXT" + cp437_neighbours,
            0),
        {"--fill writes the repair", "--fill=FFFD GAP2.TXT", "", box_mapping({}, {0xA5, 0xFF}, 0xFFFD), gap2_filled, 0},
        {"--fill with the largest value", "--fill=FFFF GAP.TXT", "", box_mapping({}, {0xA5}, 0xFFFF),
            gap
                + "GAP.TXT: note: --fill gives code 0xA5, which the file leaves out, the value 0xFFFF and the comment "
                  "#UNDEFINED\n",
            0},
        usage_error(
            "a fill value one past the largest", "--fill=10000 GAP.TXT", "not a hexadecimal value of 16 bits: 10000"),
        // -o: the repair goes to the file, which a failure leaves as it was.
        {"--fill -o writes the repair to the file", "--fill=FFFD -o FIXED.TXT GAP2.TXT", "", "", gap2_filled, 0,
            "FIXED.TXT", box_mapping({}, {0xA5, 0xFF}, 0xFFFD)},
        {"--output= replaces a file that was there", "--fill --output=KEEP3.TXT GOOD.TXT", "", "",
            "GOOD.TXT: " + aligned + "\n", 0, "KEEP3.TXT", box_mapping()},
        {"--stdout with --fill and -o", "--stdout --fill -o FIXED2.TXT GAP.TXT",
            gap
                + "GAP.TXT: note: --fill gives code 0xA5, which the file leaves out, the value 0x0000 and the comment "
                  "#UNDEFINED\n",
            "", "", 0, "FIXED2.TXT", box_mapping({}, {0xA5})},
        {"-o with a refused repair leaves the file", "--fill -o KEEP.TXT TWICE.TXT", "", "",
            "TWICE.TXT:258: error: code 0x85 is given again (first on line 135): its second entry stands where the "
            "next code belongs, and the entries after it stand one place late\n"
            "TWICE.TXT: 129 entries, not aligned: 1 more after the entry of code 0xFF\n"
            "TWICE.TXT:258: error: not repaired: code 0x85 is given again with another value, and --fill cannot tell "
            "which is right\n",
            1, "KEEP.TXT", kept_bytes},
        {"-o with a file that cannot be opened leaves the file", "--fill -o KEEP2.TXT MISSING.TXT", "", "",
            "mapcheck: cannot open MISSING.TXT: " + not_found + "\n", 2, "KEEP2.TXT", kept_bytes},
        usage_error("-o without --fill", "-o KEEP.TXT GOOD.TXT",
            "-o names the file of --fill's repair, and there is no --fill"),
        usage_error("-o without a name", "--fill GOOD.TXT -o", "-o needs the name of the file to write"),
        reports("--fill refuses, with nothing written", "--fill TWICE.TXT",
            "TWICE.TXT:258: error: code 0x85 is given again (first on line 135): its second entry stands where the "
            "next code belongs, and the entries after it stand one place late\n"
            "TWICE.TXT: 129 entries, not aligned: 1 more after the entry of code 0xFF\n"
            "TWICE.TXT:258: error: not repaired: code 0x85 is given again with another value, and --fill cannot tell "
            "which is right\n",
            1),
        reports("-- before a name that begins with -", "-- -X.TXT", "-X.TXT: " + aligned + "\n", 0),
        usage_error("no name", "", "no mapping file given"),
        usage_error("no name after --", "--fill --", "no mapping file given"),
        usage_error(
            "a fill value of more than 16 bits", "--fill=12345 GOOD.TXT", "not a hexadecimal value of 16 bits: 12345"),
        usage_error("an empty fill value", "--fill= GOOD.TXT", "not a hexadecimal value of 16 bits: "),
        usage_error("--fill with two files", "--fill GOOD.TXT GAP.TXT", "--fill repairs one mapping file at a time"),
        usage_error("--fill with --stdout", "--stdout --fill GAP.TXT",
            "--stdout with --fill needs -o FILE, as the repair would go to standard output"),
        usage_error("an unknown option", "--color GOOD.TXT", "unknown option --color"),
        usage_error("a value given to an option that takes none", "--stdout=yes GOOD.TXT",
            "--stdout takes no value: --stdout=yes"),
        usage_error("-o with an empty name", "--fill -o \"\" GAP.TXT", "-o needs the name of the file to write"),
        usage_error(
            "--output= with an empty name", "--fill --output= GAP.TXT", "--output needs the name of the file to write"),
        {"--fill's value in lower case", "--fill=fffd GAP2.TXT", "", box_mapping({}, {0xA5, 0xFF}, 0xFFFD), gap2_filled,
            0},
        {"-oFILE", "--fill=FFFD -oFIXED3.TXT GAP2.TXT", "", "", gap2_filled, 0, "FIXED3.TXT",
            box_mapping({}, {0xA5, 0xFF}, 0xFFFD)},
        {"--output FILE", "--fill=FFFD --output FIXED4.TXT GAP2.TXT", "", "", gap2_filled, 0, "FIXED4.TXT",
            box_mapping({}, {0xA5, 0xFF}, 0xFFFD)},
        reports("--fill given a folder", "--fill SUB", "mapcheck: cannot open SUB: " + directory + "\n", 2),
        reports("values written U+XXXX", "UPLUS.TXT", u_plus, 1),
        {"--fill writes U+XXXX as 0xXXXX", "--fill UPLUS.TXT", "", box_mapping(),
            u_plus + "UPLUS.TXT: note: --fill: 2 values written U+XXXX are written 0xXXXX\n", 0},
        reports("decimal pointers", "INDEX.TXT", index, 1),
        {"--fill reads decimal pointers", "--fill INDEX.TXT", "", hexadecimal,
            index
                + "INDEX.TXT: note: --fill reads the codes as decimal pointers 0 to 127, and writes each as the "
                  "byte 0x80 + n\n",
            0},
        {"--fill reads a small index's pointers", "--fill INDEX90.TXT", "",
            "# an index\n" + box_lines(0x80, 0xD9, "", "\n") + undefined_lines(0xDA, 0xFF),
            "INDEX90.TXT:91: error: the 118 codes 0x8A to 0xFF are missing: the table has no entry for them\n"
            "INDEX90.TXT"
                + decimal_note
                + "INDEX90.TXT: 10 entries, not aligned: codes 0x8A to 0xFF have no entry\n"
                  "INDEX90.TXT: note: --fill reads the codes as decimal pointers 0 to 127, and writes each as the byte "
                  "0x80 + n\n"
                  "INDEX90.TXT: note: --fill gives codes 0xDA to 0xFF, which the file leaves out, the value 0x0000 and "
                  "the comment #UNDEFINED\n",
            0},
        reports("decimal bytes", "DECIMAL.TXT", decimal, 1),
        {"--fill reads decimal bytes", "--fill DECIMAL.TXT", "", hexadecimal,
            decimal + "DECIMAL.TXT: note: --fill reads the codes as decimal bytes 128 to 255, and writes them 0xXX\n",
            0},
        reports("a byte order mark before a code", "MARKED.TXT", marked, 1),
        {"--fill drops a byte order mark before a code", "--fill MARKED.TXT", "", upper,
            marked + "MARKED.TXT: note: --fill drops the UTF-8 byte order mark before the first line\n", 0},
        reports("lines ended in CR alone", "CR.TXT", cr, 1),
        {"--fill ends lines in CR LF and fills a gap", "--fill=FFFD CR.TXT", "", box_mapping({}, {0x90}, 0xFFFD),
            cr + "CR.TXT: note: --fill ends the lines in CR LF\n" + filled("CR.TXT", 0x90), 0},
        // Both mends at once: the repair gives code 0x80 the value that the
        // file says, and it is right as it is.
        {"--fill drops a mark before lines that end in CR alone, and ends them in CR LF",
            "--fill -o MARKCR2.TXT MARKCR.TXT", "", "",
            "MARKCR.TXT: error: the lines end in CR alone, but map2tbl ends lines only at a line feed: it reads "
            "pieces of 254 characters as lines; mapcheck --fill ends them in CR LF\n"
            "MARKCR.TXT: 3 entries, not aligned: from line 1 on, the entries stand in the wrong place\n"
            "MARKCR.TXT: note: --fill ends the lines in CR LF\n"
            "MARKCR.TXT: note: --fill drops the UTF-8 byte order mark before the first line\n",
            0, "MARKCR2.TXT", upper},
        {"the repair of a mark before lines that end in CR alone is right", "--fill MARKCR2.TXT", "", upper,
            "MARKCR2.TXT: " + aligned + "\n", 0},
        reports("UTF-16 text", "UTF16.TXT", utf16, 1),
        {"--fill writes UTF-16 as UTF-8 and fills a gap", "--fill=FFFD UTF16.TXT", "", box_mapping({}, {0xA0}, 0xFFFD),
            utf16 + "UTF16.TXT: note: --fill writes the UTF-16 text as UTF-8, without a byte order mark\n"
                + filled("UTF16.TXT", 0xA0),
            0},
        reports("codes imported from another file", "IMPORT.TXT",
            imports
                + "IMPORT.TXT:194: note: mapcheck --fill refuses it: the line imports upper.txt, which is "
                  "in none of ., .., ../.. and ../../..\n",
            1),
        reports("a glibc charmap", "GLIBC.MAP", notation("GLIBC.MAP", "a glibc charmap") + no_entry("GLIBC.MAP"), 1),
        {"--fill writes a glibc charmap as a mapping file", "--fill GLIBC.MAP", "",
            "#<code_set_name> BOX\n#<comment_char> %\n#<escape_char> /\n#% alias BOXES\n#CHARMAP\n"
                + box_lines(0x00, 0xFF, "\t#BOX", "\n") + "#END CHARMAP\n#WIDTH\n#<U2500>...<U25FF> 1\n#END WIDTH\n",
            notation("GLIBC.MAP", "a glibc charmap") + no_entry("GLIBC.MAP") + read_as("GLIBC.MAP", "a glibc charmap"),
            0},
        {"--fill tells the page that a charmap names", "--fill -o DOSUS.TXT DOSUS.MAP", "", "",
            notation("DOSUS.MAP", "a glibc charmap") + no_entry("DOSUS.MAP") + read_as("DOSUS.MAP", "a glibc charmap")
                + "DOSUS.MAP: note: the repair's table is cp437 (DOS Latin US), which the file names\nDOSUS.MAP"
                + cp437_neighbours,
            0, "DOSUS.TXT", dosus_repair},
        // The page named is held to the repair's table, the code that --fill
        // gives among it.
        {"--fill's value is in the table held to the page named", "--fill=00C7 -o GAP437.TXT GAP437.MAP", "", "",
            notation("GAP437.MAP", "a glibc charmap") + no_entry("GAP437.MAP")
                + read_as("GAP437.MAP", "a glibc charmap")
                + "GAP437.MAP: note: --fill gives code 0x80, which the file leaves out, the value 0x00C7 and the "
                  "comment #UNDEFINED\n"
                  "GAP437.MAP: note: the repair's table is cp437 (DOS Latin US), which the file names\nGAP437.MAP"
                + cp437_neighbours,
            0},
        {"--fill's value makes the table differ from the page named at 1 code", "--fill=00C8 -o GAP437.TXT GAP437.MAP",
            "", "",
            notation("GAP437.MAP", "a glibc charmap") + no_entry("GAP437.MAP")
                + read_as("GAP437.MAP", "a glibc charmap")
                + "GAP437.MAP: note: --fill gives code 0x80, which the file leaves out, the value 0x00C8 and the "
                  "comment #UNDEFINED\n"
                  "GAP437.MAP: note: the repair's table differs from cp437 (DOS Latin US), which the file names, at 1 "
                  "code\n",
            0},
        reports("the page that a charmap names, without --fill", "DOSUS.MAP",
            notation("DOSUS.MAP", "a glibc charmap") + no_entry("DOSUS.MAP")
                + "DOSUS.MAP: note: the repair's table is cp437 (DOS Latin US), which the file names\nDOSUS.MAP"
                + cp437_neighbours,
            1),
        reports("the page that a charmap's file name names, and its table is not", "CP850.MAP",
            notation("CP850.MAP", "a glibc charmap") + no_entry("CP850.MAP")
                + "CP850.MAP: note: the repair's table differs from cp850 (DOS Latin 1), which the file names, at 47 "
                  "codes\n",
            1),
        // Neither the name in the file nor the file's name is a code page's:
        // the table is held to none.
        reports("a charmap that names a multi-byte encoding", "UTF8.MAP",
            notation("UTF8.MAP", "a glibc charmap") + no_entry("UTF8.MAP"), 1),
        reports(
            "a .ucm charmap", "ICU.UCM", notation("ICU.UCM", "an ICU or Perl charmap (.ucm)") + no_entry("ICU.UCM"), 1),
        {"--fill writes a .ucm charmap as a mapping file, from Unicode only as a comment", "--fill ICU.UCM", "",
            "#<code_set_name> \"box\"\n#<uconv_class> \"SBCS\"\n#CHARMAP\n" + box_lines(0x80, 0xFF, "", "\n")
                + "#<U0041> \\x85 |1\n#END CHARMAP\n",
            notation("ICU.UCM", "an ICU or Perl charmap (.ucm)") + no_entry("ICU.UCM")
                + read_as("ICU.UCM", "an ICU or Perl charmap (.ucm)"),
            0},
        reports("a Tcl encoding file", "TCL.ENC", notation("TCL.ENC", "a Tcl encoding file") + no_entry("TCL.ENC"), 1),
        {"--fill writes a Tcl encoding file as a mapping file, 0000 undefined", "--fill TCL.ENC", "",
            "# Encoding file: box, single-byte\n#S\n#003F 0 1\n#00\n" + box_lines(0x00, 0xFF, "", "\n", 0xA0),
            notation("TCL.ENC", "a Tcl encoding file") + no_entry("TCL.ENC")
                + read_as("TCL.ENC", "a Tcl encoding file"),
            0},
        reports("a console map of quoted characters", "CONSOLE.ACM",
            notation("CONSOLE.ACM", "a console map of quoted characters") + misread("CONSOLE.ACM"), 1),
        {"--fill writes a console map as a mapping file", "--fill CONSOLE.ACM", "",
            "# box\n" + box_lines(0x80, 0xFF, "", "\n"),
            notation("CONSOLE.ACM", "a console map of quoted characters") + misread("CONSOLE.ACM")
                + read_as("CONSOLE.ACM", "a console map of quoted characters"),
            0},
        // A line that the notation's reader cannot read refuses the file,
        // told in the check's second reading too.
        reports("a Tcl row with a digit that is not hexadecimal", "BADROW.ENC",
            notation("BADROW.ENC", "a Tcl encoding file") + no_entry("BADROW.ENC")
                + "BADROW.ENC:13: error: " + tcl_not_row,
            1),
        reports("--fill refuses it", "--fill BADROW.ENC",
            notation("BADROW.ENC", "a Tcl encoding file") + no_entry("BADROW.ENC")
                + "BADROW.ENC:13: error: not repaired: " + tcl_not_row,
            1),
        {"--fill reads a charmap's bytes in decimal and in octal", "--fill DECOCT.MAP", "",
            "#<code_set_name> BOX\n#<comment_char> %\n#<escape_char> /\n#% alias BOXES\n#CHARMAP\n"
                + box_lines(0x00, 0xFF, "\t#BOX", "\n") + "#END CHARMAP\n#WIDTH\n#<U2500>...<U25FF> 1\n#END WIDTH\n",
            notation("DECOCT.MAP", "a glibc charmap") + no_entry("DECOCT.MAP")
                + read_as("DECOCT.MAP", "a glibc charmap"),
            0},
        reports("--fill refuses a charmap's byte above 255", "--fill BIGBYTE.MAP",
            notation("BIGBYTE.MAP", "a glibc charmap") + no_entry("BIGBYTE.MAP")
                + "BIGBYTE.MAP:134: error: not repaired: a byte of the entry is written above 255, and --fill cannot "
                  "tell which code it gives\n",
            1),
        reports("--fill refuses a .ucm entry's bare |", "--fill BAR.UCM",
            notation("BAR.UCM", "an ICU or Perl charmap (.ucm)") + no_entry("BAR.UCM")
                + "BAR.UCM:4: error: not repaired: the mark after the entry's bytes is not one of |0 to |4, and "
                  "--fill cannot tell whether the byte has that value\n",
            1),
        reports("--fill refuses a console map's surrogate", "--fill SURR.ACM",
            notation("SURR.ACM", "a console map of quoted characters") + misread("SURR.ACM")
                + "SURR.ACM:6: error: not repaired: the value of code 0x84 is not what the line says, and --fill "
                  "keeps the file's values\n",
            1),
        reports("--fill refuses a CSV value without 0x", "--fill BADVAL.CSV",
            notation("BADVAL.CSV", "a spreadsheet's CSV") + misread("BADVAL.CSV")
                + "BADVAL.CSV:3: error: not repaired: the value is not written 0xXXXX or U+XXXX, and --fill cannot "
                  "tell whether it is hexadecimal\n",
            1),
        reports("hexadecimal codes beside values in decimal", "DEC437.TXT",
            "DEC437.TXT: note: the values have no digit A to F and no 0x prefix: read as decimal they are cp437 "
            "(DOS Latin US), but map2tbl reads them as hexadecimal\nDEC437.TXT: "
                + aligned + "\n",
            0),
        reports(
            "a spreadsheet's CSV", "SHEET.CSV", notation("SHEET.CSV", "a spreadsheet's CSV") + misread("SHEET.CSV"), 1),
        {"--fill writes a CSV file as a mapping file", "--fill SHEET.CSV", "",
            "#code,unicode,name\r\n" + box_lines(0x80, 0xFF, "\t#BOX", "\r\n", 0x90),
            notation("SHEET.CSV", "a spreadsheet's CSV") + misread("SHEET.CSV")
                + read_as("SHEET.CSV", "a spreadsheet's CSV"),
            0},
        reports("a CSV of quoted fields", "QUOTED.CSV",
            notation("QUOTED.CSV", "a spreadsheet's CSV") + no_entry("QUOTED.CSV"), 1),
        reports("a CSV of decimal numbers parted by ';'", "SEMI.CSV",
            notation("SEMI.CSV", "a spreadsheet's CSV") + misplaced("SEMI.CSV"), 1),
        reports("a CSV of decimal numbers", "DECIMAL.CSV",
            notation("DECIMAL.CSV", "a spreadsheet's CSV") + misplaced("DECIMAL.CSV"), 1),
        reports("a CSV of hexadecimal numbers without 0x", "BAREHEX.CSV",
            notation("BAREHEX.CSV", "a spreadsheet's CSV") + misread("BAREHEX.CSV"), 1),
        {"--fill reads a CSV of quoted fields", "--fill QUOTED.CSV", "",
            "#\"Code\",\"Unicode\",\"Name\"\r\n" + box_lines(0x80, 0xFF, "\t#BOX", "\r\n"),
            notation("QUOTED.CSV", "a spreadsheet's CSV") + no_entry("QUOTED.CSV")
                + read_as("QUOTED.CSV", "a spreadsheet's CSV")
                + "QUOTED.CSV: note: --fill: 128 values written U+XXXX are written 0xXXXX\n",
            0},
        {"--fill reads a CSV of decimal numbers parted by ';'", "--fill SEMI.CSV", "",
            "#Code;Unicode\r\n" + box_lines(0x80, 0xFF, "", "\r\n"),
            notation("SEMI.CSV", "a spreadsheet's CSV") + misplaced("SEMI.CSV")
                + read_as("SEMI.CSV", "a spreadsheet's CSV"),
            0},
        {"--fill reads a CSV of decimal numbers", "--fill DECIMAL.CSV", "",
            "#Code,Unicode\r\n" + box_lines(0x80, 0xFF, "", "\r\n"),
            notation("DECIMAL.CSV", "a spreadsheet's CSV") + misplaced("DECIMAL.CSV")
                + read_as("DECIMAL.CSV", "a spreadsheet's CSV"),
            0},
        {"--fill reads a CSV of hexadecimal numbers without 0x", "--fill BAREHEX.CSV", "",
            "#Code,Unicode\r\n" + box_lines(0x80, 0xFF, "", "\r\n"),
            notation("BAREHEX.CSV", "a spreadsheet's CSV") + misread("BAREHEX.CSV")
                + read_as("BAREHEX.CSV", "a spreadsheet's CSV"),
            0},
        reports("the check tells a CSV code that reads two ways", "TWOWAYS.CSV",
            notation("TWOWAYS.CSV", "a spreadsheet's CSV") + two_entries("TWOWAYS.CSV")
                + "TWOWAYS.CSV:2: error: " + two_ways_code,
            1),
        reports("--fill refuses a CSV code that reads two ways", "--fill --whole-page TWOWAYS.CSV",
            notation("TWOWAYS.CSV", "a spreadsheet's CSV") + two_entries("TWOWAYS.CSV")
                + "TWOWAYS.CSV:2: error: not repaired: " + two_ways_code,
            1),
        reports("--fill refuses a CSV value that reads two ways", "--fill --whole-page VALUES2.CSV",
            notation("VALUES2.CSV", "a spreadsheet's CSV") + two_entries("VALUES2.CSV")
                + "VALUES2.CSV:1: error: not repaired: the value 2580 is 0x2580 in hexadecimal and 0x0A14 in decimal, "
                  "and no other line tells which: --fill does not guess\n",
            1),
        {"--fill reads a CSV whose value with a letter tells that its numbers are hexadecimal",
            "--fill --whole-page LETTER.CSV", "",
            "#Hex;Unicode\r\n0x80\t0x2580\r\n0x81\t0x258A\r\n" + with_crlf(undefined_lines(0x82, 0xFF)),
            notation("LETTER.CSV", "a spreadsheet's CSV") + two_entries("LETTER.CSV")
                + read_as("LETTER.CSV", "a spreadsheet's CSV")
                + "LETTER.CSV: note: --fill gives codes 0x82 to 0xFF, which the file leaves out, the value 0x0000 and "
                  "the comment #UNDEFINED\n",
            0},
        reports("--fill refuses to make up 65 codes", "--fill KANA.TXT",
            kana
                + "KANA.TXT: 63 entries, not aligned: from line 130 on, the entries stand in the wrong place\n"
                  "KANA.TXT: error: not repaired: the file leaves out 65 of the 128 codes 0x80 to 0xFF, too many to "
                  "make up; if it is a whole page, --whole-page leaves them undefined\n",
            1),
        {"--whole-page leaves them undefined", "--fill --whole-page KANA.TXT", "", box_mapping({}, kana_codes, 0),
            kana
                + "KANA.TXT: 63 entries, not aligned: from line 130 on, the entries stand in the wrong place; mapcheck "
                  "--fill repairs it\n"
                  "KANA.TXT: note: --fill gives codes 0x80 to 0xC0, which the file leaves out, the value 0x0000 and "
                  "the comment #UNDEFINED\n",
            0},
        usage_error("--whole-page without --fill", "--whole-page KANA.TXT",
            "--whole-page tells --fill how to repair, and there is no --fill"),
        reports("direction hints", "HINTS.TXT", hints, 1),
        {"--fill drops direction hints", "--fill HINTS.TXT", "", box_mapping(),
            hints + "HINTS.TXT: note: --fill drops the direction hint before 2 values: a table holds the value alone\n",
            0},
        reports("--fill refuses a sequence of characters for one byte", "--fill SEQUENCE.TXT",
            "SEQUENCE.TXT:132: error: the value of code 0x82 stops before '+0x0301': its entry is 0x0041, not what the "
            "line says\n"
            "SEQUENCE.TXT: 128 entries in place, but 1 of them is not the value that its line says\n"
            "SEQUENCE.TXT:132: error: not repaired: code 0x82 stands for a sequence of several characters, which a "
            "table cannot hold: give it one\n",
            1),
        reports("a CR alone where the lines end in CR LF", "LONECR.TXT", lone_cr, 1),
        {"--fill ends a CR alone in CR LF", "--fill LONECR.TXT", "", box_mapping(),
            lone_cr + "LONECR.TXT: note: --fill ends the lines in CR LF\n", 0},
        reports("a zero byte that changes an entry", "ZERO.TXT", zero_byte, 1),
        reports("values that end at the line's 254th character and at its 255th", "CUT.TXT",
            "CUT.TXT:135: note: the line is longer than 254 characters: map2tbl reads it as 2 lines of its own, and "
            "what stands after its first 254 characters gives no entry\n"
            "CUT.TXT:136: error: the line is longer than 254 characters: map2tbl reads it as 2 lines of its own, and "
            "the value of code 0x86 is cut at the 254th character\n"
            "CUT.TXT: 128 entries in place, but 1 of them is not the value that its line says\n",
            1),
        reports("--fill refuses a zero byte that changes an entry", "--fill ZERO.TXT",
            zero_byte
                + "ZERO.TXT:135: error: not repaired: a zero byte cuts the line short, and --fill cannot tell what "
                  "the line means\n",
            1),
        reports("decimal codes and values", "DECVAL.TXT", decimal_values, 1),
        {"--fill reads decimal codes and values", "--fill DECVAL.TXT", "", hexadecimal,
            decimal_values
                + "DECVAL.TXT: note: --fill reads the codes as decimal bytes 128 to 255 and the values as decimal, "
                  "and writes them 0xXX and 0xXXXX\n",
            0},
        reports("--fill refuses UTF-16 that ends in an odd byte", "--fill ODD16.TXT",
            utf16_of("ODD16.TXT")
                + "ODD16.TXT: error: not repaired: the UTF-16 text ends in an odd byte, half a character, which --fill "
                  "cannot write as UTF-8\n",
            1),
        reports("UTF-16 after a UTF-8 byte order mark", "MARK16.TXT", utf16_of("MARK16.TXT"), 1),
        {"--fill writes UTF-16 after a UTF-8 mark as UTF-8", "--fill=FFFD MARK16.TXT", "",
            box_mapping({}, {0xA0}, 0xFFFD),
            utf16_of("MARK16.TXT")
                + "MARK16.TXT: note: --fill writes the UTF-16 text as UTF-8, without a byte order mark\n"
                + filled("MARK16.TXT", 0xA0),
            0},
        reports("--fill refuses a value above 0xFFFF written U+XXXX", "--fill BIGU.TXT",
            u_plus_above
                + "BIGU.TXT:135: error: not repaired: the value of code 0x85, written U+XXXX, is 0x1F600, above "
                  "0xFFFF: no entry of 16 bits can hold it\n",
            1),
        reports("--fill makes up no codes of an import that it cannot find", "--fill IMPORT.TXT",
            imports
                + "IMPORT.TXT:194: error: not repaired: the line imports upper.txt, which is in none of ., .., "
                  "../.. and ../../..\n",
            1),
    };
    // The import cases go behind the others. Only their order among themselves is kept from
    // import_cases, and they use files under IMP, which no case above names.
    for (checker_case& c : import_cases())
        cases.push_back(std::move(c));
    // These come last, but the comparison of KEEP.TXT takes place after them too, so it covers the
    // refused run here that names that file.
    for (checker_case& c : unheld_cases())
        cases.push_back(std::move(c));
    return cases;
}

} // namespace map2tbl::test_support

#endif
