/*
 * Hashes a file by letting QCryptographicHash read the open device itself; a failed read gives
 * none, not a partial digest.
 */
#include "application/update/file_sha256.h"

#include <QCryptographicHash>
#include <QFile>

namespace sk {

std::optional<QString> fileSha256(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file)) return std::nullopt;
    return QString::fromLatin1(hash.result().toHex());
}

}  // namespace sk
