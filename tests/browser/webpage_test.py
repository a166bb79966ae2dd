#!/usr/bin/env python3
"""Opens MAP2TBL.HTM from disk in headless Chromium under Selenium and
gives it, as a user would, every file of the end-to-end cases that every
system shares, every file of the checker's fuzzing corpus (the notations
that mapcheck reads, and their faults), published files in those
notations where this system has them (glibc's charmaps, a .ucm made of
one, Tcl's encodings, console maps), code tables, pairs of tables and
code page names typed with the keyboard. Each run that the page shows is
made again by the native program with the same words in a folder of the
same files: its status, its standard output and its messages must be the
same, line for line, and each file that the page offers must download
under the name that the run wrote, byte for byte the native file. No
request may leave the page, and its policy may refuse nothing.

    webpage_test.py --page MAP2TBL.HTM --programs DIR --case-files PROGRAM --tables DIR --work DIR
    webpage_test.py --screenshot PNG --page MAP2TBL.HTM --programs DIR

DIR of --programs holds the native map2tbl, mapcheck and tbl2map.
Exits 77, which ctest counts as skipped, with the reason, where the page
was not made (the build found no emscripten) or the browser, its driver
or Selenium is missing; 1 then when MAP2TBL_NO_SKIP is set.
"""
import argparse
import gzip
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from chart_test import browser, skip  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
HEADER = b"Unicode ()\r\n\x01"

# What the page shows, as the browser built it.
READ_RESULTS = """
return Array.from(document.querySelectorAll('#results .result')).map(box => ({
    kind: box.dataset.kind,
    title: box.querySelector('h3').textContent,
    said: box.querySelector('.said').textContent,
    refused: box.querySelector('.said').classList.contains('refused'),
    runs: Array.from(box.querySelectorAll('.run')).map(run => ({
        program: run.dataset.program, words: JSON.parse(run.dataset.words), status: Number(run.dataset.status),
        out: run.querySelector('.out').textContent,
        err: Array.from(run.querySelectorAll('.err .message')).map(m => m.textContent).join(''),
        quotes: Array.from(run.querySelectorAll('.err .quote')).map(q => [q.previousElementSibling.textContent,
                                                                         q.textContent])})),
    downloads: Array.from(box.querySelectorAll('.downloads a')).map(a => a.getAttribute('download')),
    frames: box.querySelectorAll('iframe').length,
    wholePage: box.querySelector('button.whole-page') !== null,
}));
"""

# Drops files (name and bytes) on the page.
DROP = """
const data = new DataTransfer();
for (const [name, bytes] of arguments[0])
    data.items.add(new File([Uint8Array.from(bytes)], name));
for (const type of ['dragover', 'drop'])
    document.body.dispatchEvent(new DragEvent(type, {dataTransfer: data, bubbles: true, cancelable: true}));
"""

# A request of each kind that a script could make from the page, to an
# address where nothing answers: the policy must refuse each one before
# it is made, as the directives that it names tell.
PROBE = """
const done = arguments[arguments.length - 1];
const refused = [];
document.addEventListener('securitypolicyviolation', e => refused.push(e.effectiveDirective));
fetch('http://127.0.0.1:9/probe').catch(() => {});
new Image().src = 'http://127.0.0.1:9/probe.png';
const frame = document.createElement('iframe');
frame.src = 'http://127.0.0.1:9/probe.htm';
document.body.appendChild(frame);
setTimeout(() => { frame.remove(); done(refused.sort()); }, 1000);
"""


