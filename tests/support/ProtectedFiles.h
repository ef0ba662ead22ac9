/*
 * Builds password-protected files in memory for tests, returning the whole container as bytes and
 * writing nothing to disk. The small helpers (little-endian integers, random bytes, digests, the
 * spun password hash and unpadded AES) feed EncryptStandard and EncryptAgile. Each of those
 * derives a key from the password, encrypts the given package and its verifier, then packs an
 * EncryptionInfo stream and an EncryptedPackage stream through CompoundFile. Salts, keys and
 * verifiers are drawn fresh on every call, so two calls with the same input give different bytes.
 */
#pragma once

// Files protected by a password, made at test time with libgsf's compound-file writer and
// libcrypto: packages under standard and agile encryption, and an older binary document that
// says it is encrypted.

#include <cstdint>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>
#include <memory>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <QByteArray>
#include <QString>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace protectedfiles {

// A compound file holding these streams at its root.
inline QByteArray CompoundFile(const std::vector<std::pair<std::string, QByteArray>>& streams) {
    // libgsf is initialised here so the writer below can be made without setup elsewhere.
    gsf_init();
    GsfOutput* sink = gsf_output_memory_new();
    GsfOutfile* file = gsf_outfile_msole_new(sink);
    for (const auto& [name, bytes] : streams) {
        // Each child stream is written and closed before the next one is opened and before the
        // container itself is closed.
        GsfOutput* child = gsf_outfile_new_child(file, name.c_str(), FALSE);
        gsf_output_write(child, size_t(bytes.size()),
                         reinterpret_cast<const guint8*>(bytes.constData()));
        gsf_output_close(child);
        g_object_unref(child);
    }
    // Closing the container writes its directory into the memory sink; the bytes are copied into a
    // QByteArray before the sink is released.
    gsf_output_close(GSF_OUTPUT(file));
    g_object_unref(file);
    const QByteArray bytes(
        reinterpret_cast<const char*>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink))),
        qsizetype(gsf_output_size(sink)));
    g_object_unref(sink);
    return bytes;
}

// Least significant byte first: 0x24 becomes 24 00 00 00.
inline QByteArray Le32(std::uint32_t value) {
    QByteArray out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[i] = char(value >> (8 * i));
    return out;
}

inline QByteArray Le64(std::uint64_t value) {
    // The low 32 bits come first, so a 5000-byte size becomes Le32(5000) followed by four zero
    // bytes.
    return Le32(std::uint32_t(value)) + Le32(std::uint32_t(value >> 32));
}

inline QByteArray Random(int size) {
    QByteArray out(size, '\0');
    RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), size);
    return out;
}

inline QByteArray Hash(const EVP_MD* md, const QByteArray& data) {
    // The output is sized by the digest: 20 bytes for SHA-1, 64 for SHA-512.
    QByteArray out(EVP_MD_get_size(md), '\0');
    EVP_Digest(data.constData(), size_t(data.size()), reinterpret_cast<unsigned char*>(out.data()),
               nullptr, md, nullptr);
    return out;
}

inline QByteArray SpunHash(const EVP_MD* md, const QByteArray& salt, const QString& password,
                           int spins) {
    // The password goes in as its UTF-16 code units, two bytes each, after the salt. Each later
    // round hashes a 4-byte little-endian round number followed by the previous hash, so spins of
    // 0 leaves just the first hash.
    QByteArray h = Hash(md, salt + QByteArray(reinterpret_cast<const char*>(password.utf16()),
                                              password.size() * 2));
    for (int i = 0; i < spins; ++i)
        h = Hash(md, Le32(std::uint32_t(i)) + h);
    return h;
}

// Whole blocks, no padding; CBC when an IV is given, else ECB.
inline QByteArray Encrypt(const QByteArray& key, const QByteArray& iv, QByteArray data) {
    // Zero bytes are added up to a multiple of 16: 20 bytes become 32, 32 stay 32, and empty input
    // stays empty.
    data.append((16 - data.size() % 16) % 16, '\0');
    // A 16-byte key selects AES-128 and any other size AES-256.
    const EVP_CIPHER* cipher = key.size() == 16
                                   ? (iv.isEmpty() ? EVP_aes_128_ecb() : EVP_aes_128_cbc())
                                   : (iv.isEmpty() ? EVP_aes_256_ecb() : EVP_aes_256_cbc());
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // With padding off, the final step adds nothing, so truncating to n + tail leaves exactly the
    // padded input length.
    QByteArray out(data.size() + 16, '\0');
    int n = 0, tail = 0;
    EVP_EncryptInit_ex(ctx, cipher, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                       iv.isEmpty() ? nullptr : reinterpret_cast<const unsigned char*>(iv.data()));
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n,
                      reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()));
    EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + n, &tail);
    EVP_CIPHER_CTX_free(ctx);
    out.truncate(n + tail);
    return out;
}

