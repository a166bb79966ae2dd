#!/usr/bin/env python3
"""Holds tools/make_code_pages.py's choice of names to a small made-up
registry data: a name that a registry gives a multi-byte encoding, a
double-byte page or ASCII names no page, and is kept with its reason,
whatever table the encoding's single bytes give; the pages' own names and
the registries' names of their tables still name them. Needs none of the
registries installed.

    python3 tests/code_page_generator_test.py
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import code_page_sources as sources  # noqa: E402
import make_code_pages as generator  # noqa: E402

ASCII = list(range(0x80))
LATIN1 = ASCII + list(range(0x80, 0x100))
KATAKANA = [None] * 0x21 + list(range(0xFF61, 0xFFA0)) + [None] * 0x20
# Shift_JIS: its lead bytes decode nothing alone, and its single bytes
# are the katakana of JIS X 0201.
SHIFT_JIS = sources.MultiByte(ASCII + KATAKANA)
# cp932 gives 0x80 a C1 control and 0xA0 and 0xFD to 0xFF private use
# characters, which the single-byte page leaves undefined.
CP932 = sources.MultiByte(ASCII + [0x80] + KATAKANA[1:0x20] + [0xF8F0] + KATAKANA[0x21:0x7D] + [0xF8F1, 0xF8F2, 0xF8F3])
# Arabic percent sign at 0x25, as glibc has cp864.
CP864_LOW = ASCII[:0x25] + [0x066A] + ASCII[0x26:]
CP864_HIGH = [0x00B0 + k % 0x40 for k in range(0x80)]
# JIS X 0201's Roman half, a 7-bit set: the yen sign and the overline.
ISO646_JP = [0xA5 if c == 0x5C else 0x203E if c == 0x7E else c for c in range(0x80)] + [None] * 0x80


def page(key, values, own=()):
    return {"key": key, "title": key, "values": [v or 0 for v in values], "own": list(own), "file": key.upper()}


def registries():
    return {
        "glibc's iconv": [
            ("SJIS", ["SHIFT_JIS"], SHIFT_JIS),
            ("UTF-8", ["UTF8"], sources.MultiByte(ASCII + [None] * 0x80)),
            ("ANSI_X3.4-1968", ["US-ASCII"], ASCII + [None] * 0x80),
            ("ISO-8859-1", ["ISO_8859-1", "latin1"], LATIN1),
            ("CP864", ["IBM864", "OSF10020360"], CP864_LOW + CP864_HIGH),
            ("ISO646-JP", ["JP"], ISO646_JP),
        ],
        "Python's codecs": [
            # unicode_escape decodes each byte alone as Latin 1: it has no
            # lead byte, and is no double-byte page.
            ("unicode_escape", [], sources.MultiByte(LATIN1)),
            ("cp932", ["932", "ms932"], CP932),
            # A single byte that JIS X 0201 leaves undefined: a multi-byte
            # encoding, until a later registry tells the page of cp943's
            # single bytes.
            ("cp943", [], sources.MultiByte(CP932[:0xFE] + [0x00A9, None])),
        ],
        # Tcl gives a byte that is no character its Latin-1 value; its
        # reader keeps the bytes written back as themselves.
        "Tcl": [("utf-8", [], sources.MultiByte(ASCII + [None] * 0x80)), ("ascii", [], ASCII[:0x7F] + [None] * 0x81),
                ("cp943", [], CP932)],
        # A name that the registry gives an ASCII page and a multi-byte
        # encoding names neither.
        "Java": [("ISO-8859-1", ["shared"], LATIN1), ("x-Shared", ["shared"], sources.MultiByte(LATIN1))],
        # A page's own name that a registry gives a multi-byte encoding
        # stays the page's, and is not kept as no page's.
        "Perl's Encode": [("x0201-mixed", ["X0201"], sources.MultiByte(ASCII + [None] * 0x80))],
        # recode's ASCII is kept as a 7-bit set; a charset whose table
        # its reader could not tell (a table of no byte) names nothing;
        # a Greek font's name that the Encoding Standard gives ISO-8859-1
        # names no page.
        "recode": [("ASCII", ["recode-ascii"], ASCII + [None] * 0x80), ("tree", ["untold"], [None] * 0x100),
                   ("font", ["greekfont", "isofont"], [0x391 if c == 0x41 else c for c in range(0x100)])],
        # A registry whose reader keeps tables alone: its ASCII's names
        # name no page, and are not kept.
        "konwert": [("ascii", ["konwert-ascii"], ASCII + [None] * 0x80)],
        "the Encoding Standard": [("iso-8859-1", ["greekfont", "untold", "isofont"], LATIN1)],
    }


class BorrowedNames(unittest.TestCase):
    def setUp(self):
        self.pages = [page("ISO-8859-1", LATIN1[0x80:], ["latin1", "isofont"]), page("cp864", CP864_HIGH, ["IBM864"]),
                      page("JIS_X0201", KATAKANA, ["X0201"])]
        claims, unheld, self.dropped = generator.registry_claims(self.pages, registries())
        generator.assign_names(self.pages, claims)
        held = {generator.fold(n) for p in self.pages for n in p["names"] + [p["file"]]}
        self.stored = generator.stored_unheld(unheld, held)
        self.names = {p["key"]: p["names"] for p in self.pages}

    def named(self, name):
        return [key for key, names in self.names.items() if generator.fold(name) in map(generator.fold, names)]

    def test_no_page_takes_a_name_of_an_encoding_that_is_no_code_page(self):
        for name in ["SJIS", "SHIFT_JIS", "UTF-8", "UTF8", "utf-8", "unicode_escape", "cp932", "932", "ms932",
                     "ANSI_X3.4-1968", "US-ASCII", "ascii", "shared", "x-Shared", "recode-ascii", "konwert-ascii", "ISO646-JP",
                     "JP", "greekfont", "tree"]:
            self.assertEqual(self.named(name), [], name)

    def test_each_is_kept_with_its_reason(self):
        reasons = {t[1:].split("=")[0]: t[0] + (t.split("=")[1] if "=" in t else "") for t in self.stored}
        self.assertEqual(reasons, {
            "SJIS": "DJIS_X0201", "SHIFT_JIS": "DJIS_X0201", "cp932": "DJIS_X0201", "932": "DJIS_X0201",
            "ms932": "DJIS_X0201", "cp943": "DJIS_X0201", "x0201-mixed": "M", "UTF-8": "M", "unicode_escape": "M", "x-Shared": "M", "shared": "M",
            "ANSI_X3.4-1968": "A", "US-ASCII": "A", "ascii": "A", "recode-ascii": "A", "ISO646-JP": "L", "JP": "L"})

    def test_the_pages_keep_their_names_and_their_registries_names(self):
        self.assertEqual(self.named("ISO_8859-1"), ["ISO-8859-1"])
        self.assertEqual(self.named("latin1"), ["ISO-8859-1"])
        # cp864 differs from ASCII at 0x25 alone, where DOS pages differ:
        # glibc's names of it name it.
        self.assertEqual(self.named("OSF10020360"), ["cp864"])
        self.assertEqual(self.named("CP864"), ["cp864"])
        self.assertEqual(self.named("X0201"), ["JIS_X0201"])
        # A name of a table that no registry tells still names the page
        # that another registry gives it.
        self.assertEqual(self.named("untold"), ["ISO-8859-1"])
        # The page's own name stays its own, and is not told as dropped.
        self.assertEqual(self.named("isofont"), ["ISO-8859-1"])
        self.assertEqual(self.dropped, ["the Encoding Standard's greekfont"])

    def test_single_bytes_of_a_double_byte_page(self):
        self.assertEqual(generator.no_page_reason(self.pages, SHIFT_JIS), "D=JIS_X0201")
        self.assertEqual(generator.no_page_reason(self.pages, CP932), "D=JIS_X0201")
        # A single byte that the page leaves undefined and the encoding
        # gives a character: its single bytes are no page.
        other = sources.MultiByte(list(CP932))
        other[0xFE] = 0x00A9
        self.assertEqual(generator.no_page_reason(self.pages, other), "M")
        # One that the page defines otherwise.
        other = sources.MultiByte(list(SHIFT_JIS))
        other[0xB1] = 0xFF72
        self.assertEqual(generator.no_page_reason(self.pages, other), "M")
        # No single byte from 0x80: no page.
        self.assertEqual(generator.no_page_reason(self.pages, sources.MultiByte(ASCII + [None] * 0x80)), "M")
        self.assertIsNone(generator.no_page_reason(self.pages, LATIN1))
        self.assertEqual(generator.no_page_reason(self.pages, ASCII + [None] * 0x80), "A")
        self.assertEqual(generator.no_page_reason(self.pages, ISO646_JP), "L")
        self.assertIsNone(generator.no_page_reason(self.pages, [None] * 0x100))


class Editions(unittest.TestCase):
    """A registry's table that no page holds names the nearest page a few
    codes from it, or both of two as near; one past the limit names none;
    a table that a page's sources give before the data mends it names
    that page."""

    def test_the_nearest_pages_within_the_limit(self):
        base = [0x100 + k for k in range(0x80)]
        other = [0x200 + k for k in range(0x80)]
        pages = [page("one", base), page("two", other)]

        def off(values, codes):
            return [0x300 + k if k < codes else v for k, v in enumerate(values)]
        rows = [(base, [0]), (off(base, generator.EDITION_CODES), [0]), (off(base, generator.EDITION_CODES + 1), []),
                # A C1 control against an undefined code is no difference.
                ([0x80] + base[1:], [0])]
        for high, named in rows:
            self.assertEqual(generator.pages_of_table(pages, high), named)
        # Two pages as near: both.
        twin = page("twin", [0x998] + base[1:])
        self.assertEqual(generator.pages_of_table([page("one", base), twin], [0x999] + base[1:]), [0, 1])
        # The table that a page's sources gave before the data mended it.
        mended = page("mended", base)
        mended["given"] = [off(base, 1)]
        self.assertEqual(generator.pages_of_table([mended, page("near", off(base, 1)[:1] + [0x500] + base[2:])],
                                                  off(base, 1)), [0])

    def test_windows_and_descriptions(self):
        pages = [page("cp866", ASCII), page("windows-1251", LATIN1[0x80:]), page("KOI8-R", CP864_HIGH)]
        pages[0]["title"] = "DOS Cyrillic Russian"
        pages[1]["title"] = "Windows Cyrillic"
        pages[2]["title"] = "Russian"
        claims = {(n, tuple(same)) for n, same, _ in generator.description_claims(pages)}
        self.assertIn(("Cyrillic", (0, 1)), claims)
        self.assertIn(("DOS Cyrillic", (0,)), claims)
        self.assertIn(("MS-DOS Russian", (0,)), claims)
        self.assertIn(("Russian", (0, 2)), claims)
        self.assertNotIn("DOS Greek", {n for n, _ in claims})


if __name__ == "__main__":
    unittest.main()
