/*
 * Words the results of a check, and what --fill does or refuses to do, as one-line messages for a
 * check_report. A check enters through report_check, where one class tells the findings by line,
 * then those about the file as a whole, then a closing summary; a file that is unreadable as a
 * whole gets a single error and the summary. The other report functions stand alone, and each
 * words one side of a repair: its form, its refusal, its imports or the values it makes up.
 * Messages with changing parts are composed in a fixed_text that is cleared and used again, so a
 * check_report has to use or copy the text before it returns. The facts and plans are only read
 * here.
 */
#include "mapcheck/check_wording.hpp"

#include "codepages/page_neighbours.hpp"
#include "mapcheck/fixed_text.hpp"
#include "mapping_reader.hpp"
#include "platform/own_frame.hpp"
#include "text/text_tools.hpp"

namespace map2tbl {

namespace {

using level = check_report::level;

// Codes of a difference from a known code page told one by one.
constexpr std::size_t listed_differences = 4;
// Kept in one place because report_form and report_invented both tell it, each for its own sign
// that the mark is dropped.
constexpr const char* dropped_mark = "--fill drops the UTF-8 byte order mark before the first line";

// A note, ": note: " and its text, takes at most two lines of 80 columns
// after the file's name.
constexpr std::size_t max_note_chars = 160 - 8;

level level_of(bool error) { return error ? level::error : level::note; }

// Why no code table can hold the file's page, and what to do instead; or
// how a page that one holds differs from ASCII below 0x80.
void add_hold(fixed_text& text, const hold_verdict& hold, line_count two_byte_codes)
{
    // The words are appended without a line or a level, so that report_refusal can put "not
    // repaired: " before them and report_hold can send them alone. A page that is held adds
    // nothing, and a caller that must not send an empty message tests for it first.
    switch (hold.hold) {
    case page_hold::held:
        break;
    case page_hold::dos_variant:
        text.add("below 0x80, the page differs from ASCII at ").count(hold.differing, "code", "codes");
        text.add(", as DOS pages do (").code(hold.code).add(" is ").value(hold.value);
        text.add(" here): the table holds only 0x80 to 0xFF");
        break;
    case page_hold::double_byte:
        text.add("a double-byte code page (").count(two_byte_codes, "code", "codes");
        text.add(" of two bytes): a code table holds single bytes only; convert a single-byte page");
        break;
    case page_hold::ebcdic:
        text.add("an EBCDIC code page (0xC1 is ").value(hold.value);
        text.add(" here): DOS software takes 0x00 to 0x7F as ASCII; convert an ASCII-based page");
        break;
    case page_hold::not_ascii:
        text.add("codes below 0x80 are not ASCII's: ").code(hold.code).add(" is ").value(hold.value);
        text.add(" here, and DOS software takes 0x00 to 0x7F as ASCII; convert an ASCII-based page");
        break;
    }
}

// The neighbours of the page that a table equals, a note each: "1 code from
// cp5347 (IBM Windows Cyrillic with the euro sign): 0x98 is undefined here,
// 0x0098 there".
// Each is composed in text, the caller's, which DOS's small stack holds
// once.
class neighbour_notes final : public neighbour_words {
public:
    // Both references are kept, not copied, so the text and the report must outlive the notes.
    // report_neighbours meets this by making the object on its own stack, from arguments that live
    // longer.
    neighbour_notes(fixed_text& text, check_report& to)
        : text_(text)
        , to_(to)
    {
    }
    // A note is what is added between begin and end. Without this clear, a note would carry on the
    // words of the one before it, or what the caller last left in the shared text.
    void begin() override { text_.clear(); }
    void add(const char* text) override { text_.add(text); }
    void end() override { to_.finding(level::note, 0, text_.c_str()); }

private:
    fixed_text& text_;
    check_report& to_;
};

// What text holds can be lost in this call, so a caller must have handed its own message on first.
// report and report_named_page both do so before they come here.
void report_neighbours(const page_values& table, fixed_text& text, check_report& to)
{
    code_page page{};
    neighbour_notes notes(text, to);
    tell_neighbours(table, {" ", "; ", max_note_chars}, page, notes);
}

// The space fails the test as well as the control bytes, which is what ends a quoted word at white
// space in add_quote. Bytes from 0x7F up fail too, and are told by their number.
bool printable(unsigned char c) { return c > 0x20 && c < 0x7F; }

// A byte that a field begins with, as the messages show it: '@', or the
// byte 0xEF where it cannot be shown.
void add_cause(fixed_text& text, unsigned char c)
{
    // For 0xEF the first call of hex_digit gets 0xE, and the second gets the whole byte, so
    // hex_digit has to go by the low four bits alone.
    if (printable(c))
        text.add("'").add(static_cast<char>(c)).add("'");
    else
        text.add("the byte 0x").add(hex_digit(c >> 4U)).add(hex_digit(c));
}

// What a field begins with, as a message shows it: the word up to white
// space or the end of the text, in quotes and cut after quoted_chars
// characters with "...", or the byte that cannot be shown.
void add_quote(fixed_text& text, const field_start& field)
{
    const std::size_t size = field.size;
    // An empty field has no first byte to read: it is told as the byte 0x00, the same as a field
    // that begins with a zero byte.
    if (size == 0 || !printable(field.bytes[0])) {
        add_cause(text, size > 0 ? field.bytes[0] : 0);
        return;
    }
    text.add("'");
    std::size_t i = 0;
    // The test of i against size comes before the byte is read, so the loop never looks past the
    // field. It stops at the first of three things: the field's end, the limit, or a byte that
    // cannot be shown.
    for (; i < size && i < quoted_chars && printable(field.bytes[i]); ++i)
        text.add(static_cast<char>(field.bytes[i]));
    // The dots are for a word that the limit cut, not for one that ended there: a word of just
    // quoted_chars characters with a space after it gets none. This looks at one byte past those
    // quoted, so the field must keep that byte whenever its size says there is one.
    if (i < size && i == quoted_chars && printable(field.bytes[i]))
        text.add("...");
    text.add("'");
}

// The text of the findings of a kind beyond those told one by one, after
// their count, for one and for more; nullptr for the kinds whose rest is
// told otherwise.
struct more_text {
    // Both texts begin with a space, as report_rest writes the number right before them. A null
    // pointer in this member is also its sign that the kind has no such text.
    const char* one;
    const char* many;
};

more_text more_of(finding_kind k)
{
    switch (k) {
    case finding_kind::code_negative:
        return {" more line has a code that map2tbl takes as negative, and gives no entry",
            " more lines have codes that map2tbl takes as negative, and give no entry"};
    case finding_kind::code_wraps:
        return {" more line has a code above 0xFFFF", " more lines have codes above 0xFFFF"};
    case finding_kind::code_above_ff:
        return {" more line has a code above 0xFF", " more lines have codes above 0xFF"};
    case finding_kind::code_glued:
        return {" more line has text glued to its code", " more lines have text glued to their codes"};
    case finding_kind::value_missing:
        return {" more code has no value: its entry is 0x0000", " more codes have no value: their entries are 0x0000"};
    case finding_kind::value_unreadable:
        return {
            " more value cannot be read: its entry is 0x0000", " more values cannot be read: their entries are 0x0000"};
    case finding_kind::value_too_large:
        return {" more value has more than 32 bits", " more values have more than 32 bits"};
    case finding_kind::value_above_ffff:
        return {" more value is above 0xFFFF", " more values are above 0xFFFF"};
    case finding_kind::value_negative:
        return {" more value has a minus sign", " more values have a minus sign"};
    case finding_kind::value_glued:
        return {" more value stops before the rest of its field", " more values stop before the rest of their field"};
    case finding_kind::zero_byte:
        return {" more line has a zero byte that changes what it gives",
            " more lines have a zero byte that changes what they give"};
    case finding_kind::lone_cr:
        return {" more line goes on past a CR with no line feed after it",
            " more lines go on past a CR with no line feed after it"};
    case finding_kind::repeat:
        return {" more code is given again", " more codes are given again"};
    // These kinds are listed instead of caught by a default, so that a compiler that warns of
    // enumerators left out of a switch can point here when a kind is added.
    case finding_kind::long_line: // told with the line's length, below
    case finding_kind::byte_order_mark: // only on the first line
    case finding_kind::code_unreadable: // told by their causes
    case finding_kind::out_of_order: // told as one count
    case finding_kind::restart: // only once
    case finding_kind::missing: // told with the codes
    case finding_kind::after_mark: // only once
        return {nullptr, nullptr};
    }
    // Each enumerator named above returns, so this is reached only by a value that is none of
    // them; it is then treated as a kind without a text.
    return {nullptr, nullptr};
}

// The wording of one check. The facts are held by reference and must outlive the object. Its
// methods share one text buffer through fresh, so each has to hand its message on before it calls
// another that composes one.
class wording {
public:
    explicit wording(const check_facts& facts)
        : facts_(facts)
    {
    }