class Checker:
    def __init__(self, session, page, programs, work):
        self.session = session
        self.page = page
        self.programs = programs
        self.work = work
        self.failures = []
        self.done = 0
        self.downloads_seen = 0
        self.downloads_again = 0

    def expect(self, what, got, expected):
        if got != expected:
            self.failures.append(f"{what}: {got!r}, not {expected!r}")

    def load(self):
        self.session.get(self.page.as_uri())
        self.done = 0
        self.wait()

    def wait(self):
        """Until the page has finished one more task."""
        target = self.done + 1
        for _ in range(6000):
            state = self.session.execute_script(
                "const s = document.getElementById('state'); return [s.dataset.busy, s.dataset.done, s.textContent];")
            if state[0] == "false" and int(state[1] or 0) >= target:
                self.done = int(state[1])
                return state[2]
            time.sleep(0.05)
        raise RuntimeError("the page did not finish")

    def choose(self, paths):
        chooser = self.session.find_element("id", "files")
        # The same file chosen again is a change only after the choice is
        # cleared.
        self.session.execute_script("arguments[0].value = '';", chooser)
        chooser.send_keys("\n".join(str(p) for p in paths))
        return self.wait()

    def type_name(self, name):
        from selenium.webdriver.common.keys import Keys
        field = self.session.find_element("id", "page-name")
        field.clear()
        field.send_keys(name + Keys.ENTER)
        return self.wait()

    def download(self, box_index, name, folder):
        """The bytes of the page's download called name, as the browser
        saved it."""
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir(parents=True)
        self.session.execute_cdp_cmd("Browser.setDownloadBehavior",
                                     {"behavior": "allow", "downloadPath": str(folder)})
        link = self.session.execute_script(
            "return Array.from(document.querySelectorAll('#results .result')[arguments[0]]"
            ".querySelectorAll('.downloads a')).find(a => a.getAttribute('download') === arguments[1]);",
            box_index, name)
        if link is None:
            return None
        # By the keyboard: the link has the focus, and Enter follows it.
        # Now and then headless Chromium starts no download for the first
        # Enter, with no word why: the link is followed once more then.
        from selenium.webdriver.common.keys import Keys
        for _ in range(2):
            self.session.execute_script("arguments[0].focus();", link)
            link.send_keys(Keys.ENTER)
            for _ in range(300):
                saved = [p for p in folder.iterdir() if not p.name.endswith(".crdownload")]
                if saved and not any(p.name.endswith(".crdownload") for p in folder.iterdir()):
                    self.downloads_seen += 1
                    if [p.name for p in saved] != [name]:
                        self.failures.append(f"download {name}: saved as {[p.name for p in saved]}")
                    return saved[0].read_bytes()
                time.sleep(0.05)
            self.downloads_again += 1
        self.failures.append(f"download {name}: nothing was saved")
        return None

    def native(self, folder, run):
        """The native program's run of the page's words in folder."""
        r = subprocess.run([str(self.programs / run["program"])] + run["words"], cwd=folder, capture_output=True)
        return r.returncode, r.stdout.decode("utf-8", "replace"), r.stderr.decode("utf-8", "replace")

    def hold(self, what, inputs, expect_kinds=None):
        """Every run and download of the page's results against the native
        runs, made in order in a folder holding inputs."""
        results = self.session.execute_script(READ_RESULTS)
        folder = self.work / "native"
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir(parents=True)
        for path in inputs:
            shutil.copy(path, folder / Path(path).name)
        if expect_kinds is not None:
            self.expect(f"{what}: results", [r["kind"] for r in results], expect_kinds)
        for index, box in enumerate(results):
            label = f"{what}: {box['title']}"
            self.expect(f"{label}: a sentence", box["said"] != "", True)
            written = []
            for run in box["runs"]:
                status, out, err = self.native(folder, run)
                command = " ".join([run["program"]] + run["words"])
                self.expect(f"{label}: {command}: status", run["status"], status)
                # Standard output that is data (a chart) is not shown.
                self.expect(f"{label}: {command}: standard output", run["out"].splitlines(), out.splitlines())
                self.expect(f"{label}: {command}: standard output ends", run["out"].endswith("\n"), out.endswith("\n"))
                self.expect(f"{label}: {command}: messages", run["err"].splitlines(), err.splitlines())
                self.expect(f"{label}: {command}: messages end", run["err"].endswith("\n"), err.endswith("\n"))
                # Under each message that names a line of a chosen file,
                # that line as the file has it.
                self.expect(f"{label}: {command}: the lines named", run["quotes"], quotes(err, inputs))
                if "-o" in run["words"] and status == 0:
                    written.append(run["words"][run["words"].index("-o") + 1])
            self.expect(f"{label}: downloads", box["downloads"], written)
            for name in box["downloads"]:
                got = self.download(index, name, self.work / "downloads")
                expected = (folder / name).read_bytes() if (folder / name).is_file() else None
                if got != expected:
                    self.failures.append(f"{label}: download {name} differs from the native file "
                                         f"({len(got or b'')} bytes, not {len(expected or b'')})")
            # A chart is shown beside its download.
            charts = [n for n in box["downloads"] if n.lower().endswith(".htm")]
            self.expect(f"{label}: charts shown", box["frames"], len(charts))
        return results

    def requests(self):
        """Every request of the page but for the page itself, and every
        refusal that its policy told."""
        own = self.page.as_uri()
        urls = []
        for entry in self.session.get_log("performance"):
            event = json.loads(entry["message"])["message"]
            # (The browser's own pages load resources of their own.)
            if event.get("method") == "Network.requestWillBeSent" and (
                    event["params"].get("documentURL") in (own, "about:srcdoc")):
                url = event["params"]["request"]["url"]
                if url != own and not url.startswith(("data:", "blob:", "about:")):
                    urls.append(url)
        refused = [e["message"] for e in self.session.get_log("browser")
                   if "Content Security Policy" in e["message"] or "Refused" in e["message"]]
        return urls + refused


