#!/usr/bin/env python3
"""Writes the fidelity corpus: small .docx files, each showing one shape that
document joiners are known to break. Run it with a Python that has python-docx
(the Debian package python3-docx): `python3 make_corpus.py [OUTDIR]`.

Parts python-docx cannot make (footnotes, endnotes, comments, charts and
their workbooks, embedded objects, content controls, tracked changes,
numbering overrides, bookmarks, fields) are written as XML here. Zip entries get a fixed
time stamp so a re-run gives the same bytes when nothing changed.
"""

import io
import random
import struct
import sys
import zipfile
import zlib
from pathlib import Path

import docx
from docx.enum.section import WD_ORIENT, WD_SECTION
from docx.opc.constants import RELATIONSHIP_TYPE as RT
from docx.opc.packuri import PackURI
from docx.opc.part import Part
from docx.oxml import parse_xml
from docx.shared import Inches, Pt, RGBColor

W_NS = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
R_NS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
NSDECL = f'xmlns:w="{W_NS}" xmlns:r="{R_NS}"'

WORDS = (
    "harbor ledger crate lantern granite meadow copper willow parcel beacon "
    "orchard quarry timber saffron cobalt thistle falcon marble compass "
    "glacier velvet canyon ember juniper pebble tundra anchor bramble cedar "
    "dune fjord garnet heron indigo jasper kettle lagoon mosaic nutmeg "
    "opal prairie quill russet sable tavern umber vesper walnut yarrow zephyr"
).split()


def sentences(seed, count, length=14):
    """Distinctive filler text: each document draws its own words."""
    rng = random.Random(seed)
    out = []
    for _ in range(count):
        words = [rng.choice(WORDS) for _ in range(length)]
        words[0] = words[0].capitalize()
        out.append(" ".join(words) + ".")
    return out


def paragraph_text(seed, count, per=4):
    lines = sentences(seed, count * per)
    return [" ".join(lines[i : i + per]) for i in range(0, len(lines), per)]


def png(width, height, rgb):
    """A plain-colour PNG with a diagonal stripe, so every file's image differs."""
    rows = []
    for y in range(height):
        row = bytearray([0])
        for x in range(width):
            row += bytes(rgb) if abs(x - y) > 3 else b"\x20\x20\x20"
        rows.append(bytes(row))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", raw) + chunk(b"IEND", b"")


def new_document():
    doc = docx.Document()
    for section in doc.sections:
        section.left_margin = section.right_margin = Inches(1)
        section.top_margin = section.bottom_margin = Inches(1)
    return doc


def add_part(doc, name, content_type, xml, reltype):
    part = Part(PackURI(name), content_type, xml.encode("utf-8"), doc.part.package)
    return part, doc.part.relate_to(part, reltype)


def append_xml(paragraph, xml):
    paragraph._p.append(parse_xml(xml))


def field(instruction, cached):
    return (
        f'<w:r {NSDECL}><w:fldChar w:fldCharType="begin"/></w:r>',
        f'<w:r {NSDECL}><w:instrText xml:space="preserve"> {instruction} </w:instrText></w:r>',
        f'<w:r {NSDECL}><w:fldChar w:fldCharType="separate"/></w:r>',
        f'<w:r {NSDECL}><w:t xml:space="preserve">{cached}</w:t></w:r>',
        f'<w:r {NSDECL}><w:fldChar w:fldCharType="end"/></w:r>',
    )


def save(doc, path, patch=None):
    buffer = io.BytesIO()
    doc.save(buffer)
    write_zip(path, read_zip(buffer.getvalue()), patch)


def read_zip(data):
    with zipfile.ZipFile(io.BytesIO(data)) as z:
        return {info.filename: z.read(info) for info in z.infolist()}


def write_zip(path, entries, patch=None):
    if patch:
        patch(entries)
    names = sorted(entries, key=lambda n: (n != "[Content_Types].xml", n))
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name in names:
            info = zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, entries[name])


