// Running the checker in memory, with mapcheck's own calls, for the tests
// and the fuzzers: its whole report as text, the table it predicts, and
// the repair.
#ifndef MAP2TBL_CHECK_SUPPORT_HPP
#define MAP2TBL_CHECK_SUPPORT_HPP

#include "mapcheck/check_wording.hpp"
#include "mapcheck/fill_repair.hpp"
#include "mapcheck/mapping_check.hpp"
#include "mapcheck/plain_check.hpp"
#include "support/memory_io.hpp"
#include "support/reference_model.hpp"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace map2tbl::test_support {

// printf into a string.
template <class... Args> std::string format(const char* form, Args... args)
{
    std::array<char, 512> text{};
    (void)std::snprintf(text.data(), text.size(), form, args...);
    return text.data();
}

// The findings as mapcheck prints them, less the file's name:
// "LINE: error: TEXT", ": note: TEXT" for the file as a whole, and the
// summary last.
class text_report final : public check_report {
public:
    void finding(level how, std::uint64_t line, const char* text) override
    {
        if (line > 0)
            all += std::to_string(line);
        all += how == level::error ? ": error: " : ": note: ";
        all += text;
        all += '\n';
    }
    void summary(const char* text) override { all += std::string("= ") + text + "\n"; }
    std::string all;
};

// The code table of the entries it is told of.
class table_of final : public entry_watch {
public:
    void entry(std::uint16_t value) override
    {
        table += static_cast<char>(entry_low_byte(value));
        table += static_cast<char>(entry_high_byte(value));
    }
    std::string table = table_header_text;
};

struct check_run {
    bool read = false; // the file was read to its end
    int read_error = 0;
    bool right = false;
    bool aligned = false;
    std::string report; // every finding, then the summary
    std::string table; // the table that the check predicts
    std::string fill_report; // what --fill says: a refusal, or the codes it invents
    std::string import_report; // without a fill value: what the check says of imports
    std::vector<std::string> tried; // the paths of imports, as they were opened
    std::optional<std::string> repair; // what --fill writes, when it repairs
    // How far --fill came; without it, written, or how the reading for
    // the page that the file names failed.
    fill_status fill = fill_status::refused;
    int fill_error = 0; // the error number of its open or read
    text_forms form; // how --fill reads the file for it, one form after another
    repair_outcome written{};
    // Why the plan of the last reading is not sound, and its line.
    refusal why_not = refusal::none;
    line_count blocking_line = 0;
};

// No message runs past two lines of 80 columns, the file's name aside:
// the report's lines begin after the name.
inline constexpr std::size_t max_message_chars = 160;

inline std::size_t longest_message(const std::string& report)
{
    std::size_t longest = 0;
    for (std::size_t at = 0; at < report.size();) {
        std::size_t end = report.find('\n', at);
        end = end == std::string::npos ? report.size() : end;
        longest = end - at > longest ? end - at : longest;
        at = end + 1;
    }
    return longest;
}

// How a check is run: set with the named steps, check_setup().block(7).fill(0).
struct check_setup {
    std::size_t block_size = memory_source::never; // the source's blocks
    std::size_t fail_offset = memory_source::never;
    std::size_t fail_mended_offset = memory_source::never; // when the file is read again in its mended form
    std::size_t fail_again_offset = memory_source::never; // when the file is read for the repair
    bool fail_open_again = false; // the file cannot be opened again
    bool fail_output = false; // where the repair goes cannot be opened
    std::size_t fail_write = memory_sink::never; // the write of the repair that fails
    std::size_t storage_size = 4096; // the reader's block
    std::optional<std::uint16_t> fill_value;
    std::optional<std::string> changed; // what the repair's reading finds, when the file has changed
    std::optional<std::string> mended_changed; // what the reading in the mended form finds, when it has changed
    std::vector<std::size_t> again_blocks; // the first blocks of the repair's reading
    code_page named{}; // what the file's name says; index no_code_page: nothing
    bool whole_page = false; // --whole-page
    // The files that imports may name, by path, and the mapping file's
    // own name.
    struct import_file {
        std::string path;
        std::string bytes;
        std::size_t fail_offset = memory_source::never;
        import_trouble kind = import_trouble::none; // folder to link_loop: what stands there instead of a file
        std::optional<std::string> in_repair; // what the repair's reading finds, where it has changed
    };
    std::vector<import_file> imports;
    std::string file_name = "MAP.TXT";

