#!/usr/bin/env python3
"""Writes src/codepages/generated/code_page_data.cpp: the known code pages, their
names and the Unicode values of their codes 0x80 to 0xFF; and
src/codepages/generated/code_page_count.hpp, the number of them.

The values are taken from public sources at the time the data is made
(tools/code_page_sources.py): glibc's iconv, then Python's codecs for a
page that glibc lacks, then ICU's converters for one that both lack. A
code that the source cannot convert is undefined and written 0x0000.
Where two sources give a page, they must agree, or the disagreement is
decided here (VENDOR, DECIDED) and the data's comment says so; a page that
one source alone gives is marked so. The names come from the same sources
and from the Encoding Standard's labels; a name that two pages claim with
equal right names both, and the tools refuse it with its candidates. A
name that a registry gives an encoding that no code table can hold (a
multi-byte encoding, a double-byte page, ASCII) names no page: it is kept
with its reason, and the double-byte page with the page of its single
bytes, which the tools tell. Run it from the project's root with Debian's
python3 (python3-webencodings, icu-devtools for uconv):

    /usr/bin/python3 tools/make_code_pages.py src/codepages/generated
    clang-format -i src/codepages/generated/code_page_data.cpp

Java's charsets, Perl's Encode, recode, konwert, Tcl and the charmaps are
read where installed (default-jdk-headless, perl, recode, konwert, tcl).
"""
import re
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
    # cp867 is also a name of Kamenicky: the name names both.
    ("IBM867", None, None, "ibm-867_P100-1998", ["cp867"], "DOS Hebrew with the euro sign, IBM"),
    ("cp868", None, None, None, ["IBM868", "868"], "DOS Urdu"),
    ("cp869", "CP869", "cp869", None, ["IBM869", "869"], "DOS Greek 2"),
    ("cp1098", None, None, "ibm-1098_P100-1995", ["IBM1098", "1098"], "DOS Farsi"),
    ("cp1125", "CP1125", "cp1125", None, ["RUSCII", "1125"], "DOS Ukrainian"),
    ("cp1131", None, None, "ibm-1131_P100-1997", ["IBM1131", "1131"], "DOS Belarusian"),
    ("MIK", "MIK", None, None, [], "DOS Bulgarian (MIK)"),
    ("CWI", "CWI", None, None, [], "DOS Hungarian (CWI-2)"),
    ("windows-874", "WINDOWS-874", "cp874", None, [], "Windows Thai"),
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
    ("ISO-8859-2", "ISO-8859-2", "iso8859_2", None, ["8859-2"], "Latin 2, Central European"),
    ("ISO-8859-3", "ISO-8859-3", "iso8859_3", None, ["8859-3", "latin3"], "Latin 3, South European"),
    ("ISO-8859-4", "ISO-8859-4", "iso8859_4", None, ["8859-4", "latin4"], "Latin 4, North European"),
    ("ISO-8859-5", "ISO-8859-5", "iso8859_5", None, ["8859-5"], "Cyrillic"),
    ("ISO-8859-6", "ISO-8859-6", "iso8859_6", None, ["8859-6"], "Arabic"),
    ("ISO-8859-7", "ISO-8859-7", "iso8859_7", None, ["8859-7"], "Greek"),
    ("ISO-8859-8", "ISO-8859-8", "iso8859_8", None, ["8859-8"], "Hebrew"),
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
    # KOI8 also names KOI8-R, which ICU, Java and the Encoding Standard call so.
    ("KOI8-GOST", "KOI8", None, None, ["KOI-8"], "Russian, the first KOI-8 (GOST 19768-74)"),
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
    # Pages that DOS, Mac and Unix users had, from the other registries
    # (MORE_SOURCES).
    ("kamenicky", None, None, None, ["KEYBCS2", "Kamenicky", "cp867", "cp895", "895"],
     "DOS Czech and Slovak (Kamenicky)"),
    ("mazovia", None, None, None, ["Mazovia"], "DOS Polish (Mazovia)"),
    ("cp9066", "IBM9066", None, "ibm-874_P100-1995", ["IBM9066"], "IBM Thai"),
    ("cp1161", "IBM1161", None, None, ["IBM1161"], "IBM Thai with the euro sign at 0xDE"),
    ("NeXTSTEP", None, None, None, ["next"], "NeXTSTEP"),
    ("AtariST", None, None, None, ["Atari"], "Atari ST"),
    ("mac-thai", None, None, None, ["macthai"], "Mac OS Thai"),
    ("mac-hebrew", None, None, None, ["machebrew"], "Mac OS Hebrew"),
    ("KOI8-F", None, None, None, ["koi8f"], "KOI8 Unified (KOI8-F)"),
    ("JIS_X0201", None, None, None, ["JIS0201", "X0201"], "JIS X 0201 katakana, whose 0x5C is U+00A5 and 0x7E U+203E"),
    # Pages that a DOS user may still need, held by one source on Debian.
    ("csk", None, None, None, ["CSK"], "DOS Polish (CSK)"),
    ("cyfromat", None, None, None, ["Cyfromat"], "DOS Polish (Cyfromat)"),
    ("dhn", None, None, None, ["DHN"], "DOS Polish (DHN)"),
    ("logic", None, None, None, ["Logic"], "DOS Polish (Logic)"),
    ("iea", None, None, None, ["IEA"], "DOS Polish (IEA)"),
    ("microvex", None, None, None, ["Microvex"], "DOS Polish (Microvex)"),
    # glibc's IBM868 and IBM864 of recode are other layouts than IBM's own
    # tables, which the pages cp868 and cp864 hold: the names that those
    # registries give them name both.
    ("cp868-glibc", None, None, None, [], "DOS Urdu, the older layout that glibc and recode give IBM868"),
    ("cp864-recode", None, None, None, [], "DOS Arabic, the layout that recode gives IBM864"),
    ("x-IBM1046", None, None, None, [], "IBM Arabic, AIX, as Java has it"),
    ("x-mac-arabic", None, None, None, [], "Mac OS Arabic, as Windows and Java have it"),
    ("SAMI", None, None, None, ["ISO-IR-158"], "Sami (ISO-IR-158)"),
    ("baltic-rim", None, None, None, [], "Baltic Rim (ISO-IR-179), as recode has it"),
]

