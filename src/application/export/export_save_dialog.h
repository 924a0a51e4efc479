#pragma once

#include <QString>

#include <optional>

namespace sk {

// Asks the teacher where an export goes, through the desktop's save dialog, whose form lives
// with the widgets and is handed in when the program starts. Main thread only.
class ExportSaveDialog {
public:
    virtual ~ExportSaveDialog() = default;

    // The dialog titled `title` ("Save PDF"), proposing `suggestedName` and allowing files of
    // `extension` only (without its dot: "pdf"). The path as chosen, none when it was closed.
    virtual std::optional<QString> askSavePath(const QString& title, const QString& suggestedName,
                                               const QString& extension) = 0;
};

}  // namespace sk
