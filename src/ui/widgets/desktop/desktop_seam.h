#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

class QDialog;
class QWidget;

namespace sk {

// What a file dialog asks: its title, the folder it opens in (empty: the desktop's choice) and
// its name filters, each in QFileDialog's form ("Images (*.png *.jpg)"), the first one chosen.
struct FileDialogRequest {
    QString title;
    QString folder;
    QStringList nameFilters;

    bool operator==(const FileDialogRequest&) const = default;
};

// What a save dialog asks besides: the file name it proposes.
struct SaveFileRequest {
    FileDialogRequest dialog;
    QString suggestedName;

    bool operator==(const SaveFileRequest&) const = default;
};

// Everything a screen asks of the desktop, in one place: the file dialogs, the clipboard and the
// modal dialogs a teacher answers. Screens get it through their constructor and never open a
// QFileDialog, touch QClipboard or call exec() themselves, so that a test can answer every
// question ahead and see what was asked. Every call blocks until the teacher has answered (the
// dialogs run their own event loop); `parent` is the window the dialog belongs to and may be
// null. Main thread only.
class DesktopSeam {
public:
    virtual ~DesktopSeam() = default;

    // The files the teacher picked: one path (`many` false) or any number; empty when cancelled.
    virtual QStringList openFiles(QWidget* parent, const FileDialogRequest& request, bool many) = 0;
    // One picture file (the common picture formats), or none when cancelled.
    virtual std::optional<QString> pickImage(QWidget* parent, const QString& title) = 0;
    // Where to save, or none when cancelled. The path is as the teacher chose it; the caller adds
    // no extension and decides what to do when the file exists, so the dialog asks nothing then.
    virtual std::optional<QString> saveFile(QWidget* parent, const SaveFileRequest& request) = 0;

    // The clipboard's text (empty when it holds none) and picture (null when it holds none).
    virtual QString clipboardText() const = 0;
    virtual void setClipboardText(const QString& text) = 0;
    virtual QImage clipboardImage() const = 0;
    virtual void setClipboardImage(const QImage& image) = 0;

    // Shows the dialog modally and answers its result code (QDialog::Accepted, Rejected or what it
    // passed to done()). The dialog stays the caller's; read what it holds after the answer.
    virtual int runModal(QDialog& dialog) = 0;

    // Hands an address to the desktop's own application for it (the browser, the mail program);
    // answers whether the desktop took it. An address nothing opens answers false.
    virtual bool openUrl(const QUrl& address) = 0;
};

// The extensions of the picture files a teacher may pick, lower case and without the dot.
QStringList pictureFileExtensions();
// The same as one name filter ("Images (*.png *.jpg ...)").
QString pictureNameFilter();

// The desktop itself: QFileDialog's native dialogs, the system clipboard and QDialog::exec().
class SystemDesktop final : public DesktopSeam {
public:
    QStringList openFiles(QWidget* parent, const FileDialogRequest& request, bool many) override;
    std::optional<QString> pickImage(QWidget* parent, const QString& title) override;
    std::optional<QString> saveFile(QWidget* parent, const SaveFileRequest& request) override;
    QString clipboardText() const override;
    void setClipboardText(const QString& text) override;
    QImage clipboardImage() const override;
    void setClipboardImage(const QImage& image) override;
    int runModal(QDialog& dialog) override;
    bool openUrl(const QUrl& address) override;
};

}  // namespace sk
