// The value that the tests' mapping files give a code: ASCII's below
// 0x80, as a code table's page must have there, and 0x2500 + code, a box
// character, from 0x80 on.
#ifndef MAP2TBL_TEST_BOX_VALUE_HPP
#define MAP2TBL_TEST_BOX_VALUE_HPP

namespace map2tbl::test_support {

inline unsigned box_value(unsigned code) { return code < 0x80 ? code : 0x2500 + code; }

} // namespace map2tbl::test_support

#endif