def body_text(doc, seed, count):
    for text in paragraph_text(seed, count):
        doc.add_paragraph(text)


def style_conflict(out, suffix, body_font, body_size, head_font, head_size, colour):
    doc = new_document()
    normal = doc.styles["Normal"]
    normal.font.name = body_font
    normal.font.size = Pt(body_size)
    heading = doc.styles["Heading 1"]
    heading.font.name = head_font
    heading.font.size = Pt(head_size)
    heading.font.color.rgb = RGBColor.from_string(colour)
    for part in range(3):
        doc.add_heading(f"Conflict {suffix} chapter {part + 1} heading", level=1)
        body_text(doc, f"conflict-{suffix}-{part}", 4)
    save(doc, out / f"style_conflict_{suffix}.docx")


def localized_style_id(out):
    doc = new_document()
    heading = doc.styles["Heading 1"]
    heading.font.size = Pt(22)
    heading.font.color.rgb = RGBColor.from_string("1F7A1F")
    for part in range(2):
        doc.add_heading(f"Localized heading number {part + 1} here", level=1)
        body_text(doc, f"localized-{part}", 2)

    def patch(entries):
        # A German word processor names the style "heading 1" but gives it this id.
        for name in ("word/styles.xml", "word/document.xml"):
            text = entries[name].decode("utf-8")
            text = text.replace('w:styleId="Heading1"', 'w:styleId="berschrift1"')
            text = text.replace('w:val="Heading1"', 'w:val="berschrift1"')
            entries[name] = text.encode("utf-8")

    save(doc, out / "localized_style_id.docx", patch)


def numbered_lists(out):
    doc = new_document()
    numbering = doc.part.numbering_part.element
    levels = "".join(
        f'<w:lvl w:ilvl="{i}"><w:start w:val="1"/><w:numFmt w:val="{fmt}"/>'
        f'<w:lvlText w:val="{text}"/><w:lvlJc w:val="left"/>'
        f'<w:pPr><w:ind w:left="{720 * (i + 1)}" w:hanging="360"/></w:pPr></w:lvl>'
        for i, (fmt, text) in enumerate(
            [("decimal", "%1."), ("lowerLetter", "%2)"), ("lowerRoman", "%3.")]
        )
    )
    abstract = parse_xml(
        f'<w:abstractNum {NSDECL} w:abstractNumId="90"><w:nsid w:val="1A2B3C4D"/>'
        f'<w:multiLevelType w:val="multilevel"/>{levels}</w:abstractNum>'
    )
    first_num = numbering.find(f"{{{W_NS}}}num")
    if first_num is not None:
        first_num.addprevious(abstract)
    else:
        numbering.append(abstract)
    numbering.append(parse_xml(f'<w:num {NSDECL} w:numId="90"><w:abstractNumId w:val="90"/></w:num>'))
    numbering.append(
        parse_xml(
            f'<w:num {NSDECL} w:numId="91"><w:abstractNumId w:val="90"/>'
            f'<w:lvlOverride w:ilvl="0"><w:startOverride w:val="1"/></w:lvlOverride></w:num>'
        )
    )

    def item(text, num, level=0):
        p = doc.add_paragraph(text)
        p._p.get_or_add_pPr().append(
            parse_xml(
                f'<w:numPr {NSDECL}><w:ilvl w:val="{level}"/><w:numId w:val="{num}"/></w:numPr>'
            )
        )

    doc.add_paragraph("Nested list of harbor duties follows below.")
    item("Inspect the granite quay before dawn", 90)
    item("Count the copper lanterns on the pier", 90)
    item("Check the northern beacon lamps", 90, 1)
    item("Check the southern beacon lamps", 90, 1)
    item("Oil the brass hinge of the tide gauge", 90, 2)
    item("Record the tide in the saffron ledger", 90)
    doc.add_paragraph("A second list restarts its numbering at one.")
    item("Unload the walnut crates from the barge", 91)
    item("Stack the juniper timber in the shed", 91)
    item("Seal the cobalt parcels for the mail", 91)
    doc.add_paragraph("A third list takes its numbers from the List Number style.")
    for text in ("Sweep the quarry road", "Lock the timber gate"):
        doc.add_paragraph(text, style="List Number")
    save(doc, out / "lists_nested_restarted.docx")


