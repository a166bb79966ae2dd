#!/usr/bin/env python3
"""Holds every run of mapcheck, the check and --fill, over whole published
sets to what each file's own lines mean, pages that no code table can hold
among them:

  every charmap of glibc, of one byte and of more (package locales)
  every Tcl encoding file, of types S, D, M and E (package tcl)

    python3 tests/held_pages_oracle.py MAPCHECK MAP2TBL [TBL2MAP]

A code table gives the characters of the single bytes 0x80 to 0xFF, and
DOS software takes 0x00 to 0x7F as ASCII. So a run may give status 0 only
where the file's page is of single bytes, its codes below 0x80 are
ASCII's but where DOS pages differ too (0x25, 0x5C and 0x7E, a control
given another control or the glyph that DOS shows for it), it defines a
byte from 0x80 on, and the table is the values that its lines give the
bytes 0x80 to 0xFF. The check of a file in another notation gives 1 in
any case; where it refuses the page, --fill must refuse it too, with the
same reason. With TBL2MAP, a page that the file names by a name that
tbl2map knows is refused by tbl2map exactly where mapcheck refuses it.

A set whose package is not installed is skipped, and said so; where none
is, the exit status is 77, which ctest takes as a skip. For each set the
files tried, held and refused are counted, the refused by their reason.
"""
import collections
import gzip
import os
import re
import subprocess
import sys
import tempfile

CHARMAPS = "/usr/share/i18n/charmaps"
TCL_ENCODINGS = "/usr/share/tcltk/tcl8.6/encoding"

# The glyphs that DOS shows for the controls 0x01 to 0x1F, and for 0x7F.
CONTROL_GLYPHS = [0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640,
                  0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191,
                  0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC]


def control(c):
    return c < 0x20 or c == 0x7F


def as_dos_pages_differ(code, value):
    if code in (0x25, 0x5C, 0x7E) or (control(code) and control(value)):
        return True
    return (code == 0x7F and value == 0x2302) or (0 < code < 0x20 and value == CONTROL_GLYPHS[code - 1])


class page:
    """What a file's lines give: single bytes to values (None: undefined),
    and the number of characters of more than one byte."""

    def __init__(self):
        self.single = {}
        self.longer = 0

    def give(self, code, value):
        self.single.setdefault(code, value)

    def unheld(self):
        """Why no table can hold the page, or None."""
        if self.longer > 0:
            return "more than one byte"
        for code in range(0x80):
            value = self.single.get(code)
            if value and value != code and not as_dos_pages_differ(code, value):
                return "not ASCII below 0x80"
        if not any(self.single.get(code) for code in range(0x80, 0x100)):
            return "no byte from 0x80"
        return None

    def table(self):
        return [self.single.get(code) or 0 for code in range(0x80, 0x100)]


def charmap_page(text):
    p = page()
    # A charmap without the CHARMAP line is all entries.
    inside = re.search(rb"^\s*CHARMAP\s*$", text, re.M) is None
    for line in text.split(b"\n"):
        if re.match(rb"\s*CHARMAP\s*$", line):
            inside = True
            continue
        if re.match(rb"\s*END CHARMAP", line):
            inside = False
        if not inside:
            continue
        m = re.match(rb"\s*(?:%IRREVERSIBLE%)?((?:<U[0-9A-Fa-f]+>)+)(?:\.\.<U[0-9A-Fa-f]+>)?\s+((?:/x[0-9A-Fa-f]{2})+)",
                     line)
        if not m:
            continue
        values = [int(v, 16) for v in re.findall(rb"<U([0-9A-Fa-f]+)>", m.group(1))]
        codes = [int(b, 16) for b in re.findall(rb"/x([0-9A-Fa-f]{2})", m.group(2))]
        if len(codes) > 1:
            p.longer += 1
        elif len(values) == 1 and b".." not in line.split(b"/x")[0]:
            p.give(codes[0], values[0])
        elif b".." in line.split(b"/x")[0]:
            p.longer += 1  # a range of characters from one byte on
        else:
            p.give(codes[0], -1)  # a sequence of characters, which no entry holds
    return p


def charmap_files():
    for name in sorted(os.listdir(CHARMAPS)):
        text = gzip.open(os.path.join(CHARMAPS, name)).read()
        names = re.findall(rb"^<code_set_name>\s+(\S+)", text, re.M) + re.findall(rb"^%\s*alias\s+(\S+)", text, re.M)
        yield name[:-3], text, charmap_page(text), [n.decode() for n in names] or [name[:-3]]


def tcl_page(text):
    lines = text.decode("ascii").split("\n")
    kind = lines[1].strip()
    p = page()
    if kind == "E":
        p.longer = 1  # escapes switch between sets of two bytes
        return p
    at = 3
    while at < len(lines):
        number = lines[at].strip()
        if not re.fullmatch(r"[0-9A-Fa-f]{2}", number):
            at += 1
            continue
        lead = int(number, 16)
        for row in range(16):
            digits = lines[at + 1 + row].strip()
            for k in range(16):
                value = int(digits[4 * k:4 * k + 4], 16)
                code = lead * 256 + row * 16 + k
                if value == 0 and code != 0:
                    continue  # an undefined byte
                if kind == "D" or lead != 0:
                    p.longer += 1
                else:
                    p.give(code, value)
        at += 17
    return p


