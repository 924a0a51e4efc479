#pragma once

#include "data/locations/platform_directories.h"

#include <QDir>
#include <QHash>
#include <QString>

#include <filesystem>

namespace sk::test {

// Platform folders that a test sets; an empty text stands for a folder the platform lacks.
struct FakePlatformDirectories final : PlatformDirectories {
    QString support;
    QString documents;
    QString temporary;
    QString current;
    QHash<QString, QString> environment;

    // The folders of a home folder: "support" and "documents" made, "tmp" named only.
    static FakePlatformDirectories under(const std::filesystem::path& home) {
        FakePlatformDirectories platform;
        platform.support = QString::fromStdString((home / "support").string());
        platform.documents = QString::fromStdString((home / "documents").string());
        platform.temporary = QString::fromStdString((home / "tmp").string());
        QDir().mkpath(platform.support);
        QDir().mkpath(platform.documents);
        return platform;
    }

    QString applicationSupportDirectory() const override { return support; }
    QString documentsDirectory() const override { return documents; }
    QString temporaryDirectory() const override { return temporary; }
    QString currentDirectory() const override { return current; }
    QString environmentVariable(const char* name) const override {
        return environment.value(QString::fromUtf8(name));
    }
};

}  // namespace sk::test