def list_number_style(out):
    """Numbering through the template's List Number style, as another file of
    the same template has it: joined, the two must not count on from each other."""
    doc = new_document()
    doc.add_paragraph("Duties of the lighthouse keeper, numbered by style.")
    for text in ("Trim the lantern wick at dusk", "Polish the marble lens", "Log passing ships"):
        doc.add_paragraph(text, style="List Number")
    save(doc, out / "list_number_style.docx")


def images_body_and_header(out, scratch):
    doc = new_document()
    body_png = scratch / "body.png"
    body_png.write_bytes(png(64, 48, (200, 60, 40)))
    header_png = scratch / "header.png"
    header_png.write_bytes(png(40, 16, (30, 90, 200)))
    header = doc.sections[0].header.paragraphs[0]
    header.add_run().add_picture(str(header_png), width=Inches(0.8))
    header.add_run("  Illustrated header of the picture book")
    doc.add_paragraph("The picture below shows a red tile with a stripe.")
    doc.add_paragraph().add_run().add_picture(str(body_png), width=Inches(2))
    body_text(doc, "images", 2)
    save(doc, out / "images_body_and_header.docx")


def footnotes_with_link(out):
    doc = new_document()
    footnotes = (
        f'<w:footnotes {NSDECL}>'
        '<w:footnote w:type="separator" w:id="-1"><w:p><w:r><w:separator/></w:r></w:p></w:footnote>'
        '<w:footnote w:type="continuationSeparator" w:id="0"><w:p><w:r><w:continuationSeparator/>'
        "</w:r></w:p></w:footnote>"
        '<w:footnote w:id="1"><w:p><w:r><w:rPr><w:vertAlign w:val="superscript"/></w:rPr>'
        '<w:footnoteRef/></w:r><w:r><w:t xml:space="preserve"> Sources kept at </w:t></w:r>'
        '<w:hyperlink r:id="LINK"><w:r><w:rPr><w:color w:val="0563C1"/><w:u w:val="single"/>'
        "</w:rPr><w:t>the harbor archive website</w:t></w:r></w:hyperlink></w:p></w:footnote>"
        '<w:footnote w:id="2"><w:p><w:r><w:rPr><w:vertAlign w:val="superscript"/></w:rPr>'
        '<w:footnoteRef/></w:r><w:r><w:t xml:space="preserve"> Second note about the tide tables.'
        "</w:t></w:r></w:p></w:footnote></w:footnotes>"
    )
    part, _ = add_part(
        doc,
        "/word/footnotes.xml",
        "application/vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml",
        footnotes,
        RT.FOOTNOTES,
    )
    link = part.rels.get_or_add_ext_rel(RT.HYPERLINK, "https://example.org/harbor/archive")
    part._blob = footnotes.replace('r:id="LINK"', f'r:id="{link}"').encode("utf-8")
    texts = paragraph_text("footnotes", 3)
    for number, text in enumerate(texts[:2], start=1):
        p = doc.add_paragraph(text)
        append_xml(
            p,
            f'<w:r {NSDECL}><w:rPr><w:vertAlign w:val="superscript"/></w:rPr>'
            f'<w:footnoteReference w:id="{number}"/></w:r>',
        )
    doc.add_paragraph(texts[2])
    save(doc, out / "footnotes_with_link.docx")


