#!/usr/bin/env python3
"""Opens the charts of tbl2map --html in a real browser, headless Chromium
driven by Selenium, and checks the page that the browser built from each:
its cells, their characters, values, names and classes against the table's
own bytes, the legend, the identification, the cells where two tables
differ, that no request leaves the page, and that it prints on one A4 and
one Letter page.

    chart_test.py TBL2MAP TABLES WORKDIR
    chart_test.py --screenshot PNG TBL2MAP TABLE

TABLES is a folder of ready tables (NAME.TBL); the second form writes a
screenshot of TABLE's chart. Chromium is taken from MAP2TBL_CHROMIUM or
the PATH, its driver from MAP2TBL_CHROMEDRIVER or the PATH. Exits 77,
which ctest counts as skipped, with the reason, where the browser, its
driver or Selenium is missing; 1 then when MAP2TBL_NO_SKIP is set.
"""
import base64
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unicodedata
from pathlib import Path

HEADER = b"Unicode ()\r\n\x01"
MARKS = {"null": "---", "ctl": "CTL", "fmt": "FMT", "una": "???", "sur": "SUR", "pua": "PUA"}
KINDS = ["null", "ctl", "fmt", "spc", "cmb", "pua", "una", "sur"]
# A4 and Letter, in inches.
PAPERS = {"A4": (8.27, 11.69), "Letter": (8.5, 11.0)}


def skip(reason):
    print(f"skipped: {reason}")
    sys.exit(1 if os.environ.get("MAP2TBL_NO_SKIP") else 77)


def browser():
    """A headless Chromium under Selenium, with a fresh profile."""
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
    except ImportError:
        skip("Selenium is not installed (apt-get install python3-selenium)")
    chromium = os.environ.get("MAP2TBL_CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")
    driver = os.environ.get("MAP2TBL_CHROMEDRIVER") or shutil.which("chromedriver")
    if not chromium:
        skip("no Chromium on the PATH, and MAP2TBL_CHROMIUM is not set (apt-get install chromium)")
    if not driver:
        skip("no chromedriver on the PATH, and MAP2TBL_CHROMEDRIVER is not set (apt-get install chromium-driver)")
    options = webdriver.ChromeOptions()
    options.binary_location = chromium
    profile = tempfile.mkdtemp(prefix="chart-profile-")
    for flag in ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", f"--user-data-dir={profile}",
                 "--window-size=1000,1300"]:
        options.add_argument(flag)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
    session = webdriver.Chrome(service=Service(driver), options=options)
    # A slow machine is no failure: only a page that never comes is.
    session.set_page_load_timeout(300)
    session.set_script_timeout(300)
    return session, profile


def entries(table):
    data = Path(table).read_bytes()
    assert data.startswith(HEADER), table
    return [struct.unpack_from("<H", data, at)[0] for at in range(len(HEADER), len(data), 2)]


def names(tbl2map, table):
    """The name of each entry's value, from tbl2map's listing."""
    listing = subprocess.run([tbl2map, table], check=True, capture_output=True).stdout.decode("utf-8")
    found = []
    for line in listing.splitlines():
        fields = line.split("\t")
        found.append(fields[2][1:] if len(fields) == 3 else None)
    return found


def kind(u, name, ascii=False):
    """The class that a cell of value u must have, by Unicode's categories."""
    if u == 0 and not ascii:
        return "null"
    category = unicodedata.category(chr(u))
    if category == "Cn" and name is not None and not name.startswith("<"):
        return None  # newer than Python's Unicode: any class will do
    if category in ("Mn", "Me", "Mc"):
        return "cmb"
    return {"Cc": "ctl", "Cf": "fmt", "Zs": "spc", "Zl": "spc", "Zp": "spc", "Cn": "una", "Cs": "sur",
            "Co": "pua"}.get(category, "")


# What the page holds, as the browser built it.
READ_PAGE = """
const cells = id => Array.from(document.querySelectorAll('#' + id + ' td')).map(td => {
    const part = name => { const e = td.querySelector(':scope > .' + name); return e ? e.textContent : null; };
    const ch = td.querySelector(':scope > .ch');
    return {classes: td.className, ch: part('ch'), cd: part('cd'), u: part('u'), o: part('o'), n: part('n'),
            before: ch ? getComputedStyle(ch, '::before').content : null,
            select: ch ? getComputedStyle(ch).userSelect : null};
});
return {
    title: document.title,
    h1: document.querySelector('h1').textContent,
    identify: Array.from(document.querySelectorAll('#identify li')).map(li => li.textContent),
    more: Array.from(document.querySelectorAll('#identify li')).map(li => li.className === 'more'),
    summary: document.querySelector('#summary') ? document.querySelector('#summary').textContent : null,
    grid: cells('grid'),
    ascii: document.querySelector('#ascii') ? cells('ascii') : null,
    legend: Array.from(document.querySelectorAll('#legend li')).map(li => li.className),
    scripts: document.scripts.length,
    links: Array.from(document.querySelectorAll('[src], link[href]')).map(e => e.src || e.href),
};
"""

