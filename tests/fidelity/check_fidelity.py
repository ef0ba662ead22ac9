#!/usr/bin/env python3
"""Fidelity check: does every document look in the joined result as it did alone?

    check_fidelity.py --join PATH_TO_quillary-join [--corpus DIR] [--keep DIR]

The corpus documents are joined with quillary-join in several runs:

  corpus order, reversed order and a pairwise set (every document followed by
  the next one, the last by the first), each with page breaks on and off, all
  portrait; and corpus order with page breaks on in landscape.

Every source alone and every result are rendered to PDF by LibreOffice in one
soffice run (private profile, time limit; the files after one that brings
soffice down go into another run), then read with pdftotext -layout, pdfinfo
and pdfimages -list. Per document of each run:

  text    the document's distinctive lines (lines of its main text, charts
          included, that no other document of the corpus has and that occur
          once in it; header, footer and note lines are left out by keeping
          only lines found in the main story's own text) appear in the
          result in order, after the documents before it. Whitespace is
          normalised and a line may be split by a page's header and footer.
  list    the label of the document's first list item ("1.", "a)") is the
          same as when rendered alone: lists restart in each document. A line
          found only without its list label counts as a list fault, not text.
  pages   (page breaks on) the document covers as many pages of the result as
          it had alone, so the result's page count is the sum of the
          documents' page counts.
  header/footer
          (page breaks on) the top and bottom line of each of its pages (digits
          masked, so continuing page numbers compare equal) match its own.
          Endnotes gather at the end of the result, so a document's endnote pages
          count for the last document of the run.
  images  (page breaks on) as many images are drawn on its pages as alone.
  package each result opens in python-docx; its parts all have a content type;
          every relationship and every r: attribute resolves; bookmark, drawing,
          content control and tracked change ids are unique; every note and
          comment reference has its note; extended comment data names comments
          that exist; and the main story holds as many footnotes, endnotes,
          comments, comment replies, content controls, tracked changes, drawings
          and embedded objects as the documents together. A fault here fails every document
          of the run.
  empty pages
          (read from the result's XML, since LibreOffice hides most of them)
          no more empty pages after it than it had alone: two page breaks in a
          row (page break, page-starting section break) or one at the end.

Orientation: the join gives each document's last section the orientation the
user chose, while the sections a document defines inside itself keep theirs.
Each source is therefore rendered re-oriented: its last section's page size is
turned to the run's orientation (width and height swapped where needed; margins
are left as they are) before rendering, and the result is compared with that.
A corpus file that is not an OOXML package is rendered as it is.

With page breaks off the documents share pages, so a document's headers (and
header images) legitimately show on fewer pages; only text and list labels are
compared then.

Prints one line per document and run, "PASS run/name: ..." or
"FAIL run/name: reason", then "N passed, M failed"; exits 1 when M > 0. Without
soffice or poppler's tools it prints a SKIP line and exits 0.
"""

import argparse
import bisect
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import zipfile
from pathlib import Path
from xml.etree import ElementTree

W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"
DOCUMENT_TYPES = {".docx", ".docm", ".dotx", ".dotm", ".doc", ".odt", ".rtf"}
MIN_LINE = 12
MAX_GAP = 400  # characters of header, footer and notes a page break may put inside a line
SOFFICE_TIMEOUT = 600
JOIN_TIMEOUT = 300
LABEL = re.compile(
    r"^(?:[0-9]+|[a-zA-Z]|[ivxlcdmIVXLCDM]+)[.)]\s+|^[\u2022\u25cf\u25aa\u2013\-\u25e6o]\s+"
)


def normalise(text):
    return " ".join(text.split())


def mask_digits(text):
    return re.sub(r"[0-9]+", "#", text)


# ---------------------------------------------------------------- sources


def read_package(path):
    try:
        with zipfile.ZipFile(path) as z:
            return {n: z.read(n) for n in z.namelist()}
    except (zipfile.BadZipFile, OSError):
        return None


def paragraph_text(p):
    parts = []
    for node in p.iter():
        if node.tag == W + "t" and node.text:
            parts.append(node.text)
        elif node.tag in (W + "tab", W + "br", W + "cr"):
            parts.append(" ")
    return normalise("".join(parts))


