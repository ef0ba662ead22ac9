#!/usr/bin/python3
"""Writes the engine's small fixture documents (python3-docx). Run from this folder."""
import io
import struct
import zipfile
import zlib

import docx
from docx.oxml.ns import qn
from docx.shared import Pt, RGBColor


def png(width, height, rgb):
    raw = b"".join(b"\x00" + bytes(rgb) * width for _ in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def styles_differ():
    d = docx.Document()
    normal = d.styles["Normal"].font
    normal.name, normal.size = "Liberation Mono", Pt(14)
    h1 = d.styles["Heading 1"].font
    h1.name, h1.size, h1.color.rgb = "Liberation Sans", Pt(28), RGBColor(0xC0, 0, 0)
    # Theme fonts would win over the names just set.
    for style in (d.styles["Normal"], d.styles["Heading 1"]):
        fonts = style.element.rPr.rFonts
        for attr in ("asciiTheme", "hAnsiTheme", "eastAsiaTheme", "cstheme"):
            fonts.attrib.pop(qn("w:" + attr), None)
    d.add_heading("Mono Heading", 1)
    d.add_paragraph("Mono body text")
    d.save("style_normal_heading_differ.docx")


def numbered_list():
    d = docx.Document()
    d.add_paragraph("Steps")
    for item in ("Alpha", "Beta", "Gamma"):
        d.add_paragraph(item, style="List Number")
    d.save("numbered_list.docx")


def image_inline():
    d = docx.Document()
    d.add_paragraph("Picture follows")
    d.add_picture(io.BytesIO(png(16, 16, (0, 128, 255))))
    d.add_paragraph("Picture above")
    d.save("image_inline.docx")


def duplicate_entries():
    # Two entries of the same name: readers disagree on which one counts.
    src = zipfile.ZipFile("numbered_list.docx")
    with zipfile.ZipFile("zip_duplicate_entries.docx", "w", zipfile.ZIP_DEFLATED) as out:
        for item in src.infolist():
            out.writestr(item.filename, src.read(item.filename))
        import warnings
        warnings.simplefilter("ignore")
        out.writestr("word/document.xml", b"<broken/>")


def header_footer():
    d = docx.Document()
    section = d.sections[0]
    section.header.paragraphs[0].text = "Header of the report"
    section.footer.paragraphs[0].text = "Footer of the report"
    section.left_margin = section.right_margin = Pt(36)
    d.add_paragraph("Report body")
    d.save("header_footer.docx")


styles_differ()
header_footer()
numbered_list()
image_inline()
duplicate_entries()