# The pages' sources beyond glibc's, Python's and ICU's: (registry, its name).
MORE_SOURCES = {
    "cp851": [("ICU", "ibm-851_P100-1995")],
    "cp868": [("ICU", "ibm-868_P100-1995"), ("Java", "IBM868")],
    "cp1006": [("ICU", "ibm-1006_P100-1995"), ("Java", "x-IBM1006")],
    "cp10007": [("Java", "x-MacCyrillic")],
    "kamenicky": [("konwert", "kamenicky"), ("recode", "KEYBCS2")],
    "mazovia": [("konwert", "mazovia")],
    "cp9066": [],
    "NeXTSTEP": [("glibc's charmaps", "NEXTSTEP"), ("Perl's Encode", "nextstep"), ("recode", "NeXTSTEP")],
    "AtariST": [("recode", "AtariST")],
    "mac-thai": [("Java", "x-MacThai")],
    "mac-hebrew": [("Java", "x-MacHebrew")],
    "KOI8-F": [("Perl's Encode", "koi8-f")],
    "JIS_X0201": [("Java", "JIS_X0201"), ("Perl's Encode", "jis0201-raw"), ("Tcl", "jis0201"),
                  ("glibc's charmaps", "JIS_X0201")],
    "csk": [("konwert", "csk")],
    "cyfromat": [("konwert", "cyfromat")],
    "dhn": [("konwert", "dhn")],
    "logic": [("konwert", "logic")],
    "iea": [("konwert", "iea")],
    "microvex": [("konwert", "microvex")],
    "cp868-glibc": [("glibc's iconv", "IBM868"), ("recode", "IBM868"), ("glibc's charmaps", "IBM868")],
    "cp864-recode": [("recode", "IBM864")],
    "x-IBM1046": [("Java", "x-IBM1046")],
    "x-mac-arabic": [("Java", "x-MacArabic"), ("recode", "MacArabic")],
    "SAMI": [("glibc's charmaps", "SAMI"), ("recode", "sami")],
    "baltic-rim": [("recode", "baltic")],
}

# Where a page's sources differ: the one whose values are kept, and why.
# The vendor's table comes first.
PREFERRED = {
    "cp851": ("ICU", "IBM's own table, as ICU has it, where glibc follows RFC 1345"),
    "cp1006": ("ICU", "IBM's own table, as ICU and Java have it"),
    "kamenicky": ("konwert", "code page 437's symbols, which the page keeps, as konwert has them"),
    "NeXTSTEP": ("glibc's charmaps", "NeXT's quotation marks, which recode leaves out"),
    "JIS_X0201": ("Java", "JIS X 0201 defines no codes 0x80 to 0xA0"),
}

