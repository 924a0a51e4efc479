#include "ui/widgets/platform/file_picker.h"

#include "application/images/background_work.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QFile>
#include <QFileInfo>

namespace sk {

QString fileNameFilter(const FilePickRequest& request) {
    QStringList patterns;
    for (const QString& extension : request.extensions) {
        patterns << QStringLiteral("*.") + extension.toLower();
        if (extension.toUpper() != extension.toLower()) patterns << QStringLiteral("*.") + extension.toUpper();
    }
    return request.filterName + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

std::vector<PickedFile> DesktopFilePicker::pickFiles(QWidget* parent, const FilePickRequest& request) {
    std::vector<PickedFile> picked;
    for (const QString& path : desktop_.openFiles(parent, {request.title, {}, {fileNameFilter(request)}}, request.many))
        picked.push_back({QFileInfo(path).fileName(), path, std::nullopt});
    return picked;
}

QCoro::Task<std::optional<QByteArray>> readPickedFile(PickedFile file, std::optional<qint64> maxBytes) {
    if (file.bytes) co_return maxBytes ? file.bytes->left(*maxBytes) : file.bytes;
    if (file.path.isEmpty()) co_return std::nullopt;
    auto read = runInBackground<QByteArray>("readPickedFile", [path = file.path, maxBytes]() -> std::optional<QByteArray> {
        QFile opened(path);
        if (!opened.open(QIODevice::ReadOnly)) return std::nullopt;
        QByteArray bytes = maxBytes ? opened.read(*maxBytes) : opened.readAll();
        if (opened.error() != QFileDevice::NoError) return std::nullopt;
        return bytes;
    });
    co_return co_await std::move(read);
}

}  // namespace sk
