#include "mapping_check.hpp"

#include "converter.hpp"
#include "mapping_reader.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string_view>

namespace map2tbl {

namespace {

constexpr std::size_t block_size = std::size_t{64} * 1024;
constexpr unsigned first_code = 0x80;
constexpr unsigned last_code = 0xFF;
// More lines than this with codes above 0x7FFF make a double-byte file.
constexpr std::size_t double_byte_lines = 16;
// Findings of one kind listed one by one before the rest are counted.
constexpr std::size_t listed_per_kind = 10;

std::string hex4(unsigned value)
{
    std::array<char, 8> text{};
    (void)std::snprintf(text.data(), text.size(), "0x%04X", value & 0xFFFF);
    return text.data();
}

std::string places(std::size_t n)
{
    static const std::array<const char*, 10> words = {"no", "one place", "two places", "three places", "four places",
        "five places", "six places", "seven places", "eight places", "nine places"};
    return n < words.size() ? words[n] : std::to_string(n) + " places";
}

// The raw bytes as they pass to the reader: what the reader's characters
// no longer show (CRs, zero bytes, the first bytes of the file).
class watching_source final : public byte_source {
public:
    explicit watching_source(byte_source& source)
        : source_(source)
    {
    }

    result read(unsigned char* data, std::size_t size) override
    {
        const result got = source_.read(data, size);
        for (std::size_t i = 0; i < got.count; ++i, ++offset_) {
            const unsigned char c = data[i];
            if (offset_ < first_.size())
                first_[offset_] = c;
            if (offset_ < sampled && c == 0)
                ++zeros_[offset_ % 2];
            cr_ += c == 0x0D ? 1 : 0;
            lf_ += c == 0x0A ? 1 : 0;
            crlf_ += (previous_ == 0x0D && c == 0x0A) ? 1 : 0;
            previous_ = c;
        }
        return got;
    }

    bool looks_like_utf16() const
    {
        if ((first_[0] == 0xFF && first_[1] == 0xFE) || (first_[0] == 0xFE && first_[1] == 0xFF))
            return true;
        // Text in UTF-16 has a zero byte in every other place.
        const std::size_t sample = std::min<std::size_t>(offset_, sampled) / 2;
        return sample >= 8 && (zeros_[0] * 10 >= sample * 8 || zeros_[1] * 10 >= sample * 8);
    }
    bool lines_end_in_cr_alone() const { return lf_ == 0 && cr_ >= 2; }
    bool crlf() const { return crlf_ > 0 && crlf_ * 2 >= lf_; }

private:
    static constexpr std::size_t sampled = 4096;
    byte_source& source_;
    std::size_t offset_ = 0;
    std::array<unsigned char, 2> first_{};
    std::array<std::size_t, 2> zeros_{};
    std::size_t cr_ = 0;
    std::size_t lf_ = 0;
    std::size_t crlf_ = 0;
    unsigned char previous_ = 0;
};

// The bytes that the reader read with a 0x1A but never handed out, then
// the rest of the file.
class rest_source final : public byte_source {
public:
    rest_source(std::span<const unsigned char> held, byte_source& source)
        : held_(held)
        , source_(source)
    {
    }

    result read(unsigned char* data, std::size_t size) override
    {
        if (held_.empty())
            return source_.read(data, size);
        const std::size_t count = std::min(size, held_.size());
        std::copy_n(held_.begin(), count, data);
        held_ = held_.subspan(count);
        return {count, 0};
    }

private:
    std::span<const unsigned char> held_;
    byte_source& source_;
};

// A short quotation of text for a message.
std::string quote(const unsigned char* text, std::size_t size)
{
    std::string q;
    for (std::size_t i = 0; i < size && q.size() < 16; ++i) {
        const unsigned char c = text[i];
        if (c < 0x20 || c >= 0x7F) {
            if (i > 0)
                break;
            std::array<char, 8> byte{};
            (void)std::snprintf(byte.data(), byte.size(), "0x%02X", c);
            return std::string("the byte ") + byte.data();
        }
        if (is_field_space(c))
            break;
        q += static_cast<char>(c);
    }
    return "'" + q + "'";
}

class checker {
public:
    explicit checker(mapping_report& report)
        : report_(report)
    {
    }

