#pragma once

#include "ui/header_footer/custom_header_section_args.h"

#include <QMap>
#include <QWidget>

class QBoxLayout;

namespace sk {

class CustomHeaderPreviewBlock;
class ImageAssetStore;
struct FieldInputEnvironment;

// A template's custom page header on screen, for the builder's preview, the fill and saved
// records: the visible blocks of the settings (the centre; left and centre; or all three), side
// by side from 720 px of width (the centre 5 shares, each side 3, top-aligned, 12 apart) and
// stacked below that or with one block. A block's view stays with its block id, with its caches,
// while the count changes. A host whose value of one runtime field changed calls refreshField():
// only that block is shown again.
class CustomHeaderSection final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowWidth = 720;

    // Both outlive the section.
    CustomHeaderSection(const FieldInputEnvironment& environment, const ImageAssetStore& images,
                        QWidget* parent = nullptr);

    void showHeader(CustomHeaderSectionArgs args);
    void refreshField(const QString& fieldId);

    QList<CustomHeaderPreviewBlock*> visibleBlocks() const;
    bool blocksInRow() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    const FieldInputEnvironment& environment_;
    const ImageAssetStore& images_;
    CustomHeaderSectionArgs args_;
    QList<HeaderContentBlock> visible_;
    QBoxLayout* blocksLayout_;
    QMap<QString, CustomHeaderPreviewBlock*> blocks_;  // by block id
};

}  // namespace sk
