#!/usr/bin/env python3
"""Writes src/codepages/code_page_data.cpp: the known code pages, their
names and the Unicode values of their codes 0x80 to 0xFF; and
src/codepages/code_page_count.hpp, the number of them.

The values are taken from the system's own conversion tables, glibc's
iconv, at the time the data is made; a code that iconv cannot convert is
undefined and written 0x0000. Where the vendor's current published table
differs from iconv, the vendor's value is kept, and the data's comment says
so (VENDOR below). Run it from the project's root:

    python3 tools/make_code_pages.py src/codepages
    clang-format -i src/codepages/code_page_data.cpp

It needs glibc (ctypes loads its iconv) and nothing else.
"""
import ctypes
import ctypes.util
import sys

# (key, iconv's name, other names, what it is)
PAGES = [
    ("cp437", "CP437", ["IBM437", "437"], "DOS Latin US"),
    ("cp737", "CP737", ["IBM737", "437G", "737"], "DOS Greek"),
    ("cp775", "CP775", ["IBM775", "775"], "DOS Baltic Rim"),
    ("cp850", "CP850", ["IBM850", "850"], "DOS Latin 1"),
    ("cp852", "CP852", ["IBM852", "852"], "DOS Latin 2"),
    ("cp855", "CP855", ["IBM855", "855"], "DOS Cyrillic"),
    ("cp857", "CP857", ["IBM857", "857"], "DOS Turkish"),
    ("cp858", "CP858", ["IBM858", "858"], "DOS Latin 1 with the euro sign"),
    ("cp860", "CP860", ["IBM860", "860"], "DOS Portuguese"),
    ("cp861", "CP861", ["IBM861", "861"], "DOS Icelandic"),
    ("cp862", "CP862", ["IBM862", "862"], "DOS Hebrew"),
    ("cp863", "CP863", ["IBM863", "863"], "DOS Canadian French"),
    ("cp864", "CP864", ["IBM864", "864"], "DOS Arabic"),
    ("cp865", "CP865", ["IBM865", "865"], "DOS Nordic"),
    ("cp866", "CP866", ["IBM866", "866"], "DOS Cyrillic Russian"),
    ("cp869", "CP869", ["IBM869", "869"], "DOS Greek 2"),
    ("cp1125", "CP1125", ["RUSCII", "1125"], "DOS Ukrainian"),
    ("windows-874", "WINDOWS-874", ["cp874", "874"], "Windows Thai"),
    ("windows-1250", "WINDOWS-1250", ["cp1250", "1250"], "Windows Central European"),
    ("windows-1251", "WINDOWS-1251", ["cp1251", "1251"], "Windows Cyrillic"),
    ("windows-1252", "WINDOWS-1252", ["cp1252", "1252"], "Windows Western"),
    ("windows-1253", "WINDOWS-1253", ["cp1253", "1253"], "Windows Greek"),
    ("windows-1254", "WINDOWS-1254", ["cp1254", "1254"], "Windows Turkish"),
    ("windows-1255", "WINDOWS-1255", ["cp1255", "1255"], "Windows Hebrew"),
    ("windows-1256", "WINDOWS-1256", ["cp1256", "1256"], "Windows Arabic"),
    ("windows-1257", "WINDOWS-1257", ["cp1257", "1257"], "Windows Baltic"),
    ("windows-1258", "WINDOWS-1258", ["cp1258", "1258"], "Windows Vietnamese"),
    ("ISO-8859-1", "ISO-8859-1", ["8859-1", "latin1"], "Latin 1, Western European"),
    ("ISO-8859-2", "ISO-8859-2", ["8859-2", "latin2"], "Latin 2, Central European"),
    ("ISO-8859-3", "ISO-8859-3", ["8859-3", "latin3"], "Latin 3, South European"),
    ("ISO-8859-4", "ISO-8859-4", ["8859-4", "latin4"], "Latin 4, North European"),
    ("ISO-8859-5", "ISO-8859-5", ["8859-5", "cyrillic"], "Cyrillic"),
    ("ISO-8859-6", "ISO-8859-6", ["8859-6", "arabic"], "Arabic"),
    ("ISO-8859-7", "ISO-8859-7", ["8859-7", "greek"], "Greek"),
    ("ISO-8859-8", "ISO-8859-8", ["8859-8", "hebrew"], "Hebrew"),
    ("ISO-8859-9", "ISO-8859-9", ["8859-9", "latin5"], "Latin 5, Turkish"),
    ("ISO-8859-10", "ISO-8859-10", ["8859-10", "latin6"], "Latin 6, Nordic"),
    ("ISO-8859-11", "ISO-8859-11", ["8859-11", "thai"], "Thai"),
    ("ISO-8859-13", "ISO-8859-13", ["8859-13", "latin7"], "Latin 7, Baltic Rim"),
    ("ISO-8859-14", "ISO-8859-14", ["8859-14", "latin8"], "Latin 8, Celtic"),
    ("ISO-8859-15", "ISO-8859-15", ["8859-15", "latin9"], "Latin 9, Western European with the euro sign"),
    ("ISO-8859-16", "ISO-8859-16", ["8859-16", "latin10"], "Latin 10, South-Eastern European"),
    ("KOI8-R", "KOI8-R", ["koi8r"], "Russian"),
    ("KOI8-U", "KOI8-U", ["koi8u"], "Ukrainian"),
    ("macintosh", "MACINTOSH", ["mac-roman", "macroman"], "Mac OS Roman"),
    ("mac-cyrillic", "MAC-CYRILLIC", ["maccyrillic"], "Mac OS Cyrillic"),
    ("mac-centraleurope", "MAC-CENTRALEUROPE", ["mac-ce", "maccentraleurope"], "Mac OS Central European"),
    ("mac-iceland", "MAC-IS", ["maciceland"], "Mac OS Icelandic"),
    ("mac-ukrainian", "MAC-UK", ["macukrainian"], "Mac OS Ukrainian"),
]

