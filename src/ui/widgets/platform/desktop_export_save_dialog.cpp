/*
 * Turns an export's file extension into the dialog's single name filter and leaves the asking to
 * the desktop seam, whose answer is returned unchanged.
 */
#include "ui/widgets/platform/desktop_export_save_dialog.h"

#include "ui/widgets/desktop/desktop_seam.h"

#include <QApplication>

namespace sk {

std::optional<QString> DesktopExportSaveDialog::askSavePath(const QString& title, const QString& suggestedName,
                                                            const QString& extension) {
    const QString filter = extension.toUpper() + QStringLiteral(" (*.") + extension + QLatin1Char(')');
    return desktop_.saveFile(QApplication::activeWindow(), {{title, {}, {filter}}, suggestedName});
}

}  // namespace sk
