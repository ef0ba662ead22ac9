#!/usr/bin/python3
"""Writes a seeded corpus of everyday documents for the join benchmark.

Each document has a heading, paragraphs with bold runs, a numbered list and a table; every third
one carries a picture; the "Normal" style's font and size differ between documents, so a join has
style conflicts to resolve. The same seed gives the same files.
With --own-parts every document has a header, a footer and a picture of its own, as most real
documents do, so a join gains parts with every document.

    make_join_corpus.py OUTDIR COUNT [--seed N] [--own-parts]
"""
import argparse
import io
import random
import struct
import zlib
from pathlib import Path

from docx import Document
from docx.shared import Pt, Inches

WORDS = ("quarterly ledger harbour meadow copper lantern orchard signal timber velvet anchor "
         "compass granite willow summit beacon canvas thistle ember juniper cobalt falcon marble "
         "saffron tundra violet zephyr amber basalt cedar").split()
FONTS = ["Liberation Serif", "Liberation Sans", "DejaVu Serif", "DejaVu Sans"]


def png(width, height, seed):
    """A small gradient picture, made without outside libraries."""
    rng = random.Random(seed)
    r0, g0, b0 = rng.randrange(256), rng.randrange(256), rng.randrange(256)
    rows = b"".join(
        b"\x00" + bytes(
            v for x in range(width)
            for v in ((r0 + x) % 256, (g0 + y) % 256, (b0 + x + y) % 256))
        for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def sentence(rng, n):
    return " ".join(rng.choice(WORDS) for _ in range(n)).capitalize() + "."


def make_document(path, index, rng, own_parts=False):
    doc = Document()
    if own_parts:
        section = doc.sections[0]
        section.header.is_linked_to_previous = False
        section.header.paragraphs[0].text = f"Document {index + 1} — {sentence(rng, 4)}"
        section.footer.is_linked_to_previous = False
        section.footer.paragraphs[0].text = f"{rng.choice(WORDS).capitalize()} {index + 1}"
    normal = doc.styles["Normal"]
    normal.font.name = FONTS[index % len(FONTS)]
    normal.font.size = Pt(10 + index % 4)
    doc.add_heading(f"Document {index + 1}: {sentence(rng, 3)[:-1]}", level=1)
    for _ in range(rng.randint(3, 6)):
        p = doc.add_paragraph(sentence(rng, rng.randint(12, 30)) + " ")
        p.add_run(sentence(rng, rng.randint(3, 8))).bold = True
        p.add_run(" " + sentence(rng, rng.randint(8, 20)))
    doc.add_heading(sentence(rng, 2)[:-1], level=2)
    for _ in range(rng.randint(3, 6)):
        doc.add_paragraph(sentence(rng, rng.randint(5, 12)), style="List Number")
    rows, cols = rng.randint(2, 5), rng.randint(2, 4)
    table = doc.add_table(rows=rows, cols=cols)
    table.style = "Table Grid"
    for r in range(rows):
        for c in range(cols):
            table.cell(r, c).text = f"{rng.choice(WORDS)} {rng.randint(1, 999)}"
    if own_parts or index % 3 == 0:
        doc.add_picture(io.BytesIO(png(48, 32, index)), width=Inches(1.5))
    doc.add_paragraph(sentence(rng, rng.randint(10, 25)))
    doc.save(path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("outdir")
    parser.add_argument("count", type=int)
    parser.add_argument("--seed", type=int, default=20261212)
    parser.add_argument("--own-parts", action="store_true")
    args = parser.parse_args()
    out = Path(args.outdir)
    out.mkdir(parents=True, exist_ok=True)
    rng = random.Random(args.seed)
    for i in range(args.count):
        make_document(out / f"doc{i + 1:05d}.docx", i, rng, args.own_parts)


if __name__ == "__main__":
    main()