# The short names of the ready tables, 8.3 for DOS.
FILE_NAMES = {
    "windows-874": "CP874", "macintosh": "MACROMAN", "mac-cyrillic": "MACCYRIL",
    "mac-centraleurope": "MACCE", "mac-iceland": "MACICE", "mac-ukrainian": "MACUKR",
}
FILE_NAMES.update({f"windows-{n}": f"CP{n}" for n in range(1250, 1259)})

# Where the vendor's current published table differs from iconv: the
# vendor's value, and why.
APPLE_ROMAN = "Apple's published Roman table"
APPLE_ICELAND = "Apple's published Icelandic table"
VENDOR = {
    # Apple replaced the currency sign by the euro sign in Mac OS 8.5 (Roman,
    # Icelandic) and 9.0 (Cyrillic). The Ukrainian page keeps iconv's
    # currency sign: it is what tells it from the Cyrillic one.
    ("macintosh", 0xDB): (0x20AC, "the euro sign since Mac OS 8.5"),
    ("mac-iceland", 0xDB): (0x20AC, "the euro sign since Mac OS 8.5"),
    ("mac-cyrillic", 0xFF): (0x20AC, "the euro sign since Mac OS 9.0"),
    ("macintosh", 0xC6): (0x2206, APPLE_ROMAN + " has INCREMENT, not GREEK CAPITAL LETTER DELTA"),
    ("macintosh", 0xF0): (0xF8FF, APPLE_ROMAN + " has the Apple logo at U+F8FF"),
    ("mac-iceland", 0xC6): (0x2206, APPLE_ICELAND + " has INCREMENT, not GREEK CAPITAL LETTER DELTA"),
    ("mac-iceland", 0xF0): (0xF8FF, APPLE_ICELAND + " has the Apple logo at U+F8FF"),
    # glibc's MAC-IS differs from Apple's Icelandic table in these codes.
    ("mac-iceland", 0xA0): (0x00DD, APPLE_ICELAND),
    ("mac-iceland", 0xD0): (0x2013, APPLE_ICELAND),
    ("mac-iceland", 0xD1): (0x2014, APPLE_ICELAND),
    ("mac-iceland", 0xD7): (0x25CA, APPLE_ICELAND),
    ("mac-iceland", 0xDC): (0x00D0, APPLE_ICELAND),
    ("mac-iceland", 0xDD): (0x00F0, APPLE_ICELAND),
    ("mac-iceland", 0xE0): (0x00FD, APPLE_ICELAND),
    ("mac-iceland", 0xF6): (0x02C6, APPLE_ICELAND),
    ("mac-iceland", 0xF7): (0x02DC, APPLE_ICELAND),
}

# The rooms that code_pages.hpp and code_page_store.hpp give the texts.
NAME_ROOM = 32
TITLE_ROOM = 64
PAGE_TEXTS_ROOM = 768

libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t),
                       ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t)]
libc.iconv_close.argtypes = [ctypes.c_void_p]


