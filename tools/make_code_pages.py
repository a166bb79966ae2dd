#!/usr/bin/env python3
"""Writes src/codepages/code_page_data.cpp: the known code pages, their
names and the Unicode values of their codes 0x80 to 0xFF; and
src/codepages/code_page_count.hpp, the number of them.

The values are taken from public sources at the time the data is made
(tools/code_page_sources.py): glibc's iconv, then Python's codecs for a
page that glibc lacks, then ICU's converters for one that both lack. A
code that the source cannot convert is undefined and written 0x0000.
Where two sources give a page, they must agree, or the disagreement is
decided here (VENDOR, DECIDED) and the data's comment says so; a page that
one source alone gives is marked so. The names come from the same sources
and from the Encoding Standard's labels; a name that two pages claim with
equal right names both, and the tools refuse it with its candidates. Run
it from the project's root with Debian's python3 (python3-webencodings,
icu-devtools for uconv):

    /usr/bin/python3 tools/make_code_pages.py src/codepages
    clang-format -i src/codepages/code_page_data.cpp
"""
import sys

import code_page_sources as sources

# (key, glibc's name, Python's codec, ICU's converter, other names, what it
# is). The DOS pages come first; the first name is the one the tools show.
PAGES = [
    ("cp437", "CP437", "cp437", None, ["IBM437", "437", "dos-437"], "DOS Latin US"),
    ("cp720", None, "cp720", None, ["720", "DOS-720"], "DOS Arabic"),
    ("cp737", "CP737", "cp737", None, ["IBM737", "437G", "737"], "DOS Greek"),
    ("cp770", "CP770", None, None, ["770"], "DOS Baltic"),
    ("cp771", "CP771", None, None, ["771", "KBL"], "DOS Lithuanian and Russian (KBL)"),
    ("cp772", "CP772", None, None, ["772", "LST-1284"], "DOS Lithuanian (LST 1284)"),
    ("cp773", "CP773", None, None, ["773"], "DOS Baltic, Latin 7"),
    ("cp774", "CP774", None, None, ["774", "LST-1283"], "DOS Lithuanian (LST 1283)"),
    ("cp775", "CP775", "cp775", None, ["IBM775", "775"], "DOS Baltic Rim"),
    ("cp850", "CP850", "cp850", None, ["IBM850", "850", "pc850"], "DOS Latin 1"),
    ("cp851", "CP851", None, None, ["IBM851", "851"], "DOS Greek, old"),
    ("cp852", "CP852", "cp852", None, ["IBM852", "852"], "DOS Latin 2"),
    ("cp855", "CP855", "cp855", None, ["IBM855", "855"], "DOS Cyrillic"),
    ("cp856", "IBM856", "cp856", None, ["IBM856", "856"], "DOS Hebrew, IBM"),
    ("cp857", "CP857", "cp857", None, ["IBM857", "857"], "DOS Turkish"),
    ("cp858", "CP858", "cp858", None, ["IBM858", "858"], "DOS Latin 1 with the euro sign"),
    ("cp860", "CP860", "cp860", None, ["IBM860", "860"], "DOS Portuguese"),
    ("cp861", "CP861", "cp861", None, ["IBM861", "861"], "DOS Icelandic"),
    ("cp862", "CP862", "cp862", None, ["IBM862", "862"], "DOS Hebrew"),
    ("cp863", "CP863", "cp863", None, ["IBM863", "863"], "DOS Canadian French"),
    ("cp864", "CP864", "cp864", None, ["IBM864", "864"], "DOS Arabic"),
    ("cp865", "CP865", "cp865", None, ["IBM865", "865"], "DOS Nordic"),
    ("cp866", "CP866", "cp866", None, ["IBM866", "866"], "DOS Cyrillic Russian"),
    ("cp866nav", "IBM866NAV", None, None, [], "DOS Cyrillic Russian, IBM's variant"),
    ("cp867", None, None, "ibm-867_P100-1998", ["IBM867"], "DOS Hebrew with the euro sign, IBM"),
    ("cp868", "CP868", None, None, ["IBM868", "868"], "DOS Urdu"),
    ("cp869", "CP869", "cp869", None, ["IBM869", "869"], "DOS Greek 2"),
    ("cp1098", None, None, "ibm-1098_P100-1995", ["IBM1098", "1098"], "DOS Farsi"),
    ("cp1125", "CP1125", "cp1125", None, ["RUSCII", "1125"], "DOS Ukrainian"),
    ("cp1131", None, None, "ibm-1131_P100-1997", ["IBM1131", "1131"], "DOS Belarusian"),
    ("MIK", "MIK", None, None, [], "DOS Bulgarian (MIK)"),
    ("CWI", "CWI", None, None, [], "DOS Hungarian (CWI-2)"),
    ("windows-874", "WINDOWS-874", "cp874", None, ["cp874", "874"], "Windows Thai"),
    ("windows-1250", "WINDOWS-1250", "cp1250", None, ["cp1250", "1250"], "Windows Central European"),
    ("windows-1251", "WINDOWS-1251", "cp1251", None, ["cp1251", "1251"], "Windows Cyrillic"),
    ("windows-1252", "WINDOWS-1252", "cp1252", None, ["cp1252", "1252"], "Windows Western"),
    ("windows-1253", "WINDOWS-1253", "cp1253", None, ["cp1253", "1253"], "Windows Greek"),
    ("windows-1254", "WINDOWS-1254", "cp1254", None, ["cp1254", "1254"], "Windows Turkish"),
    ("windows-1255", "WINDOWS-1255", "cp1255", None, ["cp1255", "1255"], "Windows Hebrew"),
    ("windows-1256", "WINDOWS-1256", "cp1256", None, ["cp1256", "1256"], "Windows Arabic"),
    ("windows-1257", "WINDOWS-1257", "cp1257", None, ["cp1257", "1257"], "Windows Baltic"),
    ("windows-1258", "WINDOWS-1258", "cp1258", None, ["cp1258", "1258"], "Windows Vietnamese"),
    ("ISO-8859-1", "ISO-8859-1", "iso8859_1", None, ["8859-1", "latin1", "windows-28591", "cp28591"],
     "Latin 1, Western European"),
    ("ISO-8859-2", "ISO-8859-2", "iso8859_2", None, ["8859-2", "latin2"], "Latin 2, Central European"),
    ("ISO-8859-3", "ISO-8859-3", "iso8859_3", None, ["8859-3", "latin3"], "Latin 3, South European"),
    ("ISO-8859-4", "ISO-8859-4", "iso8859_4", None, ["8859-4", "latin4"], "Latin 4, North European"),
    ("ISO-8859-5", "ISO-8859-5", "iso8859_5", None, ["8859-5", "cyrillic"], "Cyrillic"),
    ("ISO-8859-6", "ISO-8859-6", "iso8859_6", None, ["8859-6", "arabic"], "Arabic"),
    ("ISO-8859-7", "ISO-8859-7", "iso8859_7", None, ["8859-7", "greek"], "Greek"),
    ("ISO-8859-8", "ISO-8859-8", "iso8859_8", None, ["8859-8", "hebrew"], "Hebrew"),
    ("ISO-8859-9", "ISO-8859-9", "iso8859_9", None, ["8859-9", "latin5"], "Latin 5, Turkish"),
    ("ISO-8859-10", "ISO-8859-10", "iso8859_10", None, ["8859-10", "latin6"], "Latin 6, Nordic"),
    ("ISO-8859-11", "ISO-8859-11", "iso8859_11", None, ["8859-11", "thai"], "Thai"),
    ("ISO-8859-13", "ISO-8859-13", "iso8859_13", None, ["8859-13", "latin7"], "Latin 7, Baltic Rim"),
    ("ISO-8859-14", "ISO-8859-14", "iso8859_14", None, ["8859-14", "latin8"], "Latin 8, Celtic"),
    ("ISO-8859-15", "ISO-8859-15", "iso8859_15", None, ["8859-15", "latin9"],
     "Latin 9, Western European with the euro sign"),
    ("ISO-8859-16", "ISO-8859-16", "iso8859_16", None, ["8859-16", "latin10"], "Latin 10, South-Eastern European"),
    ("ISO-8859-9E", "ISO-8859-9E", None, None, ["8859-9E"], "Latin 5 with the letters of Azerbaijani"),
    ("KOI8-R", "KOI8-R", "koi8_r", None, ["koi8r"], "Russian"),
    ("KOI8-U", "KOI8-U", "koi8_u", None, ["koi8u"], "Ukrainian"),
    ("KOI8-RU", "IBM1167", None, None, ["cp1167"], "Russian, Belarusian and Ukrainian"),
    ("KOI8-T", "KOI8-T", "koi8_t", None, [], "Tajik"),
    ("KOI-8", "KOI8", None, None, [], "Russian, the first KOI-8 (GOST 19768-74)"),
    ("GOST_19768-74", "GOST_19768-74", None, None, ["ST_SEV_358-88"], "Cyrillic (GOST 19768-74, ISO-IR-153)"),
    ("ECMA-CYRILLIC", "ECMA-CYRILLIC", None, None, [], "Cyrillic (ECMA-113, ISO-IR-111)"),
    ("IEC_P27-1", "IEC_P27-1", None, None, [], "Cyrillic (IEC P27-1, ISO-IR-143)"),
    ("PT154", "PT154", "ptcp154", None, [], "Kazakh (ParaType PT154)"),
    ("RK1048", "RK1048", "kz1048", None, [], "Kazakh (RK1048)"),
    ("ARMSCII-8", "ARMSCII-8", None, None, [], "Armenian"),
    ("GEORGIAN-ACADEMY", "GEORGIAN-ACADEMY", None, None, [], "Georgian, Academy"),
    ("GEORGIAN-PS", "GEORGIAN-PS", None, None, [], "Georgian, ParaType"),
    ("TIS-620", "TIS-620", "tis_620", None, [], "Thai (TIS 620)"),
    ("ISIRI-3342", "ISIRI-3342", None, None, [], "Persian (ISIRI 3342)"),
    ("macintosh", "MACINTOSH", "mac_roman", None, ["mac-roman", "macroman"], "Mac OS Roman"),
    ("mac-cyrillic", None, "mac_cyrillic", None, ["maccyrillic"], "Mac OS Cyrillic"),
    ("mac-centraleurope", "MAC-CENTRALEUROPE", "mac_latin2", None, ["mac-ce", "maccentraleurope"],
     "Mac OS Central European"),
    ("mac-iceland", "MAC-IS", "mac_iceland", None, ["maciceland"], "Mac OS Icelandic"),
    ("mac-ukrainian", "MAC-UK", None, None, ["macukrainian"], "Mac OS Ukrainian"),
    ("mac-greek", None, "mac_greek", None, [], "Mac OS Greek"),
    ("mac-turkish", None, "mac_turkish", None, [], "Mac OS Turkish"),
    ("mac-croatian", None, "mac_croatian", None, [], "Mac OS Croatian"),
    ("mac-romanian", None, "mac_romanian", None, [], "Mac OS Romanian"),
    ("mac-arabic", None, "mac_arabic", None, [], "Mac OS Arabic"),
    ("mac-farsi", None, "mac_farsi", None, [], "Mac OS Farsi"),
    ("mac-sami", "MAC-SAMI", None, None, [], "Mac OS Sami"),
    ("cp10007", "CP10007", None, None, ["MS-MAC-CYRILLIC", "windows-10007"], "Mac OS Cyrillic, as Windows has it"),
    ("cp1006", None, "cp1006", None, ["IBM1006"], "IBM Urdu"),
    ("cp1004", "CP1004", None, None, ["IBM1004"], "IBM OS/2 Latin 1, as Windows"),
    ("cp1008", "CP1008", None, None, ["IBM1008"], "IBM Arabic"),
    ("cp1046", "CP1046", None, None, ["IBM1046"], "IBM Arabic, AIX"),
    ("cp1124", "CP1124", None, None, ["IBM1124"], "IBM Belarusian"),
    ("cp1129", "CP1129", None, None, ["IBM1129"], "IBM Vietnamese"),
    ("cp1133", "CP1133", None, None, ["IBM1133"], "IBM Lao"),
    ("cp1162", "CP1162", None, None, ["IBM1162"], "IBM Thai with the euro sign"),
    ("cp1163", "CP1163", None, None, ["IBM1163"], "IBM Vietnamese with the euro sign"),
    ("cp4909", "CP4909", None, None, ["IBM4909"], "IBM Greek with the euro sign"),
    ("cp5347", "CP5347", None, None, ["IBM5347"], "IBM Windows Cyrillic with the euro sign"),
    ("cp901", "CP901", None, None, ["IBM901"], "IBM Baltic with the euro sign"),
    ("cp902", "CP902", None, None, ["IBM902"], "IBM Estonian with the euro sign"),
    ("cp904", "CP904", None, None, ["IBM904"], "IBM Traditional Chinese, single-byte"),
    ("cp922", "CP922", None, None, ["IBM922"], "IBM Estonian"),
    ("HP-ROMAN8", "HP-ROMAN8", "hp_roman8", None, [], "HP Roman-8"),
    ("HP-ROMAN9", "HP-ROMAN9", None, None, [], "HP Roman-9, with the euro sign"),
    ("HP-GREEK8", "HP-GREEK8", None, None, [], "HP Greek-8"),
    ("HP-TURKISH8", "HP-TURKISH8", None, None, [], "HP Turkish-8"),
    ("DEC-MCS", "DEC-MCS", None, None, [], "DEC Multinational"),
    ("WIN-SAMI-2", "WIN-SAMI-2", None, None, [], "Windows Sami 2"),
    ("ISO-IR-197", "ISO-IR-197", None, None, [], "Sami (ISO-IR-197)"),
    ("ISO-IR-209", "ISO-IR-209", None, None, [], "Sami (ISO-IR-209)"),
    ("ISO_10367-BOX", "ISO_10367-BOX", None, None, [], "Box drawing (ISO 10367)"),
    ("palmos", None, "palmos", None, [], "Palm OS"),
]

