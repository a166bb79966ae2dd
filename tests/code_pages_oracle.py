#!/usr/bin/env python3
"""Holds the known code pages, as tbl2map --codepage writes them, against
independent sources: Python's codecs, for every page that Python has,
and glibc's iconv, for every page that iconv knows by the page's name.
The codes where the data says that it keeps another source's value over
Python's (its comment: "KEY 0xNN: 0xVVVV, where ... Python's codecs
0xPPPP: why.") are told, and not counted.

    python3 tests/code_pages_oracle.py TBL2MAP CODE_PAGE_DATA.CPP

Exits with 1 and names every other code where the two differ.

Then each registry's names, where the registry is installed (glibc's iconv,
Python's codecs, ICU's uconv, the Encoding Standard's labels, Java, Perl's
Encode, recode, konwert, Tcl, the charmaps), are held to the pages whose
tables the registry gives them: tbl2map --codepages NAME must show such a
page, or refuse the name with it among the candidates, or the data must
say that the name stays with the page whose own name it is; a name that
a registry gives a page with other characters than ASCII's below 0x80
(konwert's wingreek), or that the data says so of, names no page. Each
page that the data takes from one registry alone, and each page mended
to its vendor's table, must be that registry's table.

And every name that an installed registry gives, whatever it names, is
written with tbl2map --codepage NAME: status 0 only with the table that
the registry gives it (a multi-byte encoding's or ASCII's never), and a
refusal of a multi-byte encoding or of ASCII says so. Each registry's
names written, held, refused and why are told.
"""
import ctypes
import ctypes.util
import os
import re
import subprocess
import sys

libc = ctypes.CDLL(ctypes.util.find_library("c"))
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t),
                       ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t)]
libc.iconv_close.argtypes = [ctypes.c_void_p]


def iconv_value(cd, code):
    """The value that iconv gives the byte code, 0 where it gives none."""
    libc.iconv(cd, None, None, None, None)
    source = ctypes.create_string_buffer(bytes([code]), 1)
    target = ctypes.create_string_buffer(16)
    src = ctypes.c_char_p(ctypes.addressof(source))
    dst = ctypes.c_char_p(ctypes.addressof(target))
    left = ctypes.c_size_t(1)
    room = ctypes.c_size_t(16)
    failed = ctypes.c_size_t(-1).value
    if libc.iconv(cd, ctypes.byref(src), ctypes.byref(left), ctypes.byref(dst), ctypes.byref(room)) == failed:
        return 0
    libc.iconv(cd, None, None, ctypes.byref(dst), ctypes.byref(room))
    out = target.raw[:16 - room.value]
    return int.from_bytes(out, "big") if len(out) == 4 else 0


def iconv_values(name):
    """{code: value} of glibc's charset called name, or None."""
    cd = libc.iconv_open(b"UTF-32BE", name.encode())
    if cd == ctypes.c_void_p(-1).value:
        return None
    try:
        return {code: iconv_value(cd, code) for code in range(0x80, 0x100)}
    finally:
        libc.iconv_close(cd)

PYTHON_CODECS = {
    "windows-874": "cp874", "macintosh": "mac_roman", "mac-cyrillic": "mac_cyrillic",
    "mac-centraleurope": "mac_latin2", "mac-iceland": "mac_iceland", "KOI8-R": "koi8_r", "KOI8-U": "koi8_u",
    "KOI8-T": "koi8_t", "PT154": "ptcp154", "RK1048": "kz1048", "TIS-620": "tis_620", "HP-ROMAN8": "hp_roman8",
    "mac-greek": "mac_greek", "mac-turkish": "mac_turkish", "mac-croatian": "mac_croatian",
    "mac-romanian": "mac_romanian", "mac-arabic": "mac_arabic", "mac-farsi": "mac_farsi", "palmos": "palmos",
}
PYTHON_CODECS.update({f"windows-{n}": f"cp{n}" for n in range(1250, 1259)})
PYTHON_CODECS.update({f"ISO-8859-{n}": f"iso8859_{n}" for n in range(1, 17) if n != 12})
PYTHON_CODECS.update({f"cp{n}": f"cp{n}" for n in (437, 737, 775, 850, 852, 855, 857, 858, 860, 861, 862, 863,
                                                     864, 865, 866, 869, 1125, 720, 856, 1006)})


