/*
 * Serves a mapping file as one stream of bytes in which each followed "@import NAME" line gives
 * way to the text of the file it names. The open files form a stack of levels: read() takes bytes
 * from the deepest one, follow() puts an import on top, and end_level() goes back to the importer.
 * The start of each line gathers in head_ until decide() can tell an import from text to be queued
 * for output. Trouble fills stopped_ and sets error_, which read() returns only once the bytes
 * before it have been handed over.
 */
#include "mapcheck/import_splice.hpp"

#include "code_table.hpp"
#include "mapcheck/check_wording.hpp"
#include "text/text_tools.hpp"
#include "text_bytes.hpp"

#include <cstring>

namespace map2tbl {

namespace {

constexpr char import_word[] = "@import";
// Both ends share this array: a lone line feed is the same text from its second byte on.
constexpr unsigned char line_ends[] = {carriage_return, line_feed};

// A part of a name between separators that is "..".
bool is_parent_part(const char* name, std::size_t from, std::size_t to)
{
    return to - from == 2 && name[from] == '.' && name[from + 1] == '.';
}

// The size of the text of path up to its last separator.
std::size_t folder_size(const char* path)
{
    // Stays 0 for a path without a separator, which stands for the current folder; "maps/a.txt"
    // gives 5, the separator included.
    std::size_t size = 0;
    for (std::size_t i = 0; path[i] != 0; ++i)
        size = is_path_separator(path[i]) ? i + 1 : size;
    return size;
}

} // namespace

bool find_import_name(const unsigned char* text, std::size_t size, std::size_t& at, std::size_t& name_size)
{
    constexpr std::size_t length = sizeof import_word - 1;
    std::size_t from = 0;
    while (from < size && is_field_space(text[from]))
        ++from;
    // One byte must follow the word, so the size test also keeps the read at from + length inside
    // the text. A longer word such as "@imports" fails on the byte after the seventh.
    if (size - from <= length || !is_field_space(text[from + length]))
        return false;
    for (std::size_t i = 0; i < length; ++i)
        if (text[from + i] != static_cast<unsigned char>(import_word[i]))
            return false;
    from += length;
    while (from < size && is_field_space(text[from]))
        ++from;
    // NAME is printable ASCII without spaces: a control byte or one from 0x7F up ends it just as
    // '#' does, so "a#b" gives "a". Without a first character the result is false, though both
    // outputs are written.
    std::size_t n = 0;
    while (from + n < size && text[from + n] > 0x20 && text[from + n] < 0x7F && text[from + n] != '#')
        ++n;
    at = from;
    name_size = n;
    return n > 0;
}

import_trouble import_name_trouble(const char* name, std::size_t size)
{
    // Has to come first: follow() passes the full size of NAME but keeps only max_import_name
    // characters of it, so the loops below would otherwise read beyond what was kept.
    if (size > max_import_name)
        return import_trouble::long_name;
    if (name[0] == '/' || name[0] == '\\')
        return import_trouble::absolute_name;
    std::size_t part = 0;
    // Runs one step past the last character so that the end closes the last part as a separator
    // would. In "a/../b" the part from 2 to 4 is the one refused.
    for (std::size_t i = 0; i <= size; ++i) {
        if (i < size && name[i] == ':')
            return import_trouble::drive_name;
        if (i == size || is_path_separator(name[i])) {
            if (is_parent_part(name, part, i))
                return import_trouble::parent_name;
            part = i + 1;
        }
    }
    // A hidden file, or one in a hidden folder, is no page's fragment: a
    // part that begins with '.', but for the step ".".
    part = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i == size || is_path_separator(name[i])) {
            // The size test lets the step "." through; ".." was refused by the first pass, which
            // also means that a drive or parent name is told before a hidden one.
            if (i - part > 1 && name[part] == '.')
                return import_trouble::hidden_name;
            part = i + 1;
        }
    }
    return import_trouble::none;
}

