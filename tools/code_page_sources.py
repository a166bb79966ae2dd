"""The public sources of code pages that tools/make_code_pages.py reads:
glibc's iconv and its gconv-modules aliases, Python's codecs and their
aliases, ICU's converters and aliases (uconv), and the Encoding Standard's
labels (python3-webencodings). Each gives tables of the codes 0x80 to 0xFF
(a code that it cannot convert is None) and the names that it calls them.
A multi-byte encoding's table is a MultiByte: the bytes that it decodes
alone, which are no code page, with its names all the same, so that the
names are known to be no code page's.
"""
import codecs
import ctypes
import ctypes.util
import encodings
import encodings.aliases
import glob
import pkgutil
import subprocess

libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t),
                       ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t)]
libc.iconv_close.argtypes = [ctypes.c_void_p]
FAILED = ctypes.c_size_t(-1).value


class MultiByte(list):
    """The values of the bytes 0x00 to 0xFF that a multi-byte encoding
    decodes alone (None where it decodes none alone): a lead byte is None.
    No code table can hold such an encoding; its single bytes may still be
    a code page of their own (Shift_JIS's are JIS X 0201)."""


# Characters that a single-byte code page writes as one byte, if at all,
# and a multi-byte encoding as more than one: what tells the two apart
# where an encoding decodes each byte alone (UTF-7, unicode_escape, Tcl's
# utf-8, which give a byte that is no character its Latin-1 value).
PROBES = "\u00e9\u0416\u05d0\u20ac\u3042\u4e00\uac00"


def iconv_table(charset):
    """The values of the bytes 0x00 to 0xFF in glibc's charset, None where
    it cannot convert one; a MultiByte when a byte begins a longer
    character; None for the whole when it is no charset of iconv's, or
    gives a byte several characters or one beyond the BMP."""
    cd = libc.iconv_open(b"UTF-32BE", charset.encode())
    if cd == ctypes.c_void_p(-1).value:
        return None
    values = []
    lead = False
    try:
        for byte in range(256):
            libc.iconv(cd, None, None, None, None)
            source = ctypes.create_string_buffer(bytes([byte]), 1)
            target = ctypes.create_string_buffer(64)
            src = ctypes.c_char_p(ctypes.addressof(source))
            dst = ctypes.c_char_p(ctypes.addressof(target))
            left = ctypes.c_size_t(1)
            room = ctypes.c_size_t(64)
            if libc.iconv(cd, ctypes.byref(src), ctypes.byref(left), ctypes.byref(dst), ctypes.byref(room)) == FAILED:
                # EINVAL: the first byte of a longer character.
                lead = lead or ctypes.get_errno() == 22
                values.append(None)
                continue
            # Pages that combine characters hold the last one back until the end.
            if libc.iconv(cd, None, None, ctypes.byref(dst), ctypes.byref(room)) == FAILED:
                values.append(None)
                continue
            out = target.raw[:64 - room.value]
            if not out:
                values.append(None)
                continue
            if len(out) != 4:
                return None
            value = int.from_bytes(out, "big")
            if value > 0xFFFF:
                return None
            values.append(value)
    finally:
        libc.iconv_close(cd)
    return MultiByte(values) if lead or iconv_multi_byte(charset) else values


def iconv_multi_byte(charset):
    """Whether glibc's charset writes one of PROBES as more than one byte."""
    cd = libc.iconv_open(charset.encode(), b"UTF-32BE")
    if cd == ctypes.c_void_p(-1).value:
        return False
    try:
        for probe in PROBES:
            libc.iconv(cd, None, None, None, None)
            source = ctypes.create_string_buffer(ord(probe).to_bytes(4, "big"), 4)
            target = ctypes.create_string_buffer(64)
            src = ctypes.c_char_p(ctypes.addressof(source))
            dst = ctypes.c_char_p(ctypes.addressof(target))
            left = ctypes.c_size_t(4)
            room = ctypes.c_size_t(64)
            if libc.iconv(cd, ctypes.byref(src), ctypes.byref(left), ctypes.byref(dst), ctypes.byref(room)) == FAILED:
                continue
            libc.iconv(cd, None, None, ctypes.byref(dst), ctypes.byref(room))
            if 64 - room.value > 1:
                return True
    finally:
        libc.iconv_close(cd)
    return False


