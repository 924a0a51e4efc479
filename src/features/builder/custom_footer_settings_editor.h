#pragma once

#include "domain/entities/custom_footer_settings.h"
#include "features/builder/custom_footer_editing.h"

#include <QMap>
#include <QWidget>

class QLabel;
class QSlider;

namespace sk {

class BlockBandEditorFrame;
class CustomFooterSection;
class FooterBlockEditorCard;
struct FieldInputEnvironment;

// The builder's editor of a custom page footer: "Custom Footer", the block count ("1 footer
// block", "3 footer blocks") with its slider from 1 to 3, and a card per visible block, side by
// side in equal widths from 900 px of width and stacked below that. A card stays with its block
// id, so its boxes outlive a change of the count around it; a hidden block keeps everything set
// on it. Every change made here goes out as the whole sanitised settings through
// settingsChanged(); settings handed in with showSettings() are taken without a report, and only
// when they differ by value. Under the cards the footer's preview, in which the teacher tries the
// inputs: its values live only here (a value survives label and option edits and goes when its
// block is hidden or its slot changes type), and a suggestion source chosen there is written into
// the settings.
class CustomFooterSettingsEditor final : public QWidget {
    Q_OBJECT
public:
    // `environment` (of the preview's inputs) outlives the editor.
    CustomFooterSettingsEditor(const CustomFooterSettings& settings, const FieldInputEnvironment& environment,
                               QWidget* parent = nullptr);

    void showSettings(const CustomFooterSettings& settings);
    const CustomFooterSettings& settings() const { return settings_; }
    const QMap<QString, Json>& previewValues() const { return previewValues_; }
    // A value typed or chosen in the preview.
    void setPreviewValue(const QString& fieldId, const std::optional<Json>& value);
    // A suggestion source chosen on a preview text input: written into the settings.
    void chooseSuggestionSource(const QString& fieldId, const TextInputSuggestionSourceSelection& selection);
    // The image slots of these field ids show a pick under way.
    void showPicking(const QStringList& fieldIds);

    QLabel* countText() const;
    QSlider* countSlider() const;
    // The cards of the visible blocks, in order.
    QList<FooterBlockEditorCard*> visibleCards() const;
    bool cardsInRow() const;
    // The preview of the footer, in the builder preview mode over the preview values.
    CustomFooterSection* preview() const { return preview_; }

signals:
    void settingsChanged(const CustomFooterSettings& settings);
    // An image slot's "Pick Image".
    void pickImageRequested(const QString& fieldId);

protected:
    void changeEvent(QEvent* event) override;

private:
    // Sanitised, made current, shown, then reported.
    void update(const CustomFooterSettings& next);
    void adopt(const CustomFooterSettings& next);
    void showCards();
    void retranslate();
    void showPreview();

    CustomFooterSettings settings_;
    QMap<QString, Json> previewValues_;
    FooterPreviewFieldTypes previewFieldTypes_;
    QStringList picking_;
    BlockBandEditorFrame* frame_;
    QMap<QString, FooterBlockEditorCard*> cards_;  // by block id, hidden blocks' cards kept
    CustomFooterSection* preview_;
};

}  // namespace sk