# The short names of the ready tables, 8.3 for DOS.
FILE_NAMES = {
    "windows-874": "CP874", "macintosh": "MACROMAN", "mac-cyrillic": "MACCYRIL",
    "mac-centraleurope": "MACCE", "mac-iceland": "MACICE", "mac-ukrainian": "MACUKR",
}
FILE_NAMES.update({f"windows-{n}": f"CP{n}" for n in range(1250, 1259)})
FILE_NAMES.update({
    "cp866nav": "CP866NAV", "KOI8-RU": "KOI8-RU", "KOI-8": "KOI-8", "GOST_19768-74": "GOST1976",
    "ECMA-CYRILLIC": "ECMA-CYR", "IEC_P27-1": "IEC-P271", "ARMSCII-8": "ARMSCII8", "GEORGIAN-ACADEMY": "GEOACAD",
    "GEORGIAN-PS": "GEOPS", "TIS-620": "TIS620", "ISIRI-3342": "ISIRI", "mac-greek": "MACGREEK",
    "mac-turkish": "MACTURK", "mac-croatian": "MACCROAT", "mac-romanian": "MACROMNI",
    "mac-arabic": "MACARAB", "mac-farsi": "MACFARSI", "mac-sami": "MACSAMI", "HP-ROMAN8": "HPROMAN8",
    "HP-ROMAN9": "HPROMAN9", "HP-GREEK8": "HPGREEK8", "HP-TURKISH8": "HPTURK8", "DEC-MCS": "DECMCS",
    "WIN-SAMI-2": "WINSAMI2", "ISO-IR-197": "IR197", "ISO-IR-209": "IR209", "ISO_10367-BOX": "ISOBOX",
    "palmos": "PALMOS",
})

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

