// The POSIX calls through which the replacing file writes, as a table
// that a test may change, so that a call fails as a full disk or a bad
// disk would make it fail: the seam of the platform's tests.
#ifndef MAP2TBL_POSIX_SYSTEM_CALLS_HPP
#define MAP2TBL_POSIX_SYSTEM_CALLS_HPP

#include <cstddef>
#include <sys/types.h>

namespace map2tbl {

struct system_calls {
    int (*open)(const char* name, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* data, std::size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
};

// The calls in use: the system's own, unless a test put others there.
extern system_calls posix_calls;

// The system's own calls.
system_calls real_system_calls();

} // namespace map2tbl

#endif
