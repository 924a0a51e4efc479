#include "domain/common/digest.h"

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

// SHA-256 looked up once for the whole program (never given back): handed EVP_sha256(), each
// digest would look the implementation up again, under a lock that every thread shares.
const EVP_MD* sha256Method() {
    static EVP_MD* const method = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    if (method == nullptr) std::abort();
    return method;
}

}  // namespace

QString sha1Hex(QByteArrayView bytes) { return hexDigest(bytes, QCryptographicHash::Sha1); }
QString sha1Hex(const QString& text) { return sha1Hex(QByteArrayView(text.toUtf8())); }
QString sha256Hex(QByteArrayView bytes) {
    // OpenSSL's SHA-256 uses the processor's SHA instructions: over ten times Qt's own portable
    // one, which every package, member and attachment check goes through.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), std::size_t(bytes.size()), digest, &length, sha256Method(), nullptr) != 1) std::abort();
    return hexOf(digest, length);
}
QString sha256Hex(const QByteArray& bytes) { return sha256Hex(QByteArrayView(bytes)); }
QString sha256Hex(const QString& text) { return sha256Hex(QByteArrayView(text.toUtf8())); }

struct Sha256Stream::Context {
    EVP_MD_CTX* digest = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(digest); }
};

Sha256Stream::Sha256Stream() : context_(std::make_unique<Context>()) {
    if (context_->digest == nullptr || EVP_DigestInit_ex(context_->digest, sha256Method(), nullptr) != 1) std::abort();
}

Sha256Stream::~Sha256Stream() = default;

void Sha256Stream::addData(QByteArrayView bytes) {
    if (EVP_DigestUpdate(context_->digest, bytes.data(), std::size_t(bytes.size())) != 1) std::abort();
}

QString Sha256Stream::hexResult() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context_->digest, digest, &length) != 1) std::abort();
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