def gconv_aliases():
    """glibc's aliases: {canonical name: [aliases]}."""
    found = {}
    files = ["/usr/lib/x86_64-linux-gnu/gconv/gconv-modules"] + \
        sorted(glob.glob("/usr/lib/x86_64-linux-gnu/gconv/gconv-modules.d/*.conf"))
    for path in files:
        with open(path, encoding="ascii") as text:
            for line in text:
                words = line.split()
                if len(words) == 3 and words[0] == "alias":
                    found.setdefault(words[2].strip("/"), []).append(words[1].strip("/"))
    return found


NOT_CODE_PAGES = {"charmap", "raw_unicode_escape", "unicode_escape", "latin_1", "undefined", "rot_13"}


def python_table(codec):
    """The values of the bytes 0x00 to 0xFF in Python's codec, None where it
    cannot decode one; a MultiByte when it writes a character as more than
    one byte; None for the whole when it is no text encoding or gives a
    byte several characters."""
    info = codecs.lookup(codec)
    if getattr(info, "_is_text_encoding", True) is False:
        return None
    values = []
    for byte in range(256):
        try:
            text = info.decode(bytes([byte]))[0]
        except UnicodeDecodeError:
            values.append(None)
            continue
        if len(text) > 1:
            return None
        # No character yet: the first byte of a longer one (UTF-7's "+").
        values.append(ord(text) if text else None)
    for probe in PROBES:
        try:
            if len(info.encode(probe)[0]) > 1:
                return MultiByte(values)
        except UnicodeEncodeError:
            pass
    return values


def python_codecs():
    """{codec: table} for Python's single-byte codecs."""
    found = {}
    for module in pkgutil.iter_modules(encodings.__path__):
        if module.name in NOT_CODE_PAGES:
            continue
        try:
            table = python_table(module.name)
        except (LookupError, TypeError, ValueError):
            continue
        if table is None or isinstance(table, MultiByte):
            continue
        # A module of a double-byte codec has no decoding_table.
        mod = __import__(f"encodings.{module.name}", fromlist=["x"])
        if not hasattr(mod, "decoding_table") and module.name not in ("cp1125",):
            continue
        found[module.name] = table
    return found


def python_aliases():
    found = {}
    for alias, codec in encodings.aliases.aliases.items():
        found.setdefault(codec, []).append(alias)
    return found


def icu_converters():
    """[(converter, [aliases], table)] for ICU's converters with ASCII in
    their lower half, by uconv."""
    listing = _tool("uconv", "-l", "--canon")
    if listing is None:
        return None
    converters = []
    for line in listing.decode().splitlines():
        if not line.strip() or line.startswith("{"):
            continue
        name = line.split("{")[0].strip()
        if line[0] in " \t":
            if converters:
                converters[-1][1].append(name)
        else:
            converters.append((name, []))
    found = []
    data = b"".join(bytes([b]) + b"\n" for b in range(0x80, 0x100))
    ascii_part = bytes(range(0x20, 0x7F))
    for name, aliases in converters:
        low = subprocess.run(["uconv", "-f", name, "-t", "UTF-8", "--from-callback", "skip"], input=ascii_part,
                             capture_output=True)
        if low.returncode != 0 or low.stdout != ascii_part:
            continue
        high = subprocess.run(["uconv", "-f", name, "-t", "UTF-32BE", "--from-callback", "skip"], input=data,
                              capture_output=True)
        if high.returncode != 0:
            continue
        units = [int.from_bytes(high.stdout[i:i + 4], "big") for i in range(0, len(high.stdout), 4)]
        table = []
        current = []
        for unit in units:
            if unit == 0x0A:
                table.append(current)
                current = []
            else:
                current.append(unit)
        if len(table) != 128 or any(len(c) > 1 for c in table):
            continue
        values = [c[0] if c and c[0] <= 0xFFFF else None for c in table]
        probes = subprocess.run(["uconv", "-f", "UTF-8", "-t", name, "--to-callback", "skip"],
                                input="".join(p + "\n" for p in PROBES).encode(), capture_output=True)
        written = probes.stdout.split(b"\n")
        multi = probes.returncode != 0 or len(written) != len(PROBES) + 1 or any(len(w) > 1 for w in written)
        found.append((name, aliases, MultiByte(values) if multi else values))
    return found


