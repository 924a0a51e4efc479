#include "ui/widgets/platform/desktop_share_sheet.h"

#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/platform/share_file_dialog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrlQuery>

namespace sk {

DesktopShareSheet::DesktopShareSheet(DesktopSeam& desktop, QString shareFolder, UrlOpener openUrl)
    : desktop_(desktop), shareFolder_(std::move(shareFolder)), openUrl_(std::move(openUrl)) {
    if (!openUrl_) openUrl_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

Result<QString, QString> DesktopShareSheet::writeShared(const QString& fileName, const QByteArray& bytes) {
    // Only a plain name inside the share folder: no folder part of the name is followed.
    const QString name = QFileInfo(fileName).fileName();
    if (name.isEmpty() || name == QLatin1String("..") || name == QLatin1String("."))
        return Failure(QStringLiteral("the file has no name"));
    // A relative folder would be one of wherever the program was started from.
    if (shareFolder_.isEmpty() || QDir::isRelativePath(shareFolder_))
        return Failure(QStringLiteral("there is no share folder"));
    if (!QDir().mkpath(shareFolder_)) return Failure(QStringLiteral("the share folder could not be made"));
    // Only the latest share waits here: the files of earlier ones, of this run or an earlier one,
    // go first. The folder is the program's own, so nothing else is touched.
    QDir folder(shareFolder_);
    for (const QString& earlier : folder.entryList(QDir::Files | QDir::Hidden)) folder.remove(earlier);
    const QString path = folder.filePath(name);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Failure(file.errorString());
    return Success(path);
}

QCoro::Task<Result<bool, QString>> DesktopShareSheet::shareFile(QString fileName, QByteArray bytes) {
    const auto written = writeShared(fileName, bytes);
    if (written.isFailure()) co_return Failure(written.error());
    const QString sharedName = QFileInfo(written.value()).fileName();

    ShareFileDialog dialog(sharedName, QApplication::activeWindow());
    const int choice = desktop_.runModal(dialog);
    if (choice != ShareFileDialog::openFolder && choice != ShareFileDialog::email) {
        QFile::remove(written.value());
        co_return Success(false);
    }
    if (choice == ShareFileDialog::email) {
        QUrl mail(QStringLiteral("mailto:"));
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("subject"), sharedName);
        mail.setQuery(query);
        openUrl_(mail);
    }
    openUrl_(QUrl::fromLocalFile(shareFolder_));
    co_return Success(true);
}

}  // namespace sk