def quotes(err, inputs):
    """[message, the line it names] for each message of err that names a
    line of one of the files of inputs."""
    files = {Path(p).name: Path(p).read_bytes() for p in inputs}
    found = []
    for message in err.splitlines(keepends=True):
        named = re.match(r"(.+?):(\d+): ", message)
        if not named or named.group(1) not in files:
            continue
        lines = [line.removesuffix("\r") for line in files[named.group(1)].decode("utf-8-sig", "replace").split("\n")]
        number = int(named.group(2))
        if number <= len(lines):
            found.append([message, f"{named.group(2):>6} | {lines[number - 1][:200]}\n"])
    return found


def mapping_expectations(checker, what, path, results):
    """What the page must have done with one mapping file: the check first,
    then the table of a right file, or the repair and its table."""
    name = path.name
    box = results[0]
    runs = box["runs"]
    plain = word(name)
    checker.expect(f"{what}: the check", (runs[0]["program"], runs[0]["words"]) if runs else None, ("mapcheck", plain))
    if not runs:
        return
    stem = name[:name.rfind(".")] if name.rfind(".") > 0 else name
    upper = name == name.upper() and name != name.lower()
    table = stem + (".TBL" if upper else ".tbl")
    fixed = stem + ("-FIXED.TXT" if upper else "-fixed.txt")
    status = runs[0]["status"]
    if status == 0:
        checker.expect(f"{what}: the table", [(r["program"], r["words"]) for r in runs[1:]],
                       [("map2tbl", ["-o", table] + plain)])
        checker.expect(f"{what}: refused", box["refused"], runs[1]["status"] != 0)
    elif status == 1:
        fill = ("mapcheck", ["--fill", "-o", fixed] + plain)
        after = [fill] + ([("map2tbl", ["-o", table, fixed])] if len(runs) > 1 and runs[1]["status"] == 0 else [])
        checker.expect(f"{what}: the repair", [(r["program"], r["words"]) for r in runs[1:]], after)
        checker.expect(f"{what}: refused", box["refused"], runs[1]["status"] != 0)
        checker.expect(f"{what}: --whole-page offered", box["wholePage"],
                       runs[1]["status"] != 0 and "--whole-page" in runs[1]["err"])
    else:
        checker.expect(f"{what}: nothing after a file that cannot be read", len(runs), 1)
        checker.expect(f"{what}: refused", box["refused"], True)


def table_expectations(checker, what, path, results):
    """What the page must have done with one table: tell its page, then
    write its mapping file and its chart, unless it is no code table."""
    name = path.name
    runs = [r["words"] for r in results[0]["runs"]]
    stem = name[:name.rfind(".")] if name.rfind(".") > 0 else name
    upper = name == name.upper() and name != name.lower()
    status = results[0]["runs"][0]["status"] if runs else None
    expected = [["--identify"] + word(name)]
    if status != 2:
        expected += [["-o", stem + (".TXT" if upper else ".txt")] + word(name),
                     ["--html", "-o", stem + (".HTM" if upper else ".htm")] + word(name)]
    checker.expect(f"{what}: the runs", runs, expected)
    checker.expect(f"{what}: refused", results[0]["refused"], status == 2)