def web_labels():
    """{encoding: [labels]} of the Encoding Standard, where Debian's
    python3-webencodings is installed."""
    try:
        import webencodings
    except ImportError:
        return None
    found = {}
    for label, encoding in webencodings.LABELS.items():
        found.setdefault(encoding, []).append(label)
    return found


def webencodings_codec(encoding):
    """The Python codec that python3-webencodings decodes encoding with."""
    import webencodings
    return webencodings.lookup(encoding).codec_info.name


# The other registries on a Debian machine. Each function gives
# [(name, [aliases], table)], table being the values of the bytes 0x00 to
# 0xFF (None where it gives none), or None when its tool is not installed.

def _tool(*command, **options):
    try:
        return subprocess.run(list(command), capture_output=True, check=True, **options).stdout
    except (OSError, subprocess.CalledProcessError):
        return None


def _listed(listing):
    """The lines of tools/java_charsets.java and tools/perl_encodings.pl:
    name, aliases, values and, for a multi-byte encoding, "multi-byte"."""
    found = []
    for line in listing.decode().splitlines():
        name, aliases, values, *kind = line.split("\t")
        table = [None if v == "-" else int(v, 16) for v in values.split()]
        if len(table) == 256:
            found.append((name, aliases.split(), MultiByte(table) if kind == ["multi-byte"] else table))
    return found


HERE = __file__.rsplit("/", 1)[0] if "/" in __file__ else "."


def java_charsets():
    listing = _tool("java", f"{HERE}/java_charsets.java")
    return None if listing is None else _listed(listing)


def perl_encodings():
    listing = _tool("perl", f"{HERE}/perl_encodings.pl")
    return None if listing is None else _listed(listing)


def recode_charsets():
    """recode's charsets, each with the table that recode -lf lists."""
    listing = _tool("recode", "-l")
    if listing is None:
        return None
    found = []
    for line in listing.decode().splitlines():
        words = [w.split("/")[0] for w in line.split()]
        words = [w for w in words if w]
        if not words or line.startswith("/") or line.startswith(":"):
            continue
        full = _tool("recode", "-lf", words[0])
        if full is None:
            continue
        table = [None] * 256
        for row in full.decode(errors="replace").splitlines():
            fields = row.split()
            if len(fields) >= 4 and fields[0].isdigit() and int(fields[0]) < 256:
                try:
                    table[int(fields[0])] = int(fields[3], 16)
                except ValueError:
                    pass
        if not full.strip():
            # recode lists no table of the charsets that it converts by
            # iconv (MacUkraine, CP866, SJIS): their bytes are recoded.
            table = recode_table(words[0]) or table
        found.append((words[0], words[1:], table))
    return found


