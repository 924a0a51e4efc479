#include "domain/common/digest.h"

#include "core/libraries/lazy_library.h"

#include <QCryptographicHash>
#include <QFile>

#include <openssl/evp.h>

#include <cstdlib>

namespace sk {
namespace {

QString hexDigest(QByteArrayView bytes, QCryptographicHash::Algorithm algorithm) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, algorithm).toHex());
}

QString hexOf(const unsigned char* digest, unsigned int length) {
    return QString::fromLatin1(QByteArray::fromRawData(reinterpret_cast<const char*>(digest), qsizetype(length)).toHex());
}

// libcrypto is loaded at the first SHA-256, not at start: every library the program links is
// mapped and relocated before its first window, and the first window takes no digest. Without the
// library (installed with the program) no package, member or attachment could be checked, so the
// program stops with the reason.
struct OpenSsl {
    decltype(&EVP_Digest) digest = nullptr;
    decltype(&EVP_MD_CTX_new) contextNew = nullptr;
    decltype(&EVP_MD_CTX_free) contextFree = nullptr;
    decltype(&EVP_DigestInit_ex) init = nullptr;
    decltype(&EVP_DigestUpdate) update = nullptr;
    decltype(&EVP_DigestFinal_ex) finish = nullptr;
    // SHA-256 looked up once for the whole program (never given back): handed EVP_sha256(), each
    // digest would look the implementation up again, under a lock that every thread shares.
    const EVP_MD* sha256 = nullptr;
};

const OpenSsl& openSsl() {
    static const OpenSsl loaded = [] {
        LazyLibrary library(QStringLiteral("crypto"), 3);
        OpenSsl functions;
        decltype(&EVP_MD_fetch) fetch = nullptr;
        library.require("EVP_MD_fetch", fetch);
        library.require("EVP_Digest", functions.digest);
        library.require("EVP_MD_CTX_new", functions.contextNew);
        library.require("EVP_MD_CTX_free", functions.contextFree);
        library.require("EVP_DigestInit_ex", functions.init);
        library.require("EVP_DigestUpdate", functions.update);
        library.require("EVP_DigestFinal_ex", functions.finish);
        functions.sha256 = fetch(nullptr, "SHA256", nullptr);
        if (functions.sha256 == nullptr) std::abort();
        return functions;
    }();
    return loaded;
}

}  // namespace

QString sha1Hex(QByteArrayView bytes) { return hexDigest(bytes, QCryptographicHash::Sha1); }
QString sha1Hex(const QString& text) { return sha1Hex(QByteArrayView(text.toUtf8())); }
QString sha256Hex(QByteArrayView bytes) {
    // OpenSSL's SHA-256 uses the processor's SHA instructions: over ten times Qt's own portable
    // one, which every package, member and attachment check goes through.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    const OpenSsl& ssl = openSsl();
    if (ssl.digest(bytes.data(), std::size_t(bytes.size()), digest, &length, ssl.sha256, nullptr) != 1) std::abort();
    return hexOf(digest, length);
}
QString sha256Hex(const QByteArray& bytes) { return sha256Hex(QByteArrayView(bytes)); }
QString sha256Hex(const QString& text) { return sha256Hex(QByteArrayView(text.toUtf8())); }

struct Sha256Stream::Context {
    const OpenSsl& ssl = openSsl();
    EVP_MD_CTX* digest = ssl.contextNew();
    ~Context() { ssl.contextFree(digest); }
};

Sha256Stream::Sha256Stream() : context_(std::make_unique<Context>()) {
    if (context_->digest == nullptr || context_->ssl.init(context_->digest, context_->ssl.sha256, nullptr) != 1)
        std::abort();
}

Sha256Stream::~Sha256Stream() = default;

void Sha256Stream::addData(QByteArrayView bytes) {
    if (context_->ssl.update(context_->digest, bytes.data(), std::size_t(bytes.size())) != 1) std::abort();
}

QString Sha256Stream::hexResult() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (context_->ssl.finish(context_->digest, digest, &length) != 1) std::abort();
    return hexOf(digest, length);
}

std::optional<QString> fileSha256(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    Sha256Stream hash;
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 read = file.read(block.data(), block.size());
        if (read < 0) return std::nullopt;
        if (read == 0) break;
        hash.addData(QByteArrayView(block.constData(), qsizetype(read)));
    }
    return hash.hexResult();
}

bool isSha256Hex(QStringView text) {
    if (text.size() != 64) return false;
    for (const QChar c : text) {
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool letter = c >= QLatin1Char('a') && c <= QLatin1Char('f');
        if (!digit && !letter) return false;
    }
    return true;
}

}  // namespace sk