def values_of(tbl2map, name):
    listing = subprocess.run([tbl2map, "--codepage", name], check=True, capture_output=True).stdout.decode()
    values = {}
    for line in listing.splitlines():
        if line.startswith("#"):
            continue  # the heading that names the page
        fields = line.split("\t")
        code = int(fields[0], 16)
        values[code] = 0 if fields[1] == "#UNDEFINED" else int(fields[1], 16)
    assert sorted(values) == list(range(0x80, 0x100)), name
    return values


def kept_over(data, source):
    """{(page, code): value} that the data keeps where source differs."""
    with open(data, encoding="ascii") as text:
        found = re.findall(r"^// (\S+) 0x([0-9A-F]{2}): 0x([0-9A-F]{4}), where .*" + re.escape(source), text.read(),
                           re.M)
    return {(page, int(code, 16)): int(value, 16) for page, code, value in found}


def held_against_iconv(tbl2map, names, kept, data):
    """The codes where iconv differs, for the pages that it knows by their
    first name, but those that the data takes from another source alone
    (glibc's mac-cyrillic is the Mac OS Ukrainian page): (pages held, codes
    that differ, codes excused)."""
    with open(data, encoding="ascii") as text:
        said = text.read()
        elsewhere = set(re.findall(r"^// (\S+): from (?!glibc)", said, re.M))
        # A page whose name glibc gives another layout, which another page holds.
        elsewhere |= set(re.findall(r"^// (\S+): glibc's iconv .* another layout", said, re.M))
    checked = wrong = excused = 0
    for name in names:
        given = None if name in elsewhere else iconv_values(name)
        if given is None:
            continue
        checked += 1
        for code, value in values_of(tbl2map, name).items():
            if value == given[code]:
                continue
            if kept.get((name, code)) == value:
                excused += 1
            else:
                print(f"{name} 0x{code:02X}: 0x{value:04X}, glibc's iconv has 0x{given[code]:04X}")
                wrong += 1
    return checked, wrong, excused


# Pages whose values follow their vendor's table, as this registry has it.
VENDOR_TABLES = {"cp851": "ICU", "cp868": "ICU", "cp1006": "ICU", "cp10007": "Java"}


def same_table(page, table):
    """Whether a registry's table (0x00 to 0xFF) gives the page's codes
    0x80 to 0xFF, a C1 control against an undefined code aside."""
    return all((table[code] or 0) == value or (code < 0xA0 and {table[code] or 0, value} == {0, code})
               for code, value in page.items())


def ascii_based(table):
    """Whether a registry's table has ASCII below 0x80, as the data's
    generator takes it: but where DOS pages usually differ (0x25, 0x5C,
    0x7E), and DEL, which Tcl's ascii leaves undefined."""
    return all(table[c] == c or c in (0x25, 0x5C, 0x7E) or (c == 0x7F and table[c] is None) for c in range(0x80))


# What tbl2map says of a name that it writes no table for, by the words
# that tell it.
REFUSALS = [("several pages", " names "), ("no known page", "no known code page is called"),
            ("EBCDIC", "is an EBCDIC code page"), ("other characters below 0x80", "puts other characters"),
            ("multi-byte", "is not a single-byte code page"), ("double-byte", "is a double-byte code page"),
            ("7-bit", "is a 7-bit set")]
written = {}


def write_table(tbl2map, name):
    """What tbl2map --codepage NAME gives: (status, {code: value} or the
    kind of its refusal)."""
    if name not in written:
        run = subprocess.run([tbl2map, "--codepage", name], capture_output=True)
        if run.returncode == 0:
            written[name] = (0, values_of(tbl2map, name))
        else:
            said = run.stderr.decode()
            written[name] = (run.returncode, next((k for k, words in REFUSALS if words in said), said.strip()))
    return written[name]


