#!/usr/bin/env python3
"""Page for page: appending a document never changes the ones before it.

    check_pages.py --join PATH_TO_quillary-join --corpus DIR [--keep DIR]

For each row of CASES (documents of the real-world corpus, joined in that
order with page breaks), and for the row's first document joined alone:

  definitions  every style, the document defaults, the latent styles, every
               list definition and list, and every setting of the first
               document's result stand unchanged in the row's result; no
               style of it is newly named by another list; and every style
               link in the result runs both ways.
  pages        (rows that render) the result renders with as many pages as
               its documents alone, added up.
  first pages  (rows that render) the first document's pages in the result
               hold the same text, page by page, as its result alone.

All files are rendered by LibreOffice in one soffice run (private profile).
Prints "PASS row: ..." or "FAIL row: reason" per row, then "N passed, M
failed"; exits 1 when M > 0, and 77 (skip) without soffice, poppler's tools
or the corpus.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path
from xml.etree import ElementTree

SKIP = 77
W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"
RELS = "{http://schemas.openxmlformats.org/package/2006/relationships}"

# (documents in join order, whether LibreOffice renders the row as the user would see it)
CASES = [
    # Outline-numbered headings, each document its own number format. Each is one chain of
    # 3,500 keep-with-next headings: LibreOffice breaks a chain longer than a page by the length
    # of the whole file (the source with its text doubled renders 202 pages, not 234), so this
    # row checks the definitions only.
    (["LIR011-en-US-00001.docx", "LIR012-en-US-0001.docx"], False),
    # Notes before and after.
    (["WC/WC034-Footnotes-Before.docx", "WC/WC035-Footnote-After.docx"], True),
    (["WC/WC035-Footnote-Before.docx", "WC/WC034-Footnotes-After1.docx",
      "WC/WC036-Footnote-With-Table-Before.docx"], True),
    # Endnotes gather at the end of the result, so its pages are checked for definitions only.
    (["WC/WC034-Endnotes-Before.docx", "WC/WC035-Endnote-After.docx"], False),
    # Templates and languages.
    (["HC004-ResumeTemplate.docx", "HC002-Hebrew-01.docx"], True),
    (["HC005-TaskPlanTemplate.docx", "DB012-Lists-With-Different-Numberings.docx",
      "DB010-Template.docx"], True),
    (["DA001-TemplateDocument.docx", "HC001-5DayTourPlanTemplate.docx"], True),
    (["DB013a-Green-Heading1-Danish.docx", "DB013b-Blue-List-English.docx"], True),
    # The second document's defaults differ and its tables have styles of their own.
    (["HC010-Test-05.docx", "HC011-Test-06.docx"], True),
    # The second document opens with a table floating at the foot of its page.
    (["DB/HeadersFooters/Src/Disclaimer.docx", "DB/HeadersFooters/Src/Footer.docx"], True),
]


def tool(name):
    return shutil.which(name)


def main_part(z):
    root = ElementTree.fromstring(z.read("_rels/.rels"))
    for r in root.iter(RELS + "Relationship"):
        if r.get("Type", "").endswith("/officeDocument"):
            return r.get("Target").lstrip("/")
    return "word/document.xml"


def related(z, main, kind):
    folder, name = os.path.split(main)
    try:
        root = ElementTree.fromstring(z.read(f"{folder}/_rels/{name}.rels"))
    except KeyError:
        return None
    for r in root.iter(RELS + "Relationship"):
        if r.get("Type", "").endswith("/" + kind) and r.get("TargetMode") != "External":
            target = r.get("Target")
            path = target.lstrip("/") if target.startswith("/") else os.path.normpath(
                os.path.join(folder, target))
            return ElementTree.fromstring(z.read(path))
    return None


def canonical(e):
    """An element as comparable text: names with their namespaces, attributes in order."""
    attributes = "".join(f" {k}={v!r}" for k, v in sorted(e.attrib.items()))
    inner = "".join(canonical(c) for c in e)
    return f"<{e.tag}{attributes}>{(e.text or '').strip()}{inner}</>{(e.tail or '').strip()}"


def definitions(path):
    """The result's definitions by name, as text, and its styles and numbering roots."""
    with zipfile.ZipFile(path) as z:
        main = main_part(z)
        styles, numbering, settings = (related(z, main, k)
                                       for k in ("styles", "numbering", "settings"))
    found = {}
    for root, keyed in ((styles, {"style": "styleId"}),
                        (numbering, {"abstractNum": "abstractNumId", "num": "numId"})):
        for e in root if root is not None else []:
            local = e.tag[len(W):]
            if local in keyed:
                found[f"{local} {e.get(W + keyed[local])}"] = canonical(e)
            elif local in ("docDefaults", "latentStyles"):
                found[local] = canonical(e)
    for e in settings if settings is not None else []:
        if not e.tag.startswith(W + "rsid"):
            found["setting " + e.tag[len(W):]] = canonical(e)
    return found, styles, numbering


