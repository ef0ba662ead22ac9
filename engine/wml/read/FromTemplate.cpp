// A new document from a template: the template's package, typed as a document.

#include "engine/opc/Error.h"
#include "engine/wml/parts/DocumentImpl.h"

#include <algorithm>
#include <QFile>

namespace engine::wml {

namespace {

const std::string VbaProject = "http://schemas.microsoft.com/office/2006/relationships/vbaProject";

// A part and the parts only it points at (a macro project's data).
void RemovePart(Document::Impl& impl, const std::string& name) {
    std::vector<std::string> targets;
    if (const opc::Relationships* rels = impl.relsOfConst(name))
        for (const opc::Relationship& r : rels->items())
            if (!r.external)
                targets.push_back(opc::partname::resolve(name, r.target));
    impl.parts.erase(name);
    std::erase(impl.order, name);
    impl.types.remove(name);
    impl.rels.erase(name);
    // Removed first, so parts that point at each other end.
    for (const std::string& target : targets)
        if (const std::string found = impl.find(target); !found.empty())
            RemovePart(impl, found);
}

} // namespace

Document Document::fromTemplate(const QString& path, const OpenOptions& options) {
    // Text or any other file would open as a document of plain text: a template is a package
    // (or a legacy file that converts to one).
    if (QFile file(path); file.open(QIODevice::ReadOnly)) {
        const QByteArray start = file.read(4);
        if (start != QByteArray("PK\x03\x04", 4) && start != QByteArray("\xD0\xCF\x11\xE0", 4))
            throw opc::Error(
                opc::ErrorKind::CannotRead,
                QStringLiteral("\"%1\" is no word-processor document or template.").arg(path));
    }
    Document doc = open(path, options);
    Document::Impl& impl = *doc.d;
    if (impl.types.typeOf(impl.main) != ct::Main) {
        // A document made from a template holds none of its macros: they stay in the template.
        opc::Relationships& rels = impl.relsOf(impl.main);
        while (const opc::Relationship* vba = rels.firstOfType(VbaProject)) {
            const std::string part = impl.find(opc::partname::resolve(impl.main, vba->target));
            const std::string id = vba->id;
            rels.remove(id);
            if (!part.empty())
                RemovePart(impl, part);
        }
        impl.types.set(impl.main, ct::Main);
    }
    impl.touch();
    doc.endKey();
    return doc;
}

} // namespace engine::wml
