#pragma once

#include "features/builder/form_builder_controller.h"
#include "support/temp_dir.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace sk::test {

// The teacher's side of a builder's picture pick: files written into the test's folder, the
// file dialog answering a path and the crop dialog answering a picture, with what each was asked.
class RecordedPicturePicks {
protected:
    // A file of `bytes` in the test's folder.
    QString pictureFile(const QByteArray& bytes, const char* name = "picked.png") {
        const QString path = QString::fromStdString((files / name).string());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // A pick of `path` whose crop gives `cropped`; `during` runs while the crop dialog is open.
    ArtworkPickPrompts promptsOf(std::optional<QString> path, std::optional<QByteArray> cropped,
                                 std::function<void()> during = {}) {
        ArtworkPickPrompts prompts;
        prompts.pickFile = [this, path] {
            ++filePicks;
            return path;
        };
        prompts.crop = [this, cropped, during](const QByteArray& picture) {
            cropSources << picture.size();
            if (during) during();
            return cropped;
        };
        return prompts;
    }

    TempDir files;
    int filePicks = 0;
    QList<qsizetype> cropSources;  // the size of each picture the crop dialog was given
};

}  // namespace sk::test
