#!/usr/bin/env python3
"""Holds the known code pages, as tbl2map --codepage writes them, against
an independent source: Python's codecs, for every page that Python has.

    python3 tests/code_pages_oracle.py TBL2MAP

Exits with 1 and names every code where the two differ.
"""
import subprocess
import sys

PYTHON_CODECS = {
    "windows-874": "cp874", "macintosh": "mac_roman", "mac-cyrillic": "mac_cyrillic",
    "mac-centraleurope": "mac_latin2", "mac-iceland": "mac_iceland", "KOI8-R": "koi8_r", "KOI8-U": "koi8_u",
}
PYTHON_CODECS.update({f"windows-{n}": f"cp{n}" for n in range(1250, 1259)})
PYTHON_CODECS.update({f"ISO-8859-{n}": f"iso8859_{n}" for n in range(1, 17) if n != 12})
PYTHON_CODECS.update({f"cp{n}": f"cp{n}" for n in (437, 737, 775, 850, 852, 855, 857, 858, 860, 861, 862, 863,
                                                     864, 865, 866, 869, 1125)})


def values_of(tbl2map, name):
    listing = subprocess.run([tbl2map, "--codepage", name], check=True, capture_output=True).stdout.decode()
    values = {}
    for line in listing.splitlines():
        fields = line.split("\t")
        code = int(fields[0], 16)
        values[code] = 0 if fields[1] == "#UNDEFINED" else int(fields[1], 16)
    assert sorted(values) == list(range(0x80, 0x100)), name
    return values


def main():
    tbl2map = sys.argv[1]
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
            if value != expected:
                print(f"{name} 0x{code:02X}: 0x{value:04X}, Python's {codec} has 0x{expected:04X}")
                wrong += 1
    print(f"{checked} of {len(names)} code pages held against Python's codecs: {wrong} codes differ")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
