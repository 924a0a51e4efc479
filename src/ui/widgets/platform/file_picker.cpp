/*
 * Builds the open dialog's filter from a request, turns the chosen paths into picked files without
 * opening them, and reads a file's bytes only when asked. The reading coroutine answers at once
 * from bytes already present and otherwise reads the path in a background worker, with the same
 * size cap on both ways.
 */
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
        // An extension without letters, such as "123", is the same in both cases and gets one
        // pattern.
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
    if (file.bytes) {
        if (maxBytes && file.bytes->size() > *maxBytes) co_return std::nullopt;
        co_return file.bytes;
    }
    if (file.path.isEmpty()) co_return std::nullopt;
    // The path and the cap are copied into the task, so the worker shares nothing with the
    // coroutine.
    auto read = runInBackground<QByteArray>("readPickedFile", [path = file.path, maxBytes]() -> std::optional<QByteArray> {
        QFile opened(path);
        if (!opened.open(QIODevice::ReadOnly)) return std::nullopt;
        if (maxBytes && opened.size() > *maxBytes) return std::nullopt;
        // A file that grows while it is read stops one byte past the cap and is refused as well.
        QByteArray bytes = maxBytes ? opened.read(*maxBytes + 1) : opened.readAll();
        if (maxBytes && bytes.size() > *maxBytes) return std::nullopt;
        // A failed read can still return some bytes or none, so only the error state tells it from
        // a short or empty file.
        if (opened.error() != QFileDevice::NoError) return std::nullopt;
        return bytes;
    });
    co_return co_await std::move(read);
}

}  // namespace sk
