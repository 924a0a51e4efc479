#include "application/attachments/content_addressed_folder.h"

#include "domain/common/digest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace sk {
namespace {

Failure<ContentFileError> ioError(const QString& path, const QString& reason) {
    return Failure(ContentFileError{ContentFileError::ioError, path + QStringLiteral(": ") + reason});
}

}  // namespace

QString toText(const ContentFileError& error) {
    static const char* const names[] = {"invalidHash", "missing", "ioError"};
    QString text = QStringLiteral("ContentFileError.") + QLatin1String(names[error.kind]);
    if (!error.detail.isEmpty()) text += QStringLiteral(": ") + error.detail;
    return text;
}

Result<QString, ContentFileError> ContentAddressedFolder::pathFor(QStringView sha256) const {
    if (!isSha256Hex(sha256)) {
        return Failure(ContentFileError{ContentFileError::invalidHash, sha256.left(80).toString()});
    }
    const QString shard = root_ + QLatin1Char('/') + sha256.left(2).toString();
    if (!QDir().mkpath(shard)) return ioError(shard, QStringLiteral("the folder could not be made"));
    return Success(shard + QLatin1Char('/') + sha256.toString());
}

Result<QByteArray, ContentFileError> ContentAddressedFolder::read(QStringView sha256) const {
    const auto path = pathFor(sha256);
    if (path.isFailure()) return Failure(path.error());
    QFile file(path.value());
    if (!file.exists()) return Failure(ContentFileError{ContentFileError::missing, path.value()});
    if (!file.open(QIODevice::ReadOnly)) return ioError(path.value(), file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return ioError(path.value(), file.errorString());
    return Success(std::move(bytes));
}

Result<bool, ContentFileError> ContentAddressedFolder::holdsContent(QStringView sha256) const {
    const auto bytes = read(sha256);
    if (bytes.isSuccess()) return Success(sha256Hex(bytes.value()) == sha256);
    if (bytes.error() == ContentFileError::missing) return Success(false);
    return Failure(bytes.error());
}

Result<Unit, ContentFileError> ContentAddressedFolder::write(QStringView sha256, QByteArrayView bytes) const {
    const auto path = pathFor(sha256);
    if (path.isFailure()) return Failure(path.error());
    QSaveFile file(path.value());
    if (!file.open(QIODevice::WriteOnly)) return ioError(path.value(), file.errorString());
    if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return ioError(path.value(), reason);
    }
    if (!file.commit()) return ioError(path.value(), file.errorString());
    return Success(Unit{});
}

Result<Unit, ContentFileError> ContentAddressedFolder::writeIfMissing(QStringView sha256,
                                                                      QByteArrayView bytes) const {
    const auto path = pathFor(sha256);
    if (path.isFailure()) return Failure(path.error());
    if (QFileInfo::exists(path.value())) return Success(Unit{});
    return write(sha256, bytes);
}

Result<Unit, ContentFileError> ContentAddressedFolder::remove(QStringView sha256) const {
    const auto path = pathFor(sha256);
    if (path.isFailure()) return Failure(path.error());
    QFile file(path.value());
    if (file.exists() && !file.remove()) return ioError(path.value(), file.errorString());
    return Success(Unit{});
}

}  // namespace sk
