#include "domain/common/digest.h"

#include <QCryptographicHash>

#include <openssl/evp.h>

#include <cstdlib>

namespace sk {
namespace {

QString hexDigest(QByteArrayView bytes, QCryptographicHash::Algorithm algorithm) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, algorithm).toHex());
}

}  // namespace

QString sha1Hex(QByteArrayView bytes) { return hexDigest(bytes, QCryptographicHash::Sha1); }
QString sha1Hex(const QString& text) { return sha1Hex(QByteArrayView(text.toUtf8())); }
QString sha256Hex(QByteArrayView bytes) {
    // OpenSSL's SHA-256 uses the processor's SHA instructions: over ten times Qt's own portable
    // one, which every package, member and attachment check goes through.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), std::size_t(bytes.size()), digest, &length, EVP_sha256(), nullptr) != 1) std::abort();
    return QString::fromLatin1(QByteArray::fromRawData(reinterpret_cast<const char*>(digest), qsizetype(length)).toHex());
}
QString sha256Hex(const QByteArray& bytes) { return sha256Hex(QByteArrayView(bytes)); }
QString sha256Hex(const QString& text) { return sha256Hex(QByteArrayView(text.toUtf8())); }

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