def comments(out):
    """Two comments, a reply marked done, and the parts that carry replies, durable ids and
    authors, which name a comment by its last paragraph's w14:paraId."""
    doc = new_document()
    w14 = 'xmlns:w14="http://schemas.microsoft.com/office/word/2010/wordml"'
    w15 = 'xmlns:w15="http://schemas.microsoft.com/office/word/2012/wordml"'
    cid = 'xmlns:w16cid="http://schemas.microsoft.com/office/word/2016/wordml/cid"'
    notes = [
        ("Please check this figure.", "Reviewer 1", 0),
        ("Source for this claim?", "Reviewer 2", 1),
        ("Checked against the harbor ledger.", "Reviewer 2", 0),
    ]
    xml = f'<w:comments {NSDECL} {w14}>' + "".join(
        f'<w:comment w:id="{i}" w:author="{author}" w:date="2024-01-0{i + 1}T09:00:00Z" '
        f'w:initials="R{i + 1}"><w:p w14:paraId="1000000{i}" w14:textId="77777777">'
        f"<w:r><w:t>{text}</w:t></w:r></w:p></w:comment>"
        for i, (text, author, _) in enumerate(notes)
    ) + "</w:comments>"
    add_part(
        doc,
        "/word/comments.xml",
        "application/vnd.openxmlformats-officedocument.wordprocessingml.comments+xml",
        xml,
        RT.COMMENTS,
    )
    office = "http://schemas.microsoft.com/office/"
    kind = "application/vnd.openxmlformats-officedocument.wordprocessingml."
    add_part(
        doc,
        "/word/commentsExtended.xml",
        kind + "commentsExtended+xml",
        f"<w15:commentsEx {w15}>"
        '<w15:commentEx w15:paraId="10000000" w15:done="0"/>'
        '<w15:commentEx w15:paraId="10000001" w15:done="0"/>'
        '<w15:commentEx w15:paraId="10000002" w15:paraIdParent="10000000" w15:done="1"/>'
        "</w15:commentsEx>",
        office + "2011/relationships/commentsExtended",
    )
    add_part(
        doc,
        "/word/commentsIds.xml",
        kind + "commentsIds+xml",
        f"<w16cid:commentsIds {cid}>"
        + "".join(
            f'<w16cid:commentId w16cid:paraId="1000000{i}" w16cid:durableId="2000000{i}"/>'
            for i in range(3)
        )
        + "</w16cid:commentsIds>",
        office + "2016/09/relationships/commentsIds",
    )
    add_part(
        doc,
        "/word/people.xml",
        kind + "people+xml",
        f"<w15:people {w15}>"
        '<w15:person w15:author="Reviewer 1"><w15:presenceInfo w15:providerId="None" '
        'w15:userId="Reviewer 1"/></w15:person>'
        '<w15:person w15:author="Reviewer 2"><w15:presenceInfo w15:providerId="None" '
        'w15:userId="Reviewer 2"/></w15:person></w15:people>',
        office + "2011/relationships/people",
    )
    texts = paragraph_text("comments", 3)
    ranges = {0: [0, 2], 1: [1]}  # the reply shares its comment's range
    for i, text in enumerate(texts):
        p = doc.add_paragraph()
        for c in ranges.get(i, []):
            append_xml(p, f'<w:commentRangeStart {NSDECL} w:id="{c}"/>')
        p.add_run(text)
        for c in ranges.get(i, []):
            append_xml(p, f'<w:commentRangeEnd {NSDECL} w:id="{c}"/>')
            append_xml(
                p,
                f'<w:r {NSDECL}><w:rPr><w:rStyle w:val="CommentReference"/></w:rPr>'
                f'<w:commentReference w:id="{c}"/></w:r>',
            )
    save(doc, out / "comments.docx")


