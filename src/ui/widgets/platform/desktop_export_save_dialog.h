#pragma once

#include "application/export/export_save_dialog.h"

namespace sk {

class DesktopSeam;

// The exports' save dialog over the desktop seam, belonging to the active window: the format's
// files as its only filter ("PDF (*.pdf)").
class DesktopExportSaveDialog final : public ExportSaveDialog {
public:
    // `desktop` must outlive the dialog.
    explicit DesktopExportSaveDialog(DesktopSeam& desktop) : desktop_(desktop) {}

    std::optional<QString> askSavePath(const QString& title, const QString& suggestedName,
                                       const QString& extension) override;

private:
    DesktopSeam& desktop_;
};

}  // namespace sk
