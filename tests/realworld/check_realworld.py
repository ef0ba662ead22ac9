#!/usr/bin/env python3
"""Real-world check: do documents made by word processors join into a sound result?

    check_realworld.py --join PATH_TO_quillary-join --corpus DIR [--work DIR]
                       [--summary FILE] [--batch-size 10] [--only N,N...]
                       [--schemas DIR] [--options] [--no-render] [--source-pages]
                       [--alone-pages] [--expected-pages FILE]

The .docx files under DIR (all folders, sorted by their path below DIR) are
joined with quillary-join in batches of 10 with page breaks. Each result must
pass what every corpus file passes alone:

  xml       every XML part parses with a namespace-aware parser (no undeclared
            prefix, no duplicate attribute), and mc:Ignorable and mc:Choice
            Requires name only prefixes declared where they stand;
  package   every relationship target and content-type override names a part
            that exists, and every part has a content type;
  ids       bookmark names and ids, drawing ids, note and comment ids, list
            ids and style ids are unique;
  refs      every style, list, note, comment and relationship the stories
            refer to exists;
  text      every non-empty paragraph of every source appears, in order;
  docx      python-docx opens it, wherever it opens each of its sources alone;
  schema    (with --schemas, where lxml is installed) its WordprocessingML parts,
            after markup-compatibility processing, bring no schema error that
            none of its sources has (compared by part kind, element and fault;
            see ooxml_schema.py);
  render    LibreOffice renders it (where soffice is installed).

With --options, a row of documents is also joined once with each result
option (titles, contents, odd pages, restarted page numbers, accepted changes,
comments left out, landscape, all at once, the first document's styles and
continued lists); each result must pass the
xml, package, ids and refs checks and add no schema error.

A source that cannot be read alone (python-docx or the package checks above
refuse it) is reported as such. The join may refuse it too, provided it says
so: a source missing from the result that the join did not name is a fault.

Prints one line per batch, "CLEAN batch NN ..." or "FAULT batch NN: reasons",
then "K of N batches clean" (and, with the page counts of sources and
results, how many batches keep the pages of their sources alone), and writes a
JSON summary (per batch: sources, verdict, faults, page counts). Exits 1 when
a batch has a fault, 77 when the corpus folder is absent.

Page counts: the results' are recorded when they are rendered; the sources'
(rendered alone, cached under the work folder by content hash) only with
--source-pages, since rendering every source takes minutes the first time.
With them, the bookmark the join puts before each document (a named
destination of the PDF) gives the page each document starts on in the result,
and the documents that take more or fewer pages there than alone are named;
with --expected-pages FILE each one is a fault unless the file lists it with
the same counts (the word processor may lay a document out otherwise after
another's: the file says why for each). With --alone-pages every source is
also joined alone and must render with the pages it has alone; both then join
with every section as its document has it.
"""

import argparse
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path
from xml.etree import ElementTree
from xml.parsers import expat

import ooxml_schema

SKIP = 77
JOIN_TIMEOUT = 600
RENDER_TIMEOUT = 900

W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
MC = "http://schemas.openxmlformats.org/markup-compatibility/2006"
PKG_RELS = "http://schemas.openxmlformats.org/package/2006/relationships"
CT = "http://schemas.openxmlformats.org/package/2006/content-types"
WP = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"
REL_TYPE = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"

STORY_TYPES = ("document.main", "document.macroEnabled.main", "template.main",
               "macroEnabledTemplate.main", "header", "footer", "footnotes", "endnotes",
               "comments")


def w(name):
    return f"{{{W}}}{name}"


# ---- one package


