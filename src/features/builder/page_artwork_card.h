#pragma once

#include "features/builder/page_artwork.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace sk {

class ArtworkDividerPanel;
class ArtworkPaddingPanel;
class ArtworkPreview;
class CustomFooterSettingsEditor;
class CustomHeaderSettingsEditor;
class FormBuilderController;
class MediaProcessingLoadingIndicator;
struct FieldInputEnvironment;
struct FormBuilderState;

// The header or the footer artwork card of the builder's fields card: its title ("Header Image",
// or "Custom Header" with custom blocks), the picture preview and the hint "Tap to add artwork
// image" (both only without custom blocks, the hint only without a picture), "Pick Image"
// ("Processing..." during a pick; only without custom blocks), "Remove Image" (while there is a
// picture), the five setting buttons (custom blocks, "Allow Pick Image", "All Pages", "Add
// Divider", "Add Padding"; a button that is on in the primary container colours), then the slot
// of the custom blocks editor, the padding panel and the divider panel while each is on. The
// settings go to the controller; the picture pick and the divider colour are asked of the owner
// through the signals. Every control is reached with Tab.
class PageArtworkCard final : public QWidget {
    Q_OBJECT
public:
    // `controller` and `environment` (of the custom header and footer previews' inputs) outlive the card.
    PageArtworkCard(FormBuilderController& controller, PageBand band, const FieldInputEnvironment& environment,
                    QWidget* parent = nullptr);

    void showState(const FormBuilderState& state);

    PageBand band() const { return band_; }
    QLabel* title() const { return title_; }
    ArtworkPreview* preview() const { return preview_; }
    QLabel* hint() const { return hint_; }
    QPushButton* pickButton() const { return pick_; }
    QPushButton* removeButton() const { return remove_; }
    QToolButton* customButton() const { return custom_; }
    QToolButton* allowPickButton() const { return allowPick_; }
    QToolButton* allPagesButton() const { return allPages_; }
    QToolButton* dividerButton() const { return divider_; }
    QToolButton* paddingButton() const { return padding_; }
    // Where the custom blocks editor goes; empty until there is one.
    QWidget* customSlot() const { return customSlot_; }
    // The header card's custom header editor in its slot; null on the footer card.
    CustomHeaderSettingsEditor* customHeaderEditor() const { return customHeaderEditor_; }
    // The footer card's custom footer editor in its slot; null on the header card.
    CustomFooterSettingsEditor* customFooterEditor() const { return customFooterEditor_; }
    ArtworkPaddingPanel* paddingPanel() const { return paddingPanel_; }
    ArtworkDividerPanel* dividerPanel() const { return dividerPanel_; }
    // Whether a setting button shows on.
    static bool showsOn(const QToolButton& button);

signals:
    void pickImageRequested(PageBand band);
    void dividerColorRequested(PageBand band);
    // A custom header image block's "Pick Image".
    void customHeaderImageRequested(HeaderContentBlockPosition position);
    // A custom footer image slot's "Pick Image".
    void customFooterImageRequested(const QString& fieldId);

protected:
    void changeEvent(QEvent* event) override;

private:
    void show(const ArtworkBandView& view);
    void retranslate();
    void restyle();

    FormBuilderController& controller_;
    PageBand band_;
    ArtworkBandView view_;
    QLabel* icon_;
    QLabel* title_;
    ArtworkPreview* preview_;
    QLabel* hint_;
    QPushButton* pick_;
    MediaProcessingLoadingIndicator* busy_;
    QPushButton* remove_;
    QToolButton* custom_;
    QToolButton* allowPick_;
    QToolButton* allPages_;
    QToolButton* divider_;
    QToolButton* padding_;
    QWidget* customSlot_;
    CustomHeaderSettingsEditor* customHeaderEditor_ = nullptr;
    CustomFooterSettingsEditor* customFooterEditor_ = nullptr;
    ArtworkPaddingPanel* paddingPanel_;
    ArtworkDividerPanel* dividerPanel_;
};

}  // namespace sk
