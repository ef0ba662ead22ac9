// Reads any bytes as a compound file protected by a password: whatever the bytes, the reader
// answers with a package, a wrong password, or an error, never a crash or a read past its input.

#include "engine/opc/Error.h"
#include "engine/opc/Protection.h"

#include <cstdint>
#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)engine::opc::protection::isProtectedBinaryDocument(bytes);
    if (!engine::opc::protection::holdsEncryptedPackage(bytes))
        return 0;
    try {
        (void)engine::opc::protection::decryptPackage(bytes, QStringLiteral("password"));
    } catch (const engine::opc::Error&) {
    }
    return 0;
}
