#pragma once

#include "application/export/export_error.h"
#include "application/export/export_save_dialog.h"
#include "domain/common/result.h"

#include <QByteArray>
#include <QString>

namespace sk {

// Asks the teacher where an export goes and writes it there: the dialog titled `title`,
// proposing `suggestedName` and allowing files of `extension` (without its dot: "pdf"). The
// chosen folder is made with its missing parents; the file goes under a name that replaces
// nothing ("Report (1).pdf" beside an existing "Report.pdf"), chosen just before the write,
// through a temporary file renamed into place, so a failed write leaves nothing behind. The
// chosen name keeps the extension the teacher typed. Answers the path written; `cancelled` when
// the dialog was closed or answered an empty path (nothing is written); `fileSave` naming the
// suggested file when the folder or the file could not be made. Main thread only.
[[nodiscard]] Result<QString, ExportError> saveExportWithDialog(ExportSaveDialog& dialog, const QString& title,
                                                                const QString& suggestedName, const QByteArray& bytes,
                                                                const QString& extension);

}  // namespace sk