def list_styles(entries):
    """Style ids whose paragraphs are list items through the style itself."""
    data = entries.get("word/styles.xml")
    if not data:
        return set()
    ids = set()
    for style in ElementTree.fromstring(data).iter(W + "style"):
        num = style.find(f"{W}pPr/{W}numPr/{W}numId")
        if num is not None and num.get(W + "val", "0") != "0":
            ids.add(style.get(W + "styleId"))
    return ids


def main_story(entries):
    """The main story's text and the text of its first list item."""
    root = ElementTree.fromstring(entries["word/document.xml"])
    styled = list_styles(entries)
    texts, first_item = [], None
    for p in root.iter(W + "p"):
        text = paragraph_text(p)
        texts.append(text)
        if first_item is None and text:
            ppr = p.find(W + "pPr")
            num = ppr.find(f"{W}numPr/{W}numId") if ppr is not None else None
            style = ppr.find(W + "pStyle") if ppr is not None else None
            if num is not None:
                if num.get(W + "val", "0") != "0":
                    first_item = text
            elif style is not None and style.get(W + "val") in styled:
                first_item = text
    # Charts and diagrams draw their own text (titles, labels) in the page.
    for name, data in sorted(entries.items()):
        if re.match(r"word/(charts/chart|diagrams/drawing)[^/]*\.xml$", name):
            for node in ElementTree.fromstring(data).iter():
                if node.tag.endswith("}t") or node.tag.endswith("}v"):
                    texts.append(normalise(node.text or ""))
    return " ".join(texts), first_item


PAGE_STARTING_SECTIONS = ("nextPage", "oddPage", "evenPage")


def page_events(node, events):
    """The main story as ("text", words), ("break", None) and ("before", None) events;
    a page break before a paragraph does nothing at the top of a page."""
    for child in node:
        if child.tag == W + "p":
            ppr = child.find(W + "pPr")
            before = ppr.find(W + "pageBreakBefore") if ppr is not None else None
            if before is not None and before.get(W + "val", "true") not in ("0", "false", "off"):
                events.append(("before", None))
            for part in child:
                if part.tag == W + "pPr":
                    continue
                for n in part.iter():
                    if n.tag == W + "br" and n.get(W + "type") == "page":
                        events.append(("break", None))
                    elif n.tag == W + "t" and (n.text or "").strip():
                        events.append(("text", n.text))
                    elif n.tag in (W + "drawing", W + "pict", W + "object"):
                        events.append(("text", ""))
            section = ppr.find(W + "sectPr") if ppr is not None else None
            if section is not None:
                kind = section.find(W + "type")
                kind = kind.get(W + "val", "nextPage") if kind is not None else "nextPage"
                if kind in PAGE_STARTING_SECTIONS:
                    events.append(("break", None))
        elif child.tag != W + "sectPr":
            if child.tag == W + "tbl":
                events.append(("text", ""))
            page_events(child, events)


def empty_pages(path):
    """Pages a word processor shows empty: two page breaks (a page break, a
    page-starting section break or a page break before) with nothing between
    them, or a break after the last content. LibreOffice drops many of these
    when it renders, so the page count cannot tell. Returns the text just
    before each such page ("" at the start); the last entry is None when the
    story ends with a break.
    """
    entries = read_package(path)
    if not entries or "word/document.xml" not in entries:
        return []
    body = ElementTree.fromstring(entries["word/document.xml"]).find(W + "body")
    events = []
    if body is not None:
        page_events(body, events)
    found, before, empty = [], "", True
    for kind, text in events:
        if kind == "text":
            empty = False
            before = normalise(before + " " + text)[-200:]
        elif kind == "break" and empty:
            found.append(before[-40:])
        else:
            empty = True
    if events and events[-1][0] == "break":
        found.append(None)
    return found


PGSZ = re.compile(rb"<w:pgSz\b[^>]*/>")


def reorient(data, landscape):
    def turn(match):
        tag = match.group(0).decode("utf-8")
        width = re.search(r'w:w="(\d+)"', tag)
        height = re.search(r'w:h="(\d+)"', tag)
        if not width or not height:
            return match.group(0)
        w, h = int(width.group(1)), int(height.group(1))
        if (w > h) != landscape:
            w, h = h, w
        orient = ' w:orient="landscape"' if landscape else ""
        rest = re.sub(r'\s*w:(w|h|orient)="[^"]*"', "", tag[len("<w:pgSz") : -2])
        return f'<w:pgSz w:w="{w}" w:h="{h}"{orient}{rest}/>'.encode("utf-8")

    # The document's own section, the body's last, holds the last page size of the part.
    sizes = list(PGSZ.finditer(data))
    if not sizes:
        return data
    last = sizes[-1]
    return data[:last.start()] + turn(last) + data[last.end():]