bool import_folder(const char* path, unsigned k, char* out)
{
    std::size_t size = folder_size(path);
    if (size > max_import_path)
        return false;
    std::memcpy(out, path, size);
    out[size] = 0;
    // Each step either cuts the last folder off or, where no named folder is left to cut, adds
    // "../". For "maps/sub/a.txt" the folder is "maps/sub/", then "maps/", then "", then "../".
    for (unsigned step = 0; step < k; ++step) {
        // The folder's own part, without the separator after it.
        std::size_t end = size;
        while (end > 0 && (out[end - 1] == '/' || out[end - 1] == '\\'))
            --end;
        // Only separators are left of "/", so end is 0, and "C:/" ends in its colon; an empty path
        // is no root and may still climb.
        if (size > 0 && (end == 0 || out[end - 1] == ':'))
            return false; // a root has no folder above it
        std::size_t start = end;
        while (start > 0 && !is_path_separator(out[start - 1]))
            --start;
        // Cutting "../" or "./" off would not lead to the folder above, so these are kept and
        // climbed from.
        const bool climbs = size == 0 || is_parent_part(out, start, end) || (end - start == 1 && out[start] == '.');
        if (!climbs) {
            size = start;
        } else {
            // The zero written after the text needs the one character that out holds beyond
            // max_import_path.
            if (size + 3 > max_import_path)
                return false;
            std::memcpy(out + size, "../", 3);
            size += 3;
        }
        out[size] = 0;
    }
    return true;
}

// Tries the importing file's folder first, then those above it. On success path holds the file's
// path; where something other than a readable file stands there, it holds the path of that, for
// the message.
byte_source* find_import(import_files& files, const char* base, const char* name, std::size_t name_size, unsigned depth,
    char* path, import_trouble& kind)
{
    for (unsigned k = 0; k < import_folders && import_folder(base, k, path); ++k) {
        const std::size_t size = text_length(path);
        // Passes over this folder only, since the path of the next one up may be shorter.
        if (size + name_size > max_import_path)
            continue;
        std::memcpy(path + size, name, name_size);
        path[size + name_size] = 0;
        kind = import_trouble::none;
        if (byte_source* const found = files.open_import(path, depth, kind))
            return found;
        // What stands in a folder and is no regular file is not passed
        // over for a file of that name further up.
        if (kind != import_trouble::none)
            return nullptr;
    }
    kind = import_trouble::not_found;
    return nullptr;
}

import_splice::import_splice(byte_source& source, import_files& files, check_report* report, import_prints* prints)
    : files_(files)
    , report_(report)
    , prints_(prints)
{
    // Level 0 is the mapping file, which has no import line whose end it could owe.
    levels_[0].start(source, 0);
}

// Levels are used again by later imports, so all counts and flags go back to their beginnings. As
// import_line is cleared too, follow() sets it after this call.
void import_splice::level::start(byte_source& from, unsigned char import_end)
{
    source = &from;
    pos = 0;
    end = 0;
    line = 1;
    entries = 0;
    mapping_lines = 0;
    import_line = 0;
    has_bytes = false;
    ended = false;
    digest = byte_digest{};
    line_end = import_end;
}

const char* import_splice::path_of(unsigned depth) const
{
    return depth == 0 ? files_.file_name() : levels_[depth].path.data();
}

// Keeps the pointer and copies nothing: the bytes must stay as they are until read() has drained
// them, which it does before it takes another byte.
void import_splice::queue(const unsigned char* data, std::size_t size)
{
    out_ = data;
    out_pos_ = 0;
    out_end_ = size;
}

bool import_splice::next(level& at, unsigned char& c)
{
    if (at.pos == at.end) {
        // Once a source has given its end it is not read again, though end_level() may need
        // several rounds for the same level.
        if (at.ended)
            return false;
        const result got = at.source->read(at.in.data(), at.in.size());
        if (got.error != 0) {
            error_ = got.error;
            failed_path_ = depth_ > 0 ? at.path.data() : nullptr;
            return false;
        }
        if (got.count == 0) {
            at.ended = true;
            return false;
        }
        at.has_bytes = true;
        // The digest takes whole blocks as they are read, so it covers import lines and comments
        // as well as what is passed on.
        at.digest.add(at.in.data(), got.count);
        at.pos = 0;
        at.end = got.count;
    }
    c = at.in[at.pos++];
    return true;
}