def no_other_table(tbl2map, registry, entries, pages, kept, data, sources):
    """Every name that the registry gives, whatever it names: tbl2map
    --codepage NAME gives status 0 only with the table that the registry
    gives the name (its C1 controls against undefined codes aside, and the
    codes that the data says it decides against the registry), unless the
    data says that the name stays with the page whose own name it is, or
    glibc or Python gives the name that page. Tells the names tried, held
    and refused, and why; returns the number at fault."""
    with open(data, encoding="ascii") as text:
        decided = {(page, int(code, 16)) for page, code in re.findall(r"^// (\S+) 0x([0-9A-F]{2}): 0x[0-9A-F]{4}, where ",
                                                                     text.read(), re.M)}
    tried = held = 0
    why = {}
    wrong = 0
    variants = []
    for name, aliases, table in entries:
        for alias in dict.fromkeys([name] + aliases):
            if "," in alias or "=" in alias or not alias.isascii() or not alias or len(alias) >= 32:
                continue
            tried += 1
            status, got = write_table(tbl2map, alias)
            if status != 0:
                why[got] = why.get(got, 0) + 1
                # A multi-byte encoding is refused for what it is (or for
                # its characters below 0x80, as glibc has TCVN), and ASCII
                # as a 7-bit set.
                reasons = ("multi-byte", "double-byte", "EBCDIC", "other characters below 0x80") \
                    if isinstance(table, sources.MultiByte) else ("7-bit",) \
                    if all(table[c] == c for c in range(0x7F)) and all(v is None for v in table[0x80:]) else None
                if reasons is not None and got not in reasons:
                    print(f"{registry}'s {alias} is refused as {got}, not as {reasons[0]}")
                    wrong += 1
                continue
            page = next((p for p, values in pages.items() if values == got), None)
            own = iconv_values(alias) if registry not in ("glibc's iconv", "Python's codecs") else None
            meant = {c: v for c, v in got.items() if (page, c) not in decided}
            # A code table holds the codes from 0x80: what a page puts below
            # is the check of the page's own mapping files.
            seven_bit = all(v is None for v in table[0x80:])
            single = not isinstance(table, sources.MultiByte) and not seven_bit
            # A page's own name is the page's, whatever a registry gives it.
            own_name = re.sub(r"[-_ ]", "", alias.lower()) == re.sub(r"[-_ ]", "", page.lower())
            if single and same_table(meant, table) or alias in kept or own_name or \
                    (own is not None and same_table(got, own)):
                held += 1
                continue
            if single and ascii_based(table) and not any(same_table(values, table) for values in pages.values()):
                # The registry's own variant of a page, which no page is: the
                # name is written as the page that the other registries
                # give it.
                variants.append(f"{alias} ({page}, {sum(1 for c, v in meant.items() if (table[c] or 0) != v)} codes)")
                continue
            kind = "a multi-byte encoding" if isinstance(table, sources.MultiByte) else \
                "a 7-bit set" if seven_bit else "another page"
            print(f"{registry}'s {alias}, {kind}: tbl2map --codepage {alias} writes {page} with status 0")
            wrong += 1
    told = ", ".join(f"{n} {k}" for k, n in sorted(why.items(), key=lambda item: -item[1]))
    print(f"{registry}: {tried} names written: {held} as the registry's table, {sum(why.values())} refused"
          + (f" ({told})" if told else "") + f", {len(variants)} as the page nearest to the registry's variant"
          + (f" ({', '.join(variants)})" if variants else "") + f", {wrong} as another table")
    return wrong