def decode(charset, byte):
    """The Unicode value of one byte, or None when iconv cannot convert it."""
    cd = libc.iconv_open(b"UTF-32BE", charset.encode())
    if cd == ctypes.c_void_p(-1).value:
        sys.exit(f"make_code_pages.py: iconv does not know {charset}")
    try:
        source = ctypes.create_string_buffer(bytes([byte]), 1)
        target = ctypes.create_string_buffer(64)
        src = ctypes.c_char_p(ctypes.addressof(source))
        dst = ctypes.c_char_p(ctypes.addressof(target))
        left = ctypes.c_size_t(1)
        room = ctypes.c_size_t(64)
        if libc.iconv(cd, ctypes.byref(src), ctypes.byref(left), ctypes.byref(dst), ctypes.byref(room)) == \
                ctypes.c_size_t(-1).value:
            return None
        # Pages that combine characters hold the last one back until the end.
        if libc.iconv(cd, None, None, ctypes.byref(dst), ctypes.byref(room)) == ctypes.c_size_t(-1).value:
            return None
        out = target.raw[:64 - room.value]
        if left.value != 0 or len(out) != 4:
            return None
        value = int.from_bytes(out, "big")
        return value if value <= 0xFFFF else None
    finally:
        libc.iconv_close(cd)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "src/codepages"
    with open(f"{folder}/code_page_count.hpp", "w", encoding="ascii") as count:
        count.write("// The number of known code pages: generated by tools/make_code_pages.py\n"
                    "// with code_page_data.cpp; do not edit.\n"
                    "#ifndef MAP2TBL_CODE_PAGE_COUNT_HPP\n#define MAP2TBL_CODE_PAGE_COUNT_HPP\n\n"
                    "#include <cstddef>\n\nnamespace map2tbl {\n\n"
                    f"inline constexpr std::size_t known_code_pages = {len(PAGES)};\n\n"
                    "} // namespace map2tbl\n\n#endif\n")
    with open(f"{folder}/code_page_data.cpp", "w", encoding="utf-8") as out:
        write_data(out)


def write_data(out):
    out.write("// The known code pages: generated by tools/make_code_pages.py from glibc's\n"
              "// iconv tables; do not edit. A code that the code page leaves undefined\n"
              "// is 0x0000.\n")
    notes = []
    for key, charset, _, _ in PAGES:
        for code in range(0x80, 0x100):
            if (key, code) in VENDOR:
                value, why = VENDOR[(key, code)]
                given = decode(charset, code) or 0
                if given != value:
                    notes.append(f"// {key} 0x{code:02X}: 0x{value:04X}, where iconv gives 0x{given:04X}: {why}.")
    if notes:
        out.write("//\n// Where the vendor's published table differs from iconv, the vendor's value\n"
                  "// is kept:\n" + "\n".join(notes) + "\n")
    out.write('\n#include "code_page_store.hpp"\n\nnamespace map2tbl {\n\n')
    records = []
    texts = []
    size = 0

    def text(t):
        nonlocal size
        at = size
        texts.append(t)
        size += len(t.encode("ascii")) + 1
        return at

    tables = []
    for key, charset, names, title in PAGES:
        values = []
        for code in range(0x80, 0x100):
            value = decode(charset, code)
            if (key, code) in VENDOR:
                value = VENDOR[(key, code)][0]
            values.append(value or 0)
        file_name = FILE_NAMES.get(key, key.upper().replace("ISO-", ""))
        all_names = [key] + names
        first = text(all_names[0])
        for n in all_names[1:]:
            text(n)
        title_at = text(title)
        file_at = text(file_name)
        if size - first > PAGE_TEXTS_ROOM:
            sys.exit(f"make_code_pages.py: the texts of {key} take more than {PAGE_TEXTS_ROOM} bytes")
        if max(len(n) for n in all_names) >= NAME_ROOM or len(title) >= TITLE_ROOM or len(file_name) > 8:
            sys.exit(f"make_code_pages.py: a text of {key} is too long")
        records.append(f"{{{first}, {len(all_names)}, {title_at}, {file_at}, {size}}}, // {key}")
        tables.append((key, values))
    if size > 0xFFFF:
        sys.exit("make_code_pages.py: the texts take more than 64 KiB")
    out.write("MAP2TBL_STORED const stored_page stored_pages[known_code_pages] = {\n")
    out.write("".join(f"    {r}\n" for r in records))
    out.write("};\n\nMAP2TBL_STORED const std::uint16_t stored_page_values[known_code_pages][aligned_entries] = {\n")
    for key, values in tables:
        out.write(f"    // {key}\n    {{")
        for row in range(0, 128, 8):
            if row:
                out.write("\n        ")
            out.write(", ".join(f"0x{v:04X}" for v in values[row:row + 8]) + ("," if row < 120 else ""))
        out.write("},\n")
    out.write("};\n\n// Each text is ended by a zero.\nMAP2TBL_STORED const char stored_page_texts[] =\n")
    for t in texts:
        out.write(f'    "{t}\\0"\n')
    out.write("    ;\n\n} // namespace map2tbl\n")

if __name__ == "__main__":
    main()
