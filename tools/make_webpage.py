#!/usr/bin/env python3
"""Writes MAP2TBL.HTM: the page's HTML with its style sheet, its script,
and each program's emscripten module and WebAssembly code inside it, so
that the one file holds all that it runs.

    make_webpage.py --version VERSION --page DIR -o MAP2TBL.HTM MAP2TBL.JS MAPCHECK.JS TBL2MAP.JS

DIR holds page.htm, page.css and page.js; each program's .wasm stands
beside its .js. The code is kept as base64 text in a script element of
its own, which the page compiles when a program first runs.
"""
import argparse
import base64
import re
import sys
from pathlib import Path


def inline_script(text):
    # A script element ends at the first "</script" of its text.
    return re.sub(r"</(script)", r"<\\/\1", text, flags=re.IGNORECASE)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--version", required=True)
    parser.add_argument("--page", required=True, type=Path)
    parser.add_argument("-o", required=True, type=Path)
    parser.add_argument("modules", nargs=3, type=Path)
    args = parser.parse_args()
    page = (args.page / "page.htm").read_text(encoding="utf-8")
    programs = []
    for module in args.modules:
        name = module.stem
        wasm = module.with_suffix(".wasm").read_bytes()
        programs.append(f'<script type="application/octet-stream" id="code-{name}">'
                        + base64.b64encode(wasm).decode("ascii") + "</script>")
        programs.append("<script>" + inline_script(module.read_text(encoding="utf-8")) + "</script>")
    parts = {
        "VERSION": args.version,
        "STYLE": (args.page / "page.css").read_text(encoding="utf-8"),
        "PROGRAMS": "\n".join(programs),
        "SCRIPT": inline_script((args.page / "page.js").read_text(encoding="utf-8")),
    }
    for key in parts:
        if f"@{key}@" not in page:
            print(f"make_webpage.py: page.htm holds no @{key}@", file=sys.stderr)
            return 1
    # In one pass, so that no part's text is read as a place for another.
    page = re.sub("@(" + "|".join(parts) + ")@", lambda m: parts[m.group(1)], page)
    temporary = args.o.with_name(args.o.name + ".new")
    temporary.write_bytes(page.encode("utf-8"))
    temporary.replace(args.o)
    return 0


if __name__ == "__main__":
    sys.exit(main())
