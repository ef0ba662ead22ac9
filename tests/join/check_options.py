#!/usr/bin/env python3
"""Every result option at once, rendered: quillary-join with --titles --toc --odd-pages
--restart-page-numbers --pdf --accept-changes --no-comments on three documents made here, each
with tracked changes, a comment and a page number in its footer; Joined.pdf (made by the join
through LibreOffice) is read with poppler's tools.

    check_options.py --join PATH_TO_quillary-join

Checks: the contents come first and name the documents in order; every document starts on an
odd page, numbered 1; its title opens it; the PDF outline holds the titles and every document's
bookmark is a destination; no deleted text, no change left as such, no comment. Then, each in a
join of its own: the contents give every title the page its document starts on and show no
document's footer; one document with page breaks has the pages it has alone; "--orientation
keep" keeps a portrait and a landscape document as they are, and portrait keeps a document's
inner landscape section while turning its last one. Exits 77 (skip) without soffice or
poppler's tools.
"""

import argparse
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile
import zlib
from pathlib import Path

SKIP = 77
W = 'xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"'
R = 'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"'
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
CT = "application/vnd.openxmlformats-officedocument.wordprocessingml."
DOCUMENTS = ["Alpha chapter", "Beta chapter", "Gamma chapter"]


def paragraph(text):
    return f"<w:p><w:r><w:t xml:space=\"preserve\">{text}</w:t></w:r></w:p>"


SIZES = {"P": '<w:pgSz w:w="11906" w:h="16838"/>',
         "L": '<w:pgSz w:w="16838" w:h="11906" w:orient="landscape"/>'}
MARGINS = ('<w:pgMar w:top="1440" w:right="1440" w:bottom="1440" w:left="1440" w:header="708" '
           'w:footer="708" w:gutter="0"/>')


def make_document(path, name, sections="P"):
    """sections: the orientation of each section, P or L, the last one the document's final."""
    word = name.split()[0]
    inner = "".join(
        f'<w:p><w:pPr><w:sectPr>{SIZES[s]}{MARGINS}</w:sectPr></w:pPr><w:r>'
        f'<w:t xml:space="preserve">{word} section {i + 1}</w:t></w:r></w:p>'
        for i, s in enumerate(sections[:-1]))
    body = (
        paragraph(f"Start of {word}")
        + inner
        + f'<w:p><w:r><w:t xml:space="preserve">{word} text </w:t></w:r>'
        + f'<w:ins w:id="1" w:author="A"><w:r><w:t>inserted{word}</w:t></w:r></w:ins>'
        + f'<w:del w:id="2" w:author="A"><w:r><w:delText>deleted{word}</w:delText></w:r></w:del>'
        + '<w:commentRangeStart w:id="0"/><w:r><w:t xml:space="preserve"> commented</w:t></w:r>'
        + '<w:commentRangeEnd w:id="0"/><w:r><w:commentReference w:id="0"/></w:r></w:p>'
        + "".join(paragraph(f"{word} line {i}") for i in range(8))
        + '<w:sectPr><w:footerReference w:type="default" r:id="rId3"/>'
        + SIZES[sections[-1]] + MARGINS + '</w:sectPr>'
    )
    footer = (
        f'<w:ftr {W}><w:p><w:r><w:t xml:space="preserve">Page </w:t></w:r>'
        '<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText> PAGE </w:instrText></w:r>'
        '<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>1</w:t></w:r>'
        '<w:r><w:fldChar w:fldCharType="end"/></w:r></w:p></w:ftr>'
    )
    comments = (
        f'<w:comments {W}><w:comment w:id="0" w:author="A"><w:p><w:r>'
        f"<w:t>remark{word}</w:t></w:r></w:p></w:comment></w:comments>"
    )
    with zipfile.ZipFile(path, "w") as z:
        z.writestr(
            "[Content_Types].xml",
            '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
            '<Default Extension="xml" ContentType="application/xml"/>'
            f'<Override PartName="/word/document.xml" ContentType="{CT}document.main+xml"/>'
            f'<Override PartName="/word/comments.xml" ContentType="{CT}comments+xml"/>'
            f'<Override PartName="/word/footer1.xml" ContentType="{CT}footer+xml"/></Types>',
        )
        z.writestr(
            "_rels/.rels",
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            f'<Relationship Id="rId1" Type="{REL}officeDocument" Target="word/document.xml"/>'
            "</Relationships>",
        )
        z.writestr(
            "word/_rels/document.xml.rels",
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            f'<Relationship Id="rId2" Type="{REL}comments" Target="comments.xml"/>'
            f'<Relationship Id="rId3" Type="{REL}footer" Target="footer1.xml"/></Relationships>',
        )
        z.writestr("word/document.xml", f"<w:document {W} {R}><w:body>{body}</w:body></w:document>")
        z.writestr("word/footer1.xml", footer)
        z.writestr("word/comments.xml", comments)


