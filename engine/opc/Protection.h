#pragma once

// Documents protected by a password: a package encrypted inside a compound file, and the older
// binary format's own protection. The decrypted package stays in memory.

#include <optional>
#include <QByteArray>
#include <QString>

namespace engine::opc::protection {

// A compound file that holds an encrypted package (a package with a password to open).
bool holdsEncryptedPackage(const QByteArray& bytes);
// A compound file of the older binary word-processing format whose text is encrypted or
// obfuscated by a password.
bool isProtectedBinaryDocument(const QByteArray& bytes);

// The package inside `bytes`, decrypted with `password`; nullopt when the password does not
// open it. Throws Error when the file is damaged or protected in a way not read here.
std::optional<QByteArray> decryptPackage(const QByteArray& bytes, const QString& password);

} // namespace engine::opc::protection