# Where two sources disagree on a page beyond VENDOR: the value kept, and
# why. The generator stops at a disagreement that is not decided here.
DECIDED = {
    # IBM's own table, as glibc and ICU have it: OVERLINE and BULLET.
    ("cp856", 0xEE): (0x203E, "IBM's table, as ICU also has it"),
    ("cp856", 0xFA): (0x2022, "IBM's table, as ICU also has it"),
    # TIS 620-2533 itself defines no codes 0x80 to 0x9F; Python gives them
    # the C1 controls, as ISO 8859-11 does.
    **{("TIS-620", code): (0x0000, "TIS 620 defines no codes 0x80 to 0x9F") for code in range(0x80, 0xA0)},
}

# The rooms that code_pages.hpp and code_page_store.hpp give the texts.
NAME_ROOM = 32
TITLE_ROOM = 64
PAGE_TEXTS_ROOM = 768


def fold(name):
    """Names as the tools compare them (code_pages.cpp): without case,
    '-', '_' and blanks. The tests hold the data to the tools' own rule."""
    return "".join(c for c in name.lower() if c not in "-_ ")


def upper(table):
    return [v or 0 for v in table[0x80:]] if len(table) == 256 else [v or 0 for v in table]


# ICU's converters that are no code pages, though bytes 0x80 to 0xFF
# alone decode as one.
NOT_ICU_CODE_PAGES = ("SCSU", "BOCU", "UTF", "CESU", "x11-compound-text", "LMBCS", "ISO_2022", "gb18030",
                      "US-ASCII")


