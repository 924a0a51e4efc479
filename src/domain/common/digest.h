#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace sk {

// Lower-case hexadecimal digests of bytes; texts are digested as their UTF-8 bytes.
QString sha1Hex(QByteArrayView bytes);
QString sha1Hex(const QString& text);
QString sha256Hex(QByteArrayView bytes);
QString sha256Hex(const QByteArray& bytes);
QString sha256Hex(const QString& text);

// True only for 64 lower-case hexadecimal characters. A SHA-256 that names a file is accepted
// only in this form; anything else counts as absent, so outside input cannot steer a path.
bool isSha256Hex(QStringView text);

}  // namespace sk
