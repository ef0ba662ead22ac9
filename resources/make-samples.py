#!/usr/bin/python3
"""Writes the sample documents that lie beside the program (beside/Samples).

Run it again after changing a sample; the output is byte-for-byte stable.
Needs python-docx (Debian: python3-docx).
"""

import datetime
import io
import os
import struct
import zipfile
import zlib

from docx import Document
from docx.enum.text import WD_ALIGN_PARAGRAPH
from docx.shared import Inches, Pt

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "beside", "Samples")
FIXED_TIME = datetime.datetime(2024, 1, 15, 9, 0, 0)


def png(width, height, pixel):
    """A truecolour PNG; pixel(x, y) gives (r, g, b)."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def bar_chart():
    width, height, base = 480, 240, 220
    bars = [(60, 120, (46, 110, 180)), (150, 160, (46, 110, 180)),
            (240, 95, (46, 110, 180)), (330, 185, (230, 140, 40))]

    def pixel(x, y):
        if y == base and 30 <= x <= 450 or x == 30 and 20 <= y <= base:
            return (60, 60, 60)
        for left, value, colour in bars:
            if left <= x < left + 70 and base - value <= y < base:
                return colour
        if y < base and (base - y) % 40 == 0 and x > 30:
            return (225, 225, 225)
        return (255, 255, 255)

    return png(width, height, pixel)


def fixed_properties(document, title):
    props = document.core_properties
    props.title = title
    props.author = "Quillary"
    props.last_modified_by = "Quillary"
    props.created = FIXED_TIME
    props.modified = FIXED_TIME
    props.revision = 1


def save_stable(document, name):
    """Saves with fixed member times so that a rerun changes nothing."""
    buffer = io.BytesIO()
    document.save(buffer)
    buffer.seek(0)
    path = os.path.join(OUT, name)
    with zipfile.ZipFile(buffer) as source, \
            zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as target:
        for info in source.infolist():
            stable = zipfile.ZipInfo(info.filename, date_time=(2024, 1, 15, 9, 0, 0))
            stable.compress_type = zipfile.ZIP_DEFLATED
            target.writestr(stable, source.read(info.filename))


def letter():
    document = Document()
    fixed_properties(document, "Letter to a customer")
    style = document.styles["Normal"]
    style.font.name = "Arial"
    style.font.size = Pt(11)

    for line in ["Harbourline Stationers", "14 Quay Street", "Portwell PW3 8AD"]:
        sender = document.add_paragraph(line)
        sender.alignment = WD_ALIGN_PARAGRAPH.RIGHT
        sender.paragraph_format.space_after = Pt(0)
    document.add_paragraph()
    document.add_paragraph("15 January 2024")
    for line in ["Ms Ada Merriweather", "7 Orchard Row", "Lindenfield LF2 4QT"]:
        document.add_paragraph(line).paragraph_format.space_after = Pt(0)
    document.add_paragraph()
    document.add_paragraph("Dear Ms Merriweather,")
    subject = document.add_paragraph()
    subject.add_run("Your order of notebooks, reference 2024-0117").bold = True
    document.add_paragraph(
        "Thank you for your order of twelve linen-bound notebooks. We are pleased to tell you "
        "that all twelve left our workshop this morning and should reach you within three "
        "working days.")
    body = document.add_paragraph("As you asked, the covers carry the ")
    body.add_run("embossed initials").italic = True
    body.add_run(" of your reading group, and each notebook has an extra ribbon marker.")
    document.add_paragraph(
        "Should anything not be to your liking, please write to us and we will put it right.")
    document.add_paragraph("Yours sincerely,")
    document.add_paragraph()
    document.add_paragraph("Tobias Wren").paragraph_format.space_after = Pt(0)
    document.add_paragraph("Harbourline Stationers")
    save_stable(document, "Letter to a Customer.docx")


def report():
    document = Document()
    fixed_properties(document, "Quarterly report")
    document.add_heading("Reading Room Report, Fourth Quarter", level=1)
    document.add_paragraph(
        "Visits to the reading room rose again this quarter. December, usually our quietest "
        "month, drew more readers than October thanks to the evening opening hours.")
    document.add_heading("Visits by month", level=2)
    table = document.add_table(rows=1, cols=3)
    table.style = "Light Grid Accent 1"
    header = table.rows[0].cells
    header[0].text, header[1].text, header[2].text = "Month", "Visits", "Change"
    for month, visits, change in [("October", "1,204", "+4%"), ("November", "1,610", "+34%"),
                                  ("December", "948", "-41%"), ("Evening hours", "1,850", "new")]:
        cells = table.add_row().cells
        cells[0].text, cells[1].text, cells[2].text = month, visits, change
    document.add_paragraph()
    document.add_heading("Visits at a glance", level=2)
    document.add_picture(io.BytesIO(bar_chart()), width=Inches(4.5))
    caption = document.add_paragraph("Figure 1: visits per month; the last bar shows the "
                                      "evening hours alone.")
    caption.runs[0].italic = True
    document.add_paragraph(
        "We propose to keep the evening hours through the spring and to review them in April.")
    save_stable(document, "Quarterly Report.docx")


def lists():
    document = Document()
    fixed_properties(document, "Lists and steps")
    document.add_heading("Preparing the Spring Book Fair", level=1)
    document.add_paragraph("Steps, in the order they must happen:")
    for step in ["Book the town hall for the last Saturday in March.",
                 "Invite the twelve stall holders of last year.",
                 "Print the posters and hand them to the library.",
                 "Set up the tables on the Friday evening."]:
        document.add_paragraph(step, style="List Number")
    document.add_paragraph("Things to bring on the day:")
    for item in ["A cash box with change", "Price labels and pens", "Two folding tables",
                 "Tea urn and cups"]:
        document.add_paragraph(item, style="List Bullet")
    document.add_paragraph("Helpers for each stall:")
    document.add_paragraph("Children's books", style="List Bullet")
    document.add_paragraph("Two helpers from the school", style="List Bullet 2")
    document.add_paragraph("Second-hand novels", style="List Bullet")
    document.add_paragraph("One helper from the reading group", style="List Bullet 2")
    save_stable(document, "Lists and Steps.docx")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    letter()
    report()
    lists()