def pdf_strings(data):
    """The text of every string in the PDF's objects and inflated streams, for names and titles."""
    chunks = [data]
    for match in re.finditer(rb"stream\r?\n", data):
        try:
            chunks.append(zlib.decompressobj().decompress(data[match.end():]))
        except zlib.error:
            pass
    text = []
    for chunk in chunks:
        for hexa in re.findall(rb"<FEFF([0-9A-Fa-f]*)>", chunk):
            text.append(bytes.fromhex(hexa.decode()).decode("utf-16-be", "replace"))
        text.append(chunk.decode("latin-1"))
    return "\n".join(text)


def join(program, work, options, paths, folder):
    """Joined.pdf of a join with these options in work/folder, or None when there is none."""
    out = work / folder
    out.mkdir(exist_ok=True)
    run = subprocess.run([program, "--pdf", *options, "--output", str(out), *paths],
                         capture_output=True, text=True, timeout=600)
    pdf = out / "Joined.pdf"
    if run.returncode != 0 or not pdf.exists():
        print(run.stderr)
        print(f"FAIL: {options}: the join ended with {run.returncode}, PDF made: {pdf.exists()}")
        return None
    return pdf


def pdf_pages(pdf):
    return subprocess.run(["pdftotext", "-layout", str(pdf), "-"], capture_output=True,
                          text=True, check=True).stdout.split("\f")


def page_orientations(pdf):
    """P or L for every page of the PDF, in order."""
    info = subprocess.run(["pdfinfo", "-f", "1", "-l", "9999", str(pdf)], capture_output=True,
                          text=True, check=True).stdout
    return "".join("L" if float(w) > float(h) else "P"
                   for w, h in re.findall(r"^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+)", info, re.M))


def start_page(pages, word):
    starts = [i + 1 for i, page in enumerate(pages) if f"Start of {word}" in page]
    return starts[0] if len(starts) == 1 else None


def check_contents_page_numbers(program, work, paths, failures):
    """Each title in the contents has the page its document starts on; no footer there."""
    pdf = join(program, work, ["--toc", "--page-breaks"], paths, "numbers")
    if not pdf:
        return failures.append("the join with contents made no PDF")
    pages = pdf_pages(pdf)
    for name in DOCUMENTS:
        found = re.search(re.escape(name) + r"[ .]*?(\d+)\s*$", pages[0], re.M)
        start = start_page(pages, name.split()[0])
        if not found or int(found.group(1)) != start:
            failures.append(f"the contents give {name} {found and found.group(1)}, it starts on "
                            f"page {start}")
    if "Page" in pages[0]:
        failures.append("the contents page shows a document's footer")


def check_only_document(program, work, failures):
    """One document with page breaks: the pages of the document alone, no blank one after."""
    path = work / "Only one.docx"
    make_document(path, "Only one")
    pdf = join(program, work, ["--page-breaks"], [str(path)], "only")
    alone = work / "alone"
    subprocess.run(["soffice", f"-env:UserInstallation={(work / 'profile').as_uri()}",
                    "--headless", "--norestore", "--convert-to", "pdf", "--outdir", str(alone),
                    str(path)], capture_output=True, timeout=600)
    expected = page_orientations(alone / "Only one.pdf") if (alone / "Only one.pdf").exists() else ""
    if not pdf or not expected or len(page_orientations(pdf)) != len(expected):
        failures.append(f"one document joined has {pdf and len(page_orientations(pdf))} pages, "
                        f"alone {len(expected)}")


