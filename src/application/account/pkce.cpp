/*
 * Makes the random values for a sign-in that returns by a link. A new pair draws its verifier
 * first and derives the challenge from it, so the two always match.
 */
#include "application/account/pkce.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace sk {

QString pkceChallengeOf(const QString& verifier) {
    return QString::fromLatin1(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

PkcePair newPkcePair() {
    static const QByteArray unreserved = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    QString verifier;
    // bounded() excludes its upper limit, so the index stays inside the alphabet.
    for (int i = 0; i < 64; ++i)
        verifier += QChar(unreserved[QRandomGenerator::system()->bounded(int(unreserved.size()))]);
    return {verifier, pkceChallengeOf(verifier)};
}

QString newSignInState() {
    QByteArray raw(32, Qt::Uninitialized);
    // Values 0 to 255 fill every byte left uninitialised above; the 32 bytes encode to 43
    // characters.
    for (char& byte : raw) byte = char(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

}  // namespace sk