def own_table(name):
    """The upper half of the page that glibc, or else Python, calls name;
    None when neither knows it."""
    table = sources.iconv_table(name)
    if table is None:
        try:
            table = sources.python_table(name)
        except LookupError:
            return None
    return upper(table) if table is not None else None


def gather():
    """Each page's values, the sources that give it, the notes on them, and
    its names by rank: its own, then the registries'."""
    glibc_aliases = sources.gconv_aliases()
    python = sources.python_codecs()
    python_aliases = sources.python_aliases()
    icu = sources.icu_converters()
    web = sources.web_labels()
    if web is None:
        sys.exit("make_code_pages.py: no python3-webencodings: run it with Debian's /usr/bin/python3")
    pages = []
    notes = []
    undecided = []
    for key, glibc, codec, converter, names, title in PAGES:
        given = {}
        if glibc:
            table = sources.iconv_table(glibc)
            if table is None:
                sys.exit(f"make_code_pages.py: iconv has no single-byte {glibc}")
            given["glibc's iconv"] = upper(table)
        if codec:
            given["Python's codecs"] = upper(python[codec])
        if converter:
            found = [t for n, _, t in icu if n == converter]
            if not found:
                sys.exit(f"make_code_pages.py: ICU has no {converter}")
            given["ICU"] = upper(found[0])
        first = next(iter(given))
        values = list(given[first])
        for code in range(0x80, 0x100):
            decided = VENDOR.get((key, code)) or DECIDED.get((key, code))
            if decided:
                if any(t[code - 0x80] != decided[0] for t in given.values()):
                    said = ", ".join(f"{s} 0x{t[code - 0x80]:04X}" for s, t in given.items())
                    notes.append(f"{key} 0x{code:02X}: 0x{decided[0]:04X}, where {said}: {decided[1]}.")
                values[code - 0x80] = decided[0]
                continue
            seen = {t[code - 0x80] for t in given.values()}
            if len(seen) > 1:
                said = ", ".join(f"{s} 0x{t[code - 0x80]:04X}" for s, t in given.items())
                undecided.append(f"{key} 0x{code:02X}: {said}")
        if len(given) == 1:
            notes.append(f"{key}: from {first} alone.")
        ranked = [[key] + names]
        ranked.append(([glibc] + glibc_aliases.get(glibc, [])) if glibc else [])
        ranked.append(([codec] + python_aliases.get(codec, [])) if codec else [])
        pages.append({"key": key, "title": title, "values": values, "ranked": ranked,
                      "file": FILE_NAMES.get(key, key.upper().replace("ISO-", ""))})
    if undecided:
        sys.exit("make_code_pages.py: the sources disagree; decide each in DECIDED:\n" + "\n".join(undecided))
    # ICU's and the Encoding Standard's names go to the page whose table
    # they give, where exactly one page has it.
    extra_icu = {p["key"]: [] for p in pages}
    for name, aliases, table in icu:
        if name.startswith(NOT_ICU_CODE_PAGES):
            continue
        # ICU's IBM tables differ from the others at a code or two (its 437
        # has U+03BC at 0xE6, where the others have U+00B5): the page
        # nearest to its table, where one page alone is that near.
        high = upper(table)
        apart = sorted((sum(a != b for a, b in zip(p["values"], high)), i) for i, p in enumerate(pages))
        if apart[0][0] > 2 or apart[1][0] == apart[0][0]:
            continue
        same = [pages[apart[0][1]]]
        extra = [name] + aliases
        # Windows numbers its code pages windows-N; its software writes cpN.
        extra += ["cp" + a[len("windows-"):] for a in aliases if a.startswith("windows-") and a[8:].isdigit()]
        extra_icu[same[0]["key"]] += extra
    extra_web = {p["key"]: [] for p in pages}
    for encoding, labels in web.items():
        try:
            high = upper(sources.python_table(sources.webencodings_codec(encoding)))
        except (LookupError, TypeError):
            continue
        same = [p for p in pages if p["values"] == high]
        if len(same) == 1:
            # The standard reads some labels as another page for the web's
            # sake ("ascii" as windows-1252): a label that glibc or Python
            # knows as a page of another table does not name this one.
            extra_web[same[0]["key"]] += [label for label in labels if own_table(label) in (None, high)]
    for p in pages:
        p["ranked"] += [extra_icu[p["key"]], extra_web[p["key"]]]
    return pages, notes