class Package:
    """The parts of a .docx, parsed namespace-aware; `faults` lists what is wrong."""

    def __init__(self, path):
        self.faults = []
        self.trees = {}
        self.rels = {}  # source part -> {id: (type, target part or None, external)}
        self.types = {}
        self.main = None
        try:
            with zipfile.ZipFile(path) as z:
                self.names = [n for n in z.namelist() if not n.endswith("/")]
                self.data = {n: z.read(n) for n in self.names}
        except (zipfile.BadZipFile, OSError, KeyError) as e:
            self.names, self.data = [], {}
            self.faults.append(f"not a readable zip ({e})")
            return
        self.lower = {n.lower(): n for n in self.names}
        for name in self.names:
            if name.lower().endswith((".xml", ".rels")):
                self._parse(name)
        self._content_types()
        self._relationships()

    def _parse(self, name):
        data = self.data[name]
        fault = namespace_fault(data)
        if fault:
            self.faults.append(f"xml {name}: {fault}")
            return
        try:
            self.trees[name] = ElementTree.fromstring(data)
        except ElementTree.ParseError as e:
            self.faults.append(f"xml {name}: {e}")

    def _content_types(self):
        root = self.trees.get("[Content_Types].xml")
        if root is None:
            self.faults.append("package: no [Content_Types].xml")
            return
        defaults = {d.get("Extension", "").lower(): d.get("ContentType")
                    for d in root.iter(f"{{{CT}}}Default")}
        overrides = {}
        for o in root.iter(f"{{{CT}}}Override"):
            name = o.get("PartName", "").lstrip("/")
            overrides[name.lower()] = o.get("ContentType")
            if name.lower() not in self.lower:
                self.faults.append(f"package: content type for missing part /{name}")
            elif self.lower[name.lower()] != name:
                self.faults.append(f"package: content type names /{name} for the part "
                                   f"{self.lower[name.lower()]}")
        for name in self.names:
            if name == "[Content_Types].xml":
                continue
            ext = name.rsplit(".", 1)[-1].lower() if "." in name.rsplit("/", 1)[-1] else ""
            kind = overrides.get(name.lower()) or defaults.get(ext)
            if not kind:
                self.faults.append(f"package: part {name} has no content type")
            self.types[name] = kind or ""

    def _relationships(self):
        for name in self.names:
            folder, _, file = name.rpartition("/")
            if not (folder == "_rels" or folder.endswith("/_rels")) or not file.endswith(".rels"):
                continue
            source = (folder[:-5] + file[:-5]).lstrip("/")
            if source and source.lower() not in self.lower:
                continue  # relationships of a part that is not there are ignored
            root = self.trees.get(name)
            if root is None:
                continue
            if root.tag != f"{{{PKG_RELS}}}Relationships":
                self.faults.append(f"package: {name} is not a relationships part")
                continue
            rels = {}
            for r in root.iter(f"{{{PKG_RELS}}}Relationship"):
                rid, external = r.get("Id"), r.get("TargetMode") == "External"
                if rid in rels:
                    self.faults.append(f"package: {name} repeats the id {rid}")
                target = None if external else resolve(source, r.get("Target", ""))
                if target is not None and target.lower() not in self.lower:
                    self.faults.append(f"package: {name} {rid} points at missing {target}")
                    target = None
                elif target is not None:
                    target = self.lower[target.lower()]
                rels[rid] = (r.get("Type", ""), target, external)
            self.rels[self.lower.get(source.lower(), source)] = rels
        for _, (kind, target, _) in self.rels.get("", {}).items():
            if kind.endswith("/officeDocument") and target:
                self.main = target
        if not self.main:
            self.faults.append("package: no main document part")

    def related(self, source, kind):
        for rel_type, target, _ in self.rels.get(source, {}).values():
            if rel_type == REL_TYPE + kind and target:
                return target
        return None

    def stories(self):
        return [n for n in self.names if n in self.trees and
                self.types.get(n, "").endswith(tuple(f".{t}+xml" for t in STORY_TYPES))]


def resolve(source, target):
    if target.startswith("/"):
        path = target[1:]
    else:
        path = source.rpartition("/")[0]
        path = (path + "/" if path else "") + target
    out = []
    for segment in path.split("/"):
        if segment == "..":
            if out:
                out.pop()
        elif segment not in ("", "."):
            out.append(segment)
    return "/".join(out)


def namespace_fault(data):
    """What a namespace-aware reading finds wrong with `data`, or None."""
    scopes = [{"xml": "http://www.w3.org/XML/1998/namespace"}]
    fault = []

    def start(name, attrs):
        scope = dict(scopes[-1])
        for key, value in attrs.items():
            if key == "xmlns":
                scope[""] = value
            elif key.startswith("xmlns:"):
                scope[key[6:]] = value
        scopes.append(scope)
        if fault:
            return
        names = [name] + [k for k in attrs if k != "xmlns" and not k.startswith("xmlns:")]
        for qname in names:
            if ":" in qname and qname.split(":", 1)[0] not in scope:
                fault.append(f"undeclared prefix in {qname}")
                return
        seen = set()
        for key in attrs:
            if key == "xmlns" or key.startswith("xmlns:"):
                continue
            prefix, _, local = key.rpartition(":")
            expanded = (scope.get(prefix), local) if prefix else (None, local)
            if expanded in seen:
                fault.append(f"duplicate attribute {key} on {name}")
                return
            seen.add(expanded)
        listed = []
        for key, value in attrs.items():
            prefix, _, local = key.rpartition(":")
            if prefix and scope.get(prefix) == MC and local == "Ignorable":
                listed += value.split()
            if local == "Requires" and not prefix and name.endswith(":Choice"):
                listed += value.split()
        for token in listed:
            if token not in scope:
                fault.append(f"{name} names the undeclared prefix {token}")
                return

    def end(_):
        scopes.pop()

    parser = expat.ParserCreate()
    parser.StartElementHandler = start
    parser.EndElementHandler = end
    try:
        parser.Parse(data, True)
    except expat.ExpatError as e:
        return str(e)
    return fault[0] if fault else None


