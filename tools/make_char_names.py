#!/usr/bin/env python3
"""Writes src/tbl2map/char_name_data.cpp: the Unicode names of the
characters of the Basic Multilingual Plane, which a code table can hold,
as ICU has them (uconv's Any-Name transliterator), at the time the data is
made. Run it from the project's root:

    /usr/bin/python3 tools/make_char_names.py src/tbl2map

The names are words: each distinct word once, the 126 most frequent first,
and each name as the numbers of its words, one byte for a frequent word
and two for another, ended by END. The names that follow a rule are not
stored but made by it, as ICU makes them: the CJK ideographs
(CJK UNIFIED IDEOGRAPH-4E00) and the Hangul syllables (HANGUL SYLLABLE
GA). So are the labels of the codes that have no name, <control-0081> and
the like. The generator checks every one of them against ICU.

It also writes how a chart shows each code (char_class in char_names.hpp),
by its general category and East Asian width in Python's unicodedata; the
few characters that ICU names and Python's older Unicode does not are
given the class of their name (U+0CF3 and U+0ECE are marks).
"""
import collections
import re
import subprocess
import sys
import unicodedata

END = 0x7F
FREQUENT = 127  # word numbers 0 to 126 take one byte
BLOCK = 64  # names between two entries of the block index

# The parts of the Hangul syllables' names (Unicode's Jamo short names).
JAMO_L = ["G", "GG", "N", "D", "DD", "R", "M", "B", "BB", "S", "SS", "", "J", "JJ", "C", "K", "T", "P", "H"]
JAMO_V = ["A", "AE", "YA", "YAE", "EO", "E", "YEO", "YE", "O", "WA", "WAE", "OE", "YO", "U", "WEO", "WE", "WI",
          "YU", "EU", "YI", "I"]
JAMO_T = ["", "G", "GG", "GS", "N", "NJ", "NH", "D", "L", "LG", "LM", "LB", "LS", "LT", "LP", "LH", "M", "B",
          "BS", "S", "SS", "NG", "J", "C", "K", "T", "P", "H"]


def icu_names():
    """{code: ICU's name or label} for every code of the BMP but the
    surrogates, which UTF-8 cannot carry."""
    codes = [u for u in range(0x10000) if not 0xD800 <= u <= 0xDFFF]
    text = "".join(chr(u) for u in codes).encode("utf-8")
    out = subprocess.run(["uconv", "-f", "utf-8", "-t", "utf-8", "-x", "any-name"], input=text,
                         capture_output=True, check=True).stdout.decode()
    names = re.findall(r"\\N\{([^}]*)\}", out)
    if len(names) != len(codes):
        sys.exit("make_char_names.py: uconv gave another number of names")
    return dict(zip(codes, names))


