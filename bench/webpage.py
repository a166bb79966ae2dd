#!/usr/bin/env python3
"""Measures MAP2TBL.HTM against the native programs: the page's size and
its parts, the time from opening it to its programs being ready, and
the time to convert the benchmark's 256-line file (the small file of
make_inputs.py, code page 437 as the published PC files have it): by
map2tbl alone, and as the page does for a chosen file, mapcheck and then
map2tbl, each against the native programs started from a shell.

    bench/webpage.py [BUILD]

BUILD (default build) holds MAP2TBL.HTM and the native programs. Needs
headless Chromium under Selenium (Debian: chromium chromium-driver
python3-selenium). Prints the medians of the runs; nothing is asserted.
"""
import re
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "bench"))
sys.path.insert(0, str(ROOT / "tests" / "browser"))
from make_inputs import cp437_lines  # noqa: E402
from chart_test import browser  # noqa: E402

LOADS = 10
RUNS = 50

# Runs the steps (program, words, files to keep) in the page, on the file
# alone, as many times as asked, and gives the milliseconds of each time.
TIME_RUNS = """
const [steps, name, bytes, runs, done] = arguments;
const file = Uint8Array.from(bytes);
(async () => {
    await window.map2tblPage.ready();
    const times = [];
    for (let i = 0; i < runs; ++i) {
        const start = performance.now();
        for (const [p, w, k] of steps)
            await window.map2tblPage.run(p, w, {[name]: file}, k);
        times.push(performance.now() - start);
    }
    done(times);
})();
"""

# From the navigation's start to the programs' being compiled and the page
# ready, in milliseconds.
TIME_LOAD = """
const done = arguments[arguments.length - 1];
window.map2tblPage.ready().then(() => done(performance.now()));
"""


def native_ms(command, folder, runs=RUNS):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(command, cwd=folder, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times)


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build").resolve()
    page = build / "MAP2TBL.HTM"
    text = page.read_text(encoding="utf-8")
    print(f"MAP2TBL.HTM: {page.stat().st_size} bytes")
    for name in ("map2tbl", "mapcheck", "tbl2map"):
        code = re.search(f'id="code-{name}">([^<]*)<', text).group(1)
        print(f"  {name}: {len(code)} bytes of base64 ({len(code) * 3 // 4} bytes of WebAssembly)")
    small = cp437_lines() + b"\x1a"
    with tempfile.TemporaryDirectory() as work:
        Path(work, "SMALL.TXT").write_bytes(small)
        session, profile = browser()
        try:
            loads = []
            for _ in range(LOADS):
                session.get(page.as_uri())
                loads.append(session.execute_async_script(TIME_LOAD))
            print(f"load, from opening to ready: median {statistics.median(loads):.0f} ms of {LOADS} loads")
            session.get(page.as_uri())
            convert = [("map2tbl", ["-o", "SMALL.TBL", "SMALL.TXT"], ["SMALL.TBL"])]
            both = [("mapcheck", ["SMALL.TXT"], [])] + convert
            for what, runs, native in [
                ("map2tbl", convert, [[str(build / "map2tbl"), "-o", "SMALL.TBL", "SMALL.TXT"]]),
                ("mapcheck, then map2tbl", both,
                 [[str(build / "mapcheck"), "SMALL.TXT"], [str(build / "map2tbl"), "-o", "SMALL.TBL", "SMALL.TXT"]]),
            ]:
                times = session.execute_async_script(TIME_RUNS, runs, "SMALL.TXT", list(small), RUNS)
                in_page = statistics.median(times)
                by_shell = sum(native_ms(command, work) for command in native)
                print(f"{what}, the 256-line file: the page {in_page:.1f} ms, the native programs "
                      f"{by_shell:.1f} ms (medians of {RUNS} runs; the page's include a fresh instance each)")
        finally:
            session.quit()
    return 0


if __name__ == "__main__":
    sys.exit(main())