# ---- what a result must hold


def paragraphs(package):
    """Texts of the main story's non-empty paragraphs, in order; a text box's paragraphs
    follow the one holding it."""
    root = package.trees.get(package.main)
    if root is None:
        return []
    body = root.find(w("body"))
    out = []

    def walk(node, current):
        if node.tag == w("p"):
            current = [node, []]
            out.append(current)
        elif node.tag == w("t") and current is not None:
            current[1].append(node.text or "")
        elif node.tag == w("tab") and current is not None and node.get(w("pos")) is None:
            current[1].append("\t")
        for child in node:
            walk(child, current)

    if body is not None:
        sys.setrecursionlimit(max(sys.getrecursionlimit(), 10000))
        walk(body, None)
    texts = (" ".join("".join(t).split()) for _, t in out)
    return [t for t in texts if t]


def id_faults(package):
    faults = []
    bookmarks, bookmark_ids, drawings = {}, {}, {}
    for story in package.stories():
        for node in package.trees[story].iter():
            if node.tag == w("bookmarkStart"):
                name = (node.get(w("name")) or "").lower()
                if name and name in bookmarks:
                    faults.append(f"bookmark name {node.get(w('name'))} repeated")
                bookmarks[name] = story
                if node.get(w("id")) in bookmark_ids:
                    faults.append(f"bookmark id {node.get(w('id'))} repeated")
                bookmark_ids[node.get(w("id"))] = story
            elif node.tag == f"{{{WP}}}docPr":
                if node.get("id") in drawings:
                    faults.append(f"drawing id {node.get('id')} repeated")
                drawings[node.get("id")] = story
    for kind, element in (("footnotes", "footnote"), ("endnotes", "endnote"),
                          ("comments", "comment")):
        part = package.related(package.main, kind)
        if part in package.trees:
            ids = [n.get(w("id")) for n in package.trees[part].iter(w(element))]
            if len(ids) != len(set(ids)):
                faults.append(f"{kind} ids repeated")
    numbering = package.related(package.main, "numbering")
    if numbering in package.trees:
        for element, attr in (("abstractNum", "abstractNumId"), ("num", "numId")):
            ids = [n.get(w(attr)) for n in package.trees[numbering].iter(w(element))]
            if len(ids) != len(set(ids)):
                faults.append(f"list {attr} repeated")
    styles = package.related(package.main, "styles")
    if styles in package.trees:
        ids = [n.get(w("styleId")) for n in package.trees[styles].iter(w("style"))]
        if len(ids) != len(set(ids)):
            faults.append("style ids repeated")
    return faults


def reference_faults(package):
    faults = []
    styles_part = package.related(package.main, "styles")
    styles = set()
    if styles_part in package.trees:
        styles = {n.get(w("styleId")) for n in package.trees[styles_part].iter(w("style"))}
    numbering = package.related(package.main, "numbering")
    nums, abstracts = {}, set()
    if numbering in package.trees:
        abstracts = {n.get(w("abstractNumId"))
                     for n in package.trees[numbering].iter(w("abstractNum"))}
        for n in package.trees[numbering].iter(w("num")):
            ref = n.find(w("abstractNumId"))
            nums[n.get(w("numId"))] = ref.get(w("val")) if ref is not None else None
    notes = {}
    for kind, element in (("footnotes", "footnote"), ("endnotes", "endnote"),
                          ("comments", "comment")):
        part = package.related(package.main, kind)
        notes[kind] = ({n.get(w("id")) for n in package.trees[part].iter(w(element))}
                       if part in package.trees else set())
    refs = {w("footnoteReference"): "footnotes", w("endnoteReference"): "endnotes",
            w("commentReference"): "comments"}
    for story in package.stories():
        rels = package.rels.get(story, {})
        for node in package.trees[story].iter():
            if node.tag in (w("pStyle"), w("rStyle"), w("tblStyle")) and styles_part:
                if node.get(w("val")) not in styles:
                    faults.append(f"{story}: style {node.get(w('val'))} missing")
            elif node.tag == w("numId") and node.get(w("val")) not in (None, "0"):
                abstract = nums.get(node.get(w("val")), "missing")
                if abstract == "missing" or abstract not in abstracts:
                    faults.append(f"{story}: list {node.get(w('val'))} missing")
            elif node.tag in refs and node.get(w("id")) not in notes[refs[node.tag]]:
                faults.append(f"{story}: {refs[node.tag]} id {node.get(w('id'))} missing")
            for key, value in node.attrib.items():
                if key.startswith(f"{{{R}}}") and value and value not in rels:
                    faults.append(f"{story}: relationship {value} missing")
    return sorted(set(faults))[:10]


