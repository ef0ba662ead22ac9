// Password-protected documents: the compound file is read with libgsf, keys are derived and the
// package decrypted with libcrypto, as the published format description sets out (standard
// encryption: AES with a SHA-1 key; agile encryption: AES in CBC with a SHA-1 or SHA-512 key).

#include "engine/opc/Protection.h"

#include "engine/opc/Error.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-utils.h>
#include <memory>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace engine::opc::protection {

namespace {

// Every failure in this file ends here as an Error of kind CannotRead, whether the file is damaged
// or of a kind not read.
[[noreturn]] void unreadable(const QString& why) {
    throw Error(ErrorKind::CannotRead, why);
}

[[noreturn]] void damaged() {
    unreadable(QStringLiteral("its password protection is damaged"));
}

// Drops one reference of a libgsf object, and accepts null so a failed constructor's result can be
// wrapped directly.
struct GObjectRelease {
    void operator()(void* object) const {
        if (object)
            g_object_unref(object);
    }
};
template <typename T> using GPointer = std::unique_ptr<T, GObjectRelease>;

// The compound file over `bytes`, which must outlive it; null when it is none.
GPointer<GsfInfile> compoundFile(const QByteArray& bytes) {
    // The static initialiser runs once per process, and concurrent first calls wait for it, so
    // gsf_init and the log silencing happen once.
    static const bool initialised = [] {
        gsf_init();
        // A damaged file is told as such by the caller, not by the library on standard error.
        for (const char* domain : {"libgsf", "libgsf:msole"})
            g_log_set_handler(
                domain,
                GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE),
                [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
        return true;
    }();
    (void)initialised;
    // FALSE tells libgsf not to free the buffer, which is why `bytes` must outlive the file.
    GPointer<GsfInput> input(gsf_input_memory_new(
        reinterpret_cast<const guint8*>(bytes.constData()), gsf_off_t(bytes.size()), FALSE));
    if (!input)
        return nullptr;
    GError* error = nullptr;
    GPointer<GsfInfile> file(gsf_infile_msole_new(input.get(), &error));
    if (error)
        g_error_free(error);
    return file;
}

// A stream of the compound file's root, read whole; nullopt when there is none. A stream
// claims no more than the file holds.
std::optional<QByteArray> stream(GsfInfile* file, const char* name, qsizetype bound) {
    GPointer<GsfInput> child(gsf_infile_child_by_name(file, name));
    if (!child)
        return std::nullopt;
    const gsf_off_t size = gsf_input_size(child.get());
    // A negative size, or one over `bound`, throws before any allocation, so a damaged length
    // never makes a huge buffer.
    if (size < 0 || size > bound)
        damaged();
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    if (size > 0 &&
        !gsf_input_read(child.get(), size_t(size), reinterpret_cast<guint8*>(bytes.data())))
        damaged();
    return bytes;
}

// Every little-endian read goes through this bound check, and le32 and le64 are built from it, so
// each half is checked: le32 at 8 on a 10-byte array passes 8..9, then fails on 10..11.
std::uint16_t le16(const QByteArray& b, qsizetype at) {
    if (at < 0 || at + 2 > b.size())
        damaged();
    return std::uint16_t(uchar(b[at]) | uchar(b[at + 1]) << 8);
}
std::uint32_t le32(const QByteArray& b, qsizetype at) {
    return std::uint32_t(le16(b, at)) | std::uint32_t(le16(b, at + 2)) << 16;
}
std::uint64_t le64(const QByteArray& b, qsizetype at) {
    return std::uint64_t(le32(b, at)) | std::uint64_t(le32(b, at + 4)) << 32;
}
QByteArray le32Bytes(std::uint32_t value) {
    QByteArray out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[i] = char(value >> (8 * i));
    return out;
}

QByteArray hash(const EVP_MD* md, const QByteArray& data) {
    QByteArray out(EVP_MD_get_size(md), '\0');
    unsigned int size = 0;
    if (!EVP_Digest(data.constData(), size_t(data.size()), reinterpret_cast<uchar*>(out.data()),
                    &size, md, nullptr))
        damaged();
    return out;
}

// Hash of salt and password, rehashed `spins` times with the round's number before it.
QByteArray spunHash(const EVP_MD* md, const QByteArray& salt, const QString& password,
                    std::uint32_t spins) {
    const QByteArray utf16(reinterpret_cast<const char*>(password.utf16()), password.size() * 2);
    QByteArray h = hash(md, salt + utf16);
    const int size = EVP_MD_get_size(md);
    // Each round hashes a 4-byte little-endian round number followed by the previous hash: round 0
    // hashes 00 00 00 00 then H0, round 1 hashes 01 00 00 00 then H1.
    QByteArray round(4 + size, '\0');
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    for (std::uint32_t i = 0; i < spins; ++i) {
        for (int b = 0; b < 4; ++b)
            round[b] = char(i >> (8 * b));
        std::memcpy(round.data() + 4, h.constData(), size_t(size));
        unsigned int n = 0;
        // EVP_DigestInit_ex resets the one context every round, and the digest overwrites `h` in
        // place; its length never changes because the algorithm is the same.
        if (!ctx || !EVP_DigestInit_ex(ctx.get(), md, nullptr) ||
            !EVP_DigestUpdate(ctx.get(), round.constData(), size_t(round.size())) ||
            !EVP_DigestFinal_ex(ctx.get(), reinterpret_cast<uchar*>(h.data()), &n))
            damaged();
    }
    return h;
}

// The key length in bytes picks the AES variant, CBC when the caller passes an IV and ECB
// otherwise; any other length is reported as an unread kind, not as damage.
const EVP_CIPHER* aes(int keyBytes, bool cbc) {
    switch (keyBytes) {
    case 16:
        return cbc ? EVP_aes_128_cbc() : EVP_aes_128_ecb();
    case 24:
        return cbc ? EVP_aes_192_cbc() : EVP_aes_192_ecb();
    case 32:
        return cbc ? EVP_aes_256_cbc() : EVP_aes_256_ecb();
    default:
        unreadable(QStringLiteral("its password protection uses a key size not read here"));
    }
}

// Whole blocks decrypted without padding.
QByteArray decrypt(const QByteArray& key, const QByteArray& iv, const QByteArray& data) {
    if (data.size() % 16 != 0)
        damaged();
    const bool cbc = !iv.isEmpty();
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        EVP_CIPHER_CTX_free);
    // Sixteen spare bytes leave room for what EVP_DecryptFinal_ex may add; with padding off and
    // whole blocks it adds nothing, so `out` ends as long as `data`.
    QByteArray out(data.size() + 16, '\0');
    int n = 0, tail = 0;
    if (!ctx ||
        !EVP_DecryptInit_ex(ctx.get(), aes(int(key.size()), cbc), nullptr,
                            reinterpret_cast<const uchar*>(key.constData()),
                            cbc ? reinterpret_cast<const uchar*>(iv.constData()) : nullptr) ||
        !EVP_CIPHER_CTX_set_padding(ctx.get(), 0) ||
        !EVP_DecryptUpdate(ctx.get(), reinterpret_cast<uchar*>(out.data()), &n,
                           reinterpret_cast<const uchar*>(data.constData()), int(data.size())) ||
        !EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<uchar*>(out.data()) + n, &tail))
        damaged();
    out.truncate(n + tail);
    return out;
}