def inputs(args, work):
    """The mapping files and tables to give the page, one at a time."""
    cases = work / "cases"
    shutil.rmtree(cases, ignore_errors=True)
    subprocess.run([args.case_files, str(ROOT / "examples" / "cp437.txt"), str(cases)], check=True)
    files = sorted(cases.iterdir())
    corpus = sorted((ROOT / "fuzz" / "corpus" / "check").iterdir())
    extra = work / "extra"
    shutil.rmtree(extra, ignore_errors=True)
    extra.mkdir(parents=True)
    # Twenty entries of a page, too few to make up: the refusal names
    # --whole-page, which the page offers.
    (extra / "FEW.TXT").write_bytes(b"".join(b"0x%02X 0x%04X\n" % (0x80 + k, 0x0410 + k) for k in range(20)))
    # A short table, and a table one entry past the 128.
    (extra / "SHORT.TBL").write_bytes(HEADER + struct.pack("<3H", 0x00C7, 0x00FC, 0x00E9))
    (extra / "LONGER.TBL").write_bytes(HEADER + struct.pack("<129H", *range(0x0400, 0x0481)))
    (extra / "NOTATBL.TBL").write_bytes(HEADER[:12])
    # A table that ends in half an entry, which tbl2map refuses.
    (extra / "ODD.TBL").write_bytes(HEADER + b"A")
    # Whole published files in other notations, where this system has
    # them: glibc's charmaps, a .ucm made of one, Tcl's encodings and the
    # console maps.
    sys.path.insert(0, str(ROOT / "tests"))
    from notations_oracle import CHARMAPS, CONSOLE_MAPS, TCL_ENCODINGS, ucm_of
    published = work / "published"
    shutil.rmtree(published, ignore_errors=True)
    published.mkdir(parents=True)
    for name in ["CP1251", "KOI8-R", "IBM437"]:
        source = Path(CHARMAPS) / (name + ".gz")
        if source.is_file():
            text = gzip.open(source).read()
            (published / name).write_bytes(text)
            (published / (name + ".ucm")).write_bytes(ucm_of(text))
    for name in ["cp1251.enc", "koi8-r.enc"]:
        if (Path(TCL_ENCODINGS) / name).is_file():
            shutil.copy(Path(TCL_ENCODINGS) / name, published / name)
    for name in ["cp437.acm", "koi8r.acm"]:
        if (Path(CONSOLE_MAPS) / (name + ".gz")).is_file():
            (published / name).write_bytes(gzip.open(Path(CONSOLE_MAPS) / (name + ".gz")).read())
    return (files + [p for p in corpus if p.is_file()] + sorted(extra.iterdir()) + sorted(published.iterdir())
            + [ROOT / "examples" / "8859-3.txt"])


