"""The public sources of code pages that tools/make_code_pages.py reads:
glibc's iconv and its gconv-modules aliases, Python's codecs and their
aliases, ICU's converters and aliases (uconv), and the Encoding Standard's
labels (python3-webencodings). Each gives tables of the codes 0x80 to 0xFF
(a code that it cannot convert is None) and the names that it calls them.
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


def iconv_table(charset):
    """The values of the bytes 0x00 to 0xFF in glibc's charset, None where
    it cannot convert one; None for the whole when it is no single-byte
    charset."""
    cd = libc.iconv_open(b"UTF-32BE", charset.encode())
    if cd == ctypes.c_void_p(-1).value:
        return None
    values = []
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
                if ctypes.get_errno() == 22:  # EINVAL: the first byte of a longer character
                    return None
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
    return values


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
    cannot decode one; None for the whole when it is no single-byte codec."""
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
        if len(text) != 1:
            return None
        values.append(ord(text))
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
        if table is None:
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
    listing = subprocess.run(["uconv", "-l", "--canon"], capture_output=True, text=True).stdout
    converters = []
    for line in listing.splitlines():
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
        found.append((name, aliases, values))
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
