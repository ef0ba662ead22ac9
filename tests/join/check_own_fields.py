#!/usr/bin/env python3
"""Each document's fields mean in the result what they meant alone, after a word processor
updates them: small documents made here are joined by quillary-join, the result is opened in
LibreOffice through its programming interface, every field and index updated (Tools > Update >
Update All), exported to PDF and read back as text page by page. The same result's XML is checked
for the switches Word reads, and Joined.pdf (the join's own PDF) for the contents.

    check_own_fields.py --join PATH_TO_quillary-join

Exits 77 (skip) without soffice, the Python UNO bridge or poppler's tools.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import uuid
import zipfile
from pathlib import Path

SKIP = 77
W = 'xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"'
R = 'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"'
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
CT = "application/vnd.openxmlformats-officedocument.wordprocessingml."
PAGE = ('<w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top="1440" w:right="1440" w:bottom="1440" '
        'w:left="1440" w:header="708" w:footer="708" w:gutter="0"/>')
STYLES = (f'<w:styles {W}><w:style w:type="paragraph" w:default="1" w:styleId="Normal">'
          '<w:name w:val="Normal"/></w:style>'
          '<w:style w:type="paragraph" w:styleId="Heading1"><w:name w:val="heading 1"/>'
          '<w:basedOn w:val="Normal"/><w:pPr><w:outlineLvl w:val="0"/></w:pPr></w:style>'
          '<w:style w:type="paragraph" w:styleId="Caption"><w:name w:val="caption"/>'
          '<w:basedOn w:val="Normal"/></w:style></w:styles>')


def text(words, style=None):
    ppr = f'<w:pPr><w:pStyle w:val="{style}"/></w:pPr>' if style else ""
    return f'<w:p>{ppr}<w:r><w:t xml:space="preserve">{words}</w:t></w:r></w:p>'


def field(code, shown=""):
    return ('<w:r><w:fldChar w:fldCharType="begin"/></w:r>'
            f'<w:r><w:instrText xml:space="preserve"> {code} </w:instrText></w:r>'
            '<w:r><w:fldChar w:fldCharType="separate"/></w:r>'
            f'<w:r><w:t xml:space="preserve">{shown}</w:t></w:r>'
            '<w:r><w:fldChar w:fldCharType="end"/></w:r>')


def words(value):
    return f'<w:r><w:t xml:space="preserve">{value}</w:t></w:r>'


TOC = 'TOC \\o "1-1" \\h'
REF = "REF target \\h"
PAGE_BREAK = '<w:p><w:r><w:br w:type="page"/></w:r></w:p>'
PAGE_OF = f"<w:p>{words('Page ')}{field('PAGE', '1')}{words(' of ')}{field('NUMPAGES', '1')}</w:p>"


def pages_of(word, count):
    return PAGE_BREAK.join(text(f"{word} page {i + 1}") for i in range(count))


def make_document(path, body, footer=None, header=None, even_header=None, settings=None,
                  core=None, custom=None, notes=None):
    types = [f'<Override PartName="/word/document.xml" ContentType="{CT}document.main+xml"/>',
             f'<Override PartName="/word/styles.xml" ContentType="{CT}styles+xml"/>']
    rels = [f'<Relationship Id="rIdS" Type="{REL}styles" Target="styles.xml"/>']
    package_rels = [f'<Relationship Id="rId1" Type="{REL}officeDocument" '
                    'Target="word/document.xml"/>']
    parts = {"word/styles.xml": STYLES}
    refs = ""
    for kind, xml, ref_type in (("header", header, "default"), ("header", even_header, "even"),
                                ("footer", footer, "default")):
        if xml is None:
            continue
        name = f"{kind}{len(parts)}.xml"
        root = "w:hdr" if kind == "header" else "w:ftr"
        parts[f"word/{name}"] = f"<{root} {W} {R}>{xml}</{root}>"
        types.append(f'<Override PartName="/word/{name}" ContentType="{CT}{kind}+xml"/>')
        rels.append(f'<Relationship Id="rId{name}" Type="{REL}{kind}" Target="{name}"/>')
        refs += f'<w:{kind}Reference w:type="{ref_type}" r:id="rId{name}"/>'
    if settings is not None:
        parts["word/settings.xml"] = f"<w:settings {W}>{settings}</w:settings>"
        types.append(f'<Override PartName="/word/settings.xml" ContentType="{CT}settings+xml"/>')
        rels.append(f'<Relationship Id="rIdSet" Type="{REL}settings" Target="settings.xml"/>')
    if notes is not None:
        separators = ('<w:footnote w:type="separator" w:id="-1"><w:p><w:r><w:separator/></w:r>'
                      '</w:p></w:footnote><w:footnote w:type="continuationSeparator" w:id="0">'
                      '<w:p><w:r><w:continuationSeparator/></w:r></w:p></w:footnote>')
        parts["word/footnotes.xml"] = f"<w:footnotes {W}>{separators}" + "".join(
            f'<w:footnote w:id="{i + 1}"><w:p><w:r><w:footnoteRef/></w:r>{words(" " + note)}'
            "</w:p></w:footnote>" for i, note in enumerate(notes)) + "</w:footnotes>"
        types.append(f'<Override PartName="/word/footnotes.xml" ContentType="{CT}footnotes+xml"/>')
        rels.append(f'<Relationship Id="rIdF" Type="{REL}footnotes" Target="footnotes.xml"/>')
    if core is not None:
        parts["docProps/core.xml"] = (
            '<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/'
            'metadata/core-properties" xmlns:dc="http://purl.org/dc/elements/1.1/">'
            + "".join(f"<{k}>{v}</{k}>" for k, v in core.items()) + "</cp:coreProperties>")
        types.append('<Override PartName="/docProps/core.xml" ContentType="application/'
                     'vnd.openxmlformats-package.core-properties+xml"/>')
        package_rels.append('<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/'
                            'package/2006/relationships/metadata/core-properties" '
                            'Target="docProps/core.xml"/>')
    if custom is not None:
        props = "".join(
            '<property fmtid="{D5CDD505-2E9C-101B-9397-08002B2CF9AE}" '
            f'pid="{i + 2}" name="{k}"><vt:lpwstr>{v}</vt:lpwstr></property>'
            for i, (k, v) in enumerate(custom.items()))
        parts["docProps/custom.xml"] = (
            '<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/'
            'custom-properties" xmlns:vt="http://schemas.openxmlformats.org/officeDocument/2006/'
            f'docPropsVTypes">{props}</Properties>')
        types.append('<Override PartName="/docProps/custom.xml" ContentType="application/'
                     'vnd.openxmlformats-officedocument.custom-properties+xml"/>')
        package_rels.append(f'<Relationship Id="rId3" Type="{REL}custom-properties" '
                            'Target="docProps/custom.xml"/>')
    body = f"<w:body>{body}<w:sectPr>{refs}{PAGE}</w:sectPr></w:body>"
    with zipfile.ZipFile(path, "w") as z:
        z.writestr("[Content_Types].xml",
                   '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                   '<Default Extension="rels" ContentType="application/'
                   'vnd.openxmlformats-package.relationships+xml"/>'
                   '<Default Extension="xml" ContentType="application/xml"/>'
                   + "".join(types) + "</Types>")
        z.writestr("_rels/.rels",
                   '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/'
                   'relationships">' + "".join(package_rels) + "</Relationships>")
        z.writestr("word/_rels/document.xml.rels",
                   '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/'
                   'relationships">' + "".join(rels) + "</Relationships>")
        z.writestr("word/document.xml", f"<w:document {W} {R}>{body}</w:document>")
        for name, xml in parts.items():
            z.writestr(name, xml)


def own_contents(word):
    entries = "".join(text(f"{word} heading {i}", "Heading1") for i in (1, 2))
    toc = "<w:p>" + field(TOC, word + " contents as saved") + "</w:p>"
    return toc + entries


# name: (options, documents as make_document keyword arguments, checks)
# A check is (page text pattern, page number or None for anywhere, present).
CASES = {
    "page totals restarting": (
        ["--page-breaks", "--restart-page-numbers"],
        [dict(body=pages_of("Alpha", 2), footer=PAGE_OF),
         dict(body=pages_of("Beta", 3), footer=PAGE_OF)],
        [("Page 1 of 2", 1, True), ("Page 2 of 2", 2, True), ("Page 1 of 3", 3, True),
         ("Page 3 of 3", 5, True), ("of 5", None, False)]),
    "page totals running on": (
        ["--page-breaks"],
        [dict(body=pages_of("Alpha", 2), footer=PAGE_OF),
         dict(body=pages_of("Beta", 3), footer=PAGE_OF)],
        [("Page 2 of 5", 2, True), ("Page 5 of 5", 5, True)]),
    "even headers in a later document": (
        ["--page-breaks"],
        [dict(body=pages_of("Alpha", 2), header=text("PlainHeader")),
         dict(body=pages_of("Beta", 2), header=text("OddHeader"), even_header=text("EvenHeader"),
              settings="<w:evenAndOddHeaders/>")],
        [("PlainHeader", 1, True), ("PlainHeader", 2, True), ("OddHeader", 3, True),
         ("EvenHeader", 4, True)]),
    "property fields": (
        ["--page-breaks"],
        [dict(body=f"<w:p>{field('TITLE')}{words(' ')}{field('AUTHOR', 'stale')}{words(' ')}"
                   f"{field('DOCPROPERTY Project')}{words(' ')}{field('FILENAME', 'alpha.docx')}"
                   "</w:p>",
              core={"dc:title": "TitleAlpha", "dc:creator": "AuthorAlpha"},
              custom={"Project": "ProjectAlpha"}),
         dict(body=f"<w:p>{field('TITLE')}{words(' ')}{field('DOCPROPERTY &quot;Project&quot;')}</w:p>",
              core={"dc:title": "TitleBeta"}, custom={"Project": "ProjectBeta"})],
        [("TitleAlpha AuthorAlpha ProjectAlpha alpha.docx", 1, True),
         ("TitleBeta ProjectBeta", 2, True)]),
    "a trailing page break": (
        ["--page-breaks"],
        [dict(body=text("Alpha text") + PAGE_BREAK + "<w:p/>"), dict(body=text("Beta text"))],
        [("Alpha text", 1, True), ("Beta text", 2, True)]),
    "a trailing section break": (
        ["--page-breaks"],
        [dict(body=text("Alpha text") + f"<w:p><w:pPr><w:sectPr>{PAGE}</w:sectPr></w:pPr></w:p>"
                   "<w:p/>"),
         dict(body=text("Beta text"))],
        [("Alpha text", 1, True), ("Beta text", 2, True)]),
    "captions restarting": (
        ["--page-breaks", "--restart-page-numbers"],
        [dict(body=f'<w:p>{words("Figure ")}{field("SEQ Figure", "1")}</w:p>'
                   f'<w:p>{words("Figure ")}{field("SEQ Figure", "2")}</w:p>'),
         dict(body=f'<w:p>{words("Figure ")}{field("SEQ Figure", "1")}</w:p>')],
        [("Figure 1\\s+Figure 2", 1, True), ("Figure 1", 2, True), ("Figure 3", None, False)]),
    "footnotes restarting": (
        ["--page-breaks", "--restart-page-numbers"],
        [dict(body="".join(f'<w:p>{words(w)}<w:r><w:footnoteReference w:id="{i + 1}"/></w:r></w:p>'
                           for i, w in enumerate(("AlphaOne", "AlphaTwo"))),
              notes=["AlphaNoteOne", "AlphaNoteTwo"]),
         dict(body=f'<w:p>{words("BetaOne")}<w:r><w:footnoteReference w:id="1"/></w:r></w:p>',
              notes=["BetaNoteOne"])],
        # LibreOffice 7.4 numbers notes through the document whatever a section says; Word
        # reads the restart the XML check looks for.
        [("2\\s*AlphaNoteTwo", 1, True), ("BetaNoteOne", 2, True)]),
    "two bookmarks of one name": (
        ["--page-breaks"],
        [dict(body='<w:p><w:bookmarkStart w:id="0" w:name="target"/>' + words("AlphaTarget")
                   + '<w:bookmarkEnd w:id="0"/></w:p>' + f'<w:p>{words("See ")}'
                   + field(REF) + "</w:p>"),
         dict(body='<w:p><w:bookmarkStart w:id="0" w:name="target"/>' + words("BetaTarget")
                   + '<w:bookmarkEnd w:id="0"/></w:p>' + f'<w:p>{words("See ")}'
                   + field(REF) + "</w:p>")],
        [("See AlphaTarget", 1, True), ("See BetaTarget", 2, True)]),
}


def join(program, folder, options, paths):
    folder.mkdir()
    run = subprocess.run([program, *options, "--output", str(folder), *map(str, paths)],
                         capture_output=True, text=True, timeout=600)
    result = folder / "Joined.doc"
    if run.returncode != 0 or not result.exists():
        print(run.stderr)
        return None
    return result


class Office:
    """One LibreOffice listening on a pipe of its own, driven through UNO."""

    def __init__(self, work):
        import uno  # noqa: F401
        self.pipe = "quillary" + uuid.uuid4().hex
        self.process = subprocess.Popen(
            ["soffice", "--headless", "--invisible", "--norestore",
             f"-env:UserInstallation={(work / 'profile').as_uri()}",
             f"--accept=pipe,name={self.pipe};urp;StarOffice.ComponentContext"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext(
            "com.sun.star.bridge.UnoUrlResolver", local)
        for _ in range(120):
            try:
                context = resolver.resolve(
                    f"uno:pipe,name={self.pipe};urp;StarOffice.ComponentContext")
                break
            except Exception:
                time.sleep(0.5)
        else:
            raise RuntimeError("LibreOffice did not answer")
        self.desktop = context.ServiceManager.createInstanceWithContext(
            "com.sun.star.frame.Desktop", context)

    def updated_pdf(self, document, pdf):
        """The document with every field and index updated, as PDF."""
        import uno
        from com.sun.star.beans import PropertyValue

        def props(**values):
            out = []
            for k, v in values.items():
                p = PropertyValue()
                p.Name, p.Value = k, v
                out.append(p)
            return tuple(out)

        doc = self.desktop.loadComponentFromURL(document.as_uri(), "_blank", 0,
                                                props(Hidden=True))
        try:
            doc.getTextFields().refresh()
            indexes = doc.getDocumentIndexes()
            for i in range(indexes.getCount()):
                indexes.getByIndex(i).update()
            doc.getTextFields().refresh()
            doc.refresh()
            doc.storeToURL(pdf.as_uri(), props(FilterName="writer_pdf_Export"))
        finally:
            doc.close(True)
        del uno

    def close(self):
        try:
            self.desktop.terminate()
        except Exception:
            pass
        try:
            self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()


def pdf_pages(pdf):
    out = subprocess.run(["pdftotext", "-layout", str(pdf), "-"], capture_output=True, text=True,
                         check=True).stdout
    return [re.sub(r"[ \t]+", " ", page) for page in out.split("\f")[:-1]]


def check_pages(name, pages, checks):
    failures = []
    for pattern, page, present in checks:
        where = pages if page is None else pages[page - 1:page]
        found = any(re.search(pattern, p) for p in where)
        if found != present:
            failures.append(f"{name}: '{pattern}' {'missing from' if present else 'found on'} "
                            f"page {page or 'any'}; pages: {pages}")
    return failures


def main_xml(result):
    with zipfile.ZipFile(result) as z:
        return z.read("word/document.xml").decode()


def check_xml(results):
    """The switches Word reads, where LibreOffice has no say."""
    failures = []
    xml = main_xml(results["page totals restarting"])
    with zipfile.ZipFile(results["page totals restarting"]) as z:
        footers = "".join(z.read(n).decode() for n in z.namelist() if "footer" in n)
    ends = re.findall(r'w:name="(_JoinedDocumentEnd[^"]*)"', xml)
    refs = re.findall(r"PAGEREF (\S+)", footers)
    if len(set(ends)) != 2 or set(refs) != set(ends) or "NUMPAGES" in footers:
        failures.append(f"page totals: end bookmarks {ends}, footer references {refs}")
    xml = main_xml(results["captions restarting"])
    seq = re.findall(r"SEQ Figure[^<]*", xml)
    if [s.strip() for s in seq] != ["SEQ Figure \\r 1", "SEQ Figure", "SEQ Figure \\r 1"]:
        failures.append(f"captions: {seq}")
    for name in ("a trailing page break", "a trailing section break"):
        xml = main_xml(results[name])
        between = xml[xml.find("Alpha text"):xml.find("Beta text")]
        breaks = len(re.findall(r'<w:br w:type="page"/>', between)) + len(
            re.findall(r"<w:sectPr>(?:(?!</w:sectPr>).)*</w:sectPr>", between))
        if breaks != 1:
            failures.append(f"{name}: {breaks} breaks between the documents: {between}")
    xml = main_xml(results["footnotes restarting"])
    restarts = re.findall(r'<w:footnotePr>(?:(?!</w:footnotePr>).)*<w:numRestart w:val="eachSect"/>',
                          xml)
    if len(restarts) < 1 or xml.find("BetaOne") > xml.rfind("eachSect"):
        failures.append("footnotes: the later document's section does not restart them")
    xml = main_xml(results["property fields"])
    if re.search(r"TITLE|AUTHOR|DOCPROPERTY|FILENAME", xml):
        failures.append("property fields are still fields")
    return failures


def check_contents(program, work, fixtures):
    """Own contents: scoped to their document for Word; Joined.pdf keeps them as they were."""
    failures = []
    paths = []
    for word in ("Alpha", "Beta"):
        path = fixtures / f"{word} contents.docx"
        make_document(path, own_contents(word))
        paths.append(path)
    result = join(program, work / "own contents", ["--toc", "--pdf", "--page-breaks"], paths)
    if result is None:
        return ["own contents: the join failed"]
    xml = main_xml(result)
    tocs = re.findall(r"TOC [^<]*", xml)
    scoped = [re.search(r"\\b (\S+)", t) for t in tocs if "\\o" in t]
    if len(scoped) != 2 or not all(scoped):
        return [f"own contents: no \\b scope in {tocs}"]
    for word, match in zip(("Alpha", "Beta"), scoped):
        name = match.group(1)
        start = xml.find(f'w:name="{name}"')
        bookmark = re.search(rf'<w:bookmarkStart w:id="(\d+)" w:name="{name}"/>', xml)
        end = xml.find(f'<w:bookmarkEnd w:id="{bookmark.group(1)}"/>') if bookmark else -1
        inside = re.sub(r"<[^>]+>", "", xml[start:end])
        if f"{word} heading 2" not in inside or any(
                other in inside for other in ("Alpha heading", "Beta heading")
                if not other.startswith(word)):
            failures.append(f"own contents: {name} does not hold {word}'s content alone")
    pages = pdf_pages(result.with_suffix(".pdf"))
    first = pages[0]
    if "Alpha contents" not in first or "Beta contents" not in first:
        failures.append(f"own contents: Joined.pdf contents page: {first}")
    alpha = next((p for p in pages if "Alpha contents as saved" in p), None)
    if alpha is None or "Beta heading" in alpha:
        failures.append(f"own contents: Joined.pdf shows Alpha's own contents as {alpha}")
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--join", required=True)
    args = parser.parse_args()
    if not shutil.which("soffice") or not shutil.which("pdftotext"):
        print("soffice or pdftotext missing")
        return SKIP
    try:
        import uno  # noqa: F401
    except ImportError:
        sys.path.append("/usr/lib/python3/dist-packages")  # where Debian's bridge lives
        try:
            import uno  # noqa: F401
        except ImportError:
            print("the Python UNO bridge is missing")
            return SKIP
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        work = Path(tmp)
        fixtures = work / "fixtures"
        fixtures.mkdir()
        results = {}
        for n, (name, (options, documents, _)) in enumerate(CASES.items()):
            paths = []
            for i, kwargs in enumerate(documents):
                path = fixtures / f"{n}-{'ab'[i]}.docx"
                make_document(path, **kwargs)
                paths.append(path)
            results[name] = join(args.join, work / f"case{n}", options, paths)
            if results[name] is None:
                failures.append(f"{name}: the join failed")
        failures += check_contents(args.join, work, fixtures)
        office = Office(work)
        try:
            for name, (_, _, checks) in CASES.items():
                if results[name] is None:
                    continue
                pdf = results[name].with_name("updated.pdf")
                office.updated_pdf(results[name], pdf)
                failures += check_pages(name, pdf_pages(pdf), checks)
        finally:
            office.close()
        if all(results.values()):
            failures += check_xml(results)
    for failure in failures:
        print("FAIL:", failure)
    print("ok" if not failures else f"{len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    os.environ.setdefault("SAL_USE_VCLPLUGIN", "svp")
    sys.exit(main())
