/*
 * Answers each folder lookup straight from Qt and keeps nothing, so a changed environment shows at
 * the next call.
 */
#include "data/locations/platform_directories.h"

#include <QDir>
#include <QStandardPaths>

namespace sk {

QString SystemPlatformDirectories::applicationSupportDirectory() const {
    // The path is built from the application's organization and program names, so these must be
    // set before start-up asks.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString SystemPlatformDirectories::documentsDirectory() const {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString SystemPlatformDirectories::temporaryDirectory() const { return QDir::tempPath(); }

QString SystemPlatformDirectories::currentDirectory() const { return QDir::currentPath(); }

QString SystemPlatformDirectories::environmentVariable(const char* name) const {
    return qEnvironmentVariable(name);
}

}  // namespace sk