def write_reoriented(source, target, landscape):
    entries = read_package(source)
    if entries is None or "word/document.xml" not in entries:
        shutil.copyfile(source, target)
        return
    with zipfile.ZipFile(source) as zin, zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as z:
        for info in zin.infolist():
            data = zin.read(info)
            if info.filename == "word/document.xml":
                data = reorient(data, landscape)
            z.writestr(info, data)


# ---------------------------------------------------------------- rendering


def render_all(files, outdir, workdir, timeout):
    """Converts files to PDF, in one soffice run unless a file brings soffice down.

    soffice converts in argument order and stops at a crash, so the files after
    the one it died on go into another run.
    Returns an error text or None, and the files soffice stopped on.
    """
    deadline = time.monotonic() + timeout
    pending, failure, stopped_on = list(files), None, set()
    while pending:
        left = int(deadline - time.monotonic())
        if left <= 0:
            return failure or f"soffice did not finish within {timeout} s", stopped_on
        error, status = render(pending, outdir, workdir, left)
        failure = error or failure
        done = [i for i, f in enumerate(pending) if Path(outdir, f.stem + ".pdf").is_file()]
        rest = pending[(done[-1] if done else -1) + 1 :]
        if rest and status != 0 and error is None:
            stopped_on.add(rest[0])
        pending = rest[1:]
    return failure, stopped_on


def render(files, outdir, workdir, timeout):
    """Converts files to PDF in one soffice run; returns (error text or None, exit status)."""
    profile = Path(workdir, "profile").as_uri()
    command = [
        "soffice",
        f"-env:UserInstallation={profile}",
        "--headless",
        "--norestore",
        "--convert-to",
        "pdf",
        "--outdir",
        str(outdir),
    ] + [str(f) for f in files]
    proc = subprocess.Popen(
        command,
        stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL,
        stdin=subprocess.DEVNULL,
        start_new_session=True,
    )
    try:
        proc.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        os.killpg(proc.pid, signal.SIGKILL)
        proc.wait()
        return f"soffice did not finish within {timeout} s", proc.returncode
    return None, proc.returncode


class Rendering:
    """A PDF read back: its pages' layout lines, flattened text and images."""

    def __init__(self, pdf):
        text = subprocess.run(
            ["pdftotext", "-layout", str(pdf), "-"], capture_output=True, check=True
        ).stdout.decode("utf-8", "replace")
        info = subprocess.run(["pdfinfo", str(pdf)], capture_output=True, check=True).stdout
        count = int(re.search(rb"^Pages:\s+(\d+)", info, re.M).group(1))
        pages = (text.split("\f") + [""] * count)[:count]
        self.pages = [[normalise(l) for l in page.splitlines() if l.strip()] for page in pages]
        self.flat, self.page_starts, self.line_starts = "", [], []
        for lines in self.pages:
            self.page_starts.append(len(self.flat))
            for line in lines:
                self.line_starts.append(len(self.flat))
                self.flat += line + " "
        self.images = [0] * len(self.pages)
        listing = subprocess.run(
            ["pdfimages", "-list", str(pdf)], capture_output=True, check=True
        ).stdout.decode("utf-8", "replace")
        for row in listing.splitlines()[2:]:
            cols = row.split()
            if len(cols) > 2 and cols[2] == "image" and cols[0].isdigit():
                page = int(cols[0]) - 1
                if 0 <= page < len(self.images):
                    self.images[page] += 1

    def page_of(self, offset):
        return bisect.bisect_right(self.page_starts, offset) - 1

    def edges(self, page):
        lines = self.pages[page] if 0 <= page < len(self.pages) else []
        return (mask_digits(lines[0]), mask_digits(lines[-1])) if lines else ("", "")

    def find(self, line, start):
        """(begin, end) of line at or after start, allowing one page break inside it."""
        at = self.flat.find(line, start)
        if at >= 0:
            return at, at + len(line)
        words = line.split(" ")
        for k in range(1, len(words)):
            head, tail = " ".join(words[:k]), " ".join(words[k:])
            at = self.flat.find(head + " ", start)
            while at >= 0:
                page = self.page_of(at)
                gap_end = at + len(head) + 1
                next_page = page + 1 < len(self.page_starts)
                if next_page and self.page_starts[page + 1] - gap_end < MAX_GAP:
                    tail_at = self.flat.find(tail, gap_end, gap_end + 2 * MAX_GAP + len(tail))
                    if tail_at >= 0 and self.page_of(tail_at) == page + 1:
                        return at, tail_at + len(tail)
                at = self.flat.find(head + " ", at + 1)
        return None

    def label_before(self, item, start):
        """The text before a list item's text on its line, searched from start."""
        at = self.flat.find(item[:40], start)
        if at < 0:
            return None
        line = self.line_starts[bisect.bisect_right(self.line_starts, at) - 1]
        return self.flat[line:at].strip()


