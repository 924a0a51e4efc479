/*
 * Answers the seam's requests with Qt's static file dialogs, the application clipboard,
 * QDialog::exec() and QDesktopServices. Qt reports a cancelled dialog as an empty path or list;
 * the single-path methods turn that into an empty list or nullopt. pickImage() goes through
 * openFiles() with a filter built from pictureFileExtensions(), so a format added there reaches
 * the dialog too. SystemDesktop keeps no state between calls.
 */
#include "ui/widgets/desktop/desktop_seam.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>

namespace sk {
namespace {

// Gives the free function pictureNameFilter() a translation context, as it has no QObject whose
// tr() it could use.
class DesktopTexts {
    Q_DECLARE_TR_FUNCTIONS(DesktopTexts)
public:
    static QString images() { return tr("Images"); }
};

// QFileDialog takes its filters as one string, separated by two semicolons.
QString joinedFilters(const QStringList& filters) { return filters.join(QStringLiteral(";;")); }

// The folder a dialog opens in, with the proposed file name when there is one.
QString startPath(const QString& folder, const QString& name = {}) {
    if (name.isEmpty()) return folder;
    // Folder "/tmp" and name "a.pdf" give "/tmp/a.pdf"; without a folder the bare name still
    // proposes the file name.
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

}  // namespace

QStringList pictureFileExtensions() {
    return {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
            QStringLiteral("webp"), QStringLiteral("gif"), QStringLiteral("bmp")};
}

QString pictureNameFilter() {
    QStringList patterns;
    for (const QString& extension : pictureFileExtensions()) patterns << QStringLiteral("*.") + extension;
    return DesktopTexts::images() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QStringList SystemDesktop::openFiles(QWidget* parent, const FileDialogRequest& request, bool many) {
    const QString filters = joinedFilters(request.nameFilters);
    if (many) return QFileDialog::getOpenFileNames(parent, request.title, request.folder, filters);
    const QString path = QFileDialog::getOpenFileName(parent, request.title, request.folder, filters);
    // A cancel must not become a list holding one empty string: pickImage() takes a list that is
    // not empty as a picked file.
    return path.isEmpty() ? QStringList() : QStringList{path};
}

std::optional<QString> SystemDesktop::pickImage(QWidget* parent, const QString& title) {
    const QStringList picked = openFiles(parent, {title, {}, {pictureNameFilter()}}, false);
    if (picked.isEmpty()) return std::nullopt;
    return picked.first();
}

std::optional<QString> SystemDesktop::saveFile(QWidget* parent, const SaveFileRequest& request) {
    // The null argument means that the filter chosen in the dialog is not reported back.
    const QString path = QFileDialog::getSaveFileName(parent, request.dialog.title,
                                                      startPath(request.dialog.folder, request.suggestedName),
                                                      joinedFilters(request.dialog.nameFilters), nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty()) return std::nullopt;
    return path;
}

QString SystemDesktop::clipboardText() const { return QApplication::clipboard()->text(); }

void SystemDesktop::setClipboardText(const QString& text) { QApplication::clipboard()->setText(text); }

QImage SystemDesktop::clipboardImage() const { return QApplication::clipboard()->image(); }

void SystemDesktop::setClipboardImage(const QImage& image) { QApplication::clipboard()->setImage(image); }

int SystemDesktop::runModal(QDialog& dialog) { return dialog.exec(); }

bool SystemDesktop::openUrl(const QUrl& address) { return QDesktopServices::openUrl(address); }

}  // namespace sk
