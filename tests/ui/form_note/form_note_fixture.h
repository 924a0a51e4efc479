#pragma once

#include "application/assets/form_note_asset_service.h"
#include "domain/entities/form_note.h"
#include "support/temp_dir.h"
#include "ui/dialogs/picture_fixtures.h"

#include <QString>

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

}  // namespace sk::test
