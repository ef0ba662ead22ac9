#!/usr/bin/python3
"""Writes small stored (uncompressed) packages as fuzzing seeds. Run from this folder."""
import struct
import zipfile
import zlib

W = ('xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" '
     'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" '
     'xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" '
     'xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" '
     'xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture"')
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
EXTERNAL = ' TargetMode="External"'
CT = "application/vnd.openxmlformats-officedocument.wordprocessingml."


def png():
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(b"\x00\xff\x00\x00")) + chunk(b"IEND", b""))


def write(name, body, parts, rels, overrides):
    with zipfile.ZipFile(name, "w", zipfile.ZIP_STORED) as z:
        z.writestr("[Content_Types].xml",
                   '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                   '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                   '<Default Extension="xml" ContentType="application/xml"/><Default Extension="png" ContentType="image/png"/>'
                   f'<Override PartName="/word/document.xml" ContentType="{CT}document.main+xml"/>'
                   + "".join(f'<Override PartName="/word/{p}" ContentType="{CT}{t}+xml"/>' for p, t in overrides)
                   + "</Types>")
        z.writestr("_rels/.rels",
                   '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                   f'<Relationship Id="rId1" Type="{REL}officeDocument" Target="word/document.xml"/></Relationships>')
        z.writestr("word/document.xml", f'<w:document {W}><w:body>{body}<w:sectPr><w:pgSz w:w="11906" '
                                        'w:h="16838"/></w:sectPr></w:body></w:document>')
        z.writestr("word/_rels/document.xml.rels",
                   '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                   + "".join(f'<Relationship Id="{i}" Type="{REL}{t}" Target="{target}"{EXTERNAL if ext else ""}/>'
                             for i, t, target, ext in rels) + "</Relationships>")
        for name, data in parts.items():
            z.writestr(name, data)


styles = (f'<w:styles {W}><w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val="22"/></w:rPr></w:rPrDefault>'
          '</w:docDefaults><w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/>'
          '<w:rPr><w:rFonts w:ascii="Mono"/></w:rPr></w:style><w:style w:type="paragraph" w:styleId="Heading1">'
          '<w:name w:val="heading 1"/><w:basedOn w:val="Normal"/><w:next w:val="Normal"/><w:link w:val="H1Char"/>'
          '<w:rPr><w:sz w:val="40"/></w:rPr></w:style><w:style w:type="character" w:styleId="H1Char">'
          '<w:name w:val="Heading 1 Char"/><w:link w:val="Heading1"/></w:style><w:style w:type="paragraph" '
          'w:styleId="ListNumber"><w:name w:val="List Number"/><w:basedOn w:val="Normal"/><w:pPr><w:numPr>'
          '<w:numId w:val="1"/></w:numPr></w:pPr></w:style></w:styles>')
numbering = (f'<w:numbering {W}><w:abstractNum w:abstractNumId="0"><w:lvl w:ilvl="0"><w:start w:val="1"/>'
             '<w:numFmt w:val="decimal"/><w:lvlText w:val="%1."/></w:lvl></w:abstractNum><w:num w:numId="1">'
             '<w:abstractNumId w:val="0"/></w:num></w:numbering>')
notes = (f'<w:footnotes {W}><w:footnote w:type="separator" w:id="-1"><w:p><w:r><w:separator/></w:r></w:p>'
         '</w:footnote><w:footnote w:id="1"><w:p><w:r><w:t>note</w:t></w:r></w:p></w:footnote></w:footnotes>')
comments = (f'<w:comments {W}><w:comment w:id="0" w:author="A"><w:p><w:r><w:t>c</w:t></w:r></w:p></w:comment>'
            '</w:comments>')
picture = ('<w:r><w:drawing><wp:inline><wp:docPr id="1" name="p"/><a:graphic><a:graphicData><pic:pic>'
           '<pic:nvPicPr><pic:cNvPr id="0" name="p"/></pic:nvPicPr><pic:blipFill><a:blip r:embed="rId9"/>'
           '</pic:blipFill></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>')
body = ('<w:p><w:pPr><w:pStyle w:val="Heading1"/></w:pPr><w:bookmarkStart w:id="0" w:name="_GoBack"/>'
        '<w:r><w:t>Title</w:t></w:r><w:bookmarkEnd w:id="0"/></w:p>'
        '<w:p><w:pPr><w:pStyle w:val="ListNumber"/></w:pPr><w:r><w:t>one</w:t></w:r></w:p>'
        '<w:p><w:commentRangeStart w:id="0"/><w:r><w:t>x</w:t></w:r><w:r><w:footnoteReference w:id="1"/></w:r>'
        '<w:commentRangeEnd w:id="0"/><w:r><w:commentReference w:id="0"/></w:r>'
        '<w:hyperlink r:id="rId8"><w:r><w:t>link</w:t></w:r></w:hyperlink>'
        '<w:r><w:instrText> PAGEREF _GoBack </w:instrText></w:r></w:p>'
        '<w:tbl><w:tr><w:tc><w:p>' + picture + '</w:p></w:tc></w:tr></w:tbl><w:p/>')
write("seeds/everything.zip", body,
      {"word/styles.xml": styles, "word/numbering.xml": numbering, "word/footnotes.xml": notes,
       "word/comments.xml": comments, "word/media/image1.png": png()},
      [("rId1", "styles", "styles.xml", False), ("rId2", "numbering", "numbering.xml", False),
       ("rId3", "footnotes", "footnotes.xml", False), ("rId4", "comments", "comments.xml", False),
       ("rId8", "hyperlink", "https://example.org/", True), ("rId9", "image", "media/image1.png", False)],
      [("styles.xml", "styles"), ("numbering.xml", "numbering"), ("footnotes.xml", "footnotes"),
       ("comments.xml", "comments")])
write("seeds/bare.zip", "<w:p><w:r><w:t>bare</w:t></w:r></w:p>", {}, [], [])

# The same packages as entry listings, the form the fuzz target zips itself.
for name in ("everything", "bare"):
    z = zipfile.ZipFile(f"seeds/{name}.zip")
    with open(f"seeds/{name}.entries", "wb") as out:
        for item in z.infolist():
            out.write(b"@@" + item.filename.encode() + b"\n" + z.read(item.filename))
