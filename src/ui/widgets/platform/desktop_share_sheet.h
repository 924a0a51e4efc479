#pragma once

#include "application/export/export_share_sheet.h"

#include <QUrl>

#include <functional>

namespace sk {

class DesktopSeam;

// The desktop has no share sheet: the file is written into the program's own share folder and a
// small dialog (ShareFileDialog) offers to open that folder or to start an e-mail (subject: the
// file name) and then open the folder, to attach it. Only the file of the latest share is kept
// there, and a dismissed share leaves none. Main thread only.
class DesktopShareSheet final : public ExportShareSheet {
public:
    using UrlOpener = std::function<bool(const QUrl&)>;

    // `desktop` must outlive the sheet; `shareFolder` is absolute (empty when the desktop has no
    // temporary folder: every share then fails); `openUrl` is QDesktopServices::openUrl unless a
    // test answers it.
    DesktopShareSheet(DesktopSeam& desktop, QString shareFolder, UrlOpener openUrl = {});

    // False when the dialog was dismissed (its file is removed again); a failure when the file
    // could not be written.
    QCoro::Task<Result<bool, QString>> shareFile(QString fileName, QByteArray bytes) override;

private:
    Result<QString, QString> writeShared(const QString& fileName, const QByteArray& bytes);

    DesktopSeam& desktop_;
    QString shareFolder_;
    UrlOpener openUrl_;
};

}  // namespace sk