byte_source::result import_splice::read(unsigned char* data, std::size_t size)
{
    std::size_t n = 0;
    while (n < size) {
        if (out_pos_ < out_end_) {
            const std::size_t left = out_end_ - out_pos_;
            const std::size_t count = left < size - n ? left : size - n;
            std::memcpy(data + n, out_ + out_pos_, count);
            count_out(data + n, count);
            n += count;
            out_pos_ += count;
            continue;
        }
        if (error_ != 0 || done_)
            break;
        level& at = levels_[depth_];
        unsigned char c = 0;
        if (!next(at, c)) {
            // A false next() means an error or the end of the level. The end may queue bytes,
            // follow a last import or leave the level, so the loop goes round again.
            if (error_ == 0)
                end_level();
            continue;
        }
        // An imported file ends at a 0x1A, its own or one of its imports:
        // what follows is no line of a mapping file.
        if (depth_ > 0 && after_mark_) {
            stop_inside(import_trouble::foreign_line);
            continue;
        }
        if (after_mark_ || state_ == state::passing) {
            // Must come before count_out(), which moves the output's line number on.
            if (out_at_start_)
                note_origin(at.line);
            data[n] = c;
            count_out(data + n, 1);
            ++n;
            after_mark_ = after_mark_ || c == end_of_file_mark;
            if (c == line_feed)
                ++at.line;
            if (c == line_feed && !after_mark_)
                state_ = state::line_start;
            continue;
        }
        take(c);
    }
    // An error found after some bytes were gathered waits for the next call, so the text before it
    // is not lost.
    if (n == 0 && error_ != 0)
        return {0, error_};
    return {n, 0};
}

void import_splice::take(unsigned char c)
{
    if (state_ == state::dropping) {
        // map2tbl stops inside the import line, which is then no import
        // to follow: it passes as its first piece and the mark.
        if (c == end_of_file_mark) {
            note_origin(levels_[depth_].line);
            head_[dropped_size_] = c;
            queue(head_.data(), dropped_size_ + 1);
            after_mark_ = true;
            state_ = state::passing;
            return;
        }
        if (c == line_feed) {
            // last_ starts as the last byte of the head, so a carriage return there and a line
            // feed as the first dropped byte still count as a two-byte end.
            import_end_ = last_ == carriage_return ? 2 : 1;
            ++levels_[depth_].line;
            follow();
        }
        last_ = c;
        return;
    }
    head_[head_size_++] = c;
    after_mark_ = after_mark_ || c == end_of_file_mark;
    // A full head is decided without its line feed; the rest of the line is then passed on or
    // dropped, according to what the head holds.
    if (c == line_feed || after_mark_ || head_size_ == max_line_chars)
        decide();
}

void import_splice::count_entry(level& at) const
{
    line_buffer line = head_;
    line[head_size_] = 0;
    std::int16_t code = 0;
    std::uint16_t value = 0;
    if (scan_mapping_line(line, code, value) && gives_entry(code))
        ++at.entries;
}

void import_splice::count_out(const unsigned char* data, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i) {
        out_at_start_ = data[i] == line_feed;
        out_line_ += out_at_start_ ? 1 : 0;
    }
}

void import_splice::note_origin(line_count line)
{
    // A wanted line of 0 asks for nothing, and the first origin found is kept.
    if (wanted_line_ == 0 || out_line_ != wanted_line_ || origin_line_ != 0)
        return;
    origin_depth_ = depth_;
    origin_line_ = line;
    // Copied, since a later import at the same depth overwrites the level's path.
    if (depth_ > 0)
        origin_path_ = levels_[depth_].path;
}

