#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>

namespace sk {

// Lower-case hexadecimal digests of bytes; texts are digested as their UTF-8 bytes.
QString sha1Hex(QByteArrayView bytes);
QString sha1Hex(const QString& text);
QString sha256Hex(QByteArrayView bytes);
QString sha256Hex(const QByteArray& bytes);
QString sha256Hex(const QString& text);

// A SHA-256 over bytes handed in pieces, for what is never whole in memory.
class Sha256Stream {
public:
    Sha256Stream();
    ~Sha256Stream();
    Sha256Stream(const Sha256Stream&) = delete;
    Sha256Stream& operator=(const Sha256Stream&) = delete;

    void addData(QByteArrayView bytes);
    // The digest of everything added, in lower-case hexadecimal; the stream is used up.
    QString hexResult();

private:
    struct Context;
    std::unique_ptr<Context> context_;
};

// The SHA-256 of the file's bytes, read from disk in blocks (never whole in memory); none when
// the file cannot be read. Safe from any thread.
std::optional<QString> fileSha256(const QString& path);

// True only for 64 lower-case hexadecimal characters. A SHA-256 that names a file is accepted
// only in this form; anything else counts as absent, so outside input cannot steer a path.
bool isSha256Hex(QStringView text);

}  // namespace sk
