#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class QWidget;

namespace sk {

class DesktopSeam;

// What a file pick asks for: the dialog's title, the name of its one filter ("PDF") and the file
// extensions it lets through (lower case, without the dot, in the order shown), and whether
// several files may be picked at once.
struct FilePickRequest {
    QString title;
    QString filterName;
    QStringList extensions;
    bool many = false;

    bool operator==(const FilePickRequest&) const = default;
};

// One picked file: its name without the folder, where it is (empty when the picker handed over
// bytes only) and its bytes when the picker read them already (none: read them from the path).
struct PickedFile {
    QString name;
    QString path;
    std::optional<QByteArray> bytes;

    bool operator==(const PickedFile&) const = default;
};

// Where a screen lets the teacher pick files from: the desktop's open dialog in the program, a
// scripted picker in tests. Blocks until the teacher has answered; `parent` is the window the
// dialog belongs to and may be null. Main thread only.
class FilePicker {
public:
    virtual ~FilePicker() = default;

    // The picked files in the order the picker gives them; empty when cancelled.
    virtual std::vector<PickedFile> pickFiles(QWidget* parent, const FilePickRequest& request) = 0;
};

// The name filter of a request in QFileDialog's form: "PDF (*.pdf *.PDF)". Each extension is
// given in lower and upper case, since the desktop's dialog tells the cases apart.
QString fileNameFilter(const FilePickRequest& request);

// The desktop's open dialog, through the desktop seam: names and paths, no bytes.
class DesktopFilePicker final : public FilePicker {
public:
    // `desktop` must outlive the picker.
    explicit DesktopFilePicker(DesktopSeam& desktop) : desktop_(desktop) {}

    std::vector<PickedFile> pickFiles(QWidget* parent, const FilePickRequest& request) override;

private:
    DesktopSeam& desktop_;
};

// The bytes of a picked file: those the picker handed over, else the file at its path, read in
// a background worker. None when there is neither, or the file cannot be read; with `maxBytes`,
// none too for a file larger than that, refused before it is read.
QCoro::Task<std::optional<QByteArray>> readPickedFile(PickedFile file, std::optional<qint64> maxBytes = std::nullopt);

}  // namespace sk
