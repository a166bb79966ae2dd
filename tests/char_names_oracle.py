#!/usr/bin/env python3
"""Holds the characters' names that tbl2map lists against an independent
source, Python's unicodedata, over the whole Basic Multilingual Plane:
every name that Python has must be tbl2map's, and where Python has none,
tbl2map may only give a label (<control-0081>), nothing, or a name of a
character that Python's older Unicode leaves unassigned.

    python3 tests/char_names_oracle.py TBL2MAP DIR

Exits with 1 and names every code where the two differ.
"""
import struct
import subprocess
import sys
import unicodedata

HEADER = b"Unicode ()\r\n\x01"
MOST = 0x8000 - 0x80  # the most entries that a listing can give back


def main():
    tbl2map, folder = sys.argv[1], sys.argv[2]
    wrong = newer = named = 0
    for first in range(0, 0x10000, MOST):
        codes = range(first, min(first + MOST, 0x10000))
        path = f"{folder}/plane-{first:04X}.tbl"
        with open(path, "wb") as table:
            table.write(HEADER + b"".join(struct.pack("<H", u) for u in codes))
        listing = subprocess.run([tbl2map, path], check=True, capture_output=True).stdout.decode("ascii")
        lines = listing.splitlines()
        assert len(lines) == len(codes), path
        for u, line in zip(codes, lines):
            fields = line.split("\t")
            assert int(fields[1], 16) == u, line
            given = fields[2][1:] if len(fields) == 3 else None
            expected = unicodedata.name(chr(u), None)
            if expected is not None:
                named += 1
                if given != expected:
                    print(f"U+{u:04X}: tbl2map has {given}, Python {expected}")
                    wrong += 1
            elif given is not None and not given.startswith("<"):
                if unicodedata.category(chr(u)) != "Cn":
                    print(f"U+{u:04X}: tbl2map has {given}, Python no name")
                    wrong += 1
                newer += 1
    print(f"{named} names as Python has them, {wrong} that differ, {newer} of characters newer than Python's")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