# The registries whose names of pages that are no code tables (EBCDIC,
# VISCII) the tools know, to say why they hold none.
UNHELD_FROM = ("glibc's iconv", "Python's codecs", "Java")

# The registries whose readers take their tables alone, and cannot tell a
# multi-byte encoding (tools/code_page_sources.py): their names of
# encodings that are no code pages are not kept. recode's reader tells one
# by the characters that it writes as several bytes.
TABLES_ALONE = ("konwert",)

# The short names of the ready tables, 8.3 for DOS.
FILE_NAMES = {
    "windows-874": "WIN874", "macintosh": "MACROMAN", "mac-cyrillic": "MACCYRIL",
    "mac-centraleurope": "MACCE", "mac-iceland": "MACICE", "mac-ukrainian": "MACUKR",
}
FILE_NAMES.update({f"windows-{n}": f"CP{n}" for n in range(1250, 1259)})
FILE_NAMES.update({
    "cp866nav": "CP866NAV", "KOI8-RU": "KOI8-RU", "KOI8-GOST": "KOI8GOST", "GOST_19768-74": "GOST1976",
    "ECMA-CYRILLIC": "ECMA-CYR", "IEC_P27-1": "IEC-P271", "ARMSCII-8": "ARMSCII8", "GEORGIAN-ACADEMY": "GEOACAD",
    "GEORGIAN-PS": "GEOPS", "TIS-620": "TIS620", "ISIRI-3342": "ISIRI", "mac-greek": "MACGREEK",
    "mac-turkish": "MACTURK", "mac-croatian": "MACCROAT", "mac-romanian": "MACROMNI",
    "mac-arabic": "MACARAB", "mac-farsi": "MACFARSI", "mac-sami": "MACSAMI", "HP-ROMAN8": "HPROMAN8",
    "HP-ROMAN9": "HPROMAN9", "HP-GREEK8": "HPGREEK8", "HP-TURKISH8": "HPTURK8", "DEC-MCS": "DECMCS",
    "WIN-SAMI-2": "WINSAMI2", "ISO-IR-197": "IR197", "ISO-IR-209": "IR209", "ISO_10367-BOX": "ISOBOX",
    "palmos": "PALMOS", "kamenicky": "KAMENICK", "mazovia": "MAZOVIA", "NeXTSTEP": "NEXTSTEP",
    "AtariST": "ATARIST", "mac-thai": "MACTHAI", "mac-hebrew": "MACHEBR", "JIS_X0201": "JISX0201",
    "cyfromat": "CYFROMAT", "microvex": "MICROVEX", "cp868-glibc": "CP868GLI", "cp864-recode": "CP864REC",
    "x-IBM1046": "XIBM1046", "x-mac-arabic": "XMACARAB", "baltic-rim": "BALTRIM",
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
    ("cp10007", 0xB6): (0x2202, "Microsoft's published table, as Windows and Java have it"),
    ("HP-ROMAN9", 0xBA): (0x20AC, "the page's euro sign: U+20A0 is EURO-CURRENCY SIGN, another character"),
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
SOURCE_ROOM = 128
PAGE_TEXTS_ROOM = 1024

# Where two sources disagree on a page beyond VENDOR: the value kept, and
# why. The generator stops at a disagreement that is not decided here.
DECIDED = {
    # IBM's own table, as glibc and ICU have it: OVERLINE and BULLET.
    ("cp856", 0xEE): (0x203E, "IBM's table, as ICU also has it"),
    ("cp856", 0xFA): (0x2022, "IBM's table, as ICU also has it"),
    # TIS 620-2533 itself defines no codes 0x80 to 0x9F; Python gives them
    # the C1 controls, as ISO 8859-11 does.
    ("NeXTSTEP", 0xFF): (0x0000, "U+FFFD is no character: the charmaps and recode leave the code undefined"),
    **{("TIS-620", code): (0x0000, "TIS 620 defines no codes 0x80 to 0x9F") for code in range(0x80, 0xA0)},
}


def fold(name):
    """Names as the tools compare them (code_pages.cpp): without case,
    '-', '_' and blanks. The tests hold the data to the tools' own rule."""
    return "".join(c for c in name.lower() if c not in "-_ ")


def upper(table):
    return [v or 0 for v in table[0x80:]] if len(table) == 256 else [v or 0 for v in table]


# A registry's table that no page holds, but one at most this many codes
# from a page (another edition of it: without the euro sign, or with a
# letter of a later standard), names that page; two pages at the same
# distance, both.
EDITION_CODES = 8


def edition_distance(page, high):
    """The codes where a source's upper half differs from the page's, a C1
    control against an undefined code aside."""
    return sum(1 for k, (a, b) in enumerate(zip(page, high)) if a != b and not (k < 0x20 and {a, b} == {0, 0x80 + k}))


def pages_of_table(pages, high):
    """The pages whose table a source's upper half is: those that hold it,
    or whose sources give it before the data mends it (glibc's HP-ROMAN9
    with U+20A0); else those it equals but for C1 controls against
    undefined codes; else the nearest editions, EDITION_CODES apart at
    most."""
    tables = [[p["values"]] + p.get("given", []) for p in pages]
    same = [i for i, t in enumerate(tables) if high in t] or \
        [i for i, t in enumerate(tables) if any(same_table(v, high) for v in t)]
    if same:
        return same
    distances = [min(edition_distance(v, high) for v in t) for t in tables]
    nearest = min(distances, default=EDITION_CODES + 1)
    return [i for i, d in enumerate(distances) if d == nearest] if nearest <= EDITION_CODES else []


def same_table(page, high):
    """Whether a source's upper half is the page's, a C1 control against
    an undefined code aside."""
    return all(a == b or (k < 0x20 and {a, b} == {0, 0x80 + k}) for k, (a, b) in enumerate(zip(page, high)))


def ascii_based(table):
    """Whether a table has ASCII below 0x80, but where DOS pages usually
    differ: 0x5C and 0x7E, which JIS X 0201 gives the yen sign and the
    overline, and 0x25, which cp864 gives the Arabic percent sign as glibc
    has it; and DEL, which Tcl's ascii leaves undefined."""
    return all(table[c] == c or c in (0x25, 0x5C, 0x7E) or (c == 0x7F and table[c] is None) for c in range(0x80))


def seven_bit(table):
    """Whether a table defines no code from 0x80."""
    return all(v is None for v in table[0x80:])


def ascii_alone(table):
    """Whether a table is ASCII: ASCII below 0x80 (DEL aside, which Tcl's
    ascii leaves undefined), and no code from 0x80."""
    return all(table[c] == c or (c == 0x7F and table[c] is None) for c in range(0x80)) and seven_bit(table)


def single_bytes_page(pages, table):
    """The page that a double-byte page's single bytes from 0x80 are: the
    one whose every code it gives alone the same, and that leaves undefined
    only codes that it gives nothing, a C1 control or a private use
    character (Shift_JIS's are JIS X 0201, as are those of IBM's 943, whose
    controls below 0x20 are DOS's); None when they are no page, or the
    encoding has no lead byte from 0x80 (unicode_escape, whose every byte
    is a character of Latin 1, is no double-byte page)."""
    high = table[0x80:]
    if seven_bit(table) or None not in high:
        return None
    for i, p in enumerate(pages):
        if all(v == h if v else h is None or 0x80 <= h < 0xA0 or 0xE000 <= h < 0xF900
               for v, h in zip(p["values"], high)):
            return i
    return None


def unheld_reason(table):
    """Why a single-byte page that is not ASCII-based cannot be a code
    table: 'E' for an EBCDIC page, 'L' for one with other characters than
    ASCII's below 0x80."""
    return "E" if table[0xC1] == 0x41 and table[0x41] != 0x41 else "L"


def no_page_reason(pages, table):
    """Why an encoding that is no single-byte code page cannot be a code
    table, or None when it is one: 'M' for a multi-byte encoding, 'D' and
    the page after '=' for a double-byte page whose single bytes are that
    page, 'A' for ASCII, which defines no code from 0x80, 'L' for another
    7-bit set."""
    if isinstance(table, sources.MultiByte):
        held = single_bytes_page(pages, table)
        return "M" if held is None else "D=" + pages[held]["key"]
    if ascii_alone(table):
        return "A"
    # A 7-bit set of another kind (ISO646-JP) puts other characters below
    # 0x80, and holds nothing above. A table of no byte at all is one that
    # its registry does not tell (recode's tree, IBM-PC): no reason.
    return "L" if seven_bit(table) and any(v is not None for v in table) else None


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


def registry_table(registries, registry, name):
    """The table that a registry gives name, by its name or an alias."""
    for found, aliases, table in registries[registry] or []:
        if fold(found) == fold(name) or fold(name) in (fold(a) for a in aliases):
            return table
    sys.exit(f"make_code_pages.py: {registry} has no {name}")


def listed(words):
    """Words as a sentence lists them: "a", "a and b", "a, b and c"."""
    return words[0] if len(words) == 1 else ", ".join(words[:-1]) + " and " + words[-1]


def source_of(given, vendor_codes):
    """Where a page's values come from, as its mapping file's heading tells
    it: the sources that give it, and the codes that its vendor's table
    decides against them all."""
    source = listed(list(given))
    if vendor_codes:
        source += ", with 1 code as its vendor publishes it" if vendor_codes == 1 else \
            f", with {vendor_codes} codes as its vendor publishes them"
    return source


def gather(registries):
    """Each page's values, the sources that give it and the notes on them."""
    pages = []
    notes = []
    undecided = []
    keys = {fold(page[0]) for page in PAGES}
    for key, glibc, codec, converter, names, title in PAGES:
        wanted = ([("glibc's iconv", glibc)] if glibc else []) + ([("Python's codecs", codec)] if codec else []) + \
            ([("ICU", converter)] if converter else []) + MORE_SOURCES.get(key, [])
        given = {}
        for registry, name in wanted:
            if registries.get(registry) is None:
                sys.exit(f"make_code_pages.py: {registry} is not installed: {key} needs it")
            given[registry] = upper(registry_table(registries, registry, name))
        first = next(iter(given))
        values = list(given[first])
        vendor_codes = 0
        for code in range(0x80, 0x100):
            said = ", ".join(f"{s} 0x{t[code - 0x80]:04X}" for s, t in given.items())
            decided = VENDOR.get((key, code)) or DECIDED.get((key, code))
            if not decided and key in PREFERRED and len({t[code - 0x80] for t in given.values()}) > 1:
                source, why = PREFERRED[key]
                decided = (given[source][code - 0x80], why)
            if decided:
                if any(t[code - 0x80] != decided[0] for t in given.values()):
                    notes.append(f"{key} 0x{code:02X}: 0x{decided[0]:04X}, where {said}: {decided[1]}.")
                if (key, code) in VENDOR and all(t[code - 0x80] != decided[0] for t in given.values()):
                    vendor_codes += 1
                values[code - 0x80] = decided[0]
            elif len({t[code - 0x80] for t in given.values()}) > 1:
                undecided.append(f"{key} 0x{code:02X}: {said}")
        if len(given) == 1:
            notes.append(f"{key}: from {first} alone.")
        # The names of its sources name it, whatever the data mends.
        # but those that are another page's own name (recode's MacArabic).
        sourced = [n for _, n in wanted if fold(n) != fold(key) and "_P" not in n and fold(n) not in keys]
        pages.append({"key": key, "title": title, "values": values, "own": names + sourced,
                      "given": [t for t in given.values() if t != values],
                      "file": FILE_NAMES.get(key, key.upper().replace("ISO-", "")),
                      "source": source_of(given, vendor_codes)})
    if undecided:
        sys.exit("make_code_pages.py: the sources disagree; decide each in DECIDED:\n" + "\n".join(undecided))
    return pages, notes


def registry_claims(pages, registries):
    """Each registry's names, to the pages whose tables their source gives
    them: [(name, [page indices], registry)]; the names of the pages
    that are no code tables, {name: reason}; and the names that no page
    takes for another registry's page of other characters below 0x80."""
    claims = []
    unheld = {}
    dropped = []
    # A page's own names are its own, whatever a registry gives them.
    own_names = {fold(n) for p in pages for n in [p["key"], p["file"]] + p["own"]}
    # A name that a registry gives a single-byte page with other characters
    # than ASCII's below 0x80 (konwert's wingreek, a Greek font's) names no
    # page that another registry gives it, unless glibc or Python gives it
    # that page's table.
    foreign = {fold(n) for entries in registries.values() for name, aliases, table in entries or []
               if not isinstance(table, sources.MultiByte) and not seven_bit(table) and not ascii_based(table)
               for n in [name] + aliases}
    for registry, entries in registries.items():
        # A name that the registry gives an encoding that is no code page
        # names no page, whatever else it gives the name to.
        borrowed = {fold(n) for name, aliases, table in entries or [] if no_page_reason(pages, table)
                    for n in [name] + aliases}
        for name, aliases, table in entries or []:
            names = [name] + aliases
            if registry == "ICU":
                # Windows numbers its code pages windows-N; its software writes cpN.
                names += ["cp" + a[8:] for a in aliases if a.startswith("windows-") and a[8:].isdigit()]
            reason = no_page_reason(pages, table)
            if reason:
                if registry not in TABLES_ALONE:
                    for n in names:
                        # The page of a double-byte page's single bytes,
                        # where one registry tells it, is told.
                        if unheld.setdefault(n, reason) == "M":
                            unheld[n] = reason
                continue
            if not ascii_based(table):
                if registry in UNHELD_FROM and len(name) < NAME_ROOM:
                    for n in names:
                        unheld.setdefault(n, unheld_reason(table))
                continue
            high = upper(table)
            names = [n for n in names if fold(n) not in borrowed]
            dropped += [f"{registry}'s {n}" for n in names if fold(n) in foreign and own_table(n) != high
                        and fold(n) not in own_names]
            names = [n for n in names if fold(n) not in foreign or own_table(n) == high]
            if registry == "the Encoding Standard":
                # The standard reads some labels as another page for the
                # web's sake ("ascii" as windows-1252): a label that glibc or
                # Python knows as a page of another table does not name this.
                names = [n for n in names if own_table(n) in (None, high)]
            same = pages_of_table(pages, high)
            # Of editions as near, the page that the registry's names name
            # (ICU's ibm-1125, which it also calls cp1125).
            by_name = [i for i in same if {fold(n) for n in [pages[i]["key"]] + pages[i]["own"]} & {fold(n) for n in names}]
            same = by_name if len(same) > 1 and by_name else same
            for n in names:
                claims.append((n, same, registry))
    return claims, unheld, dropped


# Words that describe several pages: each names every page whose title has
# it, and "DOS" or "MS-DOS" before it the DOS ones, so that the tools name
# them all, the DOS pages first, rather than choose one.
DESCRIPTIONS = ["Russian", "Cyrillic", "Greek", "Arabic", "Hebrew", "Latin 2"]


def title_words(text):
    return re.findall(r"[a-z0-9]+", text.lower())


def description_claims(pages):
    """[(description, [page indices], "the pages' titles")]."""
    claims = []
    for description in DESCRIPTIONS:
        words = title_words(description)
        having = [i for i, p in enumerate(pages)
                  if any(title_words(p["title"])[k:k + len(words)] == words for k in range(len(title_words(p["title"]))))]
        dos = [i for i in having if pages[i]["title"].startswith("DOS ")]
        claims.append((description, having, "the pages' titles"))
        if dos:
            claims += [(f"DOS {description}", dos, "the pages' titles"), (f"MS-DOS {description}", dos, "the pages' titles")]
    return claims


def windows_claims(pages):
    """Windows' names of its code pages: the number, .NET's name and the
    name that Windows shows, to the page that Windows has."""
    index = {p["key"]: i for i, p in enumerate(pages)}
    return [(n, [index[key]], "Windows") for number, name, shown, key in sources.WINDOWS
            for n in (str(number), name, shown)]


# Pages whose name another registry gives another layout, which a page of
# its own holds: what the heading says of it.
OTHER_LAYOUTS = {
    "cp868": ("cp868-glibc", "glibc's iconv and recode give IBM868"),
    "cp864": ("cp864-recode", "recode gives IBM864"),
    "cp1046": ("x-IBM1046", "Java gives x-IBM1046"),
    "mac-arabic": ("x-mac-arabic", "Windows and Java give Mac OS Arabic"),
    "ISO-8859-13": ("baltic-rim", "recode gives ISO-IR-179"),
}


def tell_other_layouts(pages, notes):
    by_key = {p["key"]: p for p in pages}
    for key, (other, who) in OTHER_LAYOUTS.items():
        codes = edition_distance(by_key[key]["values"], by_key[other]["values"])
        by_key[key]["source"] += f"; {who} another layout, {codes} codes apart: {other}"
        notes.append(f"{key}: {who} another layout, {codes} codes apart: {other}.")


def spellings(page):
    """The ways people write a page's number that no registry gives: dos-850,
    win1251, ms-1251, csIBM850, ibm-850 and the bare number; and Emacs's
    iso-latin-N for latinN."""
    numbers = {}
    for name in page["names"]:
        match = re.fullmatch(r"(cp|ibm|windows|ms|win|dos|csibm|xibm|ccsid)?0*(\d{3,5})", fold(name))
        if match:
            numbers.setdefault(match.group(2), set()).add(match.group(1) or "")
        latin = re.fullmatch(r"latin(\d+)", fold(name))
        if latin:
            yield "iso-latin-" + latin.group(1)
    windows = page["key"].startswith("windows-") or page["title"].startswith("Windows")
    for number, kinds in numbers.items():
        yield number
        yield "cp" + number
        if kinds & {"ibm", "csibm", "xibm"}:
            yield "ibm-" + number
            yield "csIBM" + number
        if page["title"].startswith("DOS"):
            yield "dos-" + number
        if windows:
            yield "win-" + number
            yield "ms-" + number


def assign_names(pages, claims):
    """Each page's names: its own first name and its ready table's name,
    which no other page can take; then its other names and those its
    registries give it, of which a name that two pages have names both;
    then the spellings of its numbers that no name of another page has.
    Returns the names that name several pages, and the registries' names
    kept by the page whose own name or ready table's name they are."""
    rank0 = {}
    for i, p in enumerate(pages):
        for n in (p["key"], p["file"]):
            if rank0.setdefault(fold(n), i) != i:
                sys.exit(f"make_code_pages.py: {n} is the name of two pages")
    for i, p in enumerate(pages):
        for n in p["own"]:
            if rank0.get(fold(n), i) != i:
                sys.exit(f"make_code_pages.py: {p['key']}'s {n} is another page's own name")
    named = {}  # folded: {page: spelling}
    kept = []
    for i, p in enumerate(pages):
        for n in p["own"]:
            named.setdefault(fold(n), {}).setdefault(i, n)
    for name, same, registry in claims:
        if "," in name or "=" in name or not name.isascii() or not name or len(name) >= NAME_ROOM:
            continue
        f = fold(name)
        if f in rank0:
            if same and rank0[f] not in same:
                kept.append(f"{registry}'s {name} ({', '.join(pages[i]['key'] for i in same)})")
            continue
        for i in same:
            named.setdefault(f, {}).setdefault(i, name)
    for i, p in enumerate(pages):
        p["names"] = [p["key"]] + [n for f, by in named.items() for j, n in by.items() if j == i]
    derived = {}
    for i, p in enumerate(pages):
        for n in spellings(p):
            f = fold(n)
            if f not in rank0 and f not in named:
                derived.setdefault(f, {}).setdefault(i, n)
    for f, by in derived.items():
        named[f] = by
        for i, n in by.items():
            pages[i]["names"].append(n)
    ambiguous = sorted(f for f, by in named.items() if len(by) > 1)
    for p in pages:
        # The page's own names first, which the tools show with it, but
        # those that name another page too.
        own = {fold(n) for n in p["own"]} - set(ambiguous)
        first = [p["key"]] + [n for n in p["names"][1:] if fold(n) in own]
        rest = sorted((n for n in p["names"][1:] if fold(n) not in own), key=lambda n: (len(n), n.lower()))
        unique = []
        seen = set()
        for n in first + rest:
            if fold(n) not in seen:
                seen.add(fold(n))
                unique.append(n)
        p["names"] = unique
        p["main"] = len({fold(n) for n in first})
    return ambiguous, sorted(set(kept))


COMMAND = "/usr/bin/python3 tools/make_code_pages.py src/codepages/generated"


def stored_unheld(unheld, held):
    """The texts of the names that name no code table, in the order that
    they are stored: each its reason's letter, the name and, for a
    double-byte page, '=' and the page of its single bytes. A name that
    names a page, or that the tools cannot take, is left out; of two
    spellings of one name, the first is kept."""
    texts = {}
    for name, reason in unheld.items():
        f = fold(name)
        if f and f not in held and f not in texts and name.isascii() and "," not in name and "=" not in name \
                and len(name) < NAME_ROOM:
            texts[f] = reason[0] + name + reason[1:]
    return [t for _, t in sorted(texts.items(), key=lambda item: item[1][1:].lower())]


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "src/codepages/generated"
    registries = {label: read() for label, read in sources.REGISTRIES}
    for label in ("glibc's iconv", "Python's codecs", "ICU", "the Encoding Standard"):
        if registries[label] is None:
            sys.exit(f"make_code_pages.py: {label} is not installed: run it with Debian's /usr/bin/python3 "
                     "(python3-webencodings, icu-devtools)")
    pages, notes = gather(registries)
    claims, unheld, dropped = registry_claims(pages, registries)
    claims += windows_claims(pages) + description_claims(pages)
    tell_other_layouts(pages, notes)
    ambiguous, kept = assign_names(pages, claims)
    held = {fold(n) for p in pages for n in p["names"] + [p["file"]]}
    unheld = stored_unheld(unheld, held)
    with open(f"{folder}/code_page_count.hpp", "w", encoding="ascii") as count:
        count.write(f"// Generated by {COMMAND}; do not edit.\n"
                    "// The number of known code pages, with code_page_data.cpp.\n"
                    "#ifndef MAP2TBL_CODE_PAGE_COUNT_HPP\n#define MAP2TBL_CODE_PAGE_COUNT_HPP\n\n"
                    "#include <cstddef>\n\nnamespace map2tbl {\n\n"
                    f"inline constexpr std::size_t known_code_pages = {len(pages)};\n"
                    "// The bytes of stored_unheld_names, with the zero that ends the last.\n"
                    f"inline constexpr std::size_t unheld_names_size = {sum(len(t) + 1 for t in unheld) + 1};\n\n"
                    "} // namespace map2tbl\n\n#endif\n")
    with open(f"{folder}/code_page_data.cpp", "w", encoding="ascii") as out:
        write_data(out, pages, notes, ambiguous, kept, unheld, dropped)


def write_data(out, pages, notes, ambiguous, kept, unheld, dropped):
    # Generated: clang-format would fold the notes, which tests read.
    out.write(f"// Generated by {COMMAND}; do not edit.\n"
              "// clang-format off\n"
              "// The known code pages, from glibc's iconv, Python's codecs and ICU, and\n"
              "// for pages that those lack from Java, Perl's Encode, recode, konwert and\n"
              "// glibc's charmaps. A name goes to the page whose table its registry gives\n"
              "// it (a C1 control against an undefined code aside): glibc's, Python's,\n"
              "// ICU's, the Encoding Standard's, Java's, Perl's, recode's, konwert's,\n"
              "// Tcl's and the charmaps'; and the spellings of a page's number that\n"
              "// people write (dos-850, win-1251). A code that the code page leaves\n"
              "// undefined is 0x0000.\n//\n"
              "// Where the sources differ, or only one gives a page:\n")
    for note in notes:
        out.write(f"// {note}\n")
    if ambiguous:
        out.write("//\n// Names that several pages have, which name none alone: " + ", ".join(ambiguous) + ".\n")
    if kept:
        out.write("//\n// Names that a registry gives another page, kept by the page whose own name\n"
                  "// or ready table's name they are: " + ", ".join(kept) + ".\n")
    if dropped:
        out.write("//\n// Names that a registry gives a page, which name none, as another registry\n"
                  "// gives them a page of other characters below 0x80: " + ", ".join(dropped) + ".\n")
    out.write('\n#include "codepages/code_page_store.hpp"\n\nnamespace map2tbl {\n\n')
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
        source_at = text(p["source"])
        if size - first > PAGE_TEXTS_ROOM:
            sys.exit(f"make_code_pages.py: the texts of {p['key']} take more than {PAGE_TEXTS_ROOM} bytes")
        if max(len(n) for n in names) >= NAME_ROOM or len(p["title"]) >= TITLE_ROOM \
                or len(p["source"]) >= SOURCE_ROOM:
            sys.exit(f"make_code_pages.py: a text of {p['key']} is too long")
        records.append(f"{{{first}, {len(names)}, {p['main']}, {title_at}, {file_at}, {source_at}, {size}}}, "
                       f"// {p['key']}")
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
    out.write("    ;\n\n// The names of pages that are no code tables, each after the letter of\n"
              "// its reason: E, an EBCDIC page; L, one with other characters than\n"
              "// ASCII's below 0x80; M, a multi-byte encoding; D, a double-byte page,\n"
              "// whose single bytes are the page after '='; A, ASCII, which defines no\n"
              "// code from 0x80.\nMAP2TBL_STORED const char stored_unheld_names[unheld_names_size] =\n")
    for t in unheld:
        out.write(f'    "{t}\\0"\n')
    out.write("    ;\n\n} // namespace map2tbl\n")


if __name__ == "__main__":
    main()