class Source:
    def __init__(self, path):
        self.path = path
        self.name = path.name
        entries = read_package(path)
        self.story, self.first_item = None, None
        if entries and "word/document.xml" in entries:
            self.story, self.first_item = main_story(entries)
        self.counts = content_counts(entries or {})
        self.render = None
        self.lines = []  # distinctive lines, in order
        self.first_page = 0  # page of its first distinctive line
        self.label = None
        self.endnote_pages = 0

    def candidates(self):
        seen = []
        for page in self.render.pages:
            for line in page:
                bare = LABEL.sub("", line)
                if len(bare) < MIN_LINE or not re.search(r"[A-Za-z]{3}", bare):
                    continue
                if self.story is not None and bare not in self.story and line not in self.story:
                    continue
                seen.append(line)
        return seen


def choose_lines(sources):
    counts = {}
    per_source = {}
    for s in sources:
        lines = s.candidates()
        per_source[s.name] = lines
        for line in set(lines):
            counts[line] = counts.get(line, 0) + 1
    for s in sources:
        lines = per_source[s.name]
        s.lines = [l for l in lines if lines.count(l) == 1 and counts[l] == 1]
        if s.lines:
            s.first_page = s.render.page_of(s.render.flat.find(s.lines[0]))
            # Endnotes gather at the end of a document: alone on pages after its text, joined
            # after the last document's.
            if s.counts["endnotes"]:
                last = s.render.page_of(s.render.flat.rfind(s.lines[-1]))
                s.endnote_pages = len(s.render.pages) - 1 - last
        if s.first_item:
            s.label = s.render.label_before(s.first_item, 0)


# ---------------------------------------------------------------- package validity

R = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}"
PKG_RELS = "{http://schemas.openxmlformats.org/package/2006/relationships}"
CONTENT_TYPES = "{http://schemas.openxmlformats.org/package/2006/content-types}"
WP = "{http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing}"
W15 = "{http://schemas.microsoft.com/office/word/2012/wordml}"
W14 = "{http://schemas.microsoft.com/office/word/2010/wordml}"
STORY_TYPES = ("document.main", "header", "footer", "footnotes", "endnotes", "comments")
REVISIONS = {
    W + t
    for t in (
        "ins del moveFrom moveTo rPrChange pPrChange sectPrChange tblPrChange trPrChange"
        " tcPrChange tblGridChange numberingChange cellIns cellDel cellMerge"
        " moveFromRangeStart moveToRangeStart"
    ).split()
}
NOTE_KINDS = (("footnote", "footnotes"), ("endnote", "endnotes"), ("comment", "comments"))


def resolve(source, target):
    if target.startswith("/"):
        return target[1:]
    parts = source.split("/")[:-1] + target.split("/")
    out = []
    for p in parts:
        if p == "..":
            if out:
                out.pop()
        elif p not in ("", "."):
            out.append(p)
    return "/".join(out)


def rels_name(part):
    folder, _, name = part.rpartition("/")
    return f"{folder}/_rels/{name}.rels" if folder else f"_rels/{name}.rels"