# ---- python-docx and LibreOffice


def docx_opens(paths):
    """{path: None or why python-docx cannot open it}, in one interpreter."""
    script = (
        "import sys, json, docx\n"
        "out = {}\n"
        "for p in sys.argv[1:]:\n"
        "    try:\n"
        "        d = docx.Document(p); [x.text for x in d.paragraphs]; d.styles\n"
        "        out[p] = None\n"
        "    except Exception as e:\n"
        "        out[p] = (type(e).__name__ + ': ' + str(e))[:160]\n"
        "print(json.dumps(out))\n")
    for python in ("/usr/bin/python3", sys.executable):
        if subprocess.run([python, "-c", "import docx"], capture_output=True).returncode == 0:
            proc = subprocess.run([python, "-c", script] + [str(p) for p in paths],
                                  capture_output=True)
            if proc.returncode == 0:
                return json.loads(proc.stdout)
            return {str(p): "python-docx crashed" for p in paths}
    return None


# Bookmarks become named destinations of the PDF.
PDF_EXPORT = ('pdf:writer_pdf_Export:{"ExportBookmarksToPDFDestination":'
              '{"type":"boolean","value":"true"}}')


def render(paths, folder, profile, destinations=None):
    """{path: page count or None}: each file rendered to PDF in one soffice run; with
    `destinations` (a dict), also {path: {destination name: page}}."""
    soffice = shutil.which("soffice")
    if not soffice or not shutil.which("pdfinfo") or not paths:
        return None
    folder.mkdir(parents=True, exist_ok=True)
    pages = {}
    pending = list(paths)
    args = [soffice, f"-env:UserInstallation={profile.as_uri()}", "--headless",
            "--convert-to", PDF_EXPORT, "--outdir", str(folder)]
    while pending:
        try:
            subprocess.run(args + [str(p) for p in pending], capture_output=True,
                           timeout=RENDER_TIMEOUT, stdin=subprocess.DEVNULL)
        except subprocess.TimeoutExpired:
            pass
        pdfs = [folder / (Path(p).stem + ".pdf") for p in pending]
        rendered = [i for i, pdf in enumerate(pdfs) if pdf.is_file()]
        # Files after the last one rendered were not reached: the first of them failed (it may
        # have brought soffice down), the rest go again.
        reached = (rendered[-1] if rendered else -1) + 2
        for p, pdf in zip(pending[:reached], pdfs[:reached]):
            pages[str(p)] = pdf_pages(pdf) if pdf.is_file() else None
            if pdf.is_file() and destinations is not None:
                destinations[str(p)] = pdf_destinations(pdf)
            if pdf.is_file():
                pdf.unlink()
        pending = pending[reached:]
    # A file that brought a run of many down renders again alone: soffice fails now and then on
    # what it renders well alone.
    for p in [p for p, n in pages.items() if n is None]:
        pdf = folder / (Path(p).stem + ".pdf")
        try:
            subprocess.run(args + [p], capture_output=True,
                           timeout=RENDER_TIMEOUT, stdin=subprocess.DEVNULL)
        except subprocess.TimeoutExpired:
            continue
        if pdf.is_file():
            pages[p] = pdf_pages(pdf)
            if destinations is not None:
                destinations[p] = pdf_destinations(pdf)
            pdf.unlink()
    return pages


def pdf_pages(pdf):
    proc = subprocess.run(["pdfinfo", str(pdf)], capture_output=True)
    match = re.search(rb"^Pages:\s+(\d+)", proc.stdout, re.M)
    return int(match.group(1)) if match else None


def pdf_destinations(pdf):
    """{name: page} of the PDF's named destinations."""
    proc = subprocess.run(["pdfinfo", "-dests", str(pdf)], capture_output=True)
    found = {}
    for line in proc.stdout.decode("utf-8", "replace").splitlines():
        match = re.match(r'\s*(\d+)\s+\[.*\]\s+"(.*)"\s*$', line)
        if match:
            found.setdefault(match.group(2), int(match.group(1)))
    return found