def recode_table(charset):
    """The values of the bytes 0x00 to 0xFF as recode converts them from
    charset, each alone on a line (None where it gives none, or U+FFFD); a
    MultiByte when it writes one of PROBES as more than one byte, which it
    reads back; None when a byte gives several characters."""
    multi = False
    for probe in PROBES:
        # recode writes a character that the charset lacks as others
        # ("EUR" for the euro sign): a probe is one that comes back.
        written = _tool("recode", f"UTF-8..{charset}", input=probe.encode())
        if written is not None and len(written) > 1 and \
                _tool("recode", f"{charset}..UTF-8", input=written) == probe.encode():
            multi = True
    newline = _tool("recode", f"UTF-8..{charset}", input=b"\n")
    if newline is None or len(newline) != 1 and newline != b"\r\n":
        # No byte alone is a character (UTF-16, JIS X 0208).
        return MultiByte([None] * 256) if multi else None
    # IBM-PC ends its lines with CR LF.
    codes = [b for b in range(256) if b not in newline]
    out = _tool("recode", "-f", f"{charset}..UTF-8", input=b"".join(bytes([b]) + newline for b in codes))
    lines = (out or b"").decode(errors="replace").split("\n")
    if len(lines) != len(codes) + 1 or lines[-1] or any(len(t) > 1 for t in lines):
        return None
    table = [None] * 256
    table[newline[-1]] = 0x0A
    for code, text in zip(codes, lines):
        table[code] = ord(text) if text and text != "\ufffd" and ord(text) <= 0xFFFF else None
    return MultiByte(table) if multi else table


def konwert_filters():
    """konwert's filters into UTF-8 that turn each byte alone into one
    character."""
    listing = _tool("sh", "-c", "command -v konwert >/dev/null && ls /usr/share/konwert/filters")
    if listing is None:
        return None
    data = b"".join(bytes([b]) + b"\n" for b in range(256) if b != 0x0A)
    found = []
    for filter_name in listing.decode().split():
        if not filter_name.endswith("-UTF8") or filter_name.startswith(("UTF8", "utf8", "any", "html", "unicode")):
            continue
        out = _tool("konwert", filter_name, input=data)
        if out is None:
            continue
        lines = out.decode(errors="replace").split("\n")[:255]
        if len(lines) != 255 or any(len(t) > 1 for t in lines):
            continue
        values = [ord(t) if t else None for t in lines]
        found.append((filter_name[:-len("-UTF8")], [], values[:0x0A] + [0x0A] + values[0x0A:]))
    return found


def tcl_encodings():
    """Tcl's encodings that give each byte one character. Tcl gives a byte
    that is no character of the encoding its Latin-1 value (its ascii and
    utf-8 do): a byte is the encoding's only where the character is
    written back as that byte."""
    probes = " ".join(f"{ord(p):x}" for p in PROBES)
    script = ("foreach e [encoding names] { set v {}\n"
              " for {set b 0} {$b < 256} {incr b} {\n"
              "  set t [encoding convertfrom $e [binary format c $b]]\n"
              "  if {[string length $t] == 1 && [encoding convertto $e $t] eq [binary format c $b]} {\n"
              "   scan $t %c c; lappend v [format %x $c] } else { lappend v - } }\n"
              " set multi {}\n"
              f" foreach p {{{probes}}} {{\n"
              "  if {[string length [encoding convertto $e [format %c 0x$p]]] > 1} { set multi \"\\tmulti-byte\" } }\n"
              " puts \"$e\\t\\t$v$multi\" }\n")
    listing = _tool("tclsh", input=script.encode())
    return None if listing is None else _listed(listing.replace(b" ", b" "))


def charmaps():
    """glibc's locale charmaps (/usr/share/i18n/charmaps), those of more
    than one byte to a character as MultiByte."""
    import gzip
    import re
    files = sorted(glob.glob("/usr/share/i18n/charmaps/*.gz"))
    if not files:
        return None
    found = []
    for path in files:
        with gzip.open(path, "rt", encoding="latin-1") as text:
            lines = text.read().splitlines()
        name = None
        aliases = []
        table = [None] * 256
        single = True
        for line in lines:
            if line.startswith("<code_set_name>"):
                name = line.split()[1]
            elif line.startswith("% alias "):
                aliases.append(line.split()[2])
            m = re.match(r"<U([0-9A-Fa-f]{4,8})>\s+((?:/x[0-9a-fA-F]{2})+)", line)
            if m:
                codes = m.group(2).split("/x")[1:]
                if len(codes) != 1:
                    single = False
                    continue
                code = int(codes[0], 16)
                if table[code] is None:
                    table[code] = int(m.group(1), 16)
        if name:
            found.append((name, aliases, table if single else MultiByte(table)))
    return found


