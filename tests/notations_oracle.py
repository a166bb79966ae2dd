#!/usr/bin/env python3
"""Holds what mapcheck --fill makes of whole published sets, through
map2tbl, against each file's own source:

  glibc's single-byte charmaps (package locales)   against glibc's iconv
  Tcl's single-byte encoding files (package tcl)   against Tcl's
                                                     encoding convertfrom
  the console maps of kbd and console-data         against the characters
                                                     that they quote

    python3 tests/notations_oracle.py MAPCHECK MAP2TBL

Each file is then read again with one fault planted in it: a digit that
is not hexadecimal in a Tcl file's row, a charmap's byte in decimal and
in octal (which must give the same table) and one above 255, and a bare
| after a .ucm entry's bytes. mapcheck must refuse the file, naming the
line, in --fill and in the check. No .ucm file comes with a package of
this system's (ICU's data is one .dat): the .ucm set is made from the
charmaps, and said so.

A set whose package is not installed is skipped, and said so; where none
is, the exit status is 77, which ctest takes as a skip. Every file whose
table differs from its source is named with the first codes that differ,
and the status is 1. The counts of files tried and of tables that are
their source's are printed for each set; a page that no code table can
hold is told with the reason of its refusal, which held_pages_oracle.py
holds to the file's lines.
"""
import gzip
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from code_pages_oracle import iconv_values  # noqa: E402
from held_pages_oracle import hold_text  # noqa: E402

CHARMAPS = "/usr/share/i18n/charmaps"
TCL_ENCODINGS = "/usr/share/tcltk/tcl8.6/encoding"
CONSOLE_MAPS = "/usr/share/consoletrans"

# Charmaps whose iconv module gives another table than the charmap
# itself, each with why; they are told, and not counted as failures.
CHARMAP_KNOWN = {
    "IBM1162": "the charmap gives 0x80 to 0x9F Windows' characters, iconv the C1 controls",
    "MAC-CYRILLIC": "the charmap gives 0xA2 the cent sign, iconv the Ukrainian letter",
}

# Console maps that mapcheck refuses, each with why.
CONSOLE_KNOWN = {
    "iso13.acm": "its quotes hold single bytes, not UTF-8, and --fill keeps the file's values",
}


def table_of(mapcheck, map2tbl, path, work):
    """{code: value} of the table that the repair of path gives, or the
    report that refused it."""
    fixed = os.path.join(work, "fixed.txt")
    check = subprocess.run([mapcheck, "--fill", "-o", fixed, path], capture_output=True)
    if check.returncode != 0:
        return check.stderr.decode("utf-8", "replace").strip()
    table = subprocess.run([map2tbl, fixed], capture_output=True, check=True).stdout
    if len(table) != 13 + 256:
        return "the table has %d bytes" % len(table)
    return {0x80 + k: table[13 + 2 * k] | table[14 + 2 * k] << 8 for k in range(128)}


def differences(got, want):
    """The first codes at which the two tables differ, as text."""
    if isinstance(got, str):
        return got
    codes = [c for c in range(0x80, 0x100) if got[c] != want.get(c, 0)]
    return ", ".join("0x%02X: 0x%04X, not 0x%04X" % (c, got[c], want.get(c, 0)) for c in codes[:4])


def glibc_charmaps():
    """(name, bytes, source's table) for each single-byte charmap."""
    for name in sorted(os.listdir(CHARMAPS)):
        text = gzip.open(os.path.join(CHARMAPS, name)).read()
        if re.search(rb"^<U[0-9A-F]+>\s+/x[0-9a-f]{2}/x", text, re.M):
            continue  # more than one byte to a character
        # iconv knows the page by its name, the file's, or an alias.
        names = re.findall(rb"^<code_set_name>\s+(\S+)", text, re.M) + [name[:-3].encode()]
        names += re.findall(rb"^% alias\s+(\S+)", text, re.M)
        values = None
        for candidate in names:
            values = iconv_values(candidate.decode())
            if values is not None:
                break
        if values is not None and not re.search(rb"^(%IRREVERSIBLE%)?<[^>]+>\s+/x[89a-f][0-9a-f]", text, re.M):
            values = "7-bit"
        yield name[:-3], text, values