def bookmark_of(path, taken):
    """The destination name of the bookmark the join puts before a document: its file's name
    without the last extension, letters and digits kept, other runs one underscore, at most 40
    characters, starting with a letter, "_2", "_3"... replacing its end where an earlier
    document's has the name (`taken`, lower case, grows); the PDF writes every other character as
    its hex code."""
    stem = path.name.rpartition(".")[0] or path.name
    name = re.sub(r"_+", "_", "".join(c if c.isalnum() else "_" for c in stem)).strip("_")
    if not name or not name[0].isalpha():
        name = "Doc_" + name
    name = fresh = name[:40]
    k = 2
    while fresh.lower() in taken:
        fresh = name[:40 - len(f"_{k}")] + f"_{k}"
        k += 1
    taken.add(fresh.lower())
    return "".join(c if c.isascii() and c.isalnum() else
                   "".join(f"{b:02X}" for b in c.encode()) for c in fresh)


def pages_in_result(batch, total, destinations):
    """{source: pages it takes in the result}, from where each one's bookmark lands."""
    taken = set()
    starts = [destinations.get(bookmark_of(s.path, taken)) for s in batch]
    counts = {}
    for i, s in enumerate(batch):
        end = starts[i + 1] if i + 1 < len(batch) else total + 1
        if starts[i] is not None and end is not None:
            counts[s] = end - starts[i]
    return counts


# Page checks join every document with its sections as it has them.
KEEP_ORIENTATION = ["--orientation", "keep"]


def expected_differences(path):
    """{(label, pages alone, pages in the result): reason} from a file of lines
    "LABEL ALONE RESULT REASON" ('#' starts a comment)."""
    expected = {}
    for line in Path(path).read_text(encoding="utf-8").splitlines():
        if line.strip() and not line.lstrip().startswith("#"):
            label, alone, taken, reason = line.split(maxsplit=3)
            expected[(label, int(alone), int(taken))] = reason
    return expected


def join_alone(command, sources, folder, profile):
    """{source: page count of it joined alone, every section as it has it}, or None without
    soffice."""
    copies = {}
    for i, s in enumerate(sources):
        # One that python-docx cannot read still counts where the join takes it; one the join
        # refuses is the batch check's to report.
        code, _, result = join(command, [s], folder / "out", KEEP_ORIENTATION)
        if code == 0 and result is not None:
            copies[s] = folder / f"{i:03}.docx"
            shutil.move(result, copies[s])
    pages = render(list(copies.values()), folder / "pdf", profile)
    if pages is None:
        return None
    return {s: pages.get(str(copy)) for s, copy in copies.items()}


# ---- schema errors


def source_schema_errors(schemas, sources, work):
    """Sets every source's schema errors, cached under the work folder by content hash;
    False where lxml is missing."""
    cache_file = work / "source-schema.json"
    signature = hashlib.sha1(Path(ooxml_schema.__file__).read_bytes()).hexdigest()
    cache = json.loads(cache_file.read_text()) if cache_file.is_file() else {}
    if cache.get("signature") != signature:
        cache = {"signature": signature, "errors": {}}
    missing = [s for s in sources if s.digest not in cache["errors"]]
    if missing:
        found = ooxml_schema.errors_of(schemas, [s.path for s in missing])
        if found is None:
            return False
        for s in missing:
            cache["errors"][s.digest] = found[str(s.path)]
        cache_file.write_text(json.dumps(cache))
    for s in sources:
        s.schema_errors = {tuple(e) for e in cache["errors"][s.digest]}
    return True


def added_schema_errors(schemas, results, members):
    """{batch: schema errors of its result that none of its sources has}."""
    found = ooxml_schema.errors_of(schemas, list(results.values()))
    added = {}
    for number, result in results.items():
        known = set().union(*(s.schema_errors for s in members[number]))
        added[number] = sorted({tuple(e) for e in found[str(result)]} - known)
    return added


# ---- result options

# Documents with comments, tracked changes (of sections and lists too), notes, sections and a
# landscape page, joined once with each result option.
OPTION_ROW = ["HC031-Complicated-Document.docx", "RP/RP027-Change-Section.docx",
              "RP/RP026-NumberingChange.docx", "DB002-Landscape-Section.docx",
              "WC/WC034-Footnotes-Before.docx", "WC/WC035-Endnote-Before.docx",
              "CA/CA009-altChunk.docx", "RA001-Tracked-Revisions-01.docx",
              "HC022-Table-Of-Contents.docx", "DB002-Sections-With-Headers.docx"]
