/*
 * Writes a repaired mapping file and checks it in the same pass. write_repair builds a chain of
 * readers: the original, cut at its first length, then put in the plan's form, then repair_source,
 * which swaps the entry lines for generated ones, then tee_source, which copies to the output
 * whatever is read through it. The converter pulls on the end of that chain, so converting the
 * repair also writes it, while expected_table compares the resulting table. What the converter
 * leaves unread is drained afterwards, and only then are errors, digest and comparison put
 * together.
 */
#include "mapcheck/mapping_repair.hpp"

#include "converter.hpp"
#include "mapcheck/file_digest.hpp"
#include "platform/own_frame.hpp"
#include "text/text_tools.hpp"
#include "text_bytes.hpp"

#include <cstring>

namespace map2tbl {

namespace {

// Hands on what it reads, and writes each byte to out as it goes.
class tee_source final : public byte_source {
public:
    tee_source(byte_source& from, byte_sink& out)
        : from_(from)
        , out_(out)
    {
    }

    result read(unsigned char* data, std::size_t size) override
    {
        // A failed write sticks: each later read gives its error without touching the source.
        if (write_error_ != 0)
            return {0, write_error_};
        const result got = from_.read(data, size);
        // Written before it is handed on, so bytes that a reader buffers and never uses still
        // reach the output.
        if (got.count > 0)
            write_error_ = out_.write(data, got.count);
        if (write_error_ != 0)
            return {0, write_error_};
        return got;
    }

    int write_error() const { return write_error_; }

private:
    byte_source& from_;
    byte_sink& out_;
    int write_error_ = 0;
};

// Compares the table that the repair converts to with the one it must give.
class expected_table final : public byte_sink {
public:
    expected_table(const repair_plan& plan, std::uint16_t fill)
        : plan_(plan)
        , fill_(fill)
    {
    }

    // Takes the table in pieces of any size, with offset_ carried over between calls. One wrong
    // byte, or one past aligned_table_size, clears matches_ for good, yet 0 is returned, so that a
    // wrong table does not stop the repair from being written.
    int write(const unsigned char* data, std::size_t size) override
    {
        for (std::size_t i = 0; i < size; ++i, ++offset_)
            matches_ = matches_ && offset_ < aligned_table_size && data[i] == expected(offset_);
        return 0;
    }

    bool matches() const { return matches_ && offset_ == aligned_table_size; }

private:
    // Entries follow the header, low byte first. With two-byte entries, offset 5 past the header
    // gives k = 2 and remainder 1: the high byte for first_table_code + 2.
    unsigned char expected(std::size_t offset) const
    {
        if (offset < table_header.size())
            return table_header[offset];
        const std::size_t k = (offset - table_header.size()) / table_entry_size;
        const std::uint16_t value = plan_.repaired_value(static_cast<unsigned>(first_table_code + k), fill_);
        return (offset - table_header.size()) % table_entry_size == 0 ? entry_low_byte(value) : entry_high_byte(value);
    }

