#pragma once

#include "data/locations/platform_directories.h"

#include <QHash>
#include <QString>

namespace sk::test {

// Platform folders that a test sets; an empty text stands for a folder the platform lacks.
struct FakePlatformDirectories final : PlatformDirectories {
    QString support;
    QString documents;
    QString temporary;
    QString current;
    QHash<QString, QString> environment;

    QString applicationSupportDirectory() const override { return support; }
    QString documentsDirectory() const override { return documents; }
    QString temporaryDirectory() const override { return temporary; }
    QString currentDirectory() const override { return current; }
    QString environmentVariable(const char* name) const override {
        return environment.value(QString::fromUtf8(name));
    }
};

}  // namespace sk::test
