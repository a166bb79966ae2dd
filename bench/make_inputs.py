#!/usr/bin/env python3
"""Writes the benchmark's mapping files, the same bytes on every run.

    make_inputs.py DIR

DIR/large.txt: 20 million lines such as
    0x8F<TAB>0x00C5<TAB>#LATIN CAPITAL LETTER A WITH RING ABOVE<CR><LF>
(about 760 MB), cycling through the 256 codes of code page 437.
DIR/random.txt: 20 million lines such as
    0x3B<TAB>0x9F1E<TAB>#LATIN SMALL LETTER SOMETHING<CR><LF>
with random codes and values (about 900 MB): no two lines alike, which
defeats anything that a repeating file lets a machine predict.
DIR/small.txt: the 256 lines of code page 437 and a final 0x1A, as the
published PC mapping files have it.
"""
import os
import random
import sys
import unicodedata

LINES = 20_000_000


def cp437_lines():
    lines = []
    for code in range(256):
        char = bytes([code]).decode("cp437")
        name = unicodedata.name(char, "CONTROL CHARACTER %02X" % code)
        lines.append("0x%02X\t0x%04X\t#%s\r\n" % (code, ord(char), name))
    return "".join(lines).encode("ascii")


def write_if_changed(path, size, write):
    if os.path.exists(path) and os.path.getsize(path) == size:
        return
    with open(path + ".part", "wb") as out:
        write(out)
    os.replace(path + ".part", path)


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    block = cp437_lines()
    repeats, rest = divmod(LINES, 256)
    tail = b"".join(block.splitlines(keepends=True)[:rest])

    def write_large(out):
        for _ in range(repeats):
            out.write(block)
        out.write(tail)

    write_if_changed(os.path.join(out_dir, "large.txt"), repeats * len(block) + len(tail), write_large)
    random_line = len("0x00\t0x0000\t#LATIN SMALL LETTER SOMETHING\r\n")

    def write_random(out):
        rng = random.Random(20261220)
        for _ in range(LINES // 100_000):
            out.write("".join(
                "0x%02X\t0x%04X\t#LATIN SMALL LETTER SOMETHING\r\n" % (rng.getrandbits(8), rng.getrandbits(16))
                for _ in range(100_000)).encode("ascii"))

    write_if_changed(os.path.join(out_dir, "random.txt"), LINES * random_line, write_random)
    write_if_changed(os.path.join(out_dir, "small.txt"), len(block) + 1, lambda out: out.write(block + b"\x1a"))


if __name__ == "__main__":
    main()