# Selects the character of the first cell that shows one, as a user
# would, and gives the text that a copy takes.
SELECT_CHARACTER = """
const ch = Array.from(document.querySelectorAll('#grid td:not([class]) > .ch'))[0];
if (!ch) return null;
const range = document.createRange();
range.selectNodeContents(ch);
const selection = window.getSelection();
selection.removeAllRanges();
selection.addRange(range);
return [ch.textContent, selection.toString()];
"""


class Checker:
    def __init__(self, session, tbl2map):
        self.session = session
        self.tbl2map = tbl2map
        self.failures = []

    def expect(self, what, got, expected):
        if got != expected:
            self.failures.append(f"{what}: {got!r}, not {expected!r}")

    def open(self, chart):
        self.session.get_log("performance")
        self.session.get(Path(chart).resolve().as_uri())
        return self.session.execute_script(READ_PAGE)

    def requests(self, chart):
        """Every request of the page's load but for the page itself."""
        import json
        own = Path(chart).resolve().as_uri()
        urls = []
        for entry in self.session.get_log("performance"):
            event = json.loads(entry["message"])["message"]
            # (The browser's own pages load resources of their own.)
            if event.get("method") == "Network.requestWillBeSent" and event["params"].get("documentURL") == own:
                url = event["params"]["request"]["url"]
                if url != own and not url.startswith("data:"):
                    urls.append(url)
        return urls

    def pages(self):
        """The number of pages that the chart prints on, on each paper."""
        from selenium.webdriver.common.print_page_options import PrintOptions
        counts = {}
        for paper, (width, height) in PAPERS.items():
            options = PrintOptions()
            options.page_width = width * 2.54
            options.page_height = height * 2.54
            options.background = True
            pdf = base64.b64decode(self.session.print_page(options))
            counts[paper] = len(re.findall(rb"/Type\s*/Page(?![a-z])", pdf))
        return counts

    def cells(self, what, cells, values, names, other=None, other_label=None, ascii=False):
        """Each cell against the table's values, and other's where they differ."""
        rows = max(len(values), len(other or []), 128)
        rows = (rows + 15) // 16 * 16
        self.expect(f"{what}: cells", len(cells), 128 if ascii else rows)
        for k, cell in enumerate(cells):
            code = k if ascii else 0x80 + k
            here = k < len(values)
            there = other is not None and k < len(other)
            differs = other is not None and (here != there or (here and values[k] != other[k]))
            label = f"{what}: 0x{code:02X}"
            classes = cell["classes"].split()
            if not here and not differs:
                self.expect(label, classes, ["none"])
                continue
            self.expect(f"{label} code", cell["cd"], f"0x{code:02X}" if code <= 0xFF else f"0x{code:04X}")
            self.expect(f"{label} marked as differing", "diff" in classes, differs)
            if not here:
                self.expect(f"{label} value", cell["u"], "no entry")
            else:
                u = values[k]
                if not ascii:
                    self.expect(f"{label} value", cell["u"], f"U+{u:04X}")
                expected = kind(u, names[k] if names else None, ascii)
                got = [c for c in classes if c != "diff"]
                if expected is not None:
                    self.expect(f"{label} class", got, [expected] if expected else [])
                shown = got[0] if got else ""
                self.expect(f"{label} character", cell["ch"], MARKS.get(shown, chr(u)))
                self.expect(f"{label} dotted circle", cell["before"] == '"\u25CC"', shown == "cmb")
                self.expect(f"{label} selectable", cell["select"] in ("auto", "text"), True)
                name = "no character" if u == 0 and not ascii else (names[k] if names else None) or "unassigned"
                self.expect(f"{label} name", cell["n"].split("; ")[0], name)
            if differs:
                v = f"U+{other[k]:04X}" if there else "no entry"
                self.expect(f"{label} second value", cell["o"].split(" ")[-1] if there else cell["o"].strip(), v)
                self.expect(f"{label} second name", cell["n"].split("; ")[1].split(": ")[0], other_label)

    def page(self, what, chart, values, names, identify, other=None, other_label=None, summary=None,
             title=None, prints=True):
        page = self.open(chart)
        self.expect(f"{what}: requests", self.requests(chart), [])
        self.expect(f"{what}: scripts and links", (page["scripts"], page["links"]), (0, ["data:,"]))
        self.expect(f"{what}: title", page["title"], title)
        self.expect(f"{what}: heading", page["h1"], title)
        self.expect(f"{what}: identification", "\n".join(page["identify"]) + "\n", identify)
        if summary is None:
            self.expect(f"{what}: lines left out of print", page["more"], [i >= 2 for i in range(len(page["more"]))])
        self.expect(f"{what}: summary", page["summary"], summary)
        self.cells(what, page["grid"], values, names, other, other_label)
        aligned = len(values) == 128
        self.expect(f"{what}: ASCII apart", page["ascii"] is not None, aligned)
        if aligned:
            self.cells(f"{what} ASCII", page["ascii"], list(range(128)), names_of_ascii(), ascii=True)
        # "no entry" is told where a cell lacks the entry of either table.
        rows = (max(len(values), len(other or []), 128) + 15) // 16 * 16
        gaps = rows > len(values) or (other is not None and rows > len(other))
        legend = KINDS + (["none"] if gaps else [])
        legend += (["diff"] if other is not None else []) + (["ascii"] if aligned else [])
        self.expect(f"{what}: legend", page["legend"], legend)
        copied = self.session.execute_script(SELECT_CHARACTER)
        if copied is not None:
            self.expect(f"{what}: the selected character", copied[1], copied[0])
        if prints:
            self.expect(f"{what}: printed pages", self.pages(), {paper: 1 for paper in PAPERS})
        return page