def sections_different_headers(out):
    doc = new_document()
    names = ["first", "second", "third"]
    for i, name in enumerate(names):
        section = doc.sections[0] if i == 0 else doc.add_section(WD_SECTION.NEW_PAGE)
        section.header.is_linked_to_previous = False
        section.footer.is_linked_to_previous = False
        section.header.paragraphs[0].text = f"Header of the {name} section of the almanac"
        footer = section.footer.paragraphs[0]
        footer.text = f"Footer {name} section, page "
        for xml in field("PAGE", str(i + 1)):
            append_xml(footer, xml)
        doc.add_heading(f"Almanac part {name} begins", level=1)
        body_text(doc, f"sections-{name}", 2)
    save(doc, out / "sections_different_headers.docx")


def landscape_section(out):
    doc = new_document()
    doc.add_heading("Portrait part of the survey", level=1)
    body_text(doc, "landscape-1", 2)
    wide = doc.add_section(WD_SECTION.NEW_PAGE)
    wide.orientation = WD_ORIENT.LANDSCAPE
    wide.page_width, wide.page_height = wide.page_height, wide.page_width
    doc.add_heading("Landscape part of the survey", level=1)
    body_text(doc, "landscape-2", 2)
    tall = doc.add_section(WD_SECTION.NEW_PAGE)
    tall.orientation = WD_ORIENT.PORTRAIT
    tall.page_width, tall.page_height = tall.page_height, tall.page_width
    doc.add_heading("Closing portrait part of the survey", level=1)
    body_text(doc, "landscape-3", 1)
    save(doc, out / "landscape_section.docx")


def table_style(out):
    doc = new_document()
    doc.add_paragraph("Stock of the depots, in a table with a table style.")
    rows = [
        ("Depot name", "Crates held", "Last inspection"),
        ("Northern granite depot", "417 crates", "March third"),
        ("Southern willow depot", "96 crates", "April ninth"),
        ("Eastern cedar depot", "1208 crates", "May twentieth"),
    ]
    table = doc.add_table(rows=len(rows), cols=3)
    table.style = doc.styles["Light Grid Accent 1"]
    for r, row in enumerate(rows):
        for c, text in enumerate(row):
            table.cell(r, c).text = text
    doc.add_paragraph("The table above closes the depot report.")
    save(doc, out / "table_style.docx")