// CRYPTO_memcmp takes the same time wherever the first difference lies, so a verifier check does
// not reveal how much of it matched.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
    return a.size() == b.size() &&
           CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

// `bytes` cut or padded with 0x36 to `size`.
QByteArray fitted(QByteArray bytes, qsizetype size) {
    // A 20-byte SHA-1 digest fitted to 32 bytes gains twelve 0x36 bytes; a 64-byte SHA-512 digest
    // fitted to 32 keeps its first half.
    if (bytes.size() < size)
        bytes.append(size - bytes.size(), '\x36');
    bytes.truncate(size);
    return bytes;
}

// The package's declared size, then its encrypted bytes.
struct Payload {
    std::uint64_t size = 0;
    QByteArray data;
};
Payload payloadOf(const QByteArray& stream) {
    // The first eight bytes are the declared plain size and the rest is ciphertext, trimmed to
    // whole 16-byte blocks after the size check, so 1000 bytes become 992 and decrypt never sees a
    // partial block.
    Payload p{le64(stream, 0), stream.mid(8)};
    if (p.size > std::uint64_t(p.data.size()))
        damaged();
    p.data.truncate(p.data.size() - p.data.size() % 16);
    return p;
}

// ---- standard encryption: a binary header, AES in ECB with a SHA-1 key of 50,000 rounds

