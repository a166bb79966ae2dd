// Where a conversion's bytes come from and where they go: the mapping file
// is read through a byte_source and the code table written through a
// byte_sink, so that a test can put memory in place of either and make it
// fail at will.
#ifndef MAP2TBL_BYTE_IO_HPP
#define MAP2TBL_BYTE_IO_HPP

#include <cstddef>

namespace map2tbl {

class byte_source {
public:
    struct result {
        std::size_t count; // bytes stored; 0 with error 0 means end of input
        int error; // the system's error number; 0 when the read worked
    };

    // Stores up to size bytes (size > 0) at data.
    virtual result read(unsigned char* data, std::size_t size) = 0;

protected:
    ~byte_source() = default;
};

class byte_sink {
public:
    // Writes all size bytes of data. Gives 0, or the system's error
    // number when the write failed or was cut short.
    virtual int write(const unsigned char* data, std::size_t size) = 0;

protected:
    ~byte_sink() = default;
};

} // namespace map2tbl

#endif