def glibc_names():
    """Every name that glibc's iconv takes for a charset, by its module and
    gconv-modules' aliases, each with the table iconv gives it: a
    MultiByte for a multi-byte charset."""
    files = ["/usr/lib/x86_64-linux-gnu/gconv/gconv-modules"] + \
        sorted(glob.glob("/usr/lib/x86_64-linux-gnu/gconv/gconv-modules.d/*.conf"))
    names = []
    for path in files:
        with open(path, encoding="ascii") as text:
            for line in text:
                words = line.split()
                if len(words) >= 3 and words[0] == "alias":
                    names.append(words[1].strip("/"))
                elif len(words) >= 3 and words[0] == "module":
                    names.append(words[1].strip("/"))
    found = []
    for name in dict.fromkeys(names):
        table = iconv_table(name)
        if table is not None:
            found.append((name, [], table))
    return found


def python_names():
    """Every name of Python's single-byte codecs, with the codec's table."""
    found = []
    aliases = python_aliases()
    for module in pkgutil.iter_modules(encodings.__path__):
        try:
            table = python_table(module.name)
        except (LookupError, TypeError, ValueError):
            continue
        if table is None or module.name in ("undefined", "rot_13", "charmap"):
            continue
        found.append((module.name, aliases.get(module.name, []), table))
    return found


# ICU's converters that are no code pages, though bytes 0x80 to 0xFF
# alone decode as one.
NOT_ICU_CODE_PAGES = ("SCSU", "BOCU", "UTF", "CESU", "x11-compound-text", "LMBCS", "ISO_2022", "gb18030",
                      "US-ASCII", "ibm-65025")


def icu_names():
    """ICU's converters with their aliases and tables; ASCII below 0x80
    where uconv says so."""
    converters = icu_converters()
    return None if converters is None else \
        [(name, aliases, type(values)(list(range(0x80)) + values)) for name, aliases, values in converters
         if not name.startswith(NOT_ICU_CODE_PAGES)]


def web_names():
    """The Encoding Standard's labels with the tables that its codecs give."""
    labels = web_labels()
    if labels is None:
        return None
    found = []
    for encoding, names in labels.items():
        try:
            table = python_table(webencodings_codec(encoding))
        except (LookupError, TypeError):
            continue
        if table is not None:
            found.append((encoding, names, table))
    return found


# Every registry: what it is called and how it is read.
REGISTRIES = [
    ("glibc's iconv", glibc_names),
    ("Python's codecs", python_names),
    ("ICU", icu_names),
    ("the Encoding Standard", web_names),
    ("Java", java_charsets),
    ("Perl's Encode", perl_encodings),
    ("recode", recode_charsets),
    ("konwert", konwert_filters),
    ("Tcl", tcl_encodings),
    ("glibc's charmaps", charmaps),
]