    const repair_plan& plan_;
    std::uint16_t fill_;
    std::size_t offset_ = 0;
    bool matches_ = true;
};

} // namespace

repair_source::repair_source(
    const repair_plan& plan, byte_source& original, std::uint16_t fill, std::span<unsigned char> raw)
    : plan_(plan)
    , original_(original)
    , fill_(fill)
    , skip_(plan.drop_mark ? utf8_byte_order_mark.size() : 0)
    , raw_(raw)
{
    start_line();
}

void repair_source::start_line()
{
    const std::span<const line_count> lines = plan_.lines();
    dropping_ = next_entry_line_ < lines.size() && lines[next_entry_line_] == line_;
    if (!dropping_)
        return;
    ++next_entry_line_;
    if (!placed_) {
        placed_ = true;
        generating_ = true;
        code_ = first_table_code;
        compose();
    }
}

// The line of the repair for code_: its code and value, its comment as
// the file has it, however long, and its line end.
void repair_source::compose()
{
    const repair_plan::code& given = plan_.of(code_);
    std::span<const char> comment(undefined_comment.data(), undefined_comment.size());
    // A code without a line gets fill_; a line that has no value passes null instead, so that none
    // is written for it.
    const std::uint16_t* value = &fill_;
    if (given.line != 0) {
        comment = plan_.comment(code_);
        value = given.has_value ? &given.value : nullptr;
    }
    const std::size_t start = write_line_start(code_, value, !comment.empty(), generated_.data());
    const char* const line_end = plan_.crlf ? "\r\n" : "\n";
    // The first part views generated_, which the next call overwrites, so read goes on to the next
    // code only when all three parts are out.
    parts_ = {
        std::span<const char>(generated_.data(), start), comment, std::span<const char>(line_end, plan_.crlf ? 2 : 1)};
    part_ = 0;
    part_pos_ = 0;
}

byte_source::result repair_source::read(unsigned char* data, std::size_t size)
{
    std::size_t n = 0;
    while (n < size) {
        // Generated lines go first; raw bytes already read, the dropped line among them, wait.
        if (generating_) {
            const std::span<const char> part = parts_[part_];
            const std::size_t left = part.size() - part_pos_;
            const std::size_t count = left < size - n ? left : size - n;
            // An empty comment may have a null data(), which memcpy must not get even for zero
            // bytes.
            if (count > 0)
                std::memcpy(data + n, part.data() + part_pos_, count);
            n += count;
            part_pos_ += count;
            if (part_pos_ < part.size())
                continue;
            part_pos_ = 0;
            if (++part_ < parts_.size())
                continue;
            if (code_ == last_table_code) {
                generating_ = false;
            } else {
                ++code_;
                compose();
            }
            continue;
        }
        if (raw_pos_ == raw_end_) {
            if (ended_ || pending_error_ != 0)
                break;
            const result got = original_.read(raw_.data(), raw_.size());
            if (got.error != 0) {
                pending_error_ = got.error;
                break;
            }
            if (got.count == 0) {
                ended_ = true;
                break;
            }
            raw_pos_ = 0;
            raw_end_ = got.count;
            // The byte order mark that the plan drops: the file's first
            // three bytes.
            for (; skip_ > 0 && raw_pos_ < raw_end_; --skip_)
                ++raw_pos_;
            const void* const mark = after_mark_ ? nullptr : std::memchr(raw_.data(), end_of_file_mark, raw_end_);
            mark_at_ = mark != nullptr ? static_cast<std::size_t>(static_cast<const unsigned char*>(mark) - raw_.data())
                                       : raw_end_;
            // The skip may have used up all that was read: with two bytes of storage, the first
            // fill is dropped whole and skip_ is still 1.
            continue;
        }
        // Behind the mark no lines are looked for, so nothing there is dropped or counted.
        if (after_mark_) {
            const std::size_t left = raw_end_ - raw_pos_;
            const std::size_t count = left < size - n ? left : size - n;
            std::memcpy(data + n, raw_.data() + raw_pos_, count);
            n += count;
            raw_pos_ += count;
            continue;
        }
        // Up to the next line feed, the mark or the room left, whichever
        // comes first.
        if (raw_pos_ == mark_at_) {
            // The mark goes out even when the line it cuts off is being dropped.
            after_mark_ = true;
            data[n++] = raw_[raw_pos_++];
            continue;
        }
        // At raw_pos_ 10, with room for 5 and the mark at 300, limit is 15; a line feed at 12
        // makes end 13, so it goes with its line. limit is past raw_pos_ here, so each round moves
        // on.
        const std::size_t limit = mark_at_ < raw_pos_ + (size - n) ? mark_at_ : raw_pos_ + (size - n);
        const void* const found = std::memchr(raw_.data() + raw_pos_, line_feed, limit - raw_pos_);
        const std::size_t end = found != nullptr
            ? static_cast<std::size_t>(static_cast<const unsigned char*>(found) - raw_.data()) + 1
            : limit;
        if (!dropping_) {
            std::memcpy(data + n, raw_.data() + raw_pos_, end - raw_pos_);
            n += end - raw_pos_;
        }
        raw_pos_ = end;
        if (found != nullptr) {
            ++line_;
            start_line();
        }
    }
    // Bytes gathered before a failure are returned first, without the error; the next call gives
    // it, and so does each one after.
    if (n == 0 && pending_error_ != 0)
        return {0, pending_error_};
    return {n, 0};
}

MAP2TBL_OWN_FRAME repair_outcome write_repair(const repair_plan& plan, byte_source& original, std::uint16_t fill,
    byte_sink& out, std::span<unsigned char> raw, std::span<unsigned char> block)
{
    // The file may not grow under the repair, which could be written onto
    // it: it is read no further than its length at the first reading, and
    // only then in the form that the repair mends.
    digesting_source again(original, plan.print.length);
    text_form_source text(again, plan.form);
    repair_source repaired(plan, text, fill, raw);
    tee_source written(repaired, out);
    expected_table expected(plan, fill);
    std::array<unsigned char, 32> table_storage{};
    {
        // The scope ends file_1 before block, its storage, is used again below.
        mapping_input file_1(written, block);
        table_output table(expected, table_storage);
        convert(file_1, table);
    }
    // The converter stops at the first 0x1A; the repair goes on after it.
    for (;;) {
        const byte_source::result got = written.read(block.data(), block.size());
        if (got.count == 0)
            break;
    }
    // A failed read of the original shows as the repair's own end.
    const int read_error = repaired.read(block.data(), 1).error;
    // A pass that broke off has digested only part of the file, which would look like a change, so
    // this is judged only when reading and writing both went through.
    const bool changed = read_error == 0 && written.write_error() == 0
        && (plan.changed || again.overran() || again.print() != plan.print);
    return {read_error, written.write_error(), changed,
        expected.matches() && !changed && read_error == 0 && written.write_error() == 0};
}

} // namespace map2tbl