def run(args):
    page = Path(args.page).resolve()
    if not page.is_file():
        skip(f"{page} is not made: the build found no emscripten (Debian: apt-get install emscripten node-acorn)")
    programs = Path(args.programs).resolve()
    work = Path(args.work).resolve()
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    files = inputs(args, work)
    tables = Path(args.tables).resolve()
    session, profile = browser()
    session.set_window_size(1000, 1300)
    checker = Checker(session, page, programs, work)
    try:
        checker.load()
        checker.expect("the page's state once loaded", session.execute_script(
            "return document.getElementById('state').textContent;"), "Ready: choose a file or type a code page\u2019s name.")
        checker.expect("requests of the load", checker.requests(), [])
        # Each file in turn, in the same page: the programs run again and
        # again in one page, each run from its own start.
        for path in files:
            checker.choose([path])
            what = path.name
            data = path.read_bytes()
            is_table = data.startswith(HEADER)
            results = checker.hold(what, [path], ["table" if is_table else "mapping"])
            if not is_table and results:
                mapping_expectations(checker, what, path, results)
            if is_table and results:
                table_expectations(checker, what, path, results)
            if results and results[0]["wholePage"]:
                session.find_element("css selector", "button.whole-page").send_keys("\n")
                checker.wait()
                results = checker.hold(f"{what} as a whole page", [path], ["mapping"])
                words = [r["words"] for r in results[0]["runs"]]
                checker.expect(f"{what} as a whole page: the repair", words[2] if len(words) > 2 else None,
                               ["--fill", "--whole-page", "-o", checker_fixed(path.name)] + word(path.name))
                checker.expect(f"{what} as a whole page: repaired", results[0]["refused"], False)
        # Several files at once: each in turn, and an @import finds its
        # file among them.
        both = [work / "extra" / "FEW.TXT", ROOT / "examples" / "cp437.txt"]
        checker.choose(both)
        checker.hold("two mapping files", both, ["mapping", "mapping"])
        # A table and a mapping file: each on its own.
        mixed = [tables / "CP437.TBL", ROOT / "examples" / "cp437.txt"]
        checker.choose(mixed)
        checker.hold("a table and a mapping file", mixed, ["table", "mapping"])
        # Two tables: the chart that compares them.
        cp437, cp850 = tables / "CP437.TBL", tables / "CP850.TBL"
        checker.choose([cp437, cp850])
        results = checker.hold("two tables", [cp437, cp850], ["tables"])
        checker.expect("two tables: the runs", [r["words"] for r in results[0]["runs"]],
                       [["--identify", "CP437.TBL", "CP850.TBL"], ["--html", "-o", "CP437-CP850.HTM", "CP437.TBL",
                                                                   "CP850.TBL"]])
        # Three tables are no comparison: each is shown on its own.
        three = [cp437, cp850, tables / "KOI8-R.TBL"]
        checker.choose(three)
        checker.hold("three tables", three, ["table", "table", "table"])
        # Files dropped on the page, as a file manager drops them.
        dropped = [ROOT / "examples" / "8859-3.txt", cp850]
        session.execute_script(DROP, [[p.name, list(p.read_bytes())] for p in dropped])
        checker.wait()
        checker.hold("two files dropped", dropped, ["mapping", "table"])
        short = work / "extra" / "SHORT.TBL"
        checker.choose([cp437, short])
        checker.hold("a table and a short one", [cp437, short], ["tables"])
        bad = work / "extra" / "NOTATBL.TBL"
        checker.choose([cp437, work / "cases" / "OLD.TBL"])
        checker.hold("a table and an old one", [cp437, work / "cases" / "OLD.TBL"], ["tables"])
        checker.choose([bad])
        results = checker.hold("no table", [bad])
        # Code page names, typed: one page, by its other names, a name
        # that is near one, none, and the list of every page.
        for name in ["cp437", "IBM850", "koi8-r", "1251", "cp43", "no such page", "-x", ""]:
            checker.type_name(name)
            results = checker.hold(f"the name {name!r}", [], ["page"])
            if name in ("cp437", "IBM850", "koi8-r", "1251"):
                checker.expect(f"the name {name!r}: downloads", len(results[0]["downloads"]), 3)
            elif name:
                checker.expect(f"the name {name!r}: refused", results[0]["refused"], True)
        checker.expect("requests", checker.requests(), [])
        # The page's policy refuses what its own script might ask for.
        checker.expect("the policy refuses a request", session.execute_async_script(PROBE),
                       ["connect-src", "frame-src", "img-src"])
        # A phone's width: nothing wider than the screen.
        session.set_window_size(360, 740)
        checker.choose([ROOT / "examples" / "8859-3.txt"])
        wide = session.execute_script("return document.documentElement.scrollWidth;")
        inner = session.execute_script("return window.innerWidth;")
        checker.expect("a phone's width: the page's width", wide <= inner, True)
    finally:
        session.quit()
        shutil.rmtree(profile, ignore_errors=True)
    for failure in checker.failures[:200]:
        print(failure)
    if checker.failures:
        print(f"{len(checker.failures)} failures")
        return 1
    print(f"{len(files)} files one at a time, files chosen and dropped together, 8 names: every run and its "
          f"{checker.downloads_seen} downloads are the native programs' ({checker.downloads_again} asked twice)")
    return 0


def word(name):
    """A name as the page gives it to a program: after -- where it begins
    with '-'."""
    return ["--", name] if name.startswith("-") else [name]


def checker_fixed(name):
    stem = name[:name.rfind(".")] if name.rfind(".") > 0 else name
    return stem + ("-FIXED.TXT" if name == name.upper() and name != name.lower() else "-fixed.txt")


def screenshot(args):
    """A picture of the page after a mapping file is chosen, as the README
    shows it."""
    page = Path(args.page).resolve()
    session, profile = browser()
    try:
        checker = Checker(session, page, Path(args.programs).resolve(), Path(args.work or "."))
        checker.load()
        session.set_window_size(900, 1000)
        checker.choose([ROOT / "examples" / "8859-3.txt"])
        session.execute_script("document.activeElement.blur(); window.scrollTo(0, 0);")
        height = session.execute_script(
            "return document.querySelector('.result .run:nth-of-type(2)').getBoundingClientRect().bottom + 16;")
        session.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                {"width": 900, "height": int(height), "deviceScaleFactor": 1, "mobile": False})
        Path(args.screenshot).write_bytes(session.get_screenshot_as_png())
    finally:
        session.quit()
        shutil.rmtree(profile, ignore_errors=True)
    return 0


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True)
    parser.add_argument("--programs", required=True)
    parser.add_argument("--case-files")
    parser.add_argument("--tables")
    parser.add_argument("--work")
    parser.add_argument("--screenshot")
    parsed = parser.parse_args()
    if parsed.screenshot:
        sys.exit(screenshot(parsed))
    if not (parsed.case_files and parsed.tables and parsed.work):
        parser.error("--case-files, --tables and --work are needed")
    sys.exit(run(parsed))