    // Takes one mapping line, as the reader gave it.
    void take(line_buffer& buffer, std::size_t size)
    {
        const bool ends_line = size > 0 && buffer[size - 1] == 0x0A;
        physical_.append(reinterpret_cast<const char*>(buffer.data()), ends_line ? size - 1 : size);

        line_scan scan{};
        if (explain_mapping_line(buffer, scan))
            take_scan(buffer, scan, size);
        ++pieces_;
        if (ends_line)
            end_line();
    }

    // Ends the last line, and reports what only the whole file shows.
    void finish()
    {
        if (!physical_.empty() || pieces_ > 0)
            end_line();
        report_negative_codes();
        if (high_ > listed_per_kind)
            error(0, std::to_string(high_ - listed_per_kind) + " more lines have codes above 0xFF");
        report_.findings.insert(report_.findings.end(), pending_.begin(), pending_.end());
        pending_.clear();
    }

    std::size_t line() const { return line_; }

private:
    // Findings about the current line wait for its end: when it turns out
    // to be longer than a mapping line, that says all.
    void error(std::size_t line, std::string text)
    {
        pending_.push_back({finding::severity::error, line, std::move(text)});
    }
    void note(std::size_t line, std::string text)
    {
        pending_.push_back({finding::severity::note, line, std::move(text)});
    }

    void report_negative_codes()
    {
        if (negative_.size() > double_byte_lines) {
            error(negative_.front(),
                std::to_string(negative_.size())
                    + " lines have codes above 0x7FFF, which map2tbl takes as negative and drops: this is a file for "
                      "a double-byte code page, which one code table cannot hold");
            return;
        }
        for (const std::size_t line : negative_)
            error(line, "the code is above 0x7FFF: map2tbl takes it as negative, and the line gives no entry");
    }

    void take_scan(const line_buffer& buffer, const line_scan& scan, std::size_t size)
    {
        const unsigned char* text = buffer.data();
        bool blank = true;
        for (std::size_t i = 0; i < scan.text_size; ++i)
            blank = blank && is_field_space(text[i]);

        if (scan.first.outcome == field_outcome::failed) {
            if (!blank && pieces_ == 0) {
                if (line_ == 1 && size >= 3 && text[0] == 0xEF && text[1] == 0xBB && text[2] == 0xBF)
                    error(line_,
                        "a UTF-8 byte order mark stands before the first line: map2tbl cannot read its code, "
                        "and the line gives no entry");
                else
                    error(line_,
                        "the code cannot be read (it begins with " + quote(text + scan.first.start, size)
                            + "): map2tbl takes it as 0, and the line gives no entry");
            }
            return;
        }
        if (pieces_ > 0 && scan.char_nr >= first_table_code)
            ++later_piece_entries_;
        if (pieces_ == 0 && scan.text_size == max_line_chars)
            cut_inside_ = true;

        const std::int16_t code = scan.char_nr;
        if (code < 0) {
            negative_.push_back(line_);
            return;
        }
        if (code < first_table_code)
            return;
        const auto unsigned_code = static_cast<unsigned>(code);
        if (unsigned_code > last_code) {
            if (high_++ < listed_per_kind)
                error(line_,
                    "code " + code_text(unsigned_code)
                        + " is above 0xFF: it gives an entry that no byte stands for, and the entries after it "
                          "stand one place late");
        }

        table_entry entry{code, scan.uni_symb, line_, true, pieces_ > 0};
        const std::string what = "code " + code_text(unsigned_code);
        switch (scan.second.outcome) {
        case field_outcome::failed:
            entry.has_value = false;
            if (scan.second.start >= scan.text_size)
                note(line_, what + " has no value, as the file marks an undefined code: its entry is 0x0000");
            else
                error(line_,
                    "the value of " + what + " cannot be read (it begins with " + quote(text + scan.second.start, size)
                        + "): its entry is 0x0000");
            break;
        case field_outcome::too_large:
            error(line_, "the value of " + what + " has more than 32 bits: its entry is 0xFFFF");
            break;
        case field_outcome::read:
            if (scan.second.joined)
                error(line_,
                    "the value of " + what + " stops before " + quote(text + scan.second.end, size) + ": its entry is "
                        + hex4(scan.uni_symb) + ", not what the line says");
            break;
        case field_outcome::not_scanned:
            break;
        }
        if (pieces_ == 0)
            line_entry_ = report_.entries.size();
        report_.entries.push_back(entry);
    }