// Standard encryption: AES-128, SHA-1, as word processors of 2007 wrote it.
inline QByteArray EncryptStandard(const QByteArray& package, const QString& password) {
    const QByteArray salt = Random(16);
    const EVP_MD* sha1 = EVP_sha1();
    // The spun hash is hashed once more with a block number of 0.
    const QByteArray h = Hash(sha1, SpunHash(sha1, salt, password, 50000) + Le32(0));
    // The 20-byte hash is XORed into the start of a 64-byte block filled with the pad byte, and
    // the block is hashed. The results for 0x36 and 0x5C give 40 bytes, of which the first 16 are
    // the AES-128 key.
    auto derived = [&](char pad) {
        QByteArray block(64, pad);
        for (int i = 0; i < h.size(); ++i)
            block[i] = char(block[i] ^ h[i]);
        return Hash(sha1, block);
    };
    const QByteArray key = (derived('\x36') + derived('\x5C')).left(16);
    const QByteArray verifier = Random(16);
    const QString provider =
        QStringLiteral("Microsoft Enhanced RSA and AES Cryptographic Provider");
    // A run of 32-bit little-endian fields, then the provider name in UTF-16 ended by two zero
    // bytes.
    QByteArray header =
        Le32(0x24) + Le32(0) + Le32(0x660E) + Le32(0x8004) + Le32(128) + Le32(0x18) + Le32(0) +
        Le32(0) + QByteArray(reinterpret_cast<const char*>(provider.utf16()), provider.size() * 2) +
        QByteArray(2, '\0');
    // The 16 written before the salt is the salt's length. The 20 matches the SHA-1 hash of the
    // verifier, whose encryption takes 32 bytes after zero padding.
    const QByteArray info = Le32(0x00020003) + Le32(0x24) + Le32(std::uint32_t(header.size())) +
                            header + Le32(16) + salt + Encrypt(key, {}, verifier) + Le32(20) +
                            Encrypt(key, {}, Hash(sha1, verifier));
    // The original size comes first so a reader can drop the padding: a 100-byte package gives 8 +
    // 112 bytes.
    const QByteArray encrypted = Le64(std::uint64_t(package.size())) + Encrypt(key, {}, package);
    return CompoundFile({{"EncryptionInfo", info}, {"EncryptedPackage", encrypted}});
}

