#pragma once

#include "application/assets/form_note_asset_service.h"
#include "domain/entities/form_note.h"
#include "support/temp_dir.h"
#include "ui/dialogs/picture_fixtures.h"
#include "ui/installed_theme.h"
#include "ui/language.h"

#include <QApplication>
#include <QString>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace sk::test {

// A Form Note image store in a fresh folder, and blocks of every kind to fill notes with.
class FormNoteImages {
public:
    FormNoteImages() : assets(QString::fromStdString(folder.path().string())) {}

    // A ready image block whose picture (a sunset of that size, with a thumbnail a quarter as
    // large) is stored.
    FormNoteImageBlock stored(const QString& id, int width = 480, int height = 270) const {
        const auto asset = assets.storePreparedImage(sunsetPng(width, height), QStringLiteral("image/png"),
                                                     sunsetPng(width / 4, height / 4));
        EXPECT_TRUE(asset.isSuccess());
        FormNoteImageBlock block;
        block.id = id;
        const StoredImageAsset& stored = asset.value();
        return block.withStoredImage(stored.sha256, stored.thumbnailSha256, stored.mimeType, stored.byteLength,
                                     stored.width, stored.height);
    }

    TempDir folder;
    FormNoteAssetService assets;
};

// One look put in place for a screenshot: the theme and the texts, and a window in the page
// colour with a column 20 in from its edges for the view under test.
class LookFrame {
public:
    LookFrame(const Look& look, QSize size) : theme_(look.dark) {
        texts_.use(localeOf(look.malay));
        window.setPalette(QApplication::palette());
        window.setAutoFillBackground(true);
        window.resize(size);
        column = new QVBoxLayout(&window);
        column->setContentsMargins(20, 20, 20, 20);
    }

private:
    InstalledTheme theme_;
    TextSetInstaller texts_;

public:
    QWidget window;
    QVBoxLayout* column;
};

inline FormNoteTextBlock textBlock(const QString& id, const QString& markdown) { return {id, markdown}; }
inline FormNoteSpacerBlock spacerBlock(const QString& id, int height) { return {id, height}; }
inline FormNoteImageBlock emptyImageBlock(const QString& id) {
    FormNoteImageBlock block;
    block.id = id;
    return block;
}

inline FormNote noteOf(std::initializer_list<FormNoteBlock> blocks) {
    FormNote note;
    note.blocks = QList<FormNoteBlock>(blocks);
    return note;
}

// Waits, with a deadline, until the layouts around a view that is as high as its width makes it
// have given it that height: they settle over a few turns of the event loop, and a busy machine
// turns it more or fewer times before a screenshot.
inline ::testing::AssertionResult settlesToItsHeight(const QWidget& view) {
    const auto settled = [&] { return view.width() > 0 && view.height() == view.heightForWidth(view.width()); };
    if (QTest::qWaitFor(settled, 5000)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the view is " << view.height() << " high where its width asks "
                                         << view.heightForWidth(view.width());
}

}  // namespace sk::test