def check_orientations(program, work, failures):
    """As each document keeps every section's own; portrait turns only a last section."""
    made = {}
    for name, sections in [("Upright doc", "P"), ("Wide doc", "L"), ("Mixed doc", "PLP")]:
        made[name] = work / f"{name}.docx"
        make_document(made[name], name, sections)
    cases = [(["--orientation", "keep"], ["Upright doc", "Wide doc"],
              {"Upright": "P", "Wide": "L"}),
             (["--orientation", "portrait"], ["Mixed doc", "Wide doc"],
              {"Mixed": "P", "Mixed section 1": "P", "Mixed section 2": "L", "Wide": "P"})]
    for i, (options, names, expected) in enumerate(cases):
        pdf = join(program, work, ["--page-breaks", *options], [str(made[n]) for n in names],
                   f"orientation{i}")
        if not pdf:
            failures.append(f"{options}: no PDF")
            continue
        pages, orientations = pdf_pages(pdf), page_orientations(pdf)
        for text, orientation in expected.items():
            where = [n for n, page in enumerate(pages[:len(orientations)])
                     if (text if "section" in text else f"Start of {text}") in page]
            got = "".join(orientations[n] for n in where)
            if got != orientation:
                failures.append(f"{options}: the page of '{text}' is {got or 'missing'}, "
                                f"not {orientation}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--join", required=True)
    parser.add_argument("--keep")
    args = parser.parse_args()
    if not shutil.which("soffice") or not shutil.which("pdftotext") or not shutil.which("pdfinfo"):
        print("SKIP: soffice or poppler's tools are missing")
        return SKIP
    if args.keep:
        Path(args.keep).mkdir(parents=True, exist_ok=True)
        return check(args.join, Path(args.keep))
    with tempfile.TemporaryDirectory(prefix="quillary-options-") as work:
        return check(args.join, Path(work))


def check(program, work):
    paths = []
    for name in DOCUMENTS:
        path = work / f"{name}.docx"
        make_document(path, name)
        paths.append(str(path))
    failures = []
    pdf = join(program, work, ["--titles", "--toc", "--odd-pages", "--restart-page-numbers",
                                 "--accept-changes", "--no-comments"], paths, "all")
    if not pdf:
        return 1
    pages = pdf_pages(pdf)
    first_pages = []
    for name in DOCUMENTS:
        word = name.split()[0]
        starts = [i + 1 for i, page in enumerate(pages) if f"Start of {word}" in page]
        if len(starts) != 1:
            failures.append(f"{name}: starts on pages {starts}")
            continue
        page = starts[0]
        first_pages.append(page)
        text = pages[page - 1]
        if page % 2 == 0:
            failures.append(f"{name} starts on the even page {page}")
        if not re.search(r"Page\s+1\b", text):
            failures.append(f"{name}: its first page is not numbered 1: {text[-80:]!r}")
        if text.find(name) < 0 or text.find(name) > text.find(f"Start of {word}"):
            failures.append(f"{name}: no title before its text")
        if f"inserted{word}" not in text:
            failures.append(f"{name}: the inserted text is missing")
    if first_pages != sorted(first_pages):
        failures.append(f"documents out of order: {first_pages}")
    contents = pages[0]
    where = [contents.find(name) for name in DOCUMENTS]
    if -1 in where or where != sorted(where):
        failures.append(f"the contents on page 1 do not list the documents in order: {where}")
    everything = "\f".join(pages)
    for left_out in ["deleted", "remark"]:
        if left_out in everything:
            failures.append(f"'{left_out}' text is in the PDF")
    strings = pdf_strings(pdf.read_bytes())
    for name in DOCUMENTS:
        if name not in strings:
            failures.append(f"the outline lacks {name}")
        bookmark = name.replace(" ", "_")
        if bookmark not in strings and bookmark.replace("_", "5F") not in strings:
            failures.append(f"no destination for the bookmark {name.replace(' ', '_')}")
    with zipfile.ZipFile(pdf.parent / "Joined.doc") as z:
        xml = "".join(z.read(n).decode("utf-8") for n in z.namelist() if n.endswith(".xml"))
    for mark in ["<w:ins ", "<w:del ", "<w:commentReference", "<w:commentRangeStart"]:
        if mark in xml:
            failures.append(f"{mark} left in the result")
    check_contents_page_numbers(program, work, paths, failures)
    check_only_document(program, work, failures)
    check_orientations(program, work, failures)
    for failure in failures:
        print("FAIL:", failure)
    print("PASS" if not failures else f"{len(failures)} failed", f"({len(pages) - 1} pages, "
          f"documents start on {first_pages})")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
