// What tbl2map shows of a code table and of the known code pages, each
// concern in a header of its own: whether bytes are a code table, the
// table as a mapping file, its chart, the catalogue of the known pages,
// and which page a table is.
#ifndef MAP2TBL_TABLE_LISTING_HPP
#define MAP2TBL_TABLE_LISTING_HPP

#include "tbl2map/code_chart.hpp"
#include "tbl2map/identification.hpp"
#include "tbl2map/mapping_listing.hpp"
#include "tbl2map/page_catalogue.hpp"
#include "tbl2map/table_check.hpp"

#endif