def tcl_encodings():
    """(name, bytes, source's table) for each single-byte encoding file."""
    names = sorted(n[:-4] for n in os.listdir(TCL_ENCODINGS) if n.endswith(".enc"))
    single = []
    for name in names:
        with open(os.path.join(TCL_ENCODINGS, name + ".enc"), "rb") as f:
            text = f.read()
        if text.split(b"\n")[1].strip() == b"S":
            single.append((name, text))
    script = "".join(
        'foreach b {%s} {scan [encoding convertfrom %s [binary format c $b]] %%c v; puts -nonewline "$v "}; puts ""\n'
        % (" ".join(str(b) for b in range(0x80, 0x100)), name) for name, _ in single)
    out = subprocess.run(["tclsh"], input=script.encode(), capture_output=True, check=True).stdout.decode().split("\n")
    for (name, text), line in zip(single, out):
        values = dict(zip(range(0x80, 0x100), (int(v) for v in line.split())))
        # Tcl gives an undefined byte (0000 in the file) as the character
        # of the same number; a table holds it as 0x0000.
        rows = [r.strip() for r in text.decode("ascii").split("\n")[4:20]]
        for code in range(0x80, 0x100):
            if rows[code // 16][(code % 16) * 4:(code % 16) * 4 + 4] == "0000" and values[code] == code:
                values[code] = 0
        # A page of 7 bits is refused as one.
        yield name, text, values if any(values.values()) else "7-bit"


def console_maps():
    """(name, bytes, the quoted characters' table) for each console map."""
    for name in sorted(n for n in os.listdir(CONSOLE_MAPS) if n.endswith(".acm.gz")):
        text = gzip.open(os.path.join(CONSOLE_MAPS, name)).read()
        values = {}
        for line in text.split(b"\n"):
            m = re.match(rb"\s*(0x[0-9a-fA-F]+|[0-9]+)\s+(?:'(.+)'|U\+([0-9a-fA-F]{4}))", line)
            if not m:
                continue
            code = int(m.group(1), 0)
            if m.group(2) is not None:
                char = m.group(2).decode("utf-8", "replace")
                if len(char) != 1:
                    continue
                values[code] = ord(char)
            else:
                values[code] = int(m.group(3), 16)
        yield name[:-3], text, values


def refusal_of(mapcheck, path, line, work):
    """What is wrong with mapcheck's refusal of path at line, in --fill and
    in the check; None where both name the line and nothing is written."""
    fixed = os.path.join(work, "fixed.txt")
    fill = subprocess.run([mapcheck, "--fill", "-o", fixed, path], capture_output=True)
    check = subprocess.run([mapcheck, path], capture_output=True)
    told = "%s:%d: error: " % (path, line)
    if fill.returncode == 0 or os.path.exists(fixed):
        return "--fill repairs it"
    if (told + "not repaired: ").encode() not in fill.stderr:
        return "--fill does not refuse line %d: %s" % (line, fill.stderr.decode("utf-8", "replace").strip()[-200:])
    if check.returncode != 1 or told.encode() not in check.stderr:
        return "the check does not name line %d" % line
    return None


def edit_line(text, line, edit):
    """text with its line `line` (from 1) given to edit and replaced."""
    lines = text.split(b"\n")
    lines[line - 1] = edit(lines[line - 1])
    return b"\n".join(lines)


def tcl_plants(text):
    """A Tcl file's 9th row, which gives the codes 0x80 to 0x8F, begun with
    G: (bytes, line refused)."""
    lines = text.split(b"\n")
    page = next(i for i, l in enumerate(lines) if l.strip() == b"00")
    line = page + 1 + 9
    return [(edit_line(text, line, lambda l: b"G" + l[1:]), line)]


def charmap_entry_lines(text):
    """The numbers of the lines of a charmap's entries of the bytes 0x80 to
    0xFF, with the bytes' place in the line."""
    found = []
    for i, l in enumerate(text.split(b"\n")):
        m = re.match(rb"(%IRREVERSIBLE%)?<[^>]+>\s+(/x[89a-f][0-9a-f])(\s|$)", l)
        if m:
            found.append((i + 1, m.start(2)))
    return found


def charmap_plants(text):
    """A charmap's first byte from 0x80 on written in decimal, and the next
    in octal, which give the same table; and one of them written /d256:
    (bytes, line refused, or None where the table must be the same)."""
    entries = charmap_entry_lines(text)
    if len(entries) < 2:
        return []

    def written(form):
        def edit(line_and_at):
            line, at = line_and_at
            return lambda l: l[:at] + form(int(l[at + 2:at + 4], 16)) + l[at + 4:]
        return edit

    decimal = written(lambda b: b"/d%d" % b)
    octal = written(lambda b: b"/%o" % b)
    both = edit_line(edit_line(text, entries[0][0], decimal(entries[0])), entries[1][0], octal(entries[1]))
    above = edit_line(text, entries[1][0], written(lambda b: b"/d256")(entries[1]))
    return [(both, None), (above, entries[1][0])]


def ucm_of(text):
    """A .ucm file of a charmap's single-byte entries."""
    out = [b'<code_set_name> "made"', b"CHARMAP"]
    for l in text.split(b"\n"):
        m = re.match(rb"(%IRREVERSIBLE%)?<U([0-9A-F]{4,})>\s+/x([0-9a-f]{2})(\s|$)", l)
        if m:
            out.append(b"<U%s> \\x%s |%s" % (m.group(2), m.group(3).upper(), b"3" if m.group(1) else b"0"))
    return b"\n".join(out + [b"END CHARMAP", b""])


def ucm_sets():
    """The .ucm files made from glibc's charmaps, as (name, bytes, table)."""
    for name, text, values in glibc_charmaps():
        if isinstance(values, dict):
            yield name + ".ucm", ucm_of(text), values


def ucm_plants(text):
    """A .ucm file's first entry of a byte from 0x80 on with a bare | in
    place of its mark: (bytes, line refused)."""
    for i, l in enumerate(text.split(b"\n")):
        if re.match(rb"<U[0-9A-F]+> \\x[89A-F][0-9A-F] \|[03]$", l):
            return [(edit_line(text, i + 1, lambda line: line[:-1]), i + 1)]
    return []


def hold_planted(title, files, mapcheck, map2tbl, plants):
    """Each file with each of its plants: refused at the line planted, or
    the file's own table where the plant is another way to write it."""
    tried = held = 0
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for name, text, want in files:
            if not isinstance(want, dict):
                continue
            for planted, line in plants(text):
                tried += 1
                path = os.path.join(work, name)
                with open(path, "wb") as f:
                    f.write(planted)
                if line is None:
                    # The table of the file as it was.
                    got = table_of(mapcheck, map2tbl, path, work)
                    with open(path, "wb") as f:
                        f.write(text)
                    was = table_of(mapcheck, map2tbl, path, work)
                    # The same table, or the same refusal of a page that
                    # no code table holds.
                    wrong = None if got == was else differences(got, was)
                else:
                    wrong = refusal_of(mapcheck, path, line, work)
                for leftover in (path, os.path.join(work, "fixed.txt")):
                    if os.path.exists(leftover):
                        os.remove(leftover)
                if wrong is None:
                    held += 1
                else:
                    failures.append("%s: %s" % (name, wrong))
    print("%s, a fault planted: %d files tried, %d read as they should be" % (title, tried, held))
    for failure in failures:
        print("  FAILED " + failure)
    return not failures


def hold(title, files, mapcheck, map2tbl, known):
    tried = right = told = 0
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for name, text, want in files:
            tried += 1
            if want is None:
                told += 1
                print("  %s: no source to hold it to" % name)
                continue
            path = os.path.join(work, name)
            if want == "7-bit":
                # No byte from 0x80 on: refused, with the reason.
                with open(path, "wb") as f:
                    f.write(text)
                got = table_of(mapcheck, map2tbl, path, work)
                os.remove(path)
                if isinstance(got, str) and "defines no byte from 0x80 to 0xFF" in got:
                    told += 1
                else:
                    failures.append("%s: a page of 7 bits is not refused as one" % name)
                continue
            path = os.path.join(work, name)
            with open(path, "wb") as f:
                f.write(text)
            got = table_of(mapcheck, map2tbl, path, work)
            os.remove(path)
            if not isinstance(got, str) and all(got[c] == want.get(c, 0) for c in range(0x80, 0x100)):
                right += 1
            elif isinstance(got, str) and hold_text(got) is not None:
                # No code table can hold the page: held_pages_oracle.py
                # holds the refusal to the file's lines.
                told += 1
                print("  %s: %s" % (name, hold_text(got)))
            elif name in known:
                told += 1
                print("  %s: %s (%s)" % (name, differences(got, want), known[name]))
            else:
                failures.append("%s: %s" % (name, differences(got, want)))
    print("%s: %d files tried, %d give their source's table, %d told above" % (title, tried, right, told))
    for failure in failures:
        print("  FAILED " + failure)
    return not failures


def main():
    mapcheck, map2tbl = sys.argv[1:3]
    sets = [
        ("glibc's charmaps", CHARMAPS, glibc_charmaps, CHARMAP_KNOWN),
        ("Tcl's encoding files", TCL_ENCODINGS, tcl_encodings, {}),
        ("the console maps", CONSOLE_MAPS, console_maps, CONSOLE_KNOWN),
    ]
    plants = {glibc_charmaps: charmap_plants, tcl_encodings: tcl_plants}
    ran = False
    good = True
    for title, folder, files, known in sets:
        if not os.path.isdir(folder) or (files is tcl_encodings and subprocess.run(
                ["sh", "-c", "command -v tclsh"], capture_output=True).returncode != 0):
            print("%s: skipped, %s is not installed" % (title, folder))
            continue
        ran = True
        good = hold(title, files(), mapcheck, map2tbl, known) and good
        if files in plants:
            good = hold_planted(title, files(), mapcheck, map2tbl, plants[files]) and good
        if files is glibc_charmaps:
            print(".ucm files: none is installed; made from the charmaps above")
            known_ucm = {name + ".ucm": why for name, why in CHARMAP_KNOWN.items()}
            good = hold("the .ucm files", ucm_sets(), mapcheck, map2tbl, known_ucm) and good
            good = hold_planted("the .ucm files", ucm_sets(), mapcheck, map2tbl, ucm_plants) and good
    if not ran:
        return 77
    return 0 if good else 1


if __name__ == "__main__":
    sys.exit(main())