def assign_names(pages):
    """Each name to the page of its best rank; a name that two pages claim
    at the same best rank names both."""
    best = {}
    for p in pages:
        for rank, names in enumerate(p["ranked"]):
            for name in names:
                if "," in name or "=" in name or not name.isascii():
                    continue
                f = fold(name)
                if f not in best or rank < best[f][0]:
                    best[f] = (rank, {p["key"]})
                elif rank == best[f][0]:
                    best[f][1].add(p["key"])
    ambiguous = sorted(f for f, (_, keys) in best.items() if len(keys) > 1)
    for p in pages:
        kept = []
        seen = set()
        for rank, names in enumerate(p["ranked"]):
            for name in names:
                f = fold(name)
                if f in seen or f not in best or best[f][0] != rank or p["key"] not in best[f][1]:
                    continue
                seen.add(f)
                kept.append(name)
            if rank == 0:
                p["main"] = len(kept)
        p["names"] = kept
    return ambiguous


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "src/codepages"
    pages, notes = gather()
    ambiguous = assign_names(pages)
    with open(f"{folder}/code_page_count.hpp", "w", encoding="ascii") as count:
        count.write("// The number of known code pages: generated by tools/make_code_pages.py\n"
                    "// with code_page_data.cpp; do not edit.\n"
                    "#ifndef MAP2TBL_CODE_PAGE_COUNT_HPP\n#define MAP2TBL_CODE_PAGE_COUNT_HPP\n\n"
                    "#include <cstddef>\n\nnamespace map2tbl {\n\n"
                    f"inline constexpr std::size_t known_code_pages = {len(pages)};\n\n"
                    "} // namespace map2tbl\n\n#endif\n")
    with open(f"{folder}/code_page_data.cpp", "w", encoding="ascii") as out:
        write_data(out, pages, notes, ambiguous)


