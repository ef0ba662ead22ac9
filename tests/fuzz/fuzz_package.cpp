// Reads any bytes as a package, pastes what opens into two results and reads the results back:
// whatever opens must paste, and whatever the engine writes must open again.
// Input starting with "@@" lists entries as "@@name\n<bytes>" and is zipped here, so mutations
// reach the XML past the archive's checksums; other input is read as the archive itself.

#include "engine/opc/Error.h"
#include "engine/opc/Zip.h"
#include "engine/wml/Document.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

engine::opc::Limits SmallLimits() {
    engine::opc::Limits limits;
    limits.maxPartSize = 4 << 20;
    limits.maxTotalSize = 16 << 20;
    limits.maxEntries = 2000;
    return limits;
}

void MustReopen(const engine::wml::Document& doc) {
    try {
        const engine::wml::Document again = engine::wml::Document::fromPackage(
            doc.serialize(), QStringLiteral("written"), SmallLimits());
        (void)again.plainText();
    } catch (const engine::opc::Error& e) {
        // A package the engine wrote that it cannot read back is a finding.
        fprintf(stderr, "written package does not reopen: %s\n", qPrintable(e.description()));
        abort();
    }
}

QByteArray Zipped(const QByteArray& listing) {
    std::vector<std::pair<std::string, std::string>> entries;
    qsizetype start = 2;
    while (start < listing.size()) {
        qsizetype end = listing.indexOf("@@", start);
        if (end < 0)
            end = listing.size();
        const QByteArray entry = listing.mid(start, end - start);
        start = end + 2;
        const qsizetype newline = entry.indexOf('\n');
        if (newline <= 0)
            continue;
        entries.emplace_back(entry.left(newline).toStdString(),
                             entry.mid(newline + 1).toStdString());
    }
    std::vector<std::pair<const std::string*, const std::string*>> refs;
    for (const auto& [name, data] : entries)
        refs.emplace_back(&name, &data);
    return engine::opc::writeZip(refs, std::vector<bool>(refs.size(), true));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        if (bytes.startsWith("@@"))
            bytes = Zipped(bytes);
        const engine::wml::Document source =
            engine::wml::Document::fromPackage(bytes, QStringLiteral("input"), SmallLimits());
        (void)source.plainText();
        (void)source.html();

        engine::wml::Document blank = engine::wml::Document::blank(engine::wml::PageSize::A4);
        blank.endKey();
        blank.paste(source);
        blank.insertPageBreak();
        blank.endKey();
        blank.paste(source);
        blank.insertPageBreak();
        blank.endKey();
        blank.backspace();
        blank.setOrientation(1);
        MustReopen(blank);

        engine::wml::Document text =
            engine::wml::Document::fromText(QStringLiteral("first\nsecond"));
        text.paste(source);
        text.endKey();
        text.paste(source);
        MustReopen(text);
    } catch (const engine::opc::Error&) {
        // Refused with a description: what bad input should get.
    }
    return 0;
}