def named_by_lists(numbering):
    named = {}
    for a in numbering.iter(W + "abstractNum") if numbering is not None else []:
        for e in list(a.iter(W + "pStyle")) + list(a.iter(W + "styleLink")) + list(
                a.iter(W + "numStyleLink")):
            named.setdefault(e.get(W + "val"), set()).add(a.get(W + "abstractNumId"))
    return named


def definition_faults(alone, joined):
    before, _, alone_numbering = definitions(alone)
    after, styles, numbering = definitions(joined)
    faults = [f"{k} changed" for k in before if k in after and before[k] != after[k]]
    faults += [f"{k} missing" for k in before if k not in after]
    lists_before, lists_after = named_by_lists(alone_numbering), named_by_lists(numbering)
    faults += [f"style {s} now named by lists {sorted(lists_after[s])}" for s in lists_after
               if f"style {s}" in before and lists_after[s] != lists_before.get(s, set())]
    ids = {s.get(W + "styleId"): s for s in styles.iter(W + "style")} if styles is not None else {}
    for sid, style in ids.items():
        link = style.find(W + "link")
        partner = ids.get(link.get(W + "val")) if link is not None else None
        back = partner.find(W + "link") if partner is not None else None
        if link is not None and (back is None or back.get(W + "val") != sid):
            faults.append(f"style {sid} links to {link.get(W + 'val')}, which does not link back")
    return faults


def render(files, out, profile):
    """Renders every file to out/<stem>.pdf in one soffice run."""
    subprocess.run(["soffice", f"-env:UserInstallation={profile.as_uri()}", "--headless",
                    "--convert-to", "pdf", "--outdir", str(out)] + [str(f) for f in files],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=900)


def page_count(pdf):
    if not pdf.exists():
        return None
    info = subprocess.run(["pdfinfo", str(pdf)], capture_output=True, text=True).stdout
    match = re.search(r"^Pages:\s+(\d+)", info, re.M)
    return int(match.group(1)) if match else None


def page_texts(pdf, count):
    text = subprocess.run(["pdftotext", "-l", str(count), str(pdf), "-"], capture_output=True,
                          text=True).stdout
    return [" ".join(page.split()) for page in text.split("\f")[:count]]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--join", required=True)
    parser.add_argument("--corpus", required=True)
    parser.add_argument("--keep", help="keep the results and renderings in this folder")
    args = parser.parse_args()
    corpus = Path(args.corpus)
    missing = [n for n in ("soffice", "pdfinfo", "pdftotext") if not tool(n)]
    if missing or not corpus.is_dir():
        print(f"SKIP pages: {'no ' + ', '.join(missing) if missing else 'no corpus at ' + str(corpus)}")
        return SKIP
    work = Path(args.keep) if args.keep else Path(tempfile.mkdtemp(prefix="check-pages-"))
    work.mkdir(parents=True, exist_ok=True)
    try:
        return run(args.join, corpus, work)
    finally:
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)


def join(binary, sources, folder):
    folder.mkdir(parents=True, exist_ok=True)
    subprocess.run([binary, "--page-breaks", "--output", str(folder)] + [str(s) for s in sources],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
    result = folder / "Joined.doc"
    if not result.exists():
        return None
    renamed = folder.parent / (folder.name + ".docx")  # LibreOffice names the PDF after it
    shutil.copy(result, renamed)
    return renamed


def run(binary, corpus, work):
    rows = []
    for number, (names, renders) in enumerate(CASES):
        sources = [corpus / n for n in names]
        label = " + ".join(Path(n).stem for n in names)
        if not all(s.exists() for s in sources):
            rows.append((label, None, None, sources, False, "a document is missing from the corpus"))
            continue
        alone = join(binary, sources[:1], work / f"row{number}-first")
        joined = join(binary, sources, work / f"row{number}-joined")
        fault = None if alone and joined else "the join made no result"
        rows.append((label, alone, joined, sources, renders, fault))
    to_render = {s for row in rows if row[4] and not row[5] for s in row[3]}
    to_render |= {f for row in rows if row[4] and not row[5] for f in row[1:3]}
    render(sorted(to_render), work / "pdf", work / "profile")
    pdf = lambda f: work / "pdf" / (Path(f).stem + ".pdf")
    failed = 0
    for label, alone, joined, sources, renders, fault in rows:
        try:
            faults = [fault] if fault else definition_faults(alone, joined)
        except (ElementTree.ParseError, KeyError, zipfile.BadZipFile) as error:
            faults = [f"a result does not read: {error}"]
        if renders and not faults:
            counts = [page_count(pdf(s)) for s in sources]
            first, result = page_count(pdf(alone)), page_count(pdf(joined))
            if None in counts or first is None or result is None:
                faults.append("LibreOffice rendered no PDF")
            else:
                if result != sum(counts):
                    faults.append(f"{result} pages, alone {'+'.join(map(str, counts))}")
                changed = [i + 1 for i, (a, b) in enumerate(
                    zip(page_texts(pdf(alone), first), page_texts(pdf(joined), first))) if a != b]
                if changed:
                    faults.append(f"the first document's pages {changed[:5]} changed")
        failed += bool(faults)
        print(f"FAIL {label}: {'; '.join(faults[:6])}" if faults else f"PASS {label}", flush=True)
    print(f"{len(rows) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