std::optional<QByteArray> decryptStandard(const QByteArray& info, const Payload& payload,
                                          const QString& password) {
    // The header size at offset 8 counts the header that starts at 12, and the verifier follows
    // it, so a 32-byte header puts the verifier at 44.
    const std::uint32_t headerSize = le32(info, 8);
    const qsizetype header = 12;
    if (headerSize < 32 || headerSize > std::uint32_t(info.size()))
        damaged();
    const std::uint32_t algorithm = le32(info, header + 8);
    const std::uint32_t hashAlgorithm = le32(info, header + 12);
    const std::uint32_t keyBits = le32(info, header + 16);
    if ((algorithm != 0x660E && algorithm != 0x660F && algorithm != 0x6610) ||
        (hashAlgorithm != 0 && hashAlgorithm != 0x8004))
        unreadable(QStringLiteral("its password protection is of a kind not read here"));
    const qsizetype verifier = header + qsizetype(headerSize);
    const std::uint32_t saltSize = le32(info, verifier);
    // The verifier needs 72 bytes: 4 for the salt size, 16 of salt, 16 of encrypted verifier, 4
    // for the hash size and 32 of encrypted hash.
    if (saltSize != 16 || verifier + 4 + 16 + 16 + 4 + 32 > info.size())
        damaged();
    const QByteArray salt = info.mid(verifier + 4, 16);
    const QByteArray encryptedVerifier = info.mid(verifier + 20, 16);
    const std::uint32_t verifierHashSize = le32(info, verifier + 36);
    const QByteArray encryptedVerifierHash = info.mid(verifier + 40, 32);
    if (verifierHashSize != 20)
        damaged();

    const EVP_MD* sha1 = EVP_sha1();
    const QByteArray h = hash(sha1, spunHash(sha1, salt, password, 50000) + le32Bytes(0));
    // Each half XORs the 20-byte base into a 64-byte block of `pad` and hashes it, so the two
    // halves give 40 bytes, hence the 40-byte limit below; 128 key bits take the first 16.
    auto derived = [&](char pad) {
        QByteArray block(64, pad);
        for (int i = 0; i < h.size(); ++i)
            block[i] = char(block[i] ^ h[i]);
        return hash(sha1, block);
    };
    const qsizetype keyBytes = qsizetype(keyBits / 8);
    if (keyBits % 8 != 0 || keyBytes > 40)
        damaged();
    const QByteArray key = (derived('\x36') + derived('\x5C')).left(keyBytes);
    const QByteArray plainVerifier = decrypt(key, {}, encryptedVerifier);
    const QByteArray verifierHash = decrypt(key, {}, encryptedVerifierHash).left(20);
    // A mismatch means the password is wrong and yields nullopt rather than an error.
    if (!sameBytes(hash(sha1, plainVerifier), verifierHash))
        return std::nullopt;
    // The payload is decrypted only once the verifier matches, and the declared size then cuts off
    // what the last block holds beyond it.
    QByteArray package = decrypt(key, {}, payload.data);
    package.truncate(qsizetype(payload.size));
    return package;
}

// ---- agile encryption: an XML description, AES in CBC, the package in 4096-byte segments

