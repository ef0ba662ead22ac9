// Opening a package protected by a password: passwords are asked for until one opens it or the
// asker gives up. The decrypted package never leaves memory.

#include "engine/opc/Error.h"
#include "engine/opc/Protection.h"
#include "engine/wml/parts/DocumentImpl.h"

namespace engine::wml {

QByteArray unlockedPackage(const QByteArray& bytes, const QString& path,
                           const OpenOptions& options) {
    bool tried = false;
    while (options.password) {
        const std::optional<QString> password = options.password(path, tried);
        if (!password)
            break;
        std::optional<QByteArray> package;
        try {
            package = opc::protection::decryptPackage(bytes, *password);
        } catch (const opc::Error& e) {
            throw e.retold(QStringLiteral("The document \"%1\" cannot be opened: %2.")
                               .arg(path, e.description()));
        }
        if (package)
            return *package;
        tried = true;
    }
    throw opc::Error(
        opc::ErrorKind::CannotRead,
        tried ? QStringLiteral("The document \"%1\" is protected by a password, and "
                               "no password given opens it.")
                    .arg(path)
              : QStringLiteral("The document \"%1\" is protected by a password.").arg(path));
}

} // namespace engine::wml