    void end_line()
    {
        if (pieces_ > 1 && (later_piece_entries_ > 0 || cut_inside_)) {
            pending_.clear();
            std::string text = "the line is longer than 254 characters: map2tbl reads it as " + std::to_string(pieces_)
                + " lines of its own, ";
            if (later_piece_entries_ == 1)
                text += "and its later pieces give one more entry";
            else if (later_piece_entries_ > 1)
                text += "and its later pieces give " + std::to_string(later_piece_entries_) + " more entries";
            else
                text += "and what stands after its first 254 characters is lost";
            error(line_, std::move(text));
        }
        report_.findings.insert(report_.findings.end(), pending_.begin(), pending_.end());
        pending_.clear();
        report_.lines.push_back({physical_, line_entry_});
        physical_.clear();
        line_entry_.reset();
        pieces_ = 0;
        later_piece_entries_ = 0;
        cut_inside_ = false;
        ++line_;
    }

    mapping_report& report_;
    std::string physical_;
    std::optional<std::size_t> line_entry_;
    std::size_t line_ = 1;
    std::size_t pieces_ = 0;
    std::size_t later_piece_entries_ = 0;
    bool cut_inside_ = false;
    std::size_t high_ = 0;
    std::vector<std::size_t> negative_;
    std::vector<finding> pending_;
};

// Missing, repeated and out-of-order codes among 0x80 to 0xFF.
void check_order(mapping_report& report)
{
    std::array<std::size_t, last_code + 1> first_line{}; // 0: not given
    std::size_t repeats = 0;
    std::size_t out_of_order = 0;
    unsigned highest = 0;
    for (const table_entry& e : report.entries) {
        const auto code = static_cast<unsigned>(e.code);
        if (code > last_code || e.from_later_piece) // a long line's pieces are reported with it
            continue;
        if (first_line[code] != 0) {
            if (repeats++ < listed_per_kind)
                report.findings.push_back({finding::severity::error, e.line,
                    "code " + code_text(code) + " is given again (first on line " + std::to_string(first_line[code])
                        + "): its second entry stands where the next code belongs, and the entries after it stand "
                          "one place late",
                    true});
            continue;
        }
        first_line[code] = e.line;
        if (code < highest) {
            if (out_of_order++ == 0)
                report.findings.push_back({finding::severity::error, e.line,
                    "code " + code_text(code) + " comes after " + code_text(highest)
                        + ": map2tbl keeps the lines in file order, so the entries stand out of place",
                    true});
        }
        highest = std::max(highest, code);
    }
    if (out_of_order > 1)
        report.findings.push_back({finding::severity::error, 0,
            std::to_string(out_of_order)
                + " codes in all come after a higher one: the lines are not in ascending "
                  "order of code",
            true});

    // A run of missing codes shifts the entries after it. A file that gives
    // none of them is not for this table at all, which is said elsewhere.
    if (std::all_of(first_line.begin(), first_line.end(), [](std::size_t line) { return line == 0; }))
        return;
    std::size_t shift = 0;
    for (unsigned code = first_code; code <= last_code; ++code) {
        if (first_line[code] != 0)
            continue;
        unsigned end = code;
        while (end < last_code && first_line[end + 1] == 0)
            ++end;
        shift += end - code + 1;
        // The line where the codes should have stood: the next code's.
        std::size_t line = end < last_code ? first_line[end + 1] : 0;
        if (line == 0)
            line = report.entries.empty() ? 0 : report.entries.back().line;
        std::string text = code == end ? "code " + code_text(code) + " is missing"
                                       : "codes " + code_text(code) + " to " + code_text(end) + " are missing";
        if (end < last_code && out_of_order == 0)
            text += ": the entries from " + code_text(end + 1) + " on stand " + places(shift) + " early";
        else if (end == last_code)
            text += ": the table has no entry for " + std::string(code == end ? "it" : "them");
        else
            text += ": the entries after it stand early";
        report.findings.push_back({finding::severity::error, line, text, true});
        code = end;
    }
}

} // namespace

bool mapping_report::has_errors() const
{
    return !aligned || std::any_of(findings.begin(), findings.end(), [](const finding& f) {
        return f.level == finding::severity::error;
    });
}

std::size_t mapping_report::first_misplaced() const
{
    std::size_t k = 0;
    while (k < entries.size() && k < aligned_entries && static_cast<unsigned>(entries[k].code) == first_code + k)
        ++k;
    return k;
}

std::string code_text(unsigned code)
{
    std::array<char, 8> text{};
    (void)std::snprintf(text.data(), text.size(), code <= 0xFF ? "0x%02X" : "0x%04X", code & 0xFFFF);
    return text.data();
}

mapping_report check_mapping(byte_source& source)
{
    mapping_report report;
    watching_source watched(source);
    std::vector<unsigned char> storage(block_size + mapping_input::copy_slack);
    mapping_input file_1(watched, storage);
    checker lines(report);
    line_buffer buffer{};
    while (file_1.read_mapping_line(buffer))
        lines.take(buffer, file_1.line_size());
    const std::size_t last_line = lines.line();
    lines.finish();
    report.read_error = file_1.error();
    report.crlf = watched.crlf();

    // What follows the first 0x1A is never read by map2tbl: say so when it
    // would have given entries.
    if (file_1.ended_at_mark()) {
        const std::size_t mark_line = last_line;
        rest_source rest(file_1.unread_after_mark(), watched);
        mapping_input after(rest, storage);
        std::size_t entries = 0;
        std::int16_t char_nr = 0;
        std::uint16_t uni_symb = 0;
        while (after.read_mapping_line(buffer))
            if (scan_mapping_line(buffer, char_nr, uni_symb) && char_nr >= first_table_code)
                ++entries;
        if (entries > 0)
            report.findings.push_back({finding::severity::error, mark_line,
                "the end-of-file mark 0x1A ends the input here: " + std::to_string(entries)
                    + " mapping lines after it are never read, and their entries are missing"});
    }

    if (watched.looks_like_utf16()) {
        // Every other byte is zero, which ends each line's text: the line
        // findings would only repeat that.
        report.findings.clear();
        report.findings.push_back({finding::severity::error, 1,
            "the file looks like UTF-16 text: map2tbl reads single bytes, and a zero byte ends each line's text; "
            "save it as ASCII or UTF-8"});
    } else if (watched.lines_end_in_cr_alone()) {
        // The whole file is one line: what else could be said of it only
        // follows from that.
        report.findings.clear();
        report.findings.push_back({finding::severity::error, 1,
            "the lines end in CR alone: map2tbl ends a line only at a line feed, so it reads the whole file as "
            "one line, cut into pieces of 254 characters"});
    } else {
        check_order(report);
    }
    if (report.entries.empty())
        report.findings.push_back(
            {finding::severity::error, 1, "the file gives no entry: the table is the header alone"});

    // In line order, what concerns the whole file last.
    std::stable_sort(report.findings.begin(), report.findings.end(), [](const finding& a, const finding& b) {
        return (a.line == 0 ? SIZE_MAX : a.line) < (b.line == 0 ? SIZE_MAX : b.line);
    });
    report.aligned = report.entries.size() == aligned_entries && report.first_misplaced() == aligned_entries;

    // A repair is sound when every code of 0x80 to 0xFF that the file
    // gives has one value that was read, and nothing else spoils the
    // table: then the codes only need ordering and the gaps filling.
    report.repairable = report.read_error == 0;
    for (const finding& f : report.findings)
        if (f.level == finding::severity::error && !f.order)
            report.repairable = false;
    std::array<std::optional<std::uint16_t>, last_code + 1> values{};
    for (const table_entry& e : report.entries) {
        const auto code = static_cast<unsigned>(e.code);
        if (code > last_code) {
            report.repairable = false;
            continue;
        }
        if (values[code] && *values[code] != e.value)
            report.repairable = false;
        values[code] = e.value;
    }
    return report;
}

namespace {

bool repair_holds(const mapping_report& report, const std::string& fixed)
{
    // The lines kept as they were must give no entry in the repair either:
    // the repair is read back by the same rules and must be aligned.
    struct text_source final : byte_source {
        explicit text_source(const std::string& text)
            : rest(text)
        {
        }
        result read(unsigned char* data, std::size_t size) override
        {
            const std::size_t count = std::min(size, rest.size());
            std::copy_n(rest.begin(), count, data);
            rest.remove_prefix(count);
            return {count, 0};
        }
        std::string_view rest;
    } source(fixed);
    const mapping_report again = check_mapping(source);
    if (!again.aligned || again.has_errors())
        return false;
    for (std::size_t k = 0; k < aligned_entries; ++k) {
        const auto code = static_cast<unsigned>(first_code + k);
        const auto given = std::find_if(report.entries.begin(), report.entries.end(),
            [&](const table_entry& e) { return static_cast<unsigned>(e.code) == code; });
        if (given != report.entries.end() && given->value != again.entries[k].value)
            return false;
    }
    return true;
}

} // namespace

std::string table_of(const mapping_report& report)
{
    std::string table(table_header.begin(), table_header.end());
    for (const table_entry& e : report.entries) {
        table += static_cast<char>(e.value & 0xFF);
        table += static_cast<char>(e.value >> 8);
    }
    return table;
}

std::string summarize(const mapping_report& report)
{
    const std::size_t n = report.entries.size();
    std::string text = std::to_string(n) + (n == 1 ? " entry" : " entries");
    if (report.aligned)
        return text + ", aligned: entry k stands for code 0x80 + k";
    text += ", not aligned: ";
    const std::size_t k = report.first_misplaced();
    if (k < n && k < aligned_entries)
        return text + "from code " + code_text(static_cast<unsigned>(report.entries[k].code) & 0xFFFF)
            + " on, the entries stand in the wrong place";
    if (n < aligned_entries)
        return text + "codes " + code_text(static_cast<unsigned>(first_code + n)) + " to 0xFF have no entry";
    return text + std::to_string(n - aligned_entries) + " more after the entry of code 0xFF";
}

namespace {

std::string fill_mapping(const mapping_report& report, std::uint16_t fill)
{
    const std::string line_end = report.crlf ? "\r\n" : "\n";
    std::array<const table_entry*, last_code + 1> given{};
    std::array<std::size_t, last_code + 1> given_line{};
    for (std::size_t i = 0; i < report.entries.size(); ++i) {
        const auto code = static_cast<unsigned>(report.entries[i].code);
        if (code <= last_code && given[code] == nullptr) {
            given[code] = &report.entries[i];
            given_line[code] = i;
        }
    }
    // The comment of each entry: its line's text from the first '#' on.
    std::vector<std::string> comments(report.entries.size());
    for (const file_line& l : report.lines) {
        if (!l.entry)
            continue;
        // A repaired line stays one mapping line: "0xXX<TAB>0xXXXX<TAB>",
        // the comment and the line feed in max_line_chars characters.
        const std::size_t hash = l.text.find('#');
        if (hash != std::string::npos)
            comments[*l.entry] = l.text.substr(hash, max_line_chars - 13);
    }

    std::string out;
    bool placed = false;
    for (const file_line& l : report.lines) {
        if (!l.entry) {
            out += l.text + line_end;
            continue;
        }
        if (placed)
            continue;
        placed = true;
        for (unsigned code = first_code; code <= last_code; ++code) {
            std::array<char, 24> numbers{};
            if (given[code] != nullptr) {
                (void)std::snprintf(
                    numbers.data(), numbers.size(), "0x%02X\t0x%04X", code, unsigned{given[code]->value});
                const std::string& comment = comments[given_line[code]];
                out += numbers.data();
                if (!comment.empty())
                    out.append("\t").append(comment);
                out += line_end;
            } else {
                (void)std::snprintf(numbers.data(), numbers.size(), "0x%02X\t0x%04X", code, unsigned{fill});
                out.append(numbers.data()).append("\t#UNDEFINED").append(line_end);
            }
        }
    }
    return out;
}

} // namespace

std::optional<std::string> repair_mapping(const mapping_report& report, std::uint16_t fill)
{
    if (!report.repairable)
        return std::nullopt;
    std::string fixed = fill_mapping(report, fill);
    if (!repair_holds(report, fixed))
        return std::nullopt;
    return fixed;
}

} // namespace map2tbl