struct KeyParameters {
    QByteArray salt;
    int blockSize = 0, keyBytes = 0, hashSize = 0;
    const EVP_MD* md = nullptr;
};

QByteArray base64(const pugi::xml_node node, const char* name) {
    return QByteArray::fromBase64(QByteArray(node.attribute(name).value()));
}

// Unknown cipher, chaining or hash is an unread kind; a block size other than 16, a salt outside 1
// to 64 bytes, or a hashSize unequal to the digest's length is damage. keyBits is left to aes(),
// which rejects lengths other than 16, 24 or 32 bytes.
KeyParameters parametersOf(pugi::xml_node node) {
    KeyParameters p;
    p.salt = base64(node, "saltValue");
    p.blockSize = node.attribute("blockSize").as_int();
    p.keyBytes = node.attribute("keyBits").as_int() / 8;
    p.hashSize = node.attribute("hashSize").as_int();
    const std::string_view hashName = node.attribute("hashAlgorithm").value();
    p.md = hashName == "SHA512"   ? EVP_sha512()
           : hashName == "SHA1"   ? EVP_sha1()
           : hashName == "SHA256" ? EVP_sha256()
           : hashName == "SHA384" ? EVP_sha384()
                                  : nullptr;
    if (std::string_view(node.attribute("cipherAlgorithm").value()) != "AES" ||
        std::string_view(node.attribute("cipherChaining").value()) != "ChainingModeCBC" || !p.md)
        unreadable(QStringLiteral("its password protection is of a kind not read here"));
    if (p.blockSize != 16 || p.salt.size() < 1 || p.salt.size() > 64 ||
        p.hashSize != EVP_MD_get_size(p.md))
        damaged();
    return p;
}

std::optional<QByteArray> decryptAgile(const QByteArray& info, const Payload& payload,
                                       const QString& password) {
    pugi::xml_document doc;
    // The first eight bytes are skipped; the caller has already read the version from the first
    // four.
    const QByteArray xml = info.mid(8);
    if (!doc.load_buffer(xml.constData(), size_t(xml.size()), pugi::parse_default,
                         pugi::encoding_utf8))
        damaged();
    const pugi::xml_node encryption = doc.first_child();
    const pugi::xml_node keyData = encryption.find_child(
        [](pugi::xml_node n) { return std::string_view(n.name()).ends_with("keyData"); });
    pugi::xml_node encryptedKey;
    // Only an encryptor with the password URI counts, and of several the last one found is used.
    for (pugi::xml_node encryptor :
         encryption
             .find_child([](pugi::xml_node n) {
                 return std::string_view(n.name()).ends_with("keyEncryptors");
             })
             .children())
        if (std::string_view(encryptor.attribute("uri").value()) ==
            "http://schemas.microsoft.com/office/2006/keyEncryptor/password")
            encryptedKey = encryptor.first_child();
    if (!keyData || !encryptedKey)
        unreadable(QStringLiteral("its password protection is of a kind not read here"));
    const KeyParameters data = parametersOf(keyData);
    const KeyParameters user = parametersOf(encryptedKey);
    // A missing spinCount reads as -1 and counts as damage, as does any count above ten million,
    // which keeps a damaged file from spinning for long.
    const long long spins = encryptedKey.attribute("spinCount").as_llong(-1);
    if (spins < 0 || spins > 10000000)
        damaged();

    const QByteArray h = spunHash(user.md, user.salt, password, std::uint32_t(spins));
    // Each of the three values has its own key: the spun hash with an 8-byte block constant
    // appended, hashed, then fitted to the key length.
    auto keyFor = [&](const char* block, int size) {
        return fitted(hash(user.md, h + QByteArray(block, 8)), size);
    };
    const QByteArray iv = fitted(user.salt, user.blockSize);
    auto open = [&](const char* block, const char* attribute) {
        return decrypt(keyFor(block, user.keyBytes), iv, base64(encryptedKey, attribute));
    };
    // The input is cut to the salt's length and the expected value to the hash size, which drops
    // what their last blocks hold beyond the value; one IV, the user salt fitted to 16, serves all
    // three.
    const QByteArray input = open("\xfe\xa7\xd2\x76\x3b\x4b\x9e\x79", "encryptedVerifierHashInput")
                                 .left(user.salt.size());
    const QByteArray expected =
        open("\xd7\xaa\x0f\x6d\x30\x61\x34\x4e", "encryptedVerifierHashValue").left(user.hashSize);
    if (!sameBytes(hash(user.md, input), expected))
        return std::nullopt;
    // The intermediate key opens the package; its length comes from keyData, and a shorter
    // decryption is damage.
    const QByteArray key =
        open("\x14\x6e\x0b\xe7\xab\xac\xd0\xd6", "encryptedKeyValue").left(data.keyBytes);
    if (key.size() != data.keyBytes)
        damaged();

    QByteArray package;
    package.reserve(payload.data.size());
    constexpr qsizetype Segment = 4096;
    // Each 4096-byte segment has its own IV, the keyData hash of salt plus the segment index as 4
    // little-endian bytes, fitted to 16: a 10000-byte payload gives segments at 0, 4096 and 8192,
    // the last 1808 bytes long, indexes 0 to 2.
    for (qsizetype at = 0, index = 0; at < payload.data.size(); at += Segment, ++index) {
        const QByteArray segmentIv =
            fitted(hash(data.md, data.salt + le32Bytes(std::uint32_t(index))), data.blockSize);
        package += decrypt(key, segmentIv, payload.data.mid(at, Segment));
    }
    package.truncate(qsizetype(payload.size));
    return package;
}

} // namespace

