// A chart of a code table as a web page: one self-contained HTML file,
// with no request to anywhere, that any browser opens from disk and that
// prints on one A4 or Letter page. It goes out through a message piece by
// piece in fixed memory, as the other listings do, and is the same bytes
// on every system: all of it is ASCII but the tables' names.
#ifndef MAP2TBL_HTML_CHART_HPP
#define MAP2TBL_HTML_CHART_HPP

#include "codepages/code_pages.hpp"
#include "message.hpp"

#include <span>

namespace map2tbl {

// The name a chart shows a table by: a file's name is the system's, and
// only the caller knows how to write it. add_to writes its bytes (UTF-8);
// the chart escapes them.
class chart_name {
public:
    virtual void add_to(message& out) const = 0;

protected:
    ~chart_name() = default;
};

// The chart of a table that check_table accepts: its name and what
// identify says of it, the grid of its entries from code 0x80 on, and
// for a table of 128 entries codes 0x00 to 0x7F apart, as ASCII. Where
// the table resembles a known code page, each cell where they differ
// shows both values and is marked.
void html_chart(std::span<const unsigned char> table, const chart_name& name, message& out);

// Two tables in one grid, the first's values with the second's where
// they differ, each such cell marked.
void html_comparison(std::span<const unsigned char> first, const chart_name& first_name,
    std::span<const unsigned char> second, const chart_name& second_name, message& out);

// The chart of a known code page, with what describe_code_page says of it.
void html_code_page_chart(const code_page& page, message& out);

// The page that lists every known code page, with its names, and links to
// its chart, the file named as its ready table with the extension .HTM.
void html_chart_index(message& out);

} // namespace map2tbl

#endif