def write_data(out, pages, notes, ambiguous):
    # Generated: clang-format would fold the notes, which tests read.
    out.write("// clang-format off\n"
              "// The known code pages: generated by tools/make_code_pages.py from glibc's\n"
              "// iconv, Python's codecs and ICU, with the names that they, IANA, Windows,\n"
              "// IBM, Apple and the Encoding Standard give them; do not edit. A code\n"
              "// that the code page leaves undefined is 0x0000.\n//\n"
              "// Where the sources differ, or only one gives a page:\n")
    for note in notes:
        out.write(f"// {note}\n")
    if ambiguous:
        out.write("//\n// Names that two pages have, which name neither alone: " + ", ".join(ambiguous) + ".\n")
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

    files = set()
    for p in pages:
        names = p["names"]
        if p["file"] in files or len(p["file"]) > 8:
            sys.exit(f"make_code_pages.py: the ready table's name {p['file']} is taken or too long")
        files.add(p["file"])
        first = text(names[0])
        for n in names[1:]:
            text(n)
        title_at = text(p["title"])
        file_at = text(p["file"])
        if size - first > PAGE_TEXTS_ROOM:
            sys.exit(f"make_code_pages.py: the texts of {p['key']} take more than {PAGE_TEXTS_ROOM} bytes")
        if max(len(n) for n in names) >= NAME_ROOM or len(p["title"]) >= TITLE_ROOM:
            sys.exit(f"make_code_pages.py: a text of {p['key']} is too long")
        records.append(f"{{{first}, {len(names)}, {p['main']}, {title_at}, {file_at}, {size}}}, // {p['key']}")
    if size > 0xFFFF:
        sys.exit("make_code_pages.py: the texts take more than 64 KiB")
    out.write("MAP2TBL_STORED const stored_page stored_pages[known_code_pages] = {\n")
    out.write("".join(f"    {r}\n" for r in records))
    out.write("};\n\nMAP2TBL_STORED const std::uint16_t stored_page_values[known_code_pages][aligned_entries] = {\n")
    for p in pages:
        values = p["values"]
        out.write(f"    // {p['key']}\n    {{")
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
