// Where a check tells what it found, one line of text at a time.
#ifndef MAP2TBL_CHECK_REPORT_HPP
#define MAP2TBL_CHECK_REPORT_HPP

#include "mapcheck/line_count.hpp"

namespace map2tbl {

class check_report {
public:
    enum class level : unsigned char { error, note };

    // A finding about line (from 1), or about the file as a whole (0).
    virtual void finding(level how, line_count line, const char* text) = 0;
    // The closing line: the entries and whether they are right.
    virtual void summary(const char* text) = 0;

protected:
    ~check_report() = default;
};

} // namespace map2tbl

#endif
