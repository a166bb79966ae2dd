// Which form a mapping file must be read in to be repaired, decided from
// what a reading of it found: text that map2tbl misreads as a whole is
// mended before anything else (text_form.hpp). A file in two forms at
// once shows the second only once it is read in the first: each reading
// tells the next form, the earliest step first, and --fill reads the
// file again in all of them until a reading tells none.
#ifndef MAP2TBL_MENDED_FORM_HPP
#define MAP2TBL_MENDED_FORM_HPP

#include "mapcheck/check_findings.hpp"
#include "mapcheck/text_form.hpp"

namespace map2tbl {

text_form mended_form(const check_facts& facts);

} // namespace map2tbl

#endif