def chart(out):
    doc = new_document()
    c_ns = "http://schemas.openxmlformats.org/drawingml/2006/chart"
    a_ns = "http://schemas.openxmlformats.org/drawingml/2006/main"
    quarters = ["Spring", "Summer", "Autumn", "Winter"]
    values = [12, 19, 7, 15]
    cats = "".join(f'<c:pt idx="{i}"><c:v>{q}</c:v></c:pt>' for i, q in enumerate(quarters))
    vals = "".join(f'<c:pt idx="{i}"><c:v>{v}</c:v></c:pt>' for i, v in enumerate(values))
    xml = (
        f'<c:chartSpace xmlns:c="{c_ns}" xmlns:a="{a_ns}" xmlns:r="{R_NS}"><c:chart>'
        "<c:title><c:tx><c:rich><a:bodyPr/><a:p><a:r><a:t>Crates landed per season</a:t></a:r>"
        '</a:p></c:rich></c:tx><c:overlay val="0"/></c:title><c:autoTitleDeleted val="0"/>'
        '<c:plotArea><c:layout/><c:barChart><c:barDir val="col"/><c:grouping val="clustered"/>'
        '<c:varyColors val="0"/><c:ser><c:idx val="0"/><c:order val="0"/>'
        '<c:tx><c:strRef><c:f>Sheet1!$B$1</c:f><c:strCache><c:ptCount val="1"/>'
        '<c:pt idx="0"><c:v>Crates</c:v></c:pt></c:strCache></c:strRef></c:tx>'
        f'<c:cat><c:strRef><c:f>Sheet1!$A$2:$A$5</c:f><c:strCache><c:ptCount val="4"/>{cats}'
        "</c:strCache></c:strRef></c:cat>"
        '<c:val><c:numRef><c:f>Sheet1!$B$2:$B$5</c:f><c:numCache><c:formatCode>General'
        f'</c:formatCode><c:ptCount val="4"/>{vals}</c:numCache></c:numRef></c:val></c:ser>'
        '<c:axId val="501"/><c:axId val="502"/></c:barChart>'
        '<c:catAx><c:axId val="501"/><c:scaling><c:orientation val="minMax"/></c:scaling>'
        '<c:delete val="0"/><c:axPos val="b"/><c:crossAx val="502"/></c:catAx>'
        '<c:valAx><c:axId val="502"/><c:scaling><c:orientation val="minMax"/></c:scaling>'
        '<c:delete val="0"/><c:axPos val="l"/><c:crossAx val="501"/></c:valAx></c:plotArea>'
        '<c:plotVisOnly val="1"/></c:chart></c:chartSpace>'
    )
    chart_part, rid = add_part(
        doc,
        "/word/charts/chart1.xml",
        "application/vnd.openxmlformats-officedocument.drawingml.chart+xml",
        xml,
        RT.CHART,
    )
    # The chart's data travels with it as an embedded workbook.
    book = Part(
        PackURI("/word/embeddings/Crates_Sheet.xlsx"),
        XLSX_TYPE,
        workbook([("Season", "Crates")] + list(zip(quarters, values))),
        doc.part.package,
    )
    data_rid = chart_part.relate_to(book, RT.PACKAGE)
    chart_part._blob = xml.replace(
        "</c:chartSpace>", f'<c:externalData r:id="{data_rid}"/></c:chartSpace>'
    ).encode("utf-8")
    doc.add_paragraph("The chart below counts the crates landed each season.")
    p = doc.add_paragraph()
    append_xml(
        p,
        f'<w:r {NSDECL} '
        'xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing">'
        '<w:drawing><wp:inline distT="0" distB="0" distL="0" distR="0">'
        '<wp:extent cx="4572000" cy="2743200"/><wp:effectExtent l="0" t="0" r="0" b="0"/>'
        '<wp:docPr id="1" name="Chart 1"/><wp:cNvGraphicFramePr/>'
        f'<a:graphic xmlns:a="{a_ns}"><a:graphicData uri="{c_ns}">'
        f'<c:chart xmlns:c="{c_ns}" r:id="{rid}"/></a:graphicData></a:graphic>'
        "</wp:inline></w:drawing></w:r>",
    )
    doc.add_paragraph("Winter landings recovered after the autumn storms.")
    save(doc, out / "chart.docx")


def workbook(rows):
    """A small spreadsheet package, as charts and embedded objects carry their data."""
    sheet_rows = "".join(
        f'<row r="{r + 1}">'
        + "".join(
            f'<c r="{"AB"[c]}{r + 1}" t="inlineStr"><is><t>{v}</t></is></c>'
            if isinstance(v, str)
            else f'<c r="{"AB"[c]}{r + 1}"><v>{v}</v></c>'
            for c, v in enumerate(row)
        )
        + "</row>"
        for r, row in enumerate(rows)
    )
    ss = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
    entries = {
        "[Content_Types].xml": (
            '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
            '<Default Extension="xml" ContentType="application/xml"/>'
            '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
            '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
            "</Types>"
        ),
        "_rels/.rels": (
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            f'<Relationship Id="rId1" Type="{R_NS}/officeDocument" Target="xl/workbook.xml"/>'
            "</Relationships>"
        ),
        "xl/workbook.xml": (
            f'<workbook xmlns="{ss}" xmlns:r="{R_NS}"><sheets>'
            '<sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets></workbook>'
        ),
        "xl/_rels/workbook.xml.rels": (
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            f'<Relationship Id="rId1" Type="{R_NS}/worksheet" Target="worksheets/sheet1.xml"/>'
            "</Relationships>"
        ),
        "xl/worksheets/sheet1.xml": f'<worksheet xmlns="{ss}"><sheetData>{sheet_rows}</sheetData></worksheet>',
    }
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as z:
        for name, text in entries.items():
            info = zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, text)
    return buffer.getvalue()