    void report(check_report& to);

private:
    // The describe methods and summarize append to the text that they are given and send nothing.
    // The report methods clear the text, choose the level and send.
    void describe(finding_kind k, const finding& f, fixed_text& text);
    void describe_missing(const finding& f, fixed_text& text);
    void report_lines(check_report& to);
    void report_whole_file(check_report& to);
    void report_causes(check_report& to);
    void report_rest(check_report& to);
    void report_code_page(check_report& to);
    void describe_differences(const code_page& page, fixed_text& text);
    void summarize(fixed_text& text);
    // The table is right, and a known page.
    bool is_known_page() const;

    const check_facts& facts_;
    // The finding being worded: one, as they are told one at a time.
    fixed_text& fresh()
    {
        // A reference from an earlier call names the same buffer, so this clear also wipes what
        // that caller composed and has not yet sent.
        text_.clear();
        return text_;
    }
    fixed_text text_;
};

// Which fields of f count, and what they mean, depends on the kind. The field other_code is the
// last code of a missing run, the code before for out_of_order and restart, and the code of the
// uncut text for zero_byte. The field number is the value as written for value_above_ffff, but the
// code as written for code_wraps.
void wording::describe(finding_kind k, const finding& f, fixed_text& text)
{
    switch (k) {
    case finding_kind::byte_order_mark:
        text.add("a UTF-8 byte order mark stands before the first line: map2tbl cannot read the line's code, and the "
                 "line gives no entry");
        if (f.mended)
            text.add("; mapcheck --fill drops the mark");
        break;
    case finding_kind::code_unreadable:
        text.add("the code cannot be read (it begins with ");
        add_quote(text, f.quote);
        text.add("): the line gives no entry");
        break;
    case finding_kind::code_negative:
        // There are two ways to a negative code: a minus sign, or a code from 0x8000 up, whose top
        // bit is the sign in a signed number of 16 bits. In the first case no code is told, only
        // the sign.
        if (f.minus_sign)
            text.add("the code has a minus sign: map2tbl takes it as negative, and the line gives no entry");
        else
            text.add("code ").code(f.code).add(" is above 0x7FFF: map2tbl takes it as negative, and the line gives "
                                               "no entry");
        break;
    case finding_kind::code_wraps:
        // Beyond 32 bits the code is not shown as a number. What map2tbl makes of it, 0xFFFF, is
        // above 0x7FFF and so falls among the codes that it takes as negative.
        if (f.more_than_32_bits) {
            text.add("the code has more than 32 bits: map2tbl takes it as 0xFFFF, and the line gives no entry");
        } else {
            // The number is the code as written, and code is what is left of it: 0x10080 is told
            // with its low 16 bits, 0x80.
            text.add("code ").value(f.number).add(" is above 0xFFFF: map2tbl keeps its low 16 bits, ").code(f.code);
            // Here error also tells whether the line gives an entry. What is left of the code
            // decides that: 0x10080 leaves 0x80, while 0x18000 leaves 0x8000, which is taken as
            // negative and gives none.
            text.add(f.error ? ", and the line gives the entry of that code" : ", and the line gives no entry");
        }
        break;
    case finding_kind::code_above_ff:
        text.add("code ").code(f.code).add(" is above 0xFF: it gives an entry that no byte stands for, and the "
                                           "entries after it stand one place late");
        break;
    case finding_kind::code_glued:
        text.add("code ").code(f.code).add(" runs into the text after it (");
        add_quote(text, f.quote);
        text.add("): map2tbl reads the value from that text, so its entry is ").value(f.value);
        break;
    case finding_kind::value_missing:
        text.add("code ").code(f.code).add(" has no value, as the file marks an undefined code: its entry is 0x0000");
        break;
    case finding_kind::value_unreadable:
        text.add("the value of code ").code(f.code).add(" cannot be read (it begins with ");
        add_quote(text, f.quote);
        text.add("): its entry is 0x0000");
        break;
    case finding_kind::value_too_large:
        text.add("the value of code ").code(f.code).add(" has more than 32 bits: its entry is ").value(f.value);
        break;
    case finding_kind::value_above_ffff:
        // The number is what the line says and value is what the table gets. For 0x1F600 the low
        // 16 bits are 0xF600, a different character.
        text.add("the value of code ").code(f.code).add(" is ").value(f.number);
        text.add(", above 0xFFFF: map2tbl keeps its low 16 bits, ").value(f.value).add(", a different character");
        break;
    case finding_kind::value_negative:
        text.add("the value of code ").code(f.code).add(" has a minus sign: its entry is ").value(f.value);
        text.add(", not ").value(f.number);
        break;
    case finding_kind::value_glued:
        text.add("the value of code ").code(f.code).add(" stops before ");
        add_quote(text, f.quote);
        text.add(": its entry is ").value(f.value).add(", not what the line says");
        break;
    case finding_kind::zero_byte:
        // Two readings are set side by side, and each may give an entry or none. For "0x80 0x20",
        // a zero byte and "AC", map2tbl reads value 0x0020, while the text without the zero byte
        // says 0x20AC.
        text.add("a zero byte cuts the line short: map2tbl reads ");
        // The fields code and value are told only when cut_entry is set, and other_code and number
        // only when whole_entry is.
        if (f.cut_entry)
            text.add("code ").code(f.code).add(", value ").value(f.value);
        else
            text.add("no entry");
        text.add(", where the text without it ");
        if (f.whole_entry)
            text.add("says code ").code(f.other_code).add(", value ").value(f.number);
        else
            text.add("gives no entry");
        break;
    case finding_kind::lone_cr:
        text.add("a CR with no line feed after it ends this line in an editor, but map2tbl reads on to the line "
                 "feed; mapcheck --fill ends it in CR LF");
        break;
    case finding_kind::long_line:
        // The branches below depend on their order. Without an error, the later text gives
        // nothing; with one, the later pieces give entries, and if they give none, what is left to
        // tell is a value cut at the limit. The words "th character" follow the limit directly, so
        // a limit that ends in 1, 2 or 3 may need another ending.
        text.add("the line is longer than ").number(max_line_chars).add(" characters: map2tbl reads it as ");
        text.number(f.count).add(" lines of its own, and ");
        if (!f.error)
            text.add("what stands after its first ").number(max_line_chars).add(" characters gives no entry");
        else if (f.later_entries == 1)
            text.add("its later pieces give one more entry");
        else if (f.later_entries > 1)
            text.add("its later pieces give ").number(f.later_entries).add(" more entries");
        else
            text.add("the value of code ")
                .code(f.code)
                .add(" is cut at the ")
                .number(max_line_chars)
                .add("th character");
        break;
    case finding_kind::repeat:
        text.add("code ").code(f.code).add(" is given again (first on line ").number(f.first_line);
        text.add("): its second entry stands where the next code belongs, and the entries after it stand one place "
                 "late");
        break;
    case finding_kind::out_of_order:
        // The field other_code is the code before this one in the file, and the higher of the two.
        text.add("code ").code(f.code).add(" comes after ").code(f.other_code);
        text.add(": map2tbl keeps the lines in file order, so the entries stand out of place");
        break;
    case finding_kind::restart:
        text.add("the codes start again at ").code(f.code).add(" after ").code(f.other_code);
        text.add(": from here on the file gives a second table, whose entries stand after the first");
        break;
    case finding_kind::missing:
        describe_missing(f, text);
        break;
    case finding_kind::after_mark:
        text.add("the end-of-file mark 0x1A ends the input here: ").count(f.count, "mapping line", "mapping lines");
        text.add(" after it would give entries, but map2tbl never reads them");
        break;
    }
}

void wording::describe_missing(const finding& f, fixed_text& text)
{
    // The run goes from code to other_code, both included, hence the 1 added to the difference
    // below: 0x81 to 0x83 is 3 codes. Equal ends mean a single code.
    const bool one = f.code == f.other_code;
    if (one)
        text.add("code ").code(f.code).add(" is missing");
    else
        text.add("the ")
            .number(f.other_code - f.code + 1U)
            .add(" codes ")
            .code(f.code)
            .add(" to ")
            .code(f.other_code)
            .add(" are missing");
    // The order of these cases matters. After a run that ends at the last code no entry is left to
    // be moved, and the last case may then add 1 to other_code without passing 0xFF. Where lines
    // are out of order or the codes start again, one shift cannot describe the entries after the
    // gap, so none is told. With 0x81 to 0x83 left out and nothing else amiss, the entry of 0x84
    // stands second instead of fifth, 3 places early.
    if (f.other_code == last_table_code)
        text.add(": the table has no entry for ").add(one ? "it" : "them");
    else if (facts_.of(finding_kind::out_of_order).count > 0 || facts_.of(finding_kind::restart).count > 0)
        text.add(": the entries after ").add(one ? "it" : "them").add(" stand out of place");
    else if (f.direction == shift::none)
        text.add(": other entries stand in ").add(one ? "its place" : "their places");
    else
        text.add(": the entries from ")
            .code(f.other_code + 1U)
            .add(" on stand ")
            .places(f.places)
            .add(f.direction == shift::early ? " early" : " late");
}

void wording::report(check_report& to)
{
    fixed_text& text = fresh();
    // Each of these first three cases spoils the reading of the file as a whole, so one error
    // stands for all that its lines would bring. They exclude each other, and the first that holds
    // is told.
    if (facts_.file.utf16) {
        to.finding(level::error, 0,
            "the file looks like UTF-16 text: map2tbl reads single bytes, and a zero byte ends each line's text; "
            "save it as ASCII or UTF-8, as mapcheck --fill does");
    } else if (facts_.file.in_notation != notation::none) {
        text.add(notation_words(facts_.file.in_notation))
            .add(", which map2tbl does not read: mapcheck --fill writes it as a mapping file");
        to.finding(level::error, 0, text.c_str());
    } else if (facts_.file.cr_only) {
        text.add("the lines end in CR alone, but map2tbl ends lines only at a line feed: it reads pieces of ")
            .number(max_line_chars)
            .add(" characters as lines; mapcheck --fill ends them in CR LF");
        to.finding(level::error, 0, text.c_str());
    } else {
        // Both calls compose in the buffer that text names here, so nothing may be left waiting in
        // it when they start.
        report_lines(to);
        report_whole_file(to);
    }
    // The buffer still holds the last message of whichever branch ran. Without this clear, the
    // summary would be appended to it.
    text.clear();
    summarize(text);
    to.summary(text.c_str());
    // This comes after the summary has been sent, as the notes are composed in the same buffer.
    // Neighbours are told only for a table that equals a known page.
    if (is_known_page())
        report_neighbours(facts_.page.values, text, to);
}

// Every listed finding, in line order; those of one line in the order of
// their kinds.
void wording::report_lines(check_report& to)
{
    // Stands for a finding by its kind and its place in that kind's list, so that sorting moves
    // two small values and not whole findings.
    struct place {
        finding_kind k;
        // One byte is enough only while listed_per_kind is at most 256.
        std::uint8_t i;
    };
    // There is room for the case where each kind has filled its list, so the loop below needs no
    // bounds check as long as listed_count stays within listed_per_kind.
    std::array<place, finding_kinds * listed_per_kind> order{};
    std::size_t n = 0;
    const auto line_of = [&](const place& p) { return facts_.of(p.k).listed[p.i].line; };
    for (std::size_t k = 0; k < finding_kinds; ++k) {
        const auto kind = static_cast<finding_kind>(k);
        const finding_list& list = facts_.of(kind);
        for (std::size_t i = 0; i < list.listed_count; ++i) {
            // report_causes tells such lines once for their common first byte. Listing them here
            // too would tell them twice.
            if (kind == finding_kind::code_unreadable && facts_.code_causes[list.listed[i].cause].count >= grouped_from)
                continue;
            const place p{kind, static_cast<std::uint8_t>(i)};
            // An insertion sort that runs as the findings come in. The comparison is strict, so a
            // finding stops behind an earlier one of the same line. As the outer loop goes by
            // kind, findings of one line stay in the order of their kinds; with >= that order
            // would be turned round.
            std::size_t at = n++;
            for (; at > 0 && line_of(order[at - 1]) > list.listed[i].line; --at)
                order[at] = order[at - 1];
            order[at] = p;
        }
    }
    fixed_text& text = fresh();
    for (std::size_t j = 0; j < n; ++j) {
        const finding& f = facts_.of(order[j].k).listed[order[j].i];
        // describe only appends, so the finding before has to go first.
        text.clear();
        describe(order[j].k, f, text);
        to.finding(level_of(f.error), f.line, text.c_str());
    }
}

void wording::report_whole_file(check_report& to)
{
    // These two run before fresh is called below, as each of them clears the shared buffer and
    // composes its own messages in it.
    report_causes(to);
    report_rest(to);

    // What the file as a whole shows, where the evidence is strong.
    const file_facts& file = facts_.file;
    fixed_text& text = fresh();
    // Sends the message as one about the whole file and empties the buffer, so that each block
    // below can start adding at once.
    const auto say = [&](bool error) {
        to.finding(level_of(error), 0, text.c_str());
        text.clear();
    };
    // Only a note: the file begins like UTF-16 but is otherwise read as it should be, unlike the
    // case in report, which ends the wording with one error.
    if (file.utf16_mark_only) {
        text.add("the file begins with the bytes ").code(file.first_bytes[0]).add(" ").code(file.first_bytes[1]);
        text.add(", as UTF-16 text does, but map2tbl reads it byte by byte, and its table is as it should be");
        say(false);
    }
    if (file.hold.hold != page_hold::held) {
        add_hold(text, file.hold, file.two_byte_codes);
        // The level comes from held(), not from the test above. A page that a table holds although
        // it differs from ASCII below 0x80 is told as a note, and one that no table can hold as an
        // error.
        say(!file.hold.held());
    }
    // The wider case comes first: it speaks of codes and values together, and the else keeps the
    // codes from being told again by themselves.
    if (file.values_look_decimal()) {
        text.add("the codes and values look decimal: none has a digit A to F or a 0x prefix, but map2tbl reads "
                 "them as hexadecimal");
        // The mend is not offered for this one refusal, where the range of the codes fits neither
        // pointers from 0 to 127 nor bytes from 128 to 255.
        if (facts_.repair != refusal::decimal_ambiguous)
            text.add("; mapcheck --fill reads them as decimal");
        say(false);
    } else if (file.looks_decimal()) {
        text.add("the codes look decimal: none has a digit A to F or a 0x prefix, but map2tbl reads every "
                 "code as hexadecimal");
        if (facts_.repair != refusal::decimal_ambiguous)
            text.add("; mapcheck --fill reads them as decimal");
        say(false);
    }
    // Codes read as decimal, or lines after an end-of-file mark, explain
    // the missing ones: the file is not also told to be part of a code
    // page.
    const bool explained = file.looks_decimal() || facts_.of(finding_kind::after_mark).count > 0;
    // What counts is how many of the 128 codes are absent: with 100 given, 28 are, and the note
    // comes only if that is more than the limit on codes that a repair makes up. A file that gives
    // none of them is left out of this.
    if (!explained && file.codes_given > 0 && aligned_entries - file.codes_given > repair_plan::max_invented_codes) {
        text.add("the file gives only ")
            .number(file.codes_given)
            .add(" of the 128 codes 0x80 to 0xFF: it may hold only part of a "
                 "code page");
        say(false);
    }
    if (file.entries == 0) {
        text.add("the file gives no entry: the table is the header alone");
        say(true);
    }
    report_code_page(to);
}

// Lines whose fields begin with the same byte, said once for the file.
void wording::report_causes(check_report& to)
{
    fixed_text& text = fresh();
    const auto say = [&](bool error) {
        to.finding(level_of(error), 0, text.c_str());
        text.clear();
    };

    // Lines whose code begins with the same byte, in the order of their
    // first lines; and the count of those not told.
    line_count told_from = 0;
    for (;;) {
        // One past the last byte value, meaning that no cause has been found in this round.
        std::size_t next = 256;
        for (std::size_t c = 0; c < 256; ++c) {
            const cause_count& why = facts_.code_causes[c];
            if (why.count >= grouped_from && why.first_line > told_from
                && (next == 256 || why.first_line < facts_.code_causes[next].first_line))
                next = c;
        }
        if (next == 256)
            break;
        const cause_count& why = facts_.code_causes[next];
        text.number(why.count).add(" lines from line ").number(why.first_line).add(" begin with ");
        add_cause(text, static_cast<unsigned char>(next));
        text.add(" and give no entry: map2tbl cannot read their codes");
        say(false);
        told_from = why.first_line;
    }
    {
        // Counts the lines whose first byte is too rare for a message of its own. The loop above
        // has told the others.
        line_count ungrouped = 0;
        for (const cause_count& why : facts_.code_causes)
            ungrouped += why.count < grouped_from ? why.count : 0;
        const finding_list& list = facts_.of(finding_kind::code_unreadable);
        line_count listed = 0;
        // Counts the lines of that sort that report_lines has told one by one. The test mirrors
        // the one by which report_lines skips grouped lines, and the two must change together, or
        // the rest comes out wrong. With 9 such lines, 4 of them listed, "5 more lines" is said.
        for (std::size_t i = 0; i < list.listed_count; ++i)
            listed += facts_.code_causes[list.listed[i].cause].count < grouped_from ? 1 : 0;
        if (ungrouped > listed) {
            text.number(ungrouped - listed).add(" more lines give no entry, as their codes cannot be read");
            say(false);
        }
    }

    // Values that cannot be read for one cause, said once with the mend.
    line_count u_plus = 0;
    line_count u_plus_first = 0;
    const finding_list& values = facts_.of(finding_kind::value_unreadable);
    for (std::size_t i = 0; i < values.listed_count; ++i) {
        // Counts the listed values written with U+. The count is still 0 only at the first of
        // them, so only that one sets the line.
        if (values.listed[i].u_plus && u_plus++ == 0)
            u_plus_first = values.listed[i].line;
    }
    // U+ is named as the cause only if each listed value has it. One listed value that fails for
    // another reason brings back the plain wording for all.
    const bool u_plus_cause = u_plus > 0 && u_plus == values.listed_count;
    // Unlike codes, unreadable values are not skipped by report_lines, so this message comes on
    // top of those listed there.
    for (std::size_t c = 0; c < 256; ++c) {
        const cause_count& why = facts_.value_causes[c];
        if (why.count < grouped_from)
            continue;
        // The first byte is the key, so values with a capital U and with a small one are counted
        // apart and can give a message each.
        if (u_plus_cause && (c == 'U' || c == 'u')) {
            text.add("values are written U+XXXX, which map2tbl reads as 0; write them 0xXXXX, as mapcheck --fill "
                     "does (");
            text.count(why.count, "line", "lines")
                .add(" from line ")
                .number(u_plus_first < why.first_line ? u_plus_first : why.first_line)
                .add(")");
        } else {
            text.number(why.count).add(" values from line ").number(why.first_line).add(" begin with ");
            add_cause(text, static_cast<unsigned char>(c));
            text.add(": map2tbl cannot read them, and their entries are 0x0000");
        }
        // An error, where the lines without a readable code above are only a note: these lines do
        // give entries, and the entries hold 0x0000 in place of a character.
        say(true);
    }
}

// The rest of each kind, beyond those told one by one.
void wording::report_rest(check_report& to)
{
    fixed_text& text = fresh();
    const auto say = [&](bool error) {
        to.finding(level_of(error), 0, text.c_str());
        text.clear();
    };
    for (std::size_t k = 0; k < finding_kinds; ++k) {
        const auto kind = static_cast<finding_kind>(k);
        const finding_list& list = facts_.of(kind);
        // report_lines has told up to listed_per_kind findings of each kind, so with no more than
        // that there is no rest.
        if (list.count <= listed_per_kind)
            continue;
        const line_count rest = list.count - listed_per_kind;
        if (const more_text more = more_of(kind); more.one != nullptr) {
            text.number(rest).add(rest == 1 ? more.one : more.many);
            // The level is that of the kind as a whole: the rest is sent as an error if any
            // finding of the kind is one, even one that was already listed.
            say(list.any_error);
        } else if (kind == finding_kind::long_line) {
            text.number(rest)
                .add(rest == 1 ? " more line is longer than " : " more lines are longer than ")
                .number(max_line_chars)
                .add(" characters");
            say(list.any_error);
        }
    }
    const finding_list& missing = facts_.of(finding_kind::missing);
    // A finding of this kind is a run, which can hold many codes, so both the codes and the runs
    // that remain are told.
    if (missing.count > listed_per_kind) {
        line_count told = 0;
        // The loop goes over the whole array without asking listed_count, which is right only
        // because more runs were counted than it has places for, so that all places are filled.
        for (const finding& f : missing.listed)
            told += f.other_code - f.code + 1U;
        // With 20 codes missing and 12 of them in the listed runs, 8 are left. Run lengths include
        // both ends, as in describe_missing.
        const line_count rest = facts_.file.missing_codes - told;
        text.number(rest).add(rest == 1 ? " more code is missing, in " : " more codes are missing, in ");
        text.count(missing.count - listed_per_kind, "run", "runs");
        say(true);
    }
    const line_count unordered = facts_.of(finding_kind::out_of_order).count;
    // A single one has been told by its own finding. From two on, the count is the total and not
    // the rest, as it describes the order of the whole file.
    if (unordered > 1) {
        text.number(unordered).add(" codes in all come after a higher one: the lines are not in ascending order of "
                                   "code");
        say(true);
    }
    if (facts_.file.restarted && facts_.file.restart_entries > 0) {
        text.add("the second table gives ").count(facts_.file.restart_entries, "entry", "entries");
        text.add(" for codes that the first already gives");
        say(true);
    }
}

// Which code page the table is: never an error, as a variant is none.
void wording::report_code_page(check_report& to)
{
    // A known page is compared entry by entry, so entry k has to stand for 0x80 + k. A page that
    // no table can hold has already been told by report_whole_file.
    if (!facts_.file.aligned || !facts_.file.hold.held())
        return;
    const page_facts& page = facts_.page;
    const code_page& nearest = page.nearest_page;
    // A table is compared only where it holds the values that its lines say.
    if (facts_.file.wrong_values > 0 || !holds_values(page.values))
        return;
    fixed_text& text = fresh();
    // At most one of three notes is given. The name in the file goes first, then a page that the
    // table nearly is, then one that its values would give if read as decimal. A table that equals
    // a page is not told here unless the file names another, as the summary says it.
    if (page.named.index != no_code_page && page.named_differences > 0) {
        text.add("the file's name says ").add(page.named.name.data());
        // When the table is another known page exactly, naming that page says more than a list of
        // differences from the named one.
        if (page.nearest.differences == 0) {
            text.add(", but its table is ").add(nearest.name.data()).add(" (").add(nearest.title.data()).add(")");
        } else {
            text.add(", but its table differs from it at ");
            describe_differences(page.named, text);
        }
        to.finding(level::note, 0, text.c_str());
    } else if (page.nearest.differences > 0 && resembles(page.nearest, page.values)) {
        text.add("the table differs from ").add(nearest.name.data()).add(" at ");
        describe_differences(nearest, text);
        to.finding(level::note, 0, text.c_str());
    } else if (resembles(page.decimal_nearest, page.decimal_values)) {
        // The facts give this match by its index and its number of differences, so the page is
        // loaded here for its name and title.
        code_page decimal;
        load_code_page(page.decimal_nearest.index, decimal);
        text.add("the values have no digit A to F and no 0x prefix: read as decimal they are ");
        if (page.decimal_nearest.differences > 0)
            text.add("within ").count(page.decimal_nearest.differences, "code", "codes").add(" of ");
        text.add(decimal.name.data())
            .add(" (")
            .add(decimal.title.data())
            .add("), but map2tbl reads them as hexadecimal");
        to.finding(level::note, 0, text.c_str());
    }
}

// Appends to a note that the caller has begun, and the limits below count the caller's words too,
// as they go by the size of the whole text.
void wording::describe_differences(const code_page& page, fixed_text& text)
{
    const page_values& values = facts_.page.values;
    // The full count is needed before the loop, to know which difference is the last and how many
    // are left untold.
    const std::size_t n = differences(page.values, values);
    text.count(n, "code", "codes").add(":");
    // The first four, or as many as the note has room for.
    constexpr std::size_t more_chars = sizeof "; and 128 more" - 1;
    std::size_t told = 0;
    // Each difference is composed apart from the note, so that its length is known before it is
    // added. Built in the note itself, one that did not fit would already be there.
    fixed_text item;
    for (std::size_t k = 0; k < aligned_entries; ++k) {
        if (page.values[k] == values[k])
            continue;
        item.clear();
        item.add(told > 0 ? "; " : " ").code(static_cast<unsigned>(first_table_code + k)).add(" is ");
        // An entry of 0 is told as undefined, in the table and in the page alike. The two are
        // never both undefined here, as equal entries were passed over above.
        if (values[k] == 0)
            item.add("undefined");
        else
            item.value(values[k]);
        item.add(", not ");
        if (page.values[k] == 0)
            item.add("undefined");
        else
            item.value(page.values[k]);
        // All but the last difference must leave 14 characters for "; and 128 more", with 128 as
        // the largest possible count, so they may fill 138 of the 152. After the last nothing
        // follows, and it may use them all.
        const std::size_t room = told + 1 == n ? max_note_chars : max_note_chars - more_chars;
        // With 6 differences, four are told and the fifth turns into "; and 2 more". With just 4,
        // the loop runs out of differences before this test can hold.
        if (told == listed_differences || text.size() + item.size() > room) {
            text.add("; and ").number(n - told).add(" more");
            break;
        }
        text.add(item.c_str());
        ++told;
    }
}

// Equal values are not enough. The entries must also stand in place, be what their lines say, and
// come from lines that an editor would end where map2tbl does. The summary and the neighbour notes
// both rest on this answer.
bool wording::is_known_page() const
{
    const file_facts& file = facts_.file;
    return file.aligned && file.wrong_values + file.zero_bytes == 0 && file.lone_crs == 0 && file.hold.held()
        && facts_.page.nearest.differences == 0 && holds_values(facts_.page.values);
}

// The outcomes are tried from best to worst, and each that applies returns, so the later tests can
// rely on the earlier ones having failed. Words are only appended: report has cleared the text and
// sends it.
void wording::summarize(fixed_text& text)
{
    const file_facts& file = facts_.file;
    const code_page_match& nearest = facts_.page.nearest;
    const code_page& page = facts_.page.nearest_page;
    text.count(file.entries, "entry", "entries");
    // Entries cut by a zero byte count with the wrong values, since in both cases the table does
    // not hold what the line says.
    const line_count wrong = file.wrong_values + file.zero_bytes;
    if (file.aligned && wrong == 0 && file.lone_crs == 0) {
        text.add(", aligned: entry k stands for code 0x80 + k");
        // Asked before the known pages, as entries in the right place are of no use when no table
        // can hold the page.
        if (!file.hold.held())
            text.add(", but no code table can hold the file's page");
        else if (is_known_page())
            text.add("; the table is ").add(page.name.data()).add(" (").add(page.title.data()).add(")");
        else if (resembles(nearest, facts_.page.values))
            text.add("; the nearest known code page is ")
                .add(page.name.data())
                .add(", which differs at ")
                .count(nearest.differences, "code", "codes");
        return;
    }
    // Entries can stand in the right places and still hold wrong values. The mend is offered only
    // when no refusal stands against the repair.
    if (file.aligned && wrong > 0) {
        text.add(" in place, but ").number(wrong);
        text.add(wrong == 1 ? " of them is not the value that its line says"
                            : " of them are not the values that their lines say");
        if (facts_.repair == refusal::none)
            text.add("; mapcheck --fill mends them");
        return;
    }
    // The table is aligned and has no wrong values here, so a CR without a line feed is the one
    // thing left that kept it from the first outcome.
    if (file.aligned) {
        const line_count lines = facts_.of(finding_kind::lone_cr).count;
        text.add(" in place, but map2tbl reads ").count(lines, "line", "lines");
        text.add(" on past a CR that ends ").add(lines == 1 ? "it" : "them").add(" in an editor");
        if (facts_.repair == refusal::none)
            text.add(lines == 1 ? "; mapcheck --fill mends it" : "; mapcheck --fill mends them");
        return;
    }
    text.add(", not aligned: ");
    if (file.first_misplaced_line != 0) {
        text.add("from line ").number(file.first_misplaced_line).add(" on, the entries stand in the wrong place");
    } else if (file.entries < aligned_entries) {
        // The entries fill the table from its start, so their count gives the first code without
        // one: 120 entries reach 0xF7, and 0xF8 to 0xFF have none. With 127, only 0xFF is left,
        // which is worded as a single code.
        const auto from = static_cast<unsigned>(first_table_code + file.entries);
        if (from == last_table_code)
            text.add("code 0xFF has no entry");
        else
            text.add("codes ").code(from).add(" to 0xFF have no entry");
    } else {
        // With 130 entries, 2 stand after that of 0xFF.
        text.number(file.entries - aligned_entries).add(" more after the entry of code 0xFF");
    }
    if (facts_.repair == refusal::none)
        text.add("; mapcheck --fill repairs it");
}

} // namespace

// The wording and its text buffer live on the stack for this call alone, and no reference to the
// facts is kept after it.
MAP2TBL_OWN_FRAME void report_check(const check_facts& facts, check_report& to)
{
    wording words(facts);
    words.report(to);
}

namespace {

// Why the reader of the file's notation could not read the blocking line.
void describe_unread(const repair_plan& plan, fixed_text& text)
{
    // The words name no line: report_unread sends them alone with the line beside them, and
    // report_refusal puts them after its own opening.
    switch (plan.unread) {
    case notation_fault::none:
        break;
    case notation_fault::tcl_not_row:
        text.add("where the Tcl page has a row, the line is not 16 values of four hexadecimal digits, and --fill "
                 "cannot tell which codes it gives");
        break;
    case notation_fault::tcl_row_outside:
        text.add("the row stands outside a Tcl page, before its number or past its 16 rows, and --fill cannot tell "
                 "which codes it gives");
        break;
    case notation_fault::tcl_short_page:
        text.add("the Tcl page whose number stands here ends before its 16 rows, and --fill cannot tell which codes "
                 "it leaves out");
        break;
    case notation_fault::tcl_page_again:
        text.add("the Tcl page whose number stands here is given again, and --fill cannot tell which of its values "
                 "are right");
        break;
    case notation_fault::tcl_stray_line:
        text.add("the line is neither a comment, the Tcl file's header, a page's number nor a row of 16 values, and "
                 "--fill cannot tell what it gives");
        break;
    case notation_fault::charmap_bytes:
        // Two notations share this fault but write their bytes differently, so the reader's
        // notation chooses which forms the message names.
        text.add(plan.form.read_notation() == notation::ucm_charmap
                ? "the entry's bytes are not written \\xHH"
                : "the entry's bytes are not written /xHH, /dDDD or /OOO");
        text.add(", and --fill cannot tell which code it gives");
        break;
    case notation_fault::charmap_byte_above_ff:
        text.add("a byte of the entry is written above 255, and --fill cannot tell which code it gives");
        break;
    case notation_fault::charmap_no_value:
        text.add("the entry gives its character by a name alone, without its value <UXXXX>, and --fill cannot tell "
                 "what it stands for");
        break;
    case notation_fault::charmap_range:
        text.add("the line gives a range of characters, which --fill does not spell out: give each byte a line of its "
                 "own");
        break;
    case notation_fault::charmap_stray_line:
        text.add("the line stands between CHARMAP and END CHARMAP, but is neither an entry nor a comment, and --fill "
                 "cannot tell what it gives");
        break;
    case notation_fault::csv_field:
        text.add("the line's code or value goes on past its closing quote, or has none, and --fill cannot tell where "
                 "it ends");
        break;
    case notation_fault::csv_value:
        text.add("the value is not written 0xXXXX or U+XXXX, and --fill cannot tell whether it is hexadecimal");
        break;
    case notation_fault::csv_code_two_ways:
    case notation_fault::csv_value_two_ways: {
        // The field's digits, read in each base.
        const char* const field = plan.unread_field.data();
        // Both sums treat each character as a digit from 0 to 9, so the field must hold nothing
        // else and end in a zero byte. The value 8364 comes out as 0x8364 in hexadecimal and as
        // 0x20AC in decimal, and the message shows both.
        std::uint32_t hex = 0;
        std::uint32_t decimal = 0;
        for (const char* c = field; *c != 0; ++c) {
            hex = hex * 16 + static_cast<std::uint32_t>(*c - '0');
            decimal = decimal * 10 + static_cast<std::uint32_t>(*c - '0');
        }
        const bool code = plan.unread == notation_fault::csv_code_two_ways;
        // Codes and values are shown by different methods of the text, and so each of the two
        // numbers is sent through the one that fits the field.
        text.add(code ? "the code " : "the value ").add(field).add(" is ");
        (code ? text.code(hex) : text.value(hex)).add(" in hexadecimal and ");
        (code ? text.code(decimal) : text.value(decimal))
            .add(" in decimal, and no other line tells which: --fill does not guess");
        break;
    }
    case notation_fault::ucm_precision:
        text.add("the mark after the entry's bytes is not one of |0 to |4, and --fill cannot tell whether the byte has "
                 "that value");
        break;
    }
}

} // namespace

// Does nothing for any other refusal, so it can be called with whatever plan there is. Unlike
// report_refusal, it does not say "not repaired".
void report_unread(const repair_plan& plan, check_report& to)
{
    if (plan.why_not != refusal::notation_unread)
        return;
    fixed_text text;
    describe_unread(plan, text);
    to.finding(level::error, plan.blocking_line, text.c_str());
}

void report_refusal(const repair_plan& plan, check_report& to, const line_origin* where)
{
    fixed_text text;
    text.add("not repaired: ");
    if (where != nullptr && where->path != nullptr)
        text.add("line ").number(where->line).add(" of ").add(where->path).add(": ");
    switch (plan.why_not) {
    // Returns with the opening already composed but not sent, so a plan without a refusal reports
    // nothing.
    case refusal::none:
        return;
    case refusal::utf16:
        text.add("the file looks like UTF-16 text");
        break;
    case refusal::cr_only:
        text.add("the lines end in CR alone");
        break;
    case refusal::no_entry:
        if (plan.whole_page)
            text.add("the page defines no byte from 0x80 to 0xFF: its table would hold no character");
        else
            text.add("the file gives no entry");
        break;
    case refusal::code_above_ff:
        text.add("code ")
            .code(plan.blocking_code)
            .add(" is above 0xFF, and --fill cannot tell which byte it stands for");
        break;
    case refusal::code_not_one_byte:
        text.add("the line's code is not one byte as map2tbl reads it, and --fill cannot tell what the line means");
        break;
    case refusal::repeat_differs:
        text.add("code ")
            .code(plan.blocking_code)
            .add(" is given again with another value, and --fill cannot tell which is right");
        break;
    case refusal::long_line:
        text.add("the line is longer than ")
            .number(max_line_chars)
            .add(" characters, and --fill cannot tell what it gives");
        break;
    case refusal::after_mark:
        text.add("this mapping line stands after the end-of-file mark 0x1A, and --fill cannot tell whether it "
                 "belongs to the table");
        break;
    case refusal::comments_full:
        text.add("the comments of the lines up to this one are more than the ")
            .number(comment_store::room)
            .add(" bytes that mapcheck keeps for them here");
        break;
    // The two refusals differ only in what the rest of the cut comment would do when read as a
    // line, and the choice below picks those words.
    case refusal::comment_gives_entry:
    case refusal::comment_cut_by_zero:
        text.add("kept whole, the comment of code ")
            .code(plan.blocking_code)
            .add(" runs past ")
            .number(max_line_chars)
            .add(" characters, and map2tbl would read its rest as a line that ")
            .add(plan.why_not == refusal::comment_gives_entry ? "gives an entry" : "a zero byte cuts short");
        break;
    case refusal::imported:
        // Only the first of the plan's imports is named, even where the file has more.
        text.add("the line takes codes from ")
            .add(plan.imports[0].name.data())
            .add(", which map2tbl does not read, and --fill does not make them up: put those lines here");
        break;
    case refusal::decimal_ambiguous:
        text.add("the codes look decimal, but run from ")
            .number(plan.decimal_low)
            .add(" to ")
            .number(plan.decimal_high);
        // Where the number stops.
        if (plan.decimal_high == 0xFFFFFFFF)
            text.add(" or more");
        text.add(", not 0 to 127 as pointers or 128 to 255 as bytes: --fill cannot tell what they stand for");
        break;
    case refusal::value_not_as_written:
        text.add("the value of code ")
            .code(plan.blocking_code)
            .add(" is not what the line says, and --fill keeps the file's values");
        break;
    case refusal::value_sequence:
        text.add("code ")
            .code(plan.blocking_code)
            .add(" stands for a sequence of several characters, which a table cannot hold: give it one");
        break;
    case refusal::u_plus_above_ffff:
        text.add("the value of code ").code(plan.blocking_code).add(", written U+XXXX, is ");
        // Two bounds are at work: 16 bits for an entry, and 0x10FFFF for Unicode. U+1F600 is shown
        // with its value, while 0x110000 is told as beyond Unicode without one.
        if (plan.blocking_value > 0x10FFFF)
            text.add("above 0x10FFFF, beyond Unicode, and no entry of 16 bits can hold it");
        else
            text.value(plan.blocking_value).add(", above 0xFFFF: no entry of 16 bits can hold it");
        break;
    case refusal::zero_byte:
        text.add("a zero byte cuts the line short, and --fill cannot tell what the line means");
        break;
    case refusal::notation_unread:
        describe_unread(plan, text);
        break;
    case refusal::utf16_odd_byte:
        text.add("the UTF-16 text ends in an odd byte, half a character, which --fill cannot write as UTF-8");
        break;
    case refusal::utf16_lone_surrogate:
        if (plan.lone_surrogates == 1)
            text.add("the UTF-16 text has a surrogate without its pair on this line, which --fill cannot write as "
                     "UTF-8");
        else
            text.add("the UTF-16 text has ")
                .number(plan.lone_surrogates)
                .add(" surrogates without their pairs, the first on this line, which --fill cannot write as UTF-8");
        break;
    case refusal::too_many_entry_lines:
        text.add("more than ").number(repair_plan::max_entry_lines).add(" lines give entries");
        break;
    case refusal::unheld_page:
        // The same words as the check uses for such a page, here behind "not repaired: ".
        add_hold(text, plan.hold, plan.two_byte_codes);
        break;
    case refusal::too_many_missing:
        text.add("the file leaves out ")
            .number(plan.missing_codes)
            .add(" of the 128 codes 0x80 to 0xFF, too many to make up; if it is a whole page, --whole-page "
                 "leaves them undefined");
        break;
    }
    // With a path the line is 0, as a number from another file would be taken for a line of the
    // checked one.
    to.finding(level::error,
        where == nullptr             ? plan.blocking_line
            : where->path == nullptr ? where->line
                                     : 0,
        text.c_str());
}

void report_hold(const hold_verdict& hold, line_count two_byte_codes, check_report& to)
{
    // add_hold has no words for this case, and without the return an empty note would be sent.
    if (hold.hold == page_hold::held)
        return;
    fixed_text text;
    add_hold(text, hold, two_byte_codes);
    // As in report_whole_file, a page that differs from ASCII but can be held is a note, and the
    // others are errors.
    to.finding(level_of(!hold.held()), 0, text.c_str());
}

namespace {

void report_read_as(notation n, check_report& to)
{
    fixed_text text;
    text.add("--fill reads the file as ").add(notation_words(n));
    to.finding(level::note, 0, text.c_str());
}

} // namespace

// Tells how --fill takes the file's text before it repairs anything. These are all notes, as they
// describe what is done and not what is wrong, and a file read as it is gets none.
void report_form(text_form form, check_report& to)
{
    switch (form) {
    case text_form::as_is:
        break;
    case text_form::cr_line_ends:
        to.finding(level::note, 0, "--fill ends the lines in CR LF");
        break;
    case text_form::utf16_le:
    case text_form::utf16_be:
        to.finding(level::note, 0, "--fill writes the UTF-16 text as UTF-8, without a byte order mark");
        break;
    case text_form::without_mark:
        to.finding(level::note, 0, dropped_mark);
        break;
    // A pointer counts from the start of the upper half: pointer 5 becomes the byte 0x85, and 127
    // becomes 0xFF.
    case text_form::decimal_pointers:
        to.finding(level::note, 0,
            "--fill reads the codes as decimal pointers 0 to 127, and writes each as the byte "
            "0x80 + n");
        break;
    case text_form::decimal_bytes:
        to.finding(level::note, 0, "--fill reads the codes as decimal bytes 128 to 255, and writes them 0xXX");
        break;
    case text_form::decimal_pointers_and_values:
        to.finding(level::note, 0,
            "--fill reads the codes as decimal pointers 0 to 127 and the values as decimal, and writes each code as "
            "the byte 0x80 + n and each value 0xXXXX");
        break;
    case text_form::decimal_bytes_and_values:
        to.finding(level::note, 0,
            "--fill reads the codes as decimal bytes 128 to 255 and the values as decimal, and writes them 0xXX and "
            "0xXXXX");
        break;
        // Another notation's form, by the notation's name.
#define MAP2TBL_NOTATION_FORM_CASE(name, words, whole_page) case text_form::name:
        // Expands to one case label for each notation in the list, and all of them run into the
        // call below. A notation added to the list is covered here without a change, as long as
        // text_form has an enumerator of the same name.
        MAP2TBL_NOTATIONS(MAP2TBL_NOTATION_FORM_CASE)
#undef MAP2TBL_NOTATION_FORM_CASE
        report_read_as(notation_of(form), to);
        break;
    }
}

// Compares the table that the repair makes, not the one that the file gives now, with the page
// that the file names.
void report_named_page(const code_page& page, const page_values& table, check_report& to)
{
    const std::size_t differing = differences(page.values, table);
    fixed_text text;
    // Both openings leave a bracket open after the title, and the words after them close it, so
    // the two must go on ending alike.
    if (differing == 0)
        text.add("the repair's table is ").add(page.name.data()).add(" (").add(page.title.data());
    else
        text.add("the repair's table differs from ").add(page.name.data()).add(" (").add(page.title.data());
    text.add("), which the file names");
    if (differing > 0)
        text.add(", at ").count(differing, "code", "codes");
    to.finding(level::note, 0, text.c_str());
    // The text has been sent by now and can serve for the neighbours, which are told only when the
    // table is the named page itself.
    if (differing == 0)
        report_neighbours(table, text, to);
}

// Tells what the repaired file will hold that the original does not say, or says in another way.
// Each part is silent when it has nothing to tell, so a plan without such changes reports nothing.
void report_invented(const repair_plan& plan, std::uint16_t fill, check_report& to)
{
    fixed_text text;
    if (plan.drop_mark)
        to.finding(level::note, 0, dropped_mark);
    if (plan.mended_u_plus > 0) {
        text.add("--fill: ").count(plan.mended_u_plus, "value", "values");
        text.add(plan.mended_u_plus == 1 ? " written U+XXXX is written 0xXXXX" : " written U+XXXX are written 0xXXXX");
        to.finding(level::note, 0, text.c_str());
    }
    if (plan.dropped_hints > 0) {
        text.clear();
        text.add("--fill drops the direction hint before ").count(plan.dropped_hints, "value", "values");
        text.add(": a table holds the value alone");
        to.finding(level::note, 0, text.c_str());
    }
    // The function is called once for each run, with its first and last code, so equal arguments
    // mean a run of one. Each run gets a note of its own with the same fill value, and the text is
    // cleared at the start of each call.
    plan.for_each_missing_run([&](unsigned code, unsigned end) {
        text.clear();
        text.add("--fill gives ");
        if (code == end)
            text.add("code ").code(code);
        else
            text.add("codes ").code(code).add(" to ").code(end);
        text.add(", which the file leaves out, the value ").value(fill).add(" and the comment #UNDEFINED");
        to.finding(level::note, 0, text.c_str());
    });
}

namespace {

// A folder that an import was looked for in, as the report shows it:
// "." for the current one, and without the separator after it but for a
// root.
void add_folder(fixed_text& text, const char* folder)
{
    std::size_t size = text_length(folder);
    if (size == 0) {
        text.add(".");
        return;
    }
    // Takes off one separator at the end, so "maps/" is shown as "maps". A lone "/" is kept by the
    // test of the size, which also makes it valid to read the byte before the last. "C:\" is kept
    // because of the colon, as without its separator it would mean the current folder of that
    // drive.
    if (size > 1 && (folder[size - 1] == '/' || folder[size - 1] == '\\') && folder[size - 2] != ':'
        && folder[size - 2] != '/' && folder[size - 2] != '\\')
        --size;
    text.add(folder, size);
}

// The import, where it stands: "the line imports NAME", or "line N of
// FILE imports NAME" inside an imported file.
void add_import(fixed_text& text, const import_event& e)
{
    // A null holder means that the import stands in the checked file itself, whose line goes with
    // the finding and is therefore not written here.
    if (e.holder == nullptr)
        text.add("the line");
    else
        text.add("line ").number(e.line).add(" of ").add(e.holder);
    text.add(" imports ").add(e.name);
    // The dots show that the name goes on beyond the part that is told.
    if (e.trouble == import_trouble::long_name)
        text.add("...");
}

// Why an import is not followed, after add_import, from hidden_name on:
// what stands at its path, or what its file holds, told by its path and
// line and never by its text.
void add_kind_trouble(fixed_text& text, const import_event& e)
{
    // Only for troubles from hidden_name on; add_trouble sends no other. An earlier one would pass
    // the test for links below and give an index before the start of the array.
    if (e.trouble == import_trouble::hidden_name) {
        text.add(", a hidden name: --fill reads no hidden file");
        return;
    }
    // The order is that of the enumerators from folder to link_loop, as the index is the distance
    // from folder. A kind put between them needs its words in the same place here.
    constexpr const char* kinds[] = {"a folder", "a FIFO", "a device", "a socket",
        "a symbolic link that leads to no file", "a symbolic link in a loop of links"};
    if (e.trouble <= import_trouble::link_loop) {
        text.add(", but ")
            .add(e.path)
            .add(" is ")
            .add(kinds[static_cast<unsigned char>(e.trouble) - static_cast<unsigned char>(import_trouble::folder)])
            .add(": --fill reads only regular files");
        return;
    }
    if (e.trouble == import_trouble::unopened) {
        text.add(", but ").add(e.path).add(" cannot be opened: --fill takes nothing of it");
        return;
    }
    // What is left are files that were opened but whose text was not accepted. The inner line is
    // the one in the imported file, not the line of the import, and is told for all but a file
    // without any mapping line.
    text.add(", and ");
    if (e.trouble == import_trouble::no_mapping_line) {
        text.add(e.path).add(" holds no mapping line");
    } else {
        text.add("line ").number(e.inner_line).add(" of ").add(e.path);
        if (e.trouble == import_trouble::zero_byte)
            text.add(" holds a zero byte");
        else if (e.trouble == import_trouble::long_line)
            text.add(" is longer than ").number(max_line_chars).add(" characters");
        else
            text.add(" is not a line of a mapping file");
    }
    text.add(": --fill takes nothing of it");
}

// Why an import is not followed, after add_import.
void add_trouble(fixed_text& text, const import_event& e)
{
    static_assert(max_import_name == 40, "the words below tell it");
    // Indexed by the enumerator's number, so there must be an entry for each one before
    // hidden_name, in the same order. The last three are only openings, which the code below
    // completes with a depth, a path or a list of folders.
    constexpr const char* words[] = {"", ", a name longer than 40 characters", ", an absolute name",
        ", a name with a drive", ", a name with '..'", ", which is ", ", an import inside ", ", which is "};
    const auto trouble = static_cast<unsigned char>(e.trouble);
    // This has to come before the array is used, which has no entries from hidden_name on.
    if (e.trouble >= import_trouble::hidden_name) {
        add_kind_trouble(text, e);
        return;
    }
    text.add(words[trouble]);
    if (e.trouble == import_trouble::too_deep)
        text.number(max_import_depth).add(" imports, deeper than --fill follows");
    // The test is by range, so it covers the absolute name, the name with a drive and the one with
    // "..", and relies on their standing next to each other in the enumeration.
    if (e.trouble >= import_trouble::absolute_name && e.trouble <= import_trouble::parent_name)
        text.add(": --fill reads only in the file's folders");
    if (e.trouble == import_trouble::loop)
        text.add(e.path).add(" again: the imports go round in a loop");
    if (e.trouble != import_trouble::not_found)
        return;
    std::array<char, max_import_path + 1> folder{};
    unsigned folders = 0;
    // Counts the folders first, as the words depend on it: one gives "not in A", three give "in
    // none of A, B and C". The second loop asks for each folder again, so a single buffer does for
    // all of them.
    while (folders < import_folders && import_folder(e.base, folders, folder.data()))
        ++folders;
    text.add(folders == 1 ? "not in " : "in none of ");
    for (unsigned k = 0; k < folders; ++k) {
        if (k > 0)
            text.add(k + 1 == folders ? " and " : ", ");
        (void)import_folder(e.base, k, folder.data());
        add_folder(text, folder.data());
    }
}

} // namespace

void report_import(const import_event& import, import_told told, check_report& to)
{
    fixed_text text;
    level how = level::note;
    // A line number is given only for an import in the checked file. For one inside an imported
    // file the line is 0, and the text says where it stands.
    line_count line = import.holder == nullptr ? import.line : 0;
    switch (told) {
    case import_told::read:
        text.add("--fill reads ").add(import.path).add(" in the place of ");
        if (import.holder == nullptr)
            text.add("this line");
        else
            text.add("line ").number(import.line).add(" of ").add(import.holder);
        break;
    case import_told::unneeded:
        text.add(import.path).add(" gives no entry: its import changes nothing in the table");
        // The message names a file and what it lacks, not the line that imports it, so it is told
        // for the file as a whole.
        line = 0;
        break;
    case import_told::refused:
        // The only case that is an error, as here the repair itself has failed.
        how = level::error;
        text.add("not repaired: ");
        add_import(text, import);
        add_trouble(text, import);
        break;
    case import_told::checked:
        // Tells during a check what --fill would do. A trouble found here uses the same words as a
        // refusal, but stays a note.
        if (import.trouble == import_trouble::none) {
            add_import(text, import);
            text.add(", which map2tbl does not read: mapcheck --fill reads ").add(import.path).add(" in its place");
        } else {
            text.add("mapcheck --fill refuses it: ");
            add_import(text, import);
            add_trouble(text, import);
        }
        break;
    }
    to.finding(how, line, text.c_str());
}

} // namespace map2tbl