def package_problems(entries):
    """What a word processor would repair or refuse: parts without a content type, relationships
    to missing parts, r: attributes that resolve nowhere, ids that must be unique used twice,
    references to notes and comments that do not exist."""
    problems = []
    types = ElementTree.fromstring(entries["[Content_Types].xml"])
    defaults = {d.get("Extension", "").lower() for d in types.iter(CONTENT_TYPES + "Default")}
    overrides = {}
    for o in types.iter(CONTENT_TYPES + "Override"):
        overrides[o.get("PartName", "").lstrip("/")] = o.get("ContentType", "")
    lower = {n.lower(): n for n in entries}
    for name in entries:
        if name == "[Content_Types].xml" or name.endswith("/"):
            continue
        ext = name.rpartition(".")[2].lower()
        if name not in overrides and ext not in defaults:
            problems.append(f"{name} has no content type")
    for name in overrides:
        if name.lower() not in lower:
            problems.append(f"content type for missing part {name}")
    trees, rels = {}, {}
    for name, data in entries.items():
        if name.endswith(".xml") or name.endswith(".rels"):
            try:
                trees[name] = ElementTree.fromstring(data)
            except ElementTree.ParseError as e:
                problems.append(f"{name} is not well-formed: {e}")
    for name, tree in trees.items():
        if not name.endswith(".rels"):
            continue
        folder = name.replace("_rels/", "")[: -len(".rels")]
        ids = {}
        for r in tree.iter(PKG_RELS + "Relationship"):
            rid = r.get("Id")
            if rid in ids:
                problems.append(f"{name}: relationship id {rid} twice")
            ids[rid] = r
            if r.get("TargetMode") != "External":
                target = resolve(folder, r.get("Target", ""))
                if target.lower() not in lower:
                    problems.append(f"{name}: {rid} points at missing {target}")
        rels[folder] = ids
    seen = {"bookmark": set(), "drawing": set(), "control": set(), "revision": set()}
    references = {kind: set() for kind, _ in NOTE_KINDS}
    main_type = {n: overrides.get(n, "") for n in trees}
    for name, tree in trees.items():
        if name.endswith(".rels"):
            continue
        own = rels.get(name, {})
        for node in tree.iter():
            for attr, value in node.attrib.items():
                if attr.startswith(R) and value not in own:
                    problems.append(f"{name}: {attr[len(R):]}=\"{value}\" has no relationship")
        if not any(f"wordprocessingml.{t}" in main_type[name] for t in STORY_TYPES):
            continue
        story = "wordprocessingml.document.main" in main_type[name] or "header" in main_type[
            name
        ] or "footer" in main_type[name]
        for node in tree.iter():
            tag = node.tag
            key = None
            if tag == W + "bookmarkStart":
                key, value = "bookmark", node.get(W + "id")
            elif tag == WP + "docPr":
                key, value = "drawing", node.get("id")
            elif tag == W + "id" and story:
                key, value = "control", node.get(W + "val")
            elif tag in REVISIONS:
                key, value = "revision", node.get(W + "id")
            for kind, _ in NOTE_KINDS:
                if tag == W + kind + "Reference":
                    references[kind].add(node.get(W + "id"))
            if key and value is not None:
                if value in seen[key]:
                    problems.append(f"{key} id {value} used twice")
                seen[key].add(value)
    for kind, part_kind in NOTE_KINDS:
        parts = [n for n, t in main_type.items() if f"wordprocessingml.{part_kind}+" in t]
        ids = []
        for n in parts:
            ids += [e.get(W + "id") for e in trees[n].iter(W + kind)]
        if len(ids) != len(set(ids)):
            problems.append(f"{kind} ids used twice")
        for missing in sorted(references[kind] - set(ids)):
            problems.append(f"{kind} reference {missing} has no {kind}")
    # Extended comment data names the comment by its last paragraph's paraId.
    para_ids = {p.get(W14 + "paraId") for n, t in main_type.items() if "comments+" in t
                for p in trees[n].iter(W + "p")}
    for n, t in main_type.items():
        if "commentsExtended" in t:
            for c in trees[n].iter(W15 + "commentEx"):
                if c.get(W15 + "paraId") not in para_ids:
                    problems.append(f"{n}: commentEx {c.get(W15 + 'paraId')} names no comment")
    return problems


