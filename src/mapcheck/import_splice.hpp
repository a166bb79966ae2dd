// A mapping file with each "@import NAME" line replaced by the lines of
// the file that it names, and so on within those, as --fill reads and
// repairs it: map2tbl does not read imports, and the repair holds their
// lines in their place. Fixed memory: a line's start and a small block
// for each file that is open at once.
#ifndef MAP2TBL_IMPORT_SPLICE_HPP
#define MAP2TBL_IMPORT_SPLICE_HPP

#include "byte_io.hpp"
#include "mapcheck/check_report.hpp"
#include "mapcheck/file_digest.hpp"
#include "mapcheck/import_paths.hpp"
#include "mapcheck/line_count.hpp"
#include "mapping_reader.hpp"

#include <array>
#include <cstddef>

namespace map2tbl {

// Where the files that imports name are opened: paths are written in the
// bytes that messages show (UTF-8 where the system's names are UTF-16).
class import_files {
public:
    // The regular file at path, for an import depth imports deep (0: the
    // mapping file's own), open until the next opening at that depth or
    // until the repair ends; nullptr where there is none, with kind set
    // to what stands there instead where something does (folder to
    // link_loop), and left alone where nothing does.
    virtual byte_source* open_import(const char* path, unsigned depth, import_trouble& kind) = 0;
    // The mapping file's name, as the messages show it.
    virtual const char* file_name() const = 0;
    // True when the two paths name one file.
    virtual bool same_file(const char* path, const char* other) = 0;

protected:
    ~import_files() = default;
};

// Opens, through files, the file that NAME (name_size characters of
// name) names for an import depth imports deep in the file at base: in
// base's folder, or the first of the folders above it that holds one.
// Gives it, with its path at path (max_import_path + 1 characters), or
// nullptr with kind set to not_found, or to what stands at path where
// that is no regular file: the search goes no further.
byte_source* find_import(import_files& files, const char* base, const char* name, std::size_t name_size, unsigned depth,
    char* path, import_trouble& kind);

// The fingerprints of the first imported files in the order that a
// reading closes them, which a later reading is held to.
struct import_prints {
    static constexpr unsigned kept = 16;
    std::array<file_print, kept> prints{}; // none is {0, 0}, which holds the place of a file not read
    bool held = false; // false: a reading records them; true: it is held to them
};

// The file of source with its imports spliced in. A name that is refused
// or not found stops it: its reads then fail with import_stopped, and
// stopped() tells why.
class import_splice final : public byte_source {
public:
    static constexpr int import_stopped = -1000;

    // report, where not nullptr, is told of each file that is read;
    // prints, where not nullptr, records or holds the fingerprints of
    // the imported files.
    import_splice(byte_source& source, import_files& files, check_report* report, import_prints* prints = nullptr);

    result read(unsigned char* data, std::size_t size) override;

    // The import that stopped it; its trouble is none while none did.
    const import_event& stopped() const { return stopped_; }
    // The path of the imported file whose read failed; nullptr where it
    // was the mapping file.
    const char* failed_path() const { return failed_path_; }
    // Makes the reading note where its line `line` comes from (counted in
    // line feeds from 1), which origin() then tells once it is read.
    void locate(line_count line) { wanted_line_ = line; }
    // Where the line that locate asked for comes from; a line of 0 where
    // the reading did not come to it.
    line_origin origin() const { return {origin_depth_ > 0 ? origin_path_.data() : nullptr, origin_line_}; }
    // The path of the first imported file whose bytes differ from the
    // fingerprint that prints holds; nullptr where none does.
    const char* changed_path() const { return changed_ ? changed_path_.data() : nullptr; }

private:
    // A file being read: set when it is opened (start).
    struct level {
        byte_source* source;
        std::array<unsigned char, 64> in;
        std::size_t pos;
        std::size_t end;
        line_count line;
        line_count entries; // lines that give entries, in it and its imports
        line_count mapping_lines; // lines of the notation, in it and its imports
        line_count import_line; // of the import that it stands for, in the file above
        bool has_bytes;
        bool ended;
        byte_digest digest; // of its bytes
        unsigned char line_end; // of the import line that it replaces: 0 none, 1 LF, 2 CR LF
        std::array<char, max_import_path + 1> path; // but the mapping file's
        std::array<char, max_import_name + 1> name; // of the import that it stands for
        void start(byte_source& from, unsigned char import_end);
    };

    bool next(level& at, unsigned char& c);
    void take(unsigned char c);
    void decide();
    void count_entry(level& at) const;
    void follow();
    void end_level();
    void stop(import_trouble why, const char* path, const char* base);
    bool refuse_line();
    void stop_inside(import_trouble why);
    void note_origin(line_count line);
    void count_out(const unsigned char* data, std::size_t size);
    void close_print(const level& at);
    const char* path_of(unsigned depth) const;
    void queue(const unsigned char* data, std::size_t size);

    import_files& files_;
    check_report* report_;
    std::array<level, max_import_depth + 1> levels_;
    unsigned depth_ = 0;
    line_buffer head_; // the start of the line being read, until it is known to be no import
    std::size_t head_size_ = 0;
    std::size_t dropped_size_ = 0; // of the head of the import line being dropped
    enum class state : unsigned char { line_start, passing, dropping } state_ = state::line_start;
    bool after_mark_ = false; // past a 0x1A, where map2tbl stops: nothing more is followed
    bool done_ = false;
    int error_ = 0;
    const char* failed_path_ = nullptr;
    // The import of the line being dropped.
    line_count import_line_ = 0;
    std::size_t name_size_ = 0;
    std::array<char, max_import_name + 1> name_;
    unsigned char import_end_ = 0; // as level::line_end
    unsigned char last_ = 0;
    // What is made and not yet handed out: a line's start, or a line end.
    const unsigned char* out_ = nullptr;
    std::size_t out_pos_ = 0;
    std::size_t out_end_ = 0;
    std::array<char, max_import_path + 1> path_;
    import_event stopped_{};
    import_prints* prints_;
    unsigned closed_ = 0; // imported files read to their end
    bool changed_ = false;
    std::array<char, max_import_path + 1> changed_path_{};
    // The line of the spliced text that is handed out next, and the one
    // whose origin is wanted.
    line_count out_line_ = 1;
    bool out_at_start_ = true;
    line_count wanted_line_ = 0;
    unsigned origin_depth_ = 0;
    line_count origin_line_ = 0;
    std::array<char, max_import_path + 1> origin_path_{};
};

} // namespace map2tbl

#endif