# Windows' code page numbers of the single-byte pages with ASCII below
# 0x80, the names that .NET gives them and the names that Windows shows
# them by, each with the page here that Windows has: (number, name,
# display name, page). Windows' own tables are not on a Debian machine:
# these are facts, written here. 708 (Arabic, ASMO 708) is left out: its
# DOS layout is held by no source here, and ISO 8859-6, which the other
# registries call ASMO-708, is not it.
WINDOWS = [
    (437, "IBM437", "OEM United States", "cp437"),
    (720, "DOS-720", "Arabic (DOS)", "cp720"),
    (737, "ibm737", "Greek (DOS)", "cp737"),
    (775, "ibm775", "Baltic (DOS)", "cp775"),
    (850, "ibm850", "Western European (DOS)", "cp850"),
    (852, "ibm852", "Central European (DOS)", "cp852"),
    (855, "IBM855", "OEM Cyrillic", "cp855"),
    (857, "ibm857", "Turkish (DOS)", "cp857"),
    (858, "IBM00858", "OEM Multilingual Latin I", "cp858"),
    (860, "IBM860", "Portuguese (DOS)", "cp860"),
    (861, "ibm861", "Icelandic (DOS)", "cp861"),
    (862, "DOS-862", "Hebrew (DOS)", "cp862"),
    (863, "IBM863", "French Canadian (DOS)", "cp863"),
    (864, "IBM864", "Arabic (864)", "cp864"),
    (865, "IBM865", "Nordic (DOS)", "cp865"),
    (866, "cp866", "Cyrillic (DOS)", "cp866"),
    (869, "ibm869", "Greek, Modern (DOS)", "cp869"),
    (874, "windows-874", "Thai (Windows)", "windows-874"),
    (1250, "windows-1250", "Central European (Windows)", "windows-1250"),
    (1251, "windows-1251", "Cyrillic (Windows)", "windows-1251"),
    (1252, "Windows-1252", "Western European (Windows)", "windows-1252"),
    (1253, "windows-1253", "Greek (Windows)", "windows-1253"),
    (1254, "windows-1254", "Turkish (Windows)", "windows-1254"),
    (1255, "windows-1255", "Hebrew (Windows)", "windows-1255"),
    (1256, "windows-1256", "Arabic (Windows)", "windows-1256"),
    (1257, "windows-1257", "Baltic (Windows)", "windows-1257"),
    (1258, "windows-1258", "Vietnamese (Windows)", "windows-1258"),
    (10000, "macintosh", "Western European (Mac)", "macintosh"),
    (10004, "x-mac-arabic", "Arabic (Mac)", "x-mac-arabic"),
    (10005, "x-mac-hebrew", "Hebrew (Mac)", "mac-hebrew"),
    (10006, "x-mac-greek", "Greek (Mac)", "mac-greek"),
    (10007, "x-mac-cyrillic", "Cyrillic (Mac)", "cp10007"),
    (10010, "x-mac-romanian", "Romanian (Mac)", "mac-romanian"),
    (10017, "x-mac-ukrainian", "Ukrainian (Mac)", "mac-ukrainian"),
    (10021, "x-mac-thai", "Thai (Mac)", "mac-thai"),
    (10029, "x-mac-ce", "Central European (Mac)", "mac-centraleurope"),
    (10079, "x-mac-icelandic", "Icelandic (Mac)", "mac-iceland"),
    (10081, "x-mac-turkish", "Turkish (Mac)", "mac-turkish"),
    (10082, "x-mac-croatian", "Croatian (Mac)", "mac-croatian"),
    (20866, "koi8-r", "Cyrillic (KOI8-R)", "KOI8-R"),
    (21866, "koi8-u", "Cyrillic (KOI8-U)", "KOI8-U"),
    (28591, "iso-8859-1", "Western European (ISO)", "ISO-8859-1"),
    (28592, "iso-8859-2", "Central European (ISO)", "ISO-8859-2"),
    (28593, "iso-8859-3", "Latin 3 (ISO)", "ISO-8859-3"),
    (28594, "iso-8859-4", "Baltic (ISO)", "ISO-8859-4"),
    (28595, "iso-8859-5", "Cyrillic (ISO)", "ISO-8859-5"),
    (28596, "iso-8859-6", "Arabic (ISO)", "ISO-8859-6"),
    (28597, "iso-8859-7", "Greek (ISO)", "ISO-8859-7"),
    (28598, "iso-8859-8", "Hebrew (ISO-Visual)", "ISO-8859-8"),
    (28599, "iso-8859-9", "Turkish (ISO)", "ISO-8859-9"),
    (28603, "iso-8859-13", "Estonian (ISO)", "ISO-8859-13"),
    (28605, "iso-8859-15", "Latin 9 (ISO)", "ISO-8859-15"),
    (38598, "iso-8859-8-i", "Hebrew (ISO-Logical)", "ISO-8859-8"),
]
