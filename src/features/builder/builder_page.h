#pragma once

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
struct AnimationSeams;
struct FieldInputEnvironment;
struct FormBuilderState;

// The builder page: one scrolling column of the form's name (only in windows narrower than 600
// px), the basic info card, the layout options and the fields card (the header band, the field
// cards, the footer band) over the form's background tint, with the "Add Field" button floating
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
    QWidget* headerBand() const { return headerBand_; }
    QWidget* footerBand() const { return footerBand_; }
    BuilderInfoDrawer* infoDrawer() const { return drawer_; }
    // The tint of the form's background colours behind the scrolling column.
    FormBackgroundBody* background() const { return background_; }

signals:
    void addFieldRequested();
    // The layout options' "Style".
    void styleRequested();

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
    QWidget* headerBand_;
    QLabel* headerBandTitle_;
    BuilderFieldList* fields_;
    QWidget* footerBand_;
    QLabel* footerBandTitle_;
    QPushButton* addField_;
    BuilderInfoDrawer* drawer_;
    QString title_;
};

}  // namespace sk