def tcl_files():
    for name in sorted(n for n in os.listdir(TCL_ENCODINGS) if n.endswith(".enc")):
        with open(os.path.join(TCL_ENCODINGS, name), "rb") as f:
            text = f.read()
        yield name, text, tcl_page(text), [name[:-4]]


def table_of(map2tbl, path):
    table = subprocess.run([map2tbl, path], capture_output=True, check=True).stdout
    if len(table) != 13 + 256:
        return None
    return [table[13 + 2 * k] | table[14 + 2 * k] << 8 for k in range(128)]


# The words of the reasons that no code table can hold a page.
UNHELD = re.compile(r"(a double-byte code page \(|an EBCDIC code page \(|codes below 0x80 are not ASCII's: )")


def hold_text(report):
    """The line of a report that tells why no table can hold the page."""
    for line in report.splitlines():
        m = UNHELD.search(line)
        if m:
            return line[m.start():]
    return None


def tbl2map_refuses(tbl2map, name):
    """True where tbl2map refuses the page by its name, False where it
    knows it, None where it knows no page of the name or several."""
    r = subprocess.run([tbl2map, "--codepages", name], capture_output=True)
    err = r.stderr.decode("utf-8", "replace")
    if r.returncode == 0:
        return False
    return None if "no known code page is called" in err or ": name one of them" in err else True




def hold(title, files, mapcheck, map2tbl, tbl2map):
    tried = held = 0
    refused = collections.Counter()
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for name, text, lines, page_names in files:
            tried += 1
            path = os.path.join(work, name)
            with open(path, "wb") as f:
                f.write(text)
            fixed = os.path.join(work, "fixed.txt")
            check = subprocess.run([mapcheck, path], capture_output=True)
            fill = subprocess.run([mapcheck, "--fill", "-o", fixed, path], capture_output=True)
            why = lines.unheld()
            want = lines.table()
            check_report = check.stderr.decode("utf-8", "replace")
            fill_report = fill.stderr.decode("utf-8", "replace")
            for run, status, table in (("the check", check.returncode, lambda: table_of(map2tbl, path)),
                                       ("--fill", fill.returncode, lambda: table_of(map2tbl, fixed))):
                if status != 0:
                    continue
                got = table()
                if why is not None:
                    failures.append("%s: %s gives status 0, but no table can hold the page (%s)" % (name, run, why))
                elif got != want:
                    codes = [c for c in range(128) if got is None or got[c] != want[c]][:4]
                    failures.append("%s: %s gives status 0 with another table than the lines': %s" % (
                        name, run, ", ".join("0x%02X" % (0x80 + c) for c in codes)))
            told = hold_text(check_report)
            refusal = hold_text(fill_report)
            if refusal is not None and why is None:
                failures.append("%s: --fill refuses '%s', but the lines give a page that a table holds" % (
                    name, refusal))
            if told is not None and (fill.returncode != 1 or refusal != told):
                failures.append("%s: the check tells '%s', and --fill does not refuse it so" % (name, told))
            if fill.returncode == 0:
                held += 1
            else:
                reason = refusal or next((line.split("error: ", 1)[1] for line in fill_report.splitlines()
                                          if "error: not repaired: " in line), "status %d" % fill.returncode)
                refused[re.sub(r"\(\d+ codes|0x[0-9A-F]+ is 0x[0-9A-F]+", "...", reason)[:90]] += 1
            # tbl2map refuses a page that mapcheck cannot repair, and
            # knows none that mapcheck refuses as no table's.
            for page_name in page_names if tbl2map is not None else []:
                by_name = tbl2map_refuses(tbl2map, page_name)
                if (by_name is True and fill.returncode == 0) or (by_name is False and refusal is not None):
                    words = "%s: tbl2map %s %s, which mapcheck %s" % (
                        name, "refuses" if by_name else "knows", page_name, "holds" if by_name else "refuses")
                    failures.append(words)
            os.remove(path)
    print("%s: %d files tried, %d held, %d refused" % (title, tried, held, sum(refused.values())))
    for reason, count in sorted(refused.items(), key=lambda item: -item[1]):
        print("  %4d %s" % (count, reason))
    for failure in failures:
        print("  FAILED " + failure)
    return not failures


def main():
    mapcheck, map2tbl = sys.argv[1:3]
    tbl2map = sys.argv[3] if len(sys.argv) > 3 else None
    sets = [
        ("glibc's charmaps", CHARMAPS, charmap_files),
        ("Tcl's encoding files", TCL_ENCODINGS, tcl_files),
    ]
    ran = False
    good = True
    for title, folder, files in sets:
        if not os.path.isdir(folder):
            print("%s: skipped, %s is not installed" % (title, folder))
            continue
        ran = True
        good = hold(title, files(), mapcheck, map2tbl, tbl2map) and good
    if not ran:
        return 77
    return 0 if good else 1


if __name__ == "__main__":
    sys.exit(main())