    check_setup& block(std::size_t n) { return block_size = n, *this; }
    check_setup& fail_at(std::size_t n) { return fail_offset = n, *this; }
    check_setup& fail_mended_at(std::size_t n) { return fail_mended_offset = n, *this; }
    check_setup& fail_again_at(std::size_t n) { return fail_again_offset = n, *this; }
    check_setup& no_open_again() { return fail_open_again = true, *this; }
    check_setup& no_output() { return fail_output = true, *this; }
    check_setup& fail_write_at(std::size_t n) { return fail_write = n, *this; }
    check_setup& storage(std::size_t n) { return storage_size = n, *this; }
    check_setup& fill(std::uint16_t value) { return fill_value = value, *this; }
    check_setup& as_whole_page() { return whole_page = true, *this; }
    check_setup& read_again(std::string bytes) { return changed = std::move(bytes), *this; }
    check_setup& read_mended(std::string bytes) { return mended_changed = std::move(bytes), *this; }
    check_setup& again_first_blocks(std::vector<std::size_t> sizes) { return again_blocks = std::move(sizes), *this; }
    check_setup& with_import(std::string path, std::string bytes, std::size_t fail = memory_source::never)
    {
        imports.push_back({std::move(path), std::move(bytes), fail, import_trouble::none, std::nullopt});
        return *this;
    }
    // Something that is no regular file at path.
    check_setup& with_other(std::string path, import_trouble kind)
    {
        imports.push_back({std::move(path), "", memory_source::never, kind, std::nullopt});
        return *this;
    }
    // An import whose bytes change after the check's reading.
    check_setup& with_changing_import(std::string path, std::string bytes, std::string in_repair)
    {
        imports.push_back(
            {std::move(path), std::move(bytes), memory_source::never, import_trouble::none, std::move(in_repair)});
        return *this;
    }
    check_setup& called(std::string name) { return file_name = std::move(name), *this; }
    check_setup& name(const char* file_name)
    {
        if (!code_page_of_file_name(file_name, named))
            named.index = no_code_page;
        return *this;
    }
};

// The notation that the plain model reads a file in form in, where form
// is one.
inline std::optional<model::notation_kind> model_notation(text_form form)
{
    switch (form) {
    case text_form::glibc_charmap:
        return model::notation_kind::glibc;
    case text_form::ucm_charmap:
        return model::notation_kind::ucm;
    case text_form::tcl_encoding:
        return model::notation_kind::tcl;
    case text_form::console_map:
        return model::notation_kind::console;
    case text_form::csv:
        return model::notation_kind::csv;
    default:
        return std::nullopt;
    }
}

// The bytes of a file as the plain model mends them in form, for the
// table that a repair in that form must give.
inline std::string mended_bytes(std::string_view bytes, text_form form)
{
    switch (form) {
    case text_form::as_is:
        break;
    case text_form::cr_line_ends:
        return model::cr_lf_ends(bytes);
    case text_form::utf16_le:
        return model::utf8_of_utf16(bytes, true);
    case text_form::utf16_be:
        return model::utf8_of_utf16(bytes, false);
    case text_form::without_mark:
        return std::string(bytes.substr(utf8_byte_order_mark.size()));
    case text_form::decimal_pointers:
        return model::hex_of_decimal_codes(bytes, true);
    case text_form::decimal_bytes:
        return model::hex_of_decimal_codes(bytes, false);
    case text_form::glibc_charmap:
        return model::mapping_of_notation(bytes, model::notation_kind::glibc);
    case text_form::ucm_charmap:
        return model::mapping_of_notation(bytes, model::notation_kind::ucm);
    case text_form::tcl_encoding:
        return model::mapping_of_notation(bytes, model::notation_kind::tcl);
    case text_form::console_map:
        return model::mapping_of_notation(bytes, model::notation_kind::console);
    case text_form::csv:
        return model::mapping_of_notation(bytes, model::notation_kind::csv);
    case text_form::decimal_pointers_and_values:
        return model::hex_of_decimal_codes(bytes, true, true);
    case text_form::decimal_bytes_and_values:
        return model::hex_of_decimal_codes(bytes, false, true);
    }
    return std::string(bytes);
}

// The same in forms, one after another.
inline std::string mended_bytes(std::string_view bytes, const text_forms& forms)
{
    std::string text(bytes);
    for (std::size_t i = 0; i < forms.size(); ++i)
        text = mended_bytes(text, forms[i]);
    return text;
}