def content_counts(entries):
    """Footnotes, endnotes and comments the main story refers to, its content controls,
    tracked changes, drawings and embedded objects, and the replies among its comments."""
    counts = {
        "footnotes": 0,
        "endnotes": 0,
        "comments": 0,
        "controls": 0,
        "changes": 0,
        "drawings": 0,
        "objects": 0,
        "comment replies": 0,
    }
    for name, part in entries.items():
        if re.fullmatch(r"word/commentsExtended[0-9]*\.xml", name):
            for c in ElementTree.fromstring(part).iter(W15 + "commentEx"):
                counts["comment replies"] += c.get(W15 + "paraIdParent") is not None
    data = entries.get("word/document.xml")
    if not data:
        return counts
    for node in ElementTree.fromstring(data).iter():
        tag = node.tag
        if tag == W + "footnoteReference":
            counts["footnotes"] += 1
        elif tag == W + "endnoteReference":
            counts["endnotes"] += 1
        elif tag == W + "commentReference":
            counts["comments"] += 1
        elif tag == W + "sdt":
            counts["controls"] += 1
        elif tag in (W + "ins", W + "del"):
            counts["changes"] += 1
        elif tag == WP + "docPr":
            counts["drawings"] += 1
        elif tag == W + "object":
            counts["objects"] += 1
    return counts


def python_docx():
    """A Python that can import docx: this one, or the system's."""
    for candidate in (sys.executable, "/usr/bin/python3"):
        try:
            ok = subprocess.run([candidate, "-c", "import docx"], capture_output=True).returncode
        except OSError:
            continue
        if ok == 0:
            return candidate
    return None


def docx_open_failures(python, paths):
    """{path: error} for results python-docx cannot open."""
    script = (
        "import sys, docx\n"
        "for p in sys.argv[1:]:\n"
        "    try:\n"
        "        docx.Document(p)\n"
        "    except Exception as e:\n"
        "        print(p + '\\t' + type(e).__name__ + ': ' + str(e)[:100])\n"
    )
    out = subprocess.run([python, "-c", script] + [str(p) for p in paths], capture_output=True)
    failures = {}
    for line in out.stdout.decode("utf-8", "replace").splitlines():
        path, _, error = line.partition("\t")
        failures[path] = error
    if out.returncode != 0:
        for p in paths:
            failures.setdefault(str(p), f"python-docx exited {out.returncode}")
    return failures


def compare_package(run, docx_failures):
    """Problems of the result as a package, shared by every document of the run."""
    entries = read_package(run["copy"])
    if entries is None:
        return ["result: not a zip package"]
    problems = [f"result: {p}" for p in package_problems(entries)[:3]]
    if str(run["copy"]) in docx_failures:
        problems.append(f"result: python-docx cannot open it: {docx_failures[str(run['copy'])]}")
    want = {}
    for s in run["docs"]:
        for k, v in s.counts.items():
            want[k] = want.get(k, 0) + v
    got = content_counts(entries)
    for k in sorted(want):
        if got[k] != want[k]:
            problems.append(f"result: {got[k]} {k}, the documents {want[k]}")
    return problems


# ---------------------------------------------------------------- comparing


def differing(got, want):
    """Both texts from a little before where they part."""
    same = 0
    while same < min(len(got), len(want)) and got[same] == want[same]:
        same += 1
    cut = max(0, same - 20)
    dots = "..." if cut else ""
    return f"'{dots}{got[cut:cut + 60]}', alone '{dots}{want[cut:cut + 60]}'"