// Whether the line at head_, of an imported file, is refused: it must be
// blank, a comment, an '@' line or a mapping line, and whole in the
// head. Counts the mapping lines.
bool import_splice::refuse_line()
{
    level& at = levels_[depth_];
    std::size_t size = head_size_;
    const bool mark = head_[size - 1] == end_of_file_mark;
    // A head that is full with no end in it may go on in the file. A shorter one without a line
    // feed is just the file's last line.
    if (!mark && head_[size - 1] != line_feed && size == max_line_chars) {
        stop_inside(import_trouble::long_line);
        return true;
    }
    while (size > 0
        && (head_[size - 1] == line_feed || head_[size - 1] == carriage_return || head_[size - 1] == end_of_file_mark))
        --size;
    std::size_t from = 0;
    while (from < size && is_field_space(head_[from]))
        ++from;
    for (std::size_t i = from; i < size; ++i) {
        if (head_[i] == 0) {
            stop_inside(import_trouble::zero_byte);
            return true;
        }
    }
    // The zero byte test comes before this, so it holds for comments and '@' lines too.
    if (from == size || head_[from] == '#' || head_[from] == '@')
        return false;
    line_buffer line{};
    std::memcpy(line.data(), head_.data(), size);
    line_scan scan{};
    (void)explain_mapping_line(line, scan);
    // Each field a number that begins with a digit, and nothing else
    // before the comment: text joined to a field begins no field.
    const auto number = [&](const field_scan& f) {
        return f.outcome == field_outcome::read && line[f.start] >= '0' && line[f.start] <= '9';
    };
    bool sound = number(scan.first);
    // With two fields, only white space may stand between the second and the end of the text. With
    // one, the second field must start at that end, so nothing else was found.
    if (sound && scan.second.outcome == field_outcome::read) {
        sound = number(scan.second);
        for (std::size_t i = scan.second.end; sound && i < scan.text_size; ++i)
            sound = is_field_space(line[i]);
    } else if (sound) {
        sound = scan.second.start == scan.text_size;
    }
    if (!sound) {
        stop_inside(import_trouble::foreign_line);
        return true;
    }
    ++at.mapping_lines;
    return false;
}

void import_splice::decide()
{
    level& at = levels_[depth_];
    if (depth_ > 0 && refuse_line())
        return;
    const bool ended = head_[head_size_ - 1] == line_feed;
    std::size_t at_name = 0;
    std::size_t name_size = 0;
    // A line that holds the mark is passed on as text, even if it reads as an import.
    if (!after_mark_ && find_import_name(head_.data(), head_size_, at_name, name_size)) {
        import_line_ = at.line;
        name_size_ = name_size;
        // Only the kept characters are cut; name_size_ stays whole, so that a longer NAME is still
        // refused as too long.
        const std::size_t kept = name_size < max_import_name ? name_size : max_import_name;
        std::memcpy(name_.data(), head_.data() + at_name, kept);
        name_[kept] = 0;
        const bool crlf = ended && head_size_ >= 2 && head_[head_size_ - 2] == carriage_return;
        last_ = head_[head_size_ - 1];
        dropped_size_ = head_size_;
        head_size_ = 0;
        if (ended) {
            import_end_ = crlf ? 2 : 1;
            // Counted before follow(), which makes another level the current one.
            ++at.line;
            follow();
        } else {
            state_ = state::dropping;
        }
        return;
    }
    note_origin(at.line);
    count_entry(at);
    queue(head_.data(), head_size_);
    head_size_ = 0;
    if (ended) {
        ++at.line;
        state_ = state::line_start;
    } else {
        state_ = state::passing;
    }
}

// For trouble with an import line of the current file, which is therefore the holder.
// stop_inside() is for trouble within an imported file, and tells it at the import line one level
// up.
void import_splice::stop(import_trouble why, const char* path, const char* base)
{
    stopped_.trouble = why;
    stopped_.line = import_line_;
    stopped_.holder = depth_ > 0 ? path_of(depth_) : nullptr;
    stopped_.name = name_.data();
    stopped_.path = path;
    stopped_.base = base;
    error_ = import_stopped;
}

