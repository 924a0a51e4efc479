#include "data/locations/data_folder_trash.h"

#include "data/locations/app_directories.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QtConcurrent/QtConcurrentRun>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace sk {
namespace {

// remove_all takes a link away and never what it points at; what cannot be removed now waits
// for the next start.
void removeEach(const QStringList& paths) {
    for (const QString& path : paths) {
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(QFile::encodeName(path).toStdString()), ignored);
    }
}

}  // namespace

DataFolderTrash::DataFolderTrash(const QString& dataFolder)
    : root_(dataFolder + QLatin1Char('/') + app_data_folder::trash) {}

QString DataFolderTrash::makePlace() const {
    if (!QDir().mkpath(root_)) return {};
    QByteArray pattern = QFile::encodeName(root_ + QStringLiteral("/XXXXXX"));
    if (!::mkdtemp(pattern.data())) return {};
    return QFile::decodeName(pattern);
}

QFuture<void> DataFolderTrash::removeInBackground(const QString& place) {
    return QtConcurrent::run(removeEach, QStringList{place});
}

QFuture<void> DataFolderTrash::emptyInBackground() const {
    // Listed here, so that a place made after this call is never removed while it is filled.
    QStringList leftOver;
    const QDir trash(root_);
    for (const QString& name : trash.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        leftOver << trash.filePath(name);
    if (leftOver.isEmpty()) return QtFuture::makeReadyFuture();
    return QtConcurrent::run(removeEach, leftOver);
}

}  // namespace sk
