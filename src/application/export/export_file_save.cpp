/*
 * Takes finished bytes to a place the teacher picks: it asks for a path, makes the folder, finds a
 * free name, writes, and answers the path really used, which can differ from the chosen one.
 */
#include "application/export/export_file_save.h"

#include "application/export/export_file_names.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

namespace sk {

Result<QString, ExportError> saveExportWithDialog(ExportSaveDialog& dialog, const QString& title,
                                                  const QString& suggestedName, const QByteArray& bytes,
                                                  const QString& extension) {
    const std::optional<QString> chosen = dialog.askSavePath(title, suggestedName, extension);
    if (!chosen || chosen->isEmpty()) return Failure(ExportError::cancelled());
    if (!QDir().mkpath(QFileInfo(*chosen).absolutePath()))
        return Failure(ExportError::fileSave(suggestedName, QStringLiteral("the folder could not be made")));
    // The free name is chosen just before the write, so a file made meanwhile is not replaced.
    const QString path =
        resolveNonConflictingSavePath(*chosen, [](const QString& candidate) { return QFileInfo::exists(candidate); });
    QSaveFile file(path);
    // The count written is compared with the size, so a short write fails too. A return before
    // commit() lets QSaveFile discard its temporary file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Failure(ExportError::fileSave(suggestedName, file.errorString()));
    return Success(path);
}

}  // namespace sk