// Agile encryption: AES-256 in CBC, with SHA-512 (as current word processors write it) or SHA-1.
inline QByteArray EncryptAgile(const QByteArray& package, const QString& password,
                               bool sha512 = true, int spins = 100000) {
    const EVP_MD* md = sha512 ? EVP_sha512() : EVP_sha1();
    const char* hashName = sha512 ? "SHA512" : "SHA1";
    const int hashSize = EVP_MD_get_size(md);
    // The random 32-byte key encrypts the package. keySalt seeds the segment and integrity IVs,
    // while passwordSalt seeds the password hash and serves as the IV for the three key-encryptor
    // values.
    const QByteArray keySalt = Random(16), passwordSalt = Random(16), key = Random(32);
    const QByteArray h = SpunHash(md, passwordSalt, password, spins);
    // A key shorter than 32 bytes (SHA-1's) is padded with 0x36.
    auto keyFor = [&](const char* block) {
        // SHA-512 output is cut from 64 to 32 bytes; SHA-1's 20 bytes get 12 bytes of 0x36.
        QByteArray key = Hash(md, h + QByteArray(block, 8)).left(32);
        return key + QByteArray(32 - key.size(), '\x36');
    };
    const QByteArray verifierInput = Random(16);
    const QByteArray verifierHashInput =
        Encrypt(keyFor("\xfe\xa7\xd2\x76\x3b\x4b\x9e\x79"), passwordSalt, verifierInput);
    const QByteArray verifierHashValue =
        Encrypt(keyFor("\xd7\xaa\x0f\x6d\x30\x61\x34\x4e"), passwordSalt, Hash(md, verifierInput));
    const QByteArray keyValue =
        Encrypt(keyFor("\x14\x6e\x0b\xe7\xab\xac\xd0\xd6"), passwordSalt, key);

    QByteArray encrypted = Le64(std::uint64_t(package.size()));
    // The package is encrypted in separate 4096-byte segments. Each IV is the first 16 bytes of a
    // hash of keySalt and the segment index. A 5000-byte package gives segments of 4096 and 904
    // bytes, the second padded to 912, while an empty package leaves only the 8-byte size.
    for (qsizetype at = 0, index = 0; at < package.size(); at += 4096, ++index)
        encrypted += Encrypt(key, Hash(md, keySalt + Le32(std::uint32_t(index))).left(16),
                             package.mid(at, 4096));
    // The integrity record: an HMAC of the encrypted stream, itself encrypted.
    const QByteArray hmacKey = Random(hashSize);
    QByteArray hmac(hashSize, '\0');
    unsigned int hmacSize = 0;
    // The HMAC covers the whole encrypted stream, including its 8-byte size prefix.
    HMAC(md, hmacKey.constData(), int(hmacKey.size()),
         reinterpret_cast<const unsigned char*>(encrypted.constData()), size_t(encrypted.size()),
         reinterpret_cast<unsigned char*>(hmac.data()), &hmacSize);
    // Both integrity IVs come from keySalt and a fixed 8-byte block, cut to 16 bytes.
    const QByteArray hmacKeyIv =
        Hash(md, keySalt + QByteArray("\x5f\xb2\xad\x01\x0c\xb9\xe1\xf6", 8)).left(16);
    const QByteArray hmacValueIv =
        Hash(md, keySalt + QByteArray("\xa0\x67\x7f\x02\xb2\x2c\x84\x33", 8)).left(16);
    auto b64 = [](const QByteArray& bytes) { return QString::fromLatin1(bytes.toBase64()); };
    // Inserted as %1 twice, so keyData and encryptedKey carry the same parameters.
    const QString params = QStringLiteral("saltSize=\"16\" blockSize=\"16\" keyBits=\"256\" "
                                          "hashSize=\"%1\" cipherAlgorithm=\"AES\" "
                                          "cipherChaining=\"ChainingModeCBC\" hashAlgorithm=\"%2\"")
                               .arg(hashSize)
                               .arg(QLatin1String(hashName));
    const QString xml =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                       "<encryption xmlns=\"http://schemas.microsoft.com/office/2006/encryption\" "
                       "xmlns:p=\"http://schemas.microsoft.com/office/2006/keyEncryptor/password\">"
                       "<keyData %1 saltValue=\"%2\"/>"
                       "<dataIntegrity encryptedHmacKey=\"%3\" encryptedHmacValue=\"%4\"/>"
                       "<keyEncryptors><keyEncryptor "
                       "uri=\"http://schemas.microsoft.com/office/2006/keyEncryptor/password\">"
                       "<p:encryptedKey spinCount=\"%5\" %1 saltValue=\"%6\" "
                       "encryptedVerifierHashInput=\"%7\" encryptedVerifierHashValue=\"%8\" "
                       "encryptedKeyValue=\"%9\"/></keyEncryptor></keyEncryptors></encryption>")
            .arg(params, b64(keySalt), b64(Encrypt(key, hmacKeyIv, hmacKey)),
                 b64(Encrypt(key, hmacValueIv, hmac)), QString::number(spins), b64(passwordSalt),
                 b64(verifierHashInput), b64(verifierHashValue), b64(keyValue));
    // The XML, encoded as UTF-8, follows two 32-bit little-endian values.
    const QByteArray info = Le32(0x00040004) + Le32(0x40) + xml.toUtf8();
    return CompoundFile({{"EncryptionInfo", info}, {"EncryptedPackage", encrypted}});
}

// An older binary word-processing document whose file information block says it is encrypted.
inline QByteArray ProtectedBinaryDocument() {
    QByteArray fib(512, '\0');
    fib[0] = char(0xEC);
    fib[1] = char(0xA5);
    fib[2] = char(0xC1); // nFib of the 97 format
    fib[11] = 0x01;      // fEncrypted
    // The block is stored as the WordDocument stream, with a zeroed 512-byte 1Table stream beside
    // it.
    return CompoundFile({{"WordDocument", fib}, {"1Table", QByteArray(512, '\0')}});
}

} // namespace protectedfiles
