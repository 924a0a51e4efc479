#pragma once

#include "domain/entities/custom_header_settings.h"
#include "features/builder/custom_header_editing.h"

#include <QMap>
#include <QWidget>

class QLabel;
class QSlider;

namespace sk {

class BlockBandEditorFrame;
class CustomHeaderSection;
class HeaderBlockEditorCard;
class ImageAssetStore;
struct FieldInputEnvironment;

// The builder's editor of a custom page header, in the header card while custom blocks are on:
// "Custom Header", the block count ("1 header block", "3 header blocks") with its slider from 1
// to 3, and a card per visible block, side by side from 900 px of width (the centre card 5
// shares, each side card 3) and stacked below that. A card stays with its block id, so its boxes
// and its pick outlive a change of the count around it. Every change made here goes out as the
// whole sanitised settings through settingsChanged(); settings handed in with showSettings() are
// taken without a report, and only when they differ by value. The preview values typed in its
// preview live only here: a value survives label and option edits and goes when its block is
// hidden or its field changes type. Under the cards the header's preview, in which the teacher
// tries the inputs; a suggestion source chosen there is written into the settings.
class CustomHeaderSettingsEditor final : public QWidget {
    Q_OBJECT
public:

    // `environment` (of the preview's inputs) and `images` outlive the editor.
    CustomHeaderSettingsEditor(const CustomHeaderSettings& settings, const FieldInputEnvironment& environment,
                               const ImageAssetStore& images, QWidget* parent = nullptr);

    void showSettings(const CustomHeaderSettings& settings);
    const CustomHeaderSettings& settings() const { return settings_; }
    const QMap<QString, Json>& previewValues() const { return previewValues_; }
    // A value typed or chosen in the preview.
    void setPreviewValue(const QString& fieldId, const std::optional<Json>& value);
    // A suggestion source chosen on a preview text input: written into the settings.
    void chooseSuggestionSource(const QString& fieldId, const TextInputSuggestionSourceSelection& selection);

    // The cards of these block ids show a pick under way.
    void showPicking(const QStringList& blockIds);

    QLabel* countText() const;
    QSlider* countSlider() const;
    // The preview of the header, in the builder preview mode over the preview values.
    CustomHeaderSection* preview() const { return preview_; }
    // The cards of the visible blocks, in order.
    QList<HeaderBlockEditorCard*> visibleCards() const;
    bool cardsInRow() const;

signals:
    void settingsChanged(const CustomHeaderSettings& settings);
    // A card's "Pick Image".
    void pickImageRequested(HeaderContentBlockPosition position);

protected:
    void changeEvent(QEvent* event) override;

private:
    // Sanitised, made current, the preview values reconciled, shown, then reported.
    void update(const CustomHeaderSettings& next);
    void adopt(const CustomHeaderSettings& next);
    void showCards();
    void retranslate();
    void showPreview();

    const ImageAssetStore& images_;
    CustomHeaderSettings settings_;
    QMap<QString, Json> previewValues_;
    HeaderPreviewFieldTypes previewFieldTypes_;
    BlockBandEditorFrame* frame_;
    QMap<QString, HeaderBlockEditorCard*> cards_;  // by block id, hidden blocks' cards kept
    QStringList picking_;
    CustomHeaderSection* preview_;
};

}  // namespace sk
