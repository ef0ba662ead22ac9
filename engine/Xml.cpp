/*
 * Checks that a part is UTF-8 or starts with a UTF-16 byte order mark, parses it with pugixml, and
 * writes documents back as UTF-8. parse rejects malformed text, document type declarations and
 * parts without a root element. It also relabels any declared encoding as UTF-8, because serialize
 * always writes UTF-8 and keeps a parsed declaration rather than adding its own.
 */
#include "engine/Xml.h"

#include "engine/Error.h"

#include <cstdint>
#include <cstring>

#include <sstream>

namespace engine::xml {

// Rejects overlong forms, surrogates, code points above 0x10FFFF, stray continuation bytes and
// truncated sequences.
bool validUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            // Markup is mostly ASCII: eight bytes at a time while no high bit is set.
            std::uint64_t word;
            // The memcpy reads eight bytes without needing alignment; if any of them has the high
            // bit set, the loop stops and single bytes are handled from there.
            while (end - p >= 8 && (std::memcpy(&word, p, 8), (word & 0x8080808080808080u) == 0))
                p += 8;
            // The byte here may be a non-ASCII byte found by the word test; it is left for the
            // next pass of the outer loop.
            if (p < end && *p < 0x80)
                ++p;
            continue;
        }
        int extra;
        unsigned min;
        unsigned code;
        // Example: é is 0xC3 0xA9, so extra is 1 and code starts at 0x03; it becomes (0x03 << 6) |
        // 0x29 = 0xE9, which is not below min 0x80. The pair 0xC0 0x80 gives 0 and is rejected as
        // overlong.
        if ((c & 0xE0) == 0xC0) {
            extra = 1, min = 0x80, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, min = 0x800, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000, code = c & 0x07;
        } else
            return false;
        // The lead byte needs `extra` more bytes after it, so fewer than extra + 1 bytes left
        // means the sequence is cut short.
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        p += extra + 1;
    }
    return true;
}

void parse(pugi::xml_document& doc, const std::string& text, const std::string& where) {
    const QString part = QString::fromStdString(where);
    // A byte order mark in either UTF-16 order skips the UTF-8 check and lets pugixml detect the
    // encoding.
    const bool utf16 = text.size() >= 2 && ((uchar(text[0]) == 0xFF && uchar(text[1]) == 0xFE) ||
                                            (uchar(text[0]) == 0xFE && uchar(text[1]) == 0xFF));
    if (!utf16 && !validUtf8(text))
        throw Error(QStringLiteral("its part \"%1\" is not valid UTF-8 text").arg(part));
    // parse_ws_pcdata_single keeps text that is only whitespace when it is an element's only
    // child, such as a run holding a single space.
    const unsigned options = pugi::parse_default | pugi::parse_declaration | pugi::parse_doctype |
                             pugi::parse_ws_pcdata_single;
    const pugi::xml_parse_result result = doc.load_buffer(
        text.data(), text.size(), options, utf16 ? pugi::encoding_auto : pugi::encoding_utf8);
    if (!result)
        throw Error(QStringLiteral("its part \"%1\" is not well-formed XML (%2 at byte %3)")
                        .arg(part, QString::fromUtf8(result.description()))
                        .arg(result.offset));
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_declaration && n.attribute("encoding"))
            n.attribute("encoding") = "UTF-8"; // written back as UTF-8 whatever it was
        if (n.type() == pugi::node_doctype)
            throw Error(QStringLiteral("its part \"%1\" carries a document type declaration, which "
                                       "documents never do")
                            .arg(part));
    }
    if (!doc.document_element())
        throw Error(QStringLiteral("its part \"%1\" holds no XML element").arg(part));
}

namespace {
struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override {
        out.append(static_cast<const char*>(data), size);
    }
};
} // namespace

std::string serialize(const pugi::xml_document& doc) {
    StringWriter writer;
    bool declared = false;
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
        declared = declared || n.type() == pugi::node_declaration;
    if (!declared)
        writer.out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
    // format_no_declaration stops pugixml from adding its own declaration; one kept from parse is
    // still written. format_raw adds no indentation, so text content stays byte for byte.
    doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return std::move(writer.out);
}

} // namespace engine::xml
