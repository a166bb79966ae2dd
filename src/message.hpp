// Messages composed in fixed storage: a message is built from pieces and
// goes out through a byte_sink, in one write when it fits the storage and
// in several when a long name makes it larger. Nothing is allocated.
#ifndef MAP2TBL_MESSAGE_HPP
#define MAP2TBL_MESSAGE_HPP

#include "byte_io.hpp"

#include <array>
#include <cstddef>

namespace map2tbl {

class message;

// A decimal number, into a message.
message& add_number(message& text, std::size_t n);

class message {
public:
    static constexpr std::size_t storage_size = 256;

    explicit message(byte_sink& to)
        : to_(to)
    {
    }
    message(const message&) = delete;
    message& operator=(const message&) = delete;

    message& add(const char* text); // a zero-terminated text
    message& add(const char* data, std::size_t size);

    // Writes what is still held; gives 0, or the error number of the
    // first write that failed. Nothing is written after a failure.
    int send();

private:
    // Writes the pieces held so far, keeping back the start of a UTF-8
    // sequence that the next piece completes: a console that shows the
    // text gets whole characters.
    void write_held();
    void write(std::size_t count);

    byte_sink& to_;
    int error_ = 0;
    std::size_t used_ = 0;
    std::array<char, storage_size> text_;
};

} // namespace map2tbl

#endif