XLSX_TYPE = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"


def embedded_object(out, scratch):
    """A spreadsheet embedded as an object, shown by its preview picture."""
    doc = new_document()
    data, rid_data = add_part(
        doc,
        "/word/embeddings/Depot_Sheet.xlsx",
        XLSX_TYPE,
        "",
        RT.PACKAGE,
    )
    data._blob = workbook([("Depot", "Crates"), ("Granite", 417), ("Willow", 96)])
    preview = scratch / "preview.png"
    preview.write_bytes(png(96, 32, (40, 160, 90)))
    rid_image, _ = doc.part.get_or_add_image(str(preview))
    doc.add_paragraph("The embedded depot sheet follows, shown by its green preview.")
    p = doc.add_paragraph()
    append_xml(
        p,
        f'<w:r {NSDECL} xmlns:v="urn:schemas-microsoft-com:vml" '
        'xmlns:o="urn:schemas-microsoft-com:office:office"><w:object w:dxaOrig="2880" '
        'w:dyaOrig="960"><v:shape id="_x0000_i1025" type="#_x0000_t75" '
        'style="width:144pt;height:48pt" o:ole=""><v:imagedata '
        f'r:id="{rid_image}" o:title=""/></v:shape><o:OLEObject Type="Embed" '
        'ProgID="Excel.Sheet.12" ShapeID="_x0000_i1025" DrawAspect="Content" '
        f'ObjectID="_1700000001" r:id="{rid_data}"/></w:object></w:r>',
    )
    doc.add_paragraph("Granite depot stock outweighs the willow depot by far this spring.")
    save(doc, out / "embedded_object.docx")


def controls_and_changes(out):
    """Content controls and tracked changes, with the ids a word processor gives them; an
    endnote beside them."""
    doc = new_document()
    endnotes = (
        f'<w:endnotes {NSDECL}>'
        '<w:endnote w:type="separator" w:id="-1"><w:p><w:r><w:separator/></w:r></w:p></w:endnote>'
        '<w:endnote w:type="continuationSeparator" w:id="0"><w:p><w:r><w:continuationSeparator/>'
        "</w:r></w:p></w:endnote>"
        '<w:endnote w:id="1"><w:p><w:r><w:rPr><w:vertAlign w:val="superscript"/></w:rPr>'
        '<w:endnoteRef/></w:r><w:r><w:t xml:space="preserve"> Endnote on the signed form.</w:t>'
        "</w:r></w:p></w:endnote></w:endnotes>"
    )
    add_part(
        doc,
        "/word/endnotes.xml",
        "application/vnd.openxmlformats-officedocument.wordprocessingml.endnotes+xml",
        endnotes,
        RT.ENDNOTES,
    )
    doc.add_paragraph("The harbor master fills in the form below before the crates move.")
    body = doc.element.body
    sdt = parse_xml(
        f'<w:sdt {NSDECL}><w:sdtPr><w:alias w:val="Master"/><w:tag w:val="master"/>'
        '<w:id w:val="1"/><w:text/></w:sdtPr><w:sdtContent><w:p><w:r>'
        "<w:t>Name of the harbor master on duty tonight</w:t></w:r></w:p></w:sdtContent></w:sdt>"
    )
    body.insert(len(body) - 1, sdt)
    p = doc.add_paragraph("Dates are written ")
    append_xml(
        p,
        f'<w:sdt {NSDECL}><w:sdtPr><w:id w:val="2"/><w:date><w:dateFormat w:val="d MMMM yyyy"/>'
        "</w:date></w:sdtPr><w:sdtContent><w:r><w:t>3 March 2024</w:t></w:r></w:sdtContent>"
        "</w:sdt>",
    )
    p.add_run(" in the saffron ledger.")
    p = doc.add_paragraph("The cargo holds ")
    append_xml(
        p,
        f'<w:ins {NSDECL} w:id="1" w:author="Editor" w:date="2024-01-01T00:00:00Z"><w:r>'
        "<w:t xml:space=\"preserve\">forty cedar crates </w:t></w:r></w:ins>",
    )
    append_xml(
        p,
        f'<w:del {NSDECL} w:id="2" w:author="Editor" w:date="2024-01-01T00:00:00Z"><w:r>'
        "<w:delText xml:space=\"preserve\">twelve walnut barrels </w:delText></w:r></w:del>",
    )
    p.add_run("and one copper compass, as the revised manifest says.")
    append_xml(
        p,
        f'<w:r {NSDECL}><w:rPr><w:vertAlign w:val="superscript"/></w:rPr>'
        '<w:endnoteReference w:id="1"/></w:r>',
    )
    save(doc, out / "controls_and_changes.docx")