void import_splice::stop_inside(import_trouble why)
{
    const level& at = levels_[depth_];
    stopped_.trouble = why;
    stopped_.line = at.import_line;
    stopped_.holder = depth_ > 1 ? path_of(depth_ - 1) : nullptr;
    stopped_.name = at.name.data();
    stopped_.path = at.path.data();
    stopped_.base = nullptr;
    // A file without a mapping line is refused as a whole, so no line of it is named.
    stopped_.inner_line = why == import_trouble::no_mapping_line ? 0 : at.line;
    error_ = import_stopped;
}

void import_splice::close_print(const level& at)
{
    // Files are numbered in the order they end, inner ones first: where a imports b, b is 0 and a
    // is 1. Prints not yet held are recorded; held ones are compared, and the first file that
    // differs is remembered.
    const unsigned index = closed_++;
    if (prints_ == nullptr || index >= import_prints::kept)
        return;
    const file_print print = at.digest.print();
    if (!prints_->held) {
        prints_->prints[index] = print;
    } else if (!changed_ && prints_->prints[index] != print) {
        changed_ = true;
        changed_path_ = at.path;
    }
}

void import_splice::follow()
{
    state_ = state::line_start;
    const import_trouble named = import_name_trouble(name_.data(), name_size_);
    if (named != import_trouble::none) {
        stop(named, nullptr, nullptr);
        return;
    }
    // Keeps the level opened below at max_import_depth or less.
    if (depth_ == max_import_depth) {
        stop(import_trouble::too_deep, nullptr, nullptr);
        return;
    }
    const char* const base = path_of(depth_);
    import_trouble kind = import_trouble::none;
    byte_source* const found = find_import(files_, base, name_.data(), name_size_, depth_, path_.data(), kind);
    if (found == nullptr) {
        stop(kind, kind == import_trouble::not_found ? nullptr : path_.data(), base);
        return;
    }
    // Compares with each file still open, not with those already ended, so importing one file
    // twice in a row is no loop.
    for (unsigned d = 0; d <= depth_; ++d) {
        if (files_.same_file(path_.data(), path_of(d))) {
            stop(import_trouble::loop, path_of(d), nullptr);
            return;
        }
    }
    level& inner = levels_[depth_ + 1];
    inner.start(*found, import_end_);
    inner.path = path_;
    inner.name = name_;
    inner.import_line = import_line_;
    import_end_ = 0;
    // Raised only when the new level is filled, as path_of() reads its path from here on.
    ++depth_;
    if (report_ != nullptr) {
        import_event read{};
        read.line = import_line_;
        read.holder = depth_ > 1 ? path_of(depth_ - 1) : nullptr;
        read.name = name_.data();
        read.path = path_of(depth_);
        report_import(read, import_told::read, *report_);
    }
}

void import_splice::end_level()
{
    // A last line without a line feed.
    if (state_ == state::line_start && head_size_ > 0) {
        decide();
        return;
    }
    if (state_ == state::dropping) {
        import_end_ = 0;
        follow();
        return;
    }
    if (depth_ == 0) {
        done_ = true;
        return;
    }
    const level& at = levels_[depth_];
    // A file of nothing but comments and blank lines is no mapping file.
    if (at.has_bytes && at.mapping_lines == 0) {
        stop_inside(import_trouble::no_mapping_line);
        return;
    }
    close_print(at);
    // The import line's own end, where the file's last line has none.
    if (state_ == state::passing && !after_mark_ && at.line_end > 0)
        queue(at.line_end == 2 ? line_ends : line_ends + 1, at.line_end == 2 ? 2 : 1);
    if (report_ != nullptr && at.entries == 0) {
        import_event unneeded{};
        unneeded.path = at.path.data();
        report_import(unneeded, import_told::unneeded, *report_);
    }
    // Added to the importer, so a file that only imports others is not told as unneeded when they
    // give entries.
    levels_[depth_ - 1].entries += at.entries;
    levels_[depth_ - 1].mapping_lines += at.mapping_lines;
    --depth_;
    state_ = state::line_start;
}

} // namespace map2tbl