def compare_run(run, result):
    """One (ok, detail) per source of a run, in the run's order."""
    outcomes = []
    cursor = 0
    starts = []
    for s in run["docs"]:
        start_offset, problems = None, []
        missing = []
        begin_cursor = cursor
        relabelled = []
        for line in s.lines:
            found = result.find(line, cursor)
            bare = LABEL.sub("", line)
            if found is None and bare != line:
                found = result.find(bare, cursor)
                if found is not None:
                    relabelled.append(line)
            if found is None:
                missing.append(line)
                continue
            if start_offset is None:
                start_offset = found[0]
            cursor = found[1]
        if missing:
            problems.append(
                f"text: {len(missing)} of {len(s.lines)} lines missing or out of order,"
                f" first: '{missing[0][:60]}'"
            )
        if relabelled:
            problems.append(
                f"list: {len(relabelled)} items numbered otherwise, first: '{relabelled[0][:60]}'"
            )
        if not s.lines:
            problems.append("text: no distinctive line to look for")
        if s.label is not None and s.first_item:
            label = result.label_before(s.first_item, begin_cursor)
            if label is None:
                problems.append("list: first item not found")
            elif label != s.label:
                problems.append(f"list: first item numbered '{label}', alone '{s.label}'")
        starts.append(None if start_offset is None else result.page_of(start_offset) - s.first_page)
        outcomes.append(problems)

    if run["breaks"]:
        total = len(result.pages)
        for i, s in enumerate(run["docs"]):
            start = starts[i]
            if start is None:
                outcomes[i].append("pages: document not found")
                continue
            if i == 0 and start != 0:
                outcomes[i].append(f"pages: starts on page {start + 1} of the result")
            following = [p for p in starts[i + 1 :] if p is not None]
            end = following[0] if following else total
            own = len(s.render.pages) - s.endnote_pages
            expected = own
            if i == len(run["docs"]) - 1:
                expected += sum(d.endnote_pages for d in run["docs"])
            if end - start != expected:
                endnotes = " (endnote pages counted at the end)" if own != expected else ""
                outcomes[i].append(
                    f"pages: {end - start} in the result, alone {expected}{endnotes}"
                )
            for j in range(min(own, max(end - start, 0))):
                got, want = result.edges(start + j), s.render.edges(j)
                if got != want:
                    top = got[0] != want[0]
                    outcomes[i].append(
                        f"{'top' if top else 'bottom'} line of its page {j + 1}: "
                        + differing(got[0 if top else 1], want[0 if top else 1])
                    )
                    break
            got_images = sum(result.images[max(start, 0) : max(end, 0)])
            want_images = sum(s.render.images)
            if got_images != want_images:
                outcomes[i].append(f"images: {got_images} on its pages, alone {want_images}")

    details = []
    for s, problems in zip(run["docs"], outcomes):
        if problems:
            details.append((False, "; ".join(problems)))
        else:
            summary = f"{len(s.lines)} lines in order"
            if s.label is not None:
                summary += f", list starts '{s.label}'"
            if run["breaks"]:
                summary += f", {len(s.render.pages)} pages, {sum(s.render.images)} images"
            details.append((True, summary))
    return details


def compare_empty_pages(run):
    """One problem text (or None) per document: empty pages it did not have alone."""
    docs = run["docs"]
    extra = [0] * len(docs)
    for before in empty_pages(run["copy"]):
        if before is None:
            owner = len(docs) - 1
        else:
            owners = [i for i, s in enumerate(docs) if before and s.story and before in s.story]
            owner = owners[-1] if owners else 0
        extra[owner] += 1
    problems = []
    for s, count in zip(docs, extra):
        own = len(empty_pages(s.path))
        if count > own:
            problems.append(
                f"pages: {count - own} empty page(s) after it in a word processor"
                " (two page breaks in a row, or one at the end)"
            )
        else:
            problems.append(None)
    return problems


def make_runs(sources):
    n = len(sources)
    orders = [("corpus", sources), ("reversed", sources[::-1])]
    if n > 1:
        orders += [(f"pair{i + 1:02d}", [sources[i], sources[(i + 1) % n]]) for i in range(n)]
    runs = []
    for name, docs in orders:
        for breaks in (True, False):
            suffix = "breaks" if breaks else "nobreaks"
            runs.append(
                {"name": f"{name}-{suffix}", "docs": docs, "breaks": breaks, "landscape": False}
            )
    runs.append(
        {"name": "corpus-breaks-landscape", "docs": sources, "breaks": True, "landscape": True}
    )
    return runs


def join(command, run, folder):
    args = [command]
    if run["breaks"]:
        args.append("--page-breaks")
    if run["landscape"]:
        args.append("--landscape")
    args += ["--output", str(folder)] + [str(s.path) for s in run["docs"]]
    try:
        # A terminal without a display must not stop the batch command.
        env = dict(os.environ)
        env.setdefault("QT_QPA_PLATFORM", "offscreen")
        proc = subprocess.run(
            args, capture_output=True, timeout=JOIN_TIMEOUT, stdin=subprocess.DEVNULL, env=env
        )
    except subprocess.TimeoutExpired:
        return f"quillary-join did not finish within {JOIN_TIMEOUT} s"
    except OSError as e:
        return f"quillary-join could not start: {e}"
    result = folder / "Joined.doc"
    if proc.returncode != 0 or not result.is_file():
        said = proc.stderr.decode("utf-8", "replace").strip().splitlines()
        said = f": {said[-1][:120]}" if said else ""
        missing = "" if result.is_file() else ", no Joined.doc"
        return f"quillary-join exited {proc.returncode}{missing}{said}"
    return None