bool holdsEncryptedPackage(const QByteArray& bytes) {
    const GPointer<GsfInfile> file = compoundFile(bytes);
    if (!file)
        return false;
    GPointer<GsfInput> info(gsf_infile_child_by_name(file.get(), "EncryptionInfo"));
    GPointer<GsfInput> package(gsf_infile_child_by_name(file.get(), "EncryptedPackage"));
    return info && package;
}

bool isProtectedBinaryDocument(const QByteArray& bytes) {
    const GPointer<GsfInfile> file = compoundFile(bytes);
    if (!file)
        return false;
    GPointer<GsfInput> word(gsf_infile_child_by_name(file.get(), "WordDocument"));
    guint8 fib[12];
    // A stream shorter than twelve bytes, or one that cannot be read, is not taken as protected.
    if (!word || gsf_input_size(word.get()) < gsf_off_t(sizeof fib) ||
        !gsf_input_read(word.get(), sizeof fib, fib))
        return false;
    // The file information block: its identifier, then fEncrypted (0x0100) and fObfuscated
    // (0x8000) among the flags at offset 10.
    const unsigned ident = fib[0] | fib[1] << 8;
    const unsigned flags = fib[10] | fib[11] << 8;
    return ident == 0xA5EC && (flags & 0x8100) != 0;
}

std::optional<QByteArray> decryptPackage(const QByteArray& bytes, const QString& password) {
    const GPointer<GsfInfile> file = compoundFile(bytes);
    if (!file)
        damaged();
    // The description is capped at 1 MiB and the package at the whole file's size.
    const std::optional<QByteArray> info = stream(file.get(), "EncryptionInfo", 1 << 20);
    const std::optional<QByteArray> package = stream(file.get(), "EncryptedPackage", bytes.size());
    if (!info || !package)
        damaged();
    const Payload payload = payloadOf(*package);
    // Version 4.4 is the XML description; minor version 2 with major 2, 3 or 4 is the binary
    // header; anything else is an unread kind.
    const std::uint16_t major = le16(*info, 0), minor = le16(*info, 2);
    if (major == 4 && minor == 4)
        return decryptAgile(*info, payload, password);
    if ((major == 2 || major == 3 || major == 4) && minor == 2)
        return decryptStandard(*info, payload, password);
    unreadable(QStringLiteral("its password protection is of a kind not read here"));
}

} // namespace engine::opc::protection