OPTIONS = [["--titles"], ["--toc"], ["--titles", "--toc"], ["--odd-pages"],
           ["--restart-page-numbers"], ["--accept-changes"], ["--no-comments"], ["--landscape"],
           ["--titles", "--toc", "--odd-pages", "--restart-page-numbers", "--accept-changes",
            "--no-comments", "--landscape"],
           ["--styles", "first"], ["--lists", "continue"],
           ["--styles", "first", "--lists", "continue", "--titles"]]


def check_options(command, sources, work, schemas):
    """[(options, faults)]: the row joined with each option; its result must be sound
    (package, ids, references) and, with schemas, add no schema error."""
    rows, results = [], {}
    for number, options in enumerate(OPTIONS, 1):
        code, said, result = join(command, sources, work / f"option{number:02}", options)
        faults = []
        if code != 0:
            last = (said or "").strip().splitlines()[-1:] or [""]
            faults.append(f"quillary-join exited {code}: {last[0][:160]}")
        if result is None:
            faults.append("no Joined.doc")
        else:
            package = Package(result)
            faults += package.faults[:10]
            if not package.faults:
                faults += id_faults(package)[:10] + reference_faults(package)
            results[number] = result
        rows.append((options, faults))
    if schemas and results:
        members = {number: sources for number in results}
        for number, errors in added_schema_errors(schemas, results, members).items():
            rows[number - 1][1].extend(f"schema {kind} {element}: {fault[:160]}"
                                       for kind, element, fault in errors[:5])
    return rows


# ---- the run


class Source:
    def __init__(self, path, corpus):
        self.path = path
        self.label = path.relative_to(corpus).as_posix()
        self.digest = hashlib.sha1(path.read_bytes()).hexdigest()
        self.package = Package(path)
        self.paragraphs = paragraphs(self.package) if not self.package.faults else []
        self.docx_error = None
        self.pages = None
        self.schema_errors = set()

    def unreadable(self):
        return self.package.faults[:1] or ([self.docx_error] if self.docx_error else [])


def join(command, sources, folder, options=()):
    """(returncode, stderr text, result path or None)."""
    folder.mkdir(parents=True, exist_ok=True)
    env = dict(os.environ)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    args = ([command, "--page-breaks", *options, "--output", str(folder)]
            + [str(s.path) for s in sources])
    try:
        proc = subprocess.run(args, capture_output=True, timeout=JOIN_TIMEOUT,
                              stdin=subprocess.DEVNULL, env=env)
    except subprocess.TimeoutExpired:
        return None, f"did not finish within {JOIN_TIMEOUT} s", None
    result = folder / "Joined.doc"
    return (proc.returncode, proc.stderr.decode("utf-8", "replace"),
            result if result.is_file() else None)