def check(args, work):
    corpus = sorted(p for p in Path(args.corpus).iterdir() if p.suffix.lower() in DOCUMENT_TYPES)
    if not corpus:
        print(f"FAIL corpus: no documents in {args.corpus}")
        print("0 passed, 1 failed")
        return 1
    runs = make_runs([Source(p) for p in corpus])
    portrait_sources = runs[0]["docs"]
    landscape_sources = [Source(p) for p in corpus]
    runs[-1]["docs"] = landscape_sources

    inputs, pdfs = work / "in", work / "pdf"
    inputs.mkdir()
    to_render = []
    for tag, group, landscape in (("P", portrait_sources, False), ("L", landscape_sources, True)):
        for i, s in enumerate(group):
            copy = inputs / f"S{i:02d}{tag}{s.path.suffix}"
            write_reoriented(s.path, copy, landscape)
            s.pdf, s.copy = pdfs / f"{copy.stem}.pdf", copy
            to_render.append(copy)
    for k, run in enumerate(runs):
        folder = work / "out" / run["name"]
        folder.mkdir(parents=True)
        run["error"] = join(args.join, run, folder)
        run["pdf"] = None
        if run["error"] is None:
            copy = inputs / f"R{k:02d}.doc"
            shutil.copyfile(folder / "Joined.doc", copy)
            run["pdf"], run["copy"] = pdfs / f"R{k:02d}.pdf", copy
            to_render.append(copy)

    failure, stopped_on = render_all(to_render, pdfs, work, args.timeout)
    python = python_docx()
    results = [run["copy"] for run in runs if run["error"] is None]
    if python is None:
        print("NOTE python-docx not found: results are not opened with it", flush=True)
        docx_failures = {}
    else:
        docx_failures = docx_open_failures(python, results)

    def unrendered(copy):
        if failure:
            return failure
        return "soffice stopped on it" if copy in stopped_on else "LibreOffice could not open it"

    broken = {}
    for group in (portrait_sources, landscape_sources):
        for s in group:
            if s.pdf.is_file():
                s.render = Rendering(s.pdf)
            else:
                broken[id(s)] = f"did not render alone: {unrendered(s.copy)}"
        choose_lines([s for s in group if s.render])

    passed = failed = 0
    for run in runs:
        if run["error"]:
            details = [(False, run["error"])] * len(run["docs"])
        elif not run["pdf"].is_file():
            reason = f"result did not render: {unrendered(run['copy'])}"
            details = [(False, reason)] * len(run["docs"])
        elif any(id(s) in broken for s in run["docs"]):
            unread = next(s.name for s in run["docs"] if id(s) in broken)
            details = [
                (False, broken.get(id(s), f"not compared: {unread} did not render alone"))
                for s in run["docs"]
            ]
        else:
            details = compare_run(run, Rendering(run["pdf"]))
            for i, problem in enumerate(compare_empty_pages(run)):
                ok, detail = details[i]
                if problem:
                    details[i] = (False, problem if ok else f"{detail}; {problem}")
        if not run["error"]:
            shared = compare_package(run, docx_failures)
            if shared:
                text = "; ".join(shared)
                details = [(False, text if ok else f"{d}; {text}") for ok, d in details]
        for s, (ok, detail) in zip(run["docs"], details):
            print(f"{'PASS' if ok else 'FAIL'} {run['name']}/{s.name}: {detail}", flush=True)
            passed += ok
            failed += not ok
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


def main():
    here = Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--join", required=True, help="the quillary-join command")
    parser.add_argument("--corpus", default=str(here.parent / "data" / "corpus"))
    parser.add_argument("--keep", help="work in this folder and leave it behind")
    parser.add_argument(
        "--timeout", type=int, default=SOFFICE_TIMEOUT, help="time limit of the renderings, s"
    )
    args = parser.parse_args()

    for tool in ("soffice", "pdftotext", "pdfinfo", "pdfimages"):
        if shutil.which(tool) is None:
            print(f"SKIP fidelity: {tool} not found")
            return 0
    if args.keep:
        work = Path(args.keep)
        work.mkdir(parents=True, exist_ok=False)
        return check(args, work)
    with tempfile.TemporaryDirectory(prefix="fidelity-") as tmp:
        return check(args, Path(tmp))


if __name__ == "__main__":
    sys.exit(main())
