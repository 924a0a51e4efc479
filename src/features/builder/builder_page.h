#pragma once

#include "features/builder/page_artwork.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace sk {

class AppSilkySingleChildScrollView;
class BuilderBasicInfoCard;
class BuilderFieldList;
class BuilderInfoDrawer;
class FormBackgroundBody;
class BuilderLayoutOptions;
class FormBuilderController;
class FormBuilderPrompts;
class PageArtworkCard;
struct AnimationSeams;
struct FieldInputEnvironment;
struct FormBuilderState;

// The builder page: one scrolling column of the form's name (only in windows narrower than 600
// px), the basic info card, the layout options and the fields card (the header artwork card while
// the header is on, the field cards, the footer artwork card while the footer is on) over the form's background tint, with the "Add Field" button floating
// at the bottom right and the "Form Info" drawer along the right edge while it is open.
class BuilderPage final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kNarrowWindowWidth = 600;

    // All outlive the page.
    BuilderPage(FormBuilderController& controller, const FieldInputEnvironment& environment,
                FormBuilderPrompts& prompts, QWidget* parent = nullptr);

    void showState(const FormBuilderState& state);

    AppSilkySingleChildScrollView* scrollView() const { return scroll_; }
    QLabel* narrowTitle() const { return narrowTitle_; }
    BuilderBasicInfoCard* basicInfo() const { return basicInfo_; }
    BuilderLayoutOptions* layoutOptions() const { return layout_; }
    BuilderFieldList* fieldList() const { return fields_; }
    QPushButton* addFieldButton() const { return addField_; }
    // The content cards of the two artwork cards, shown while their band is on.
    QWidget* headerBand() const { return headerBand_; }
    QWidget* footerBand() const { return footerBand_; }
    PageArtworkCard* headerArtwork() const { return headerArtwork_; }
    PageArtworkCard* footerArtwork() const { return footerArtwork_; }
    BuilderInfoDrawer* infoDrawer() const { return drawer_; }
    // The tint of the form's background colours behind the scrolling column.
    FormBackgroundBody* background() const { return background_; }

signals:
    void addFieldRequested();
    // The layout options' "Style".
    void styleRequested();
    // An artwork card's "Pick Image" and "Select Color".
    void artworkPickRequested(PageBand band);
    void artworkDividerColorRequested(PageBand band);
    void customHeaderImageRequested(HeaderContentBlockPosition position);
    void customFooterImageRequested(const QString& fieldId);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void place();
    void retranslate();
    void showNarrowTitle();
    void showBackground(const FormBuilderState& state);

    FormBuilderController& controller_;
    AppSilkySingleChildScrollView* scroll_;
    FormBackgroundBody* background_;
    QLabel* narrowTitle_;
    BuilderBasicInfoCard* basicInfo_;
    BuilderLayoutOptions* layout_;
    PageArtworkCard* headerArtwork_;
    QWidget* headerBand_;
    BuilderFieldList* fields_;
    PageArtworkCard* footerArtwork_;
    QWidget* footerBand_;
    QPushButton* addField_;
    BuilderInfoDrawer* drawer_;
    QString title_;
};

}  // namespace sk