def hangul(u):
    s = u - 0xAC00
    return "HANGUL SYLLABLE " + JAMO_L[s // 588] + JAMO_V[(s % 588) // 28] + JAMO_T[s % 28]


def ideograph_ranges(names):
    """The runs of codes whose name is a prefix and the code: (first, last,
    prefix)."""
    runs = []
    for u, name in sorted(names.items()):
        for prefix in ("CJK UNIFIED IDEOGRAPH-", "CJK COMPATIBILITY IDEOGRAPH-"):
            if name == f"{prefix}{u:04X}":
                if runs and runs[-1][2] == prefix and runs[-1][1] == u - 1:
                    runs[-1][1] = u
                else:
                    runs.append([u, u, prefix])
    return runs


# The classes of char_names.hpp, in its order.
CLASSES = ["visible", "wide", "combining", "control", "format", "space", "unassigned", "surrogate", "private_use"]
NEWER_MARKS = {0x0CF3, 0x0ECE}  # marks of Unicode 15, which Python 3.11 does not have


def char_class(u, icu_name):
    c = chr(u)
    category = unicodedata.category(c)
    if category == "Cn" and icu_name is not None and not icu_name.startswith("<"):
        return "combining" if u in NEWER_MARKS else "visible"
    if category in ("Mn", "Me", "Mc"):
        return "combining"
    return {"Cc": "control", "Cf": "format", "Zs": "space", "Zl": "space", "Zp": "space", "Cn": "unassigned",
            "Cs": "surrogate", "Co": "private_use"}.get(category) or \
        ("wide" if unicodedata.east_asian_width(c) in ("W", "F") else "visible")


def class_runs(names):
    """(first code, class) wherever the class changes, from 0x0000 on."""
    runs = []
    for u in range(0x10000):
        kind = char_class(u, names.get(u))
        if not runs or runs[-1][1] != kind:
            runs.append((u, kind))
    return runs


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "src/tbl2map"
    names = icu_names()
    runs = ideograph_ranges(names)
    stored = {}
    for u, name in names.items():
        if name.startswith("<"):
            continue
        if any(first <= u <= last for first, last, _ in runs):
            continue
        if 0xAC00 <= u <= 0xD7A3:
            if name != hangul(u):
                sys.exit(f"make_char_names.py: U+{u:04X}: ICU has {name}, the rule gives {hangul(u)}")
            continue
        stored[u] = name
    words = collections.Counter(w for name in stored.values() for w in name.split(" "))
    order = [w for w, _ in sorted(words.items(), key=lambda item: (-item[1], item[0]))]
    number = {w: i for i, w in enumerate(order)}
    if len(order) > FREQUENT + 0x8000:
        sys.exit("make_char_names.py: too many words")
    stream = bytearray()
    codes = sorted(stored)
    blocks = []
    for i, u in enumerate(codes):
        if i % BLOCK == 0:
            blocks.append(len(stream))
        for w in stored[u].split(" "):
            n = number[w]
            if n < FREQUENT:
                stream.append(n)
            else:
                n -= FREQUENT
                stream += bytes([0x80 | (n >> 8), n & 0xFF])
        stream.append(END)
    # A reader takes the stream 32 bytes at a time: the last piece stays in it.
    stream += bytes([END] * 32)
    word_text = bytearray()
    word_offsets = []
    for w in order:
        word_offsets.append(len(word_text))
        word_text += w.encode("ascii") + b"\0"
    # A word is read 47 bytes at a time: the last one stays in the data.
    if max(len(w) for w in order) >= 47:
        sys.exit("make_char_names.py: a word of 47 characters or more")
    word_text += bytes(47)
    longest = max(len(n) for n in names.values())
    classes = class_runs(names)
    with open(f"{folder}/char_name_data.cpp", "w", encoding="ascii") as out:
        out.write("// clang-format off\n"
                  "// The Unicode names of the BMP's characters, as ICU has them: generated by\n"
                  "// tools/make_char_names.py; do not edit. The layout is char_names.cpp's.\n\n"
                  '#include "char_name_store.hpp"\n\nnamespace map2tbl {\n\n')
        out.write(f"// {len(codes)} names of {len(order)} words; the longest name of all has {longest} "
                  "characters.\n")
        out.write(f"MAP2TBL_STORED const std::uint16_t stored_name_codes[named_chars] = {{\n")
        for i in range(0, len(codes), 12):
            out.write("    " + ", ".join(f"0x{u:04X}" for u in codes[i:i + 12]) + ",\n")
        out.write("};\n\nMAP2TBL_STORED const std::uint32_t stored_name_blocks[name_blocks] = {\n")
        for i in range(0, len(blocks), 8):
            out.write("    " + ", ".join(str(b) for b in blocks[i:i + 8]) + ",\n")
        out.write("};\n\nMAP2TBL_STORED const unsigned char stored_name_stream[] = {\n")
        for i in range(0, len(stream), 24):
            out.write("    " + ", ".join(str(b) for b in stream[i:i + 24]) + ",\n")
        out.write("};\n\nMAP2TBL_STORED const std::uint16_t stored_word_offsets[name_words] = {\n")
        for i in range(0, len(word_offsets), 12):
            out.write("    " + ", ".join(str(o) for o in word_offsets[i:i + 12]) + ",\n")
        out.write("};\n\n// Each word is ended by a zero.\nMAP2TBL_STORED const char stored_words[] = {\n")
        for i in range(0, len(word_text), 24):
            out.write("    " + ", ".join(str(b) for b in word_text[i:i + 24]) + ",\n")
        out.write("};\n\nconst ideograph_run ideograph_runs[ideograph_run_count] = {\n")
        for first, last, prefix in runs:
            kind = "ideograph_kind::unified" if "UNIFIED" in prefix else "ideograph_kind::compatibility"
            out.write(f"    {{0x{first:04X}, 0x{last:04X}, {kind}}},\n")
        out.write("};\n\n// Where the class that a chart shows a code by changes: its first code.\n")
        out.write("MAP2TBL_STORED const class_run stored_class_runs[class_run_count] = {\n")
        for i in range(0, len(classes), 4):
            out.write("    " + " ".join(f"{{0x{u:04X}, char_class::{k}}}," for u, k in classes[i:i + 4]) + "\n")
        out.write("};\n\n} // namespace map2tbl\n")
    with open(f"{folder}/char_name_count.hpp", "w", encoding="ascii") as count:
        count.write("// The sizes of the names' data: generated by tools/make_char_names.py with\n"
                    "// char_name_data.cpp; do not edit.\n"
                    "#ifndef MAP2TBL_CHAR_NAME_COUNT_HPP\n#define MAP2TBL_CHAR_NAME_COUNT_HPP\n\n"
                    "#include <cstddef>\n\nnamespace map2tbl {\n\n"
                    f"inline constexpr std::size_t named_chars = {len(codes)};\n"
                    f"inline constexpr std::size_t name_blocks = {len(blocks)};\n"
                    f"inline constexpr std::size_t name_block = {BLOCK};\n"
                    f"inline constexpr std::size_t name_words = {len(order)};\n"
                    f"inline constexpr std::size_t frequent_words = {FREQUENT};\n"
                    f"inline constexpr unsigned char name_end = 0x{END:02X};\n"
                    f"inline constexpr std::size_t ideograph_run_count = {len(runs)};\n"
                    f"inline constexpr std::size_t longest_char_name = {longest};\n"
                    f"inline constexpr std::size_t class_run_count = {len(classes)};\n\n"
                    "} // namespace map2tbl\n\n#endif\n")
    print(f"{len(codes)} names, {len(order)} words: stream {len(stream)}, words {len(word_text)}, "
          f"codes {2 * len(codes)}, blocks {4 * len(blocks)}, word offsets {2 * len(order)}, "
          f"{len(classes)} class runs")


if __name__ == "__main__":
    main()