def check_batch(batch, command, folder, options=()):
    """(faults, notes, result path)."""
    code, said, result = join(command, batch, folder, options)
    faults, notes = [], []
    if code is None:
        return [f"quillary-join {said}"], notes, None
    # A source the join named in an error report is accounted for (progress lines name every
    # source, unquoted).
    reported = [s for s in batch if f'"{s.path}"' in said]
    for s in batch:
        if s.unreadable():
            notes.append(f"{s.label} cannot be read alone ({s.unreadable()[0]})")
    for s in reported:
        if not s.unreadable():
            faults.append(f"the join refused {s.label}, which reads alone")
    if code != 0 and not reported:
        last = said.strip().splitlines()[-1:] or [""]
        faults.append(f"quillary-join exited {code}: {last[0][:160]}")
    if result is None:
        return faults + ["no Joined.doc"], notes, None
    package = Package(result)
    faults += package.faults[:10]
    if not package.faults:
        faults += id_faults(package)[:10]
        faults += reference_faults(package)
        joined = paragraphs(package)
        at = 0
        for s in batch:
            if s in reported:
                continue
            for i, text in enumerate(s.paragraphs):
                try:
                    at = joined.index(text, at) + 1
                except ValueError:
                    faults.append(f"text of {s.label}: paragraph {i + 1} missing or out of order "
                                  f"({text[:60]!r})")
                    break
    return faults, notes, result


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[1])
    parser.add_argument("--join", required=True, help="the quillary-join command")
    parser.add_argument("--corpus", required=True, help="folder of real .docx files")
    parser.add_argument("--work", help="folder for results and caches (default: a temporary one)")
    parser.add_argument("--summary", help="JSON summary file (default: WORK/realworld.json)")
    parser.add_argument("--batch-size", type=int, default=10)
    parser.add_argument("--only", help="comma-separated batch numbers (1-based) to run")
    parser.add_argument("--schemas", help="folder of the WordprocessingML schemas (wml.xsd)")
    parser.add_argument("--no-render", action="store_true", help="leave LibreOffice out")
    parser.add_argument("--alone-pages", action="store_true",
                        help="join every source alone and compare its page count with the "
                             "source's (implies --source-pages)")
    parser.add_argument("--options", action="store_true",
                        help="also join a row of documents once with each result option")
    parser.add_argument("--source-pages", action="store_true",
                        help="render every source alone for its page count (cached)")
    parser.add_argument("--expected-pages",
                        help="file of the documents known to take other pages in their batch "
                             "than alone; any other that does is a fault")
    args = parser.parse_args()

    corpus = Path(args.corpus)
    if not corpus.is_dir():
        print(f"SKIP realworld: no corpus folder {corpus}")
        return SKIP
    paths = sorted((p for p in corpus.rglob("*") if p.suffix.lower() == ".docx" and p.is_file()),
                   key=lambda p: p.relative_to(corpus).as_posix())
    if not paths:
        print(f"SKIP realworld: no .docx files in {corpus}")
        return SKIP
    temporary = None if args.work else tempfile.TemporaryDirectory(prefix="realworld-")
    work = Path(args.work or temporary.name)
    work.mkdir(parents=True, exist_ok=True)

    sources = [Source(p, corpus) for p in paths]
    opened = docx_opens([s.path for s in sources])
    if opened is not None:
        for s in sources:
            s.docx_error = opened.get(str(s.path))

    batches = [sources[i:i + args.batch_size] for i in range(0, len(sources), args.batch_size)]
    chosen = set(range(1, len(batches) + 1))
    if args.only:
        chosen = {int(n) for n in args.only.split(",")}
    profile = work / "lo-profile"
    expected = expected_differences(args.expected_pages) if args.expected_pages else None

    if args.alone_pages:
        args.source_pages = True
    if args.source_pages and not args.no_render:
        cache_file = work / "source-pages.json"
        cache = json.loads(cache_file.read_text()) if cache_file.is_file() else {}
        wanted = [s for n, b in enumerate(batches, 1) if n in chosen for s in b]
        # Sources render under their digest: names repeat across folders, and so do files.
        missing = list({s.digest: s for s in wanted if cache.get(s.digest) is None}.values())
        if missing:
            alone = work / "alone"
            alone.mkdir(exist_ok=True)
            copies = []
            for s in missing:
                copy = alone / f"{s.digest}.docx"
                shutil.copyfile(s.path, copy)
                copies.append(copy)
            pages = render(copies, work / "alone-pdf", profile) or {}
            for s, copy in zip(missing, copies):
                cache[s.digest] = pages.get(str(copy))
                copy.unlink()
            cache_file.write_text(json.dumps(cache, indent=0, sort_keys=True))
        for s in wanted:
            s.pages = cache.get(s.digest)

    summary = {"corpus_files": len(sources), "batch_size": args.batch_size, "batches": []}
    results, members = {}, {}
    for number, batch in enumerate(batches, 1):
        if number not in chosen:
            continue
        faults, notes, result = check_batch(batch, args.join, work / f"batch{number:02}",
                                            KEEP_ORIENTATION if args.alone_pages else ())
        entry = {"batch": number, "sources": [s.label for s in batch], "faults": faults,
                 "notes": notes, "source_pages": [s.pages for s in batch], "result_pages": None}
        summary["batches"].append(entry)
        members[number] = batch
        if result is not None:
            results[number] = result

    schemas = Path(args.schemas) if args.schemas else None
    if schemas and not (schemas / "wml.xsd").is_file():
        summary["schema"] = f"no wml.xsd in {schemas}"
        schemas = None
    by_label = {s.label: s for s in sources}
    option_row = [by_label[n] for n in OPTION_ROW if n in by_label] if args.options else []
    checked = [s for b in members.values() for s in b] + option_row
    if schemas and checked and not source_schema_errors(schemas, checked, work):
        summary["schema"] = "lxml not installed"
        schemas = None
    if schemas and results:
        for number, errors in added_schema_errors(schemas, results, members).items():
            entry = next(e for e in summary["batches"] if e["batch"] == number)
            entry["schema_added"] = [list(e) for e in errors]
            entry["faults"] += [f"schema {kind} {element}: {fault[:160]}"
                                for kind, element, fault in errors[:5]]
        summary["schema"] = "checked"

    if opened is not None and results:
        result_opened = docx_opens(list(results.values())) or {}
        for entry in summary["batches"]:
            result = results.get(entry["batch"])
            error = result_opened.get(str(result)) if result else None
            readable = all(s.docx_error is None for s in members[entry["batch"]])
            if error and readable:
                entry["faults"].append(f"python-docx cannot open the result: {error}")
    if not args.no_render and results:
        named = {}
        for number, result in results.items():
            copy = work / "render" / f"batch{number:02}.docx"
            copy.parent.mkdir(exist_ok=True)
            shutil.copyfile(result, copy)
            named[number] = copy
        destinations = {}
        pages = render(list(named.values()), work / "render-pdf", profile, destinations)
        if pages is not None:
            for entry in summary["batches"]:
                if entry["batch"] in named:
                    entry["result_pages"] = pages.get(str(named[entry["batch"]]))
                    if not entry["result_pages"]:
                        entry["faults"].append("LibreOffice does not render the result")
                        continue
                    # Where each document's bookmark lands gives the pages it takes.
                    taken = pages_in_result(members[entry["batch"]], entry["result_pages"],
                                            destinations.get(str(named[entry["batch"]]), {}))
                    entry["pages_differ"] = [[s.label, s.pages, n] for s, n in taken.items()
                                             if s.pages is not None and n != s.pages]
                    if expected is not None:
                        entry["faults"] += [
                            f"pages: {label} takes {n} in the result, {alone} alone"
                            for label, alone, n in entry["pages_differ"]
                            if (label, alone, n) not in expected]
        else:
            summary["render"] = "soffice or pdfinfo not installed"

    clean = kept = compared = 0
    for entry in summary["batches"]:
        entry["verdict"] = "fault" if entry["faults"] else "clean"
        clean += not entry["faults"]
        first, last = entry["sources"][0], entry["sources"][-1]
        pages = ""
        if entry["result_pages"] is not None:
            alone = entry["source_pages"]
            total = sum(alone) if alone and all(p is not None for p in alone) else None
            pages = f" pages {entry['result_pages']}" + (f" (alone {total})" if total else "")
            compared += total is not None
            kept += total is not None and entry["result_pages"] == total
        if entry["faults"]:
            print(f"FAULT batch {entry['batch']:02} ({first} .. {last}):{pages} "
                  + "; ".join(entry["faults"][:6]))
        else:
            print(f"CLEAN batch {entry['batch']:02} ({first} .. {last}){pages}")
        for note in entry["notes"]:
            print(f"  note: {note}")
        for label, alone, taken in entry.get("pages_differ", []):
            reason = (expected or {}).get((label, alone, taken))
            print(f"  pages: {label} takes {taken} in the result, {alone} alone"
                  + (f" (expected: {reason})" if reason else ""))
    summary["clean"] = clean
    if summary.get("schema") not in (None, "checked"):
        print(f"schema errors not checked: {summary['schema']}")
    if compared:
        summary["pages_kept"] = kept
        print(f"{kept} of {compared} rendered batches keep the pages of their sources alone")
    if expected is not None and any(e["result_pages"] for e in summary["batches"]):
        seen = {tuple(d) for e in summary["batches"] for d in e.get("pages_differ", [])}
        rendered = {label for e in summary["batches"] if e["result_pages"]
                    for label in e["sources"]}
        for label, alone, taken in sorted(set(expected) - seen):
            if label in rendered:
                print(f"  note: {label} no longer takes {taken} pages in its batch, {alone} alone: "
                      "the expected difference can go")
    summary["checked"] = len(summary["batches"])
    alone_clean = True
    if args.alone_pages and not args.no_render:
        wanted = [s for b in members.values() for s in b]
        joined = join_alone(args.join, wanted, work / "alone-joined", profile)
        if joined is not None:
            differ = [[s.label, s.pages, n] for s, n in joined.items()
                      if s.pages is not None and n != s.pages]
            compared = sum(s.pages is not None and n is not None for s, n in joined.items())
            summary["alone"] = {"compared": compared, "differ": differ}
            for label, alone, n in differ:
                print(f"FAULT alone {label}: {alone} pages, joined alone {n}")
            print(f"{compared - len(differ)} of {compared} documents joined alone keep their "
                  "page count")
            alone_clean = not differ
    options_clean = True
    if option_row:
        summary["options"] = []
        for options, faults in check_options(args.join, option_row, work, schemas):
            summary["options"].append({"options": options, "faults": faults})
            options_clean = options_clean and not faults
            label = " ".join(options)
            print(f"FAULT options {label}: " + "; ".join(faults[:6]) if faults
                  else f"CLEAN options {label}")
    summary_path = Path(args.summary) if args.summary else work / "realworld.json"
    summary_path.write_text(json.dumps(summary, indent=1))
    print(f"{clean} of {len(summary['batches'])} batches clean (summary: {summary_path})")
    return 0 if clean == len(summary["batches"]) and options_clean and alone_clean else 1


if __name__ == "__main__":
    sys.exit(main())
