#pragma once

#include "support/temp_dir.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace sk::test {

// Writes `bytes` to the file `name` in `folder` and gives its path.
inline QString writeFileIn(const TempDir& folder, const char* name, const QByteArray& bytes) {
    const QString path = QString::fromStdString((folder / name).string());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name;
    file.write(bytes);
    return path;
}

}  // namespace sk::test