ASCII_NAMES = []


def names_of_ascii():
    return ASCII_NAMES


def run(tbl2map, tables, work):
    tbl2map, tables = str(Path(tbl2map).resolve()), str(Path(tables).resolve())
    work = Path(work).resolve()
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    files = sorted(Path(tables).glob("*.TBL"))
    if len(files) < 100:
        print(f"{tables} holds {len(files)} tables: the ready tables are missing")
        return 1
    # The ASCII names, from a table of codes 0x00 to 0x7F as values.
    ascii_table = work / "ASCII.TBL"
    ascii_table.write_bytes(HEADER + b"".join(struct.pack("<H", u) for u in range(128)))
    ASCII_NAMES.extend(names(tbl2map, str(ascii_table)))

    def chart(words, name, cwd):
        out = work / name
        subprocess.run([tbl2map, "--html", "-o", str(out)] + words, check=True, cwd=cwd)
        return out

    session, profile = browser()
    checker = Checker(session, tbl2map)
    try:
        for table in files:
            values = entries(table)
            identify = subprocess.run([tbl2map, "--identify", table.name], capture_output=True, cwd=tables,
                                      check=True).stdout.decode("utf-8")
            checker.page(table.name, chart([table.name], table.stem + ".HTM", tables), values,
                         names(tbl2map, str(table)), identify, title=table.name)
        # windows-1252 with its undefined 0x81 and 0x8D given values, which
        # resembles windows-1252, and the two side by side.
        cp1252 = entries(Path(tables) / "CP1252.TBL")
        variant = list(cp1252)
        variant[0x01], variant[0x0D] = 0x0416, 0x0301
        variant_table = work / "VARIANT.TBL"
        variant_table.write_bytes(HEADER + b"".join(struct.pack("<H", u) for u in variant))
        identify = subprocess.run([tbl2map, "--identify", "VARIANT.TBL"], capture_output=True,
                                  cwd=work).stdout.decode("utf-8")
        page = checker.page("a variant", chart(["VARIANT.TBL"], "VARIANT.HTM", work), variant,
                            names(tbl2map, str(variant_table)), identify, cp1252, "windows-1252",
                            title="VARIANT.TBL")
        checker.expect("a variant: cells that differ",
                       [c["cd"] for c in page["grid"] if "diff" in c["classes"].split()], ["0x81", "0x8D"])
        shutil.copy(Path(tables) / "CP1252.TBL", work / "CP1252.TBL")
        both = subprocess.run([tbl2map, "--identify", "CP1252.TBL"], capture_output=True, cwd=work).stdout
        both += subprocess.run([tbl2map, "--identify", "VARIANT.TBL"], capture_output=True, cwd=work).stdout
        page = checker.page("a comparison", chart(["CP1252.TBL", "VARIANT.TBL"], "COMPARED.HTM", work), cp1252,
                            names(tbl2map, str(work / "CP1252.TBL")), both.decode("utf-8"), variant, "VARIANT.TBL",
                            "CP1252.TBL and VARIANT.TBL differ at 2 codes: 0x81 0x8D",
                            title="CP1252.TBL and VARIANT.TBL")
        # A short table, with no ASCII part, and a table one entry short
        # against a whole one: the codes that only one has differ.
        short = [0x00C7, 0x0301, 0x0000, 0xD800, 0xE000, 0x00A0, 0x200E, 0x0085, 0x4E00]
        short_table = work / "SHORT.TBL"
        short_table.write_bytes(HEADER + b"".join(struct.pack("<H", u) for u in short))
        identify = subprocess.run([tbl2map, "--identify", "SHORT.TBL"], capture_output=True,
                                  cwd=work).stdout.decode("utf-8")
        checker.page("a short table", chart(["SHORT.TBL"], "SHORT.HTM", work), short, names(tbl2map, str(short_table)),
                     identify, title="SHORT.TBL")
        shorter = cp1252[:127]
        shorter_table = work / "SHORTER.TBL"
        shorter_table.write_bytes(HEADER + b"".join(struct.pack("<H", u) for u in shorter))
        both = subprocess.run([tbl2map, "--identify", "CP1252.TBL"], capture_output=True, cwd=work).stdout
        both += subprocess.run([tbl2map, "--identify", "SHORTER.TBL"], capture_output=True, cwd=work).stdout
        checker.page("one entry short", chart(["CP1252.TBL", "SHORTER.TBL"], "SHORTER.HTM", work), cp1252,
                     names(tbl2map, str(work / "CP1252.TBL")), both.decode("utf-8"), shorter, "SHORTER.TBL",
                     "CP1252.TBL and SHORTER.TBL differ at 1 code: 0xFF", title="CP1252.TBL and SHORTER.TBL")
        # A known page's chart and the index of every page's chart.
        listed = subprocess.run([tbl2map, "--codepages", "cp437"], capture_output=True, check=True).stdout
        cp437 = Path(tables) / "CP437.TBL"
        checker.page("cp437 by name", chart(["--codepage", "cp437"], "BYNAME.HTM", work), entries(cp437),
                     names(tbl2map, str(cp437)), listed.decode("utf-8"), title="cp437")
        # The index links every page's chart, as tbl2map --codepages lists
        # the pages, to the chart of its ready table.
        index = chart(["--codepages"], "INDEX.HTM", work)
        session.get_log("performance")
        session.get(index.resolve().as_uri())
        links = session.execute_script(
            "return Array.from(document.querySelectorAll('#pages a')).map(a => a.getAttribute('href'));")
        pages = subprocess.run([tbl2map, "--codepages"], capture_output=True, check=True).stdout.decode("utf-8")
        checker.expect("the index: links", links,
                       [line.split()[1].replace(".TBL", ".HTM") for line in pages.splitlines()])
        checker.expect("the index: requests", checker.requests(index), [])
        for link in links[:3]:
            session.get(index.resolve().as_uri())
            session.find_element("css selector", f"a[href='{link}']").click()
            checker.expect(f"the index: {link} opens", session.execute_script("return document.title;"),
                           Path(link).stem + ".TBL")
        # The name of an entry shows when the pointer rests on its cell.
        from selenium.webdriver.common.action_chains import ActionChains
        session.get((work / "CP437.HTM").resolve().as_uri())
        cell = session.find_element("css selector", "#grid td")
        hidden = cell.find_element("css selector", ".n").size["width"]
        ActionChains(session).move_to_element(cell).perform()
        shown = cell.find_element("css selector", ".n").size["width"]
        checker.expect("a name on hover", (hidden <= 1, shown > 50), (True, True))
    finally:
        session.quit()
        shutil.rmtree(profile, ignore_errors=True)
    for failure in checker.failures[:200]:
        print(failure)
    if checker.failures:
        print(f"{len(checker.failures)} failures")
        return 1
    print(f"{len(files) + 6} charts and the index hold in the browser")
    return 0


def screenshot(png, tbl2map, table):
    """A picture of table's chart, as the README shows one."""
    work = Path(tempfile.mkdtemp(prefix="chart-shot-"))
    session, profile = browser()
    try:
        out = work / "CHART.HTM"
        table = Path(table).resolve()
        subprocess.run([str(Path(tbl2map).resolve()), "--html", "-o", str(out), table.name], check=True,
                       cwd=table.parent)
        session.get(out.as_uri())
        height = session.execute_script("return document.documentElement.scrollHeight;")
        session.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                {"width": 920, "height": height, "deviceScaleFactor": 1, "mobile": False})
        Path(png).write_bytes(session.get_screenshot_as_png())
    finally:
        session.quit()
        shutil.rmtree(profile, ignore_errors=True)
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    if len(sys.argv) == 5 and sys.argv[1] == "--screenshot":
        sys.exit(screenshot(*sys.argv[2:]))
    if len(sys.argv) != 4:
        print(__doc__.strip().splitlines()[-10], file=sys.stderr)
        sys.exit(2)
    sys.exit(run(*sys.argv[1:]))