def held_names(tbl2map, names, data):
    """Each installed registry's names against the pages: the number of
    codes or names at fault."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
    import code_page_sources as sources
    with open(data, encoding="ascii") as text:
        source = text.read()
    kept = set(re.findall(r"([^ ,(]+) \(", source[source.find("// or ready table's name"):].split("\n\n")[0]))
    alone = dict(re.findall(r"^// (\S+): from (.+) alone\.$", source, re.M))
    pages = {name: values_of(tbl2map, name) for name in names}
    answers = {}
    wrong = 0
    read_all = [(registry, read()) for registry, read in sources.REGISTRIES]
    # Names that a registry gives a single-byte page with other characters
    # than ASCII's below 0x80 (konwert's wingreek): held to no page that
    # another registry gives them, unless glibc gives them its table.
    foreign = {alias for _, entries in read_all for name, aliases, table in entries or []
               if not isinstance(table, sources.MultiByte) and any(v is not None for v in table[0x80:])
               and not ascii_based(table) for alias in [name] + aliases}
    # And those that the data says it leaves to no page for such a page of
    # a registry that may not be installed here.
    told = source[source.find("// gives them a page of other characters"):].split("\n")[0]
    foreign |= set(re.findall(r"'s ([^ ,]+?)(?=, |\.$)", told))
    for registry, entries in read_all:
        if entries is None:
            print(f"{registry}: not installed: its names are not checked")
            continue
        tried = resolved = refused = unknown = 0
        for name, aliases, table in entries:
            if isinstance(table, sources.MultiByte) or not ascii_based(table):
                continue
            same = [p for p, values in pages.items() if same_table(values, table)]
            for alias in [name] + aliases:
                if "," in alias or "=" in alias or not alias.isascii() or len(alias) >= 32:
                    continue
                tried += 1
                # A name that glibc or Python gives a page of another table
                # is held to them (the Encoding Standard reads "latin1" as
                # windows-1252 for the web's sake).
                own = iconv_values(alias) if registry not in ("glibc's iconv", "Python's codecs") else None
                if own is not None and not same_table(own, table):
                    unknown += 1
                    continue
                if not same or alias in foreign and own is None:
                    unknown += 1
                    continue
                if alias not in answers:
                    run = subprocess.run([tbl2map, "--codepages", alias], capture_output=True)
                    answers[alias] = (run.stdout.decode().split(":")[0], run.stderr.decode())
                shown, refusal = answers[alias]
                if shown in same:
                    resolved += 1
                elif refusal and any(f" {p}," in refusal or f" {p}:" in refusal for p in same):
                    refused += 1
                elif alias in kept:
                    resolved += 1
                else:
                    print(f"{registry}'s {alias} is {', '.join(same)}, tbl2map says: {shown or refusal.strip()}")
                    wrong += 1
        print(f"{registry}: {tried} names tried, {resolved} name their page, {refused} are refused with it among "
              f"the candidates, {unknown} are of no known page's table")
        wrong += no_other_table(tbl2map, registry, entries, pages, kept, data, sources)
        mended = kept_over(data, registry)
        for page, by in list(alone.items()) + list(VENDOR_TABLES.items()):
            # A page from one registry, but for the codes that the data
            # mends with its reason; a page of its vendor's table, whole.
            held = pages[page] if VENDOR_TABLES.get(page) == by else \
                {c: v for c, v in pages[page].items() if (page, c) not in mended}
            if by == registry and not any(same_table(held, t) for _, _, t in entries):
                print(f"{page}: {registry} has no table that equals it")
                wrong += 1
    wrong += windows_names(tbl2map, sources)
    for page, by in list(alone.items()) + list(VENDOR_TABLES.items()):
        if by not in [r for r, _ in sources.REGISTRIES]:
            print(f"{page}: from {by}, which no registry here reads")
            wrong += 1
    return wrong


def windows_names(tbl2map, sources):
    """Windows' numbers, .NET's names and the names that Windows shows,
    which are facts written in the generator's sources (Windows' tables are
    not on this machine): each must show its page, or be refused with it
    among the candidates."""
    tried = resolved = refused = wrong = 0
    for number, name, shown_name, key in sources.WINDOWS:
        for alias in (str(number), name, shown_name):
            if "," in alias:
                continue
            tried += 1
            run = subprocess.run([tbl2map, "--codepages", alias], capture_output=True)
            said = run.stderr.decode()
            if run.returncode == 0 and run.stdout.decode().split(":")[0] == key:
                resolved += 1
            elif run.returncode != 0 and (f" {key}," in said or f" {key}:" in said):
                refused += 1
            else:
                print(f"Windows' {alias} is {key}, tbl2map says: {(run.stdout.decode() or said).splitlines()[0]}")
                wrong += 1
    print(f"Windows: {tried} names tried, {resolved} name their page, {refused} are refused with it among the "
          f"candidates, {wrong} name another page or none")
    return wrong


def main():
    tbl2map = sys.argv[1]
    kept = kept_over(sys.argv[2], "Python's codecs")
    excused = 0
    names = [line.split()[0] for line in
             subprocess.run([tbl2map, "--codepages"], check=True, capture_output=True).stdout.decode().splitlines()]
    wrong = 0
    checked = 0
    for name in names:
        codec = PYTHON_CODECS.get(name)
        if codec is None:
            print(f"{name}: Python has no codec for it: not checked")
            continue
        checked += 1
        for code, value in values_of(tbl2map, name).items():
            try:
                expected = ord(bytes([code]).decode(codec))
            except UnicodeDecodeError:
                expected = 0
            if value != expected and kept.get((name, code)) == value:
                excused += 1
            elif value != expected:
                print(f"{name} 0x{code:02X}: 0x{value:04X}, Python's {codec} has 0x{expected:04X}")
                wrong += 1
    print(f"{checked} of {len(names)} code pages held against Python's codecs: {wrong} codes differ, "
          f"and {excused} where the data says that it keeps another source's value")
    checked, iconv_wrong, excused = held_against_iconv(tbl2map, names, kept_over(sys.argv[2], "glibc's iconv"),
                                                         sys.argv[2])
    print(f"{checked} of {len(names)} code pages held against glibc's iconv: {iconv_wrong} codes differ, "
          f"and {excused} where the data says that it keeps another source's value")
    names_wrong = held_names(tbl2map, names, sys.argv[2])
    return 1 if wrong or iconv_wrong or names_wrong else 0


if __name__ == "__main__":
    sys.exit(main())