def bookmarks(out, suffix, target_text):
    doc = new_document()
    body_text(doc, f"bookmarks-{suffix}", 1)
    p = doc.add_paragraph("The clause marked here reads: ")
    append_xml(p, f'<w:bookmarkStart {NSDECL} w:id="0" w:name="Target"/>')
    p.add_run(target_text)
    append_xml(p, f'<w:bookmarkEnd {NSDECL} w:id="0"/>')
    append_xml(p, f'<w:bookmarkStart {NSDECL} w:id="1" w:name="_GoBack"/>')
    append_xml(p, f'<w:bookmarkEnd {NSDECL} w:id="1"/>')
    body_text(doc, f"bookmarks-{suffix}-2", 1)
    ref = doc.add_paragraph("Cross reference: ")
    for xml in field("REF Target \\h", target_text):
        append_xml(ref, xml)
    save(doc, out / f"bookmarks_equal_names_{suffix}.docx")


def no_styles_part(out):
    """Hand-written: a package with only the main part, as some generators write."""
    paragraphs = "".join(
        f"<w:p><w:r><w:t>{text}</w:t></w:r></w:p>" for text in paragraph_text("no-styles", 3)
    )
    entries = {
        "[Content_Types].xml": (
            '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
            '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
            '<Default Extension="xml" ContentType="application/xml"/>'
            '<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>'
            "</Types>"
        ),
        "_rels/.rels": (
            '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>'
            "</Relationships>"
        ),
        "word/document.xml": (
            '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
            f"<w:document {NSDECL}><w:body>{paragraphs}"
            '<w:sectPr><w:pgSz w:w="12240" w:h="15840"/>'
            '<w:pgMar w:top="1440" w:right="1440" w:bottom="1440" w:left="1440" w:header="720" '
            'w:footer="720" w:gutter="0"/></w:sectPr></w:body></w:document>'
        ),
    }
    write_zip(out / "no_styles_part.docx", {k: v.encode("utf-8") for k, v in entries.items()})


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).parent)
    out.mkdir(parents=True, exist_ok=True)
    scratch = out / ".scratch"
    scratch.mkdir(exist_ok=True)
    try:
        style_conflict(out, "a", "Liberation Serif", 12, "Liberation Sans", 18, "1F3864")
        style_conflict(out, "b", "Liberation Mono", 9, "Liberation Serif", 26, "8B0000")
        localized_style_id(out)
        numbered_lists(out)
        list_number_style(out)
        images_body_and_header(out, scratch)
        footnotes_with_link(out)
        comments(out)
        sections_different_headers(out)
        landscape_section(out)
        table_style(out)
        chart(out)
        bookmarks(out, "a", "Alpha target clause of the first contract")
        bookmarks(out, "b", "Beta target clause of the second contract")
        no_styles_part(out)
        embedded_object(out, scratch)
        controls_and_changes(out)
    finally:
        for f in scratch.iterdir():
            f.unlink()
        scratch.rmdir()


if __name__ == "__main__":
    main()