// The files of a repair in memory: the file read again, as it is or as
// it has changed, failing where it is told to, and the repair written.
class memory_repair_files final : public repair_files {
public:
    memory_repair_files(std::string_view bytes, const check_setup& setup)
        : bytes_(bytes)
        , setup_(setup)
    {
    }

    byte_source* open_again(reading why, int& error) override
    {
        ++openings;
        if (setup_.fail_open_again) {
            error = ENOENT;
            return nullptr;
        }
        reading_ = why;
        if (why == reading::mended_check) {
            again_.emplace(setup_.mended_changed ? std::string_view(*setup_.mended_changed) : bytes_, setup_.block_size,
                setup_.fail_mended_offset);
        } else {
            again_.emplace(setup_.changed ? std::string_view(*setup_.changed) : bytes_, setup_.block_size,
                setup_.fail_again_offset);
            again_->set_block_sizes(setup_.again_blocks);
        }
        return &*again_;
    }

    byte_sink* open_output(int& error) override
    {
        if (setup_.fail_output) {
            error = EACCES;
            return nullptr;
        }
        output.emplace(setup_.fail_write);
        return &*output;
    }

    byte_source* open_import(const char* path, unsigned depth, import_trouble& kind) override
    {
        tried.emplace_back(path);
        for (const check_setup::import_file& f : setup_.imports) {
            if (f.path == path) {
                if (f.kind != import_trouble::none) {
                    kind = f.kind;
                    return nullptr;
                }
                const bool changed = reading_ == reading::repair && f.in_repair;
                imported_[depth].emplace(changed ? *f.in_repair : f.bytes, setup_.block_size, f.fail_offset);
                return &*imported_[depth];
            }
        }
        return nullptr;
    }

    const char* file_name() const override { return setup_.file_name.c_str(); }
    bool same_file(const char* path, const char* other) override { return std::string_view(path) == other; }

    int openings = 0;
    std::optional<memory_sink> output; // where the repair went, once it was opened
    std::vector<std::string> tried; // the paths of imports, as they were opened

private:
    std::string_view bytes_;
    const check_setup& setup_;
    reading reading_ = reading::mended_check;
    std::optional<memory_source> again_;
    std::array<std::optional<memory_source>, max_import_depth> imported_;
};

// The first reading, its report, and with a fill value the repair, all as
// mapcheck runs them.
inline check_run run_check(std::string_view bytes, const check_setup& setup = check_setup())
{
    check_run run;
    const auto checker = std::make_unique<mapping_checker>();
    checker->name_code_page(setup.named);
    if (setup.whole_page)
        checker->take_as_whole_page();
    std::vector<unsigned char> storage(setup.storage_size + mapping_input::copy_slack, 0x0A);
    memory_source source(bytes, setup.block_size, setup.fail_offset);
    table_of table;
    run.read = checker->check(source, storage, &table);
    run.read_error = checker->read_error();
    run.table = table.table;
    if (!run.read)
        return run;
    text_report report;
    report_check(checker->facts(), report);
    run.report = report.all;
    run.right = checker->table_right();
    run.aligned = checker->aligned();
    memory_repair_files files(bytes, setup);
    if (!setup.fill_value) {
        text_report told;
        report_imports(checker->plan(), files, told);
        run.import_report = told.all;
        run.tried = files.tried;
        // As mapcheck checks without --fill: a file in another notation is
        // read again, for the page that it names.
        const fill_result named = report_page_named(*checker, files, report, storage);
        run.report = report.all;
        run.fill = named.status;
        run.fill_error = named.error;
        run.form = named.form;
        run.why_not = checker->plan().why_not;
        run.blocking_line = checker->plan().blocking_line;
        return run;
    }
    text_report fill_report;
    std::vector<unsigned char> raw(setup.storage_size);
    const fill_result result = fill_repair(*checker, files, *setup.fill_value, fill_report, raw, storage);
    run.fill = result.status;
    run.fill_error = result.error;
    run.form = result.form;
    run.written = result.written;
    if (files.output)
        run.repair = files.output->bytes;
    run.fill_report = fill_report.all;
    run.tried = files.tried;
    run.why_not = checker->plan().why_not;
    run.blocking_line = checker->plan().blocking_line;
    return run;
}

} // namespace map2tbl::test_support

#endif
