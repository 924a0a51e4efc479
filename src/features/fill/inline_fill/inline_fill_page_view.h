#pragma once

#include "domain/common/json.h"
#include "domain/entities/custom_footer_settings.h"
#include "domain/entities/custom_header_settings.h"
#include "domain/entities/form_field.h"
#include "state/forms/form_subpage_panel_state.h"
#include "ui/fields/body/shared_form_field_card_args.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QMap>
#include <QPointer>
#include <QWidget>

#include <functional>

class QPushButton;
class QVBoxLayout;

namespace sk {

class AppSilkySingleChildScrollView;
class CustomFooterSection;
class CustomHeaderSection;
class ImageAssetStore;
class InlineFillCommonFieldViewNotifier;
class ScrollIntoView;
class SharedFormBody;
class TemplateInlineFillController;
struct FieldInputEnvironment;

// What the form of the fill reaches; everything outlives the view.
struct InlineFillPageSeams {
    TemplateInlineFillController& controller;
    // The value and error of one common field, changing only when that field's do.
    std::function<InlineFillCommonFieldViewNotifier&(const QString& fieldId)> commonFieldView;
    // Writes a common value of the fill (and tells the host).
    std::function<void(const FormField&, const Json&)> writeCommonValue;
    const FieldInputEnvironment& environment;
    const ImageAssetStore& headerImages;  // the default pictures of a custom header
    SharedFormFieldHostViews hostViews;
    AnimationSeams animation;
};

// The page of the fill on screen, in one vertical scroll: "Page n of m", the page heading, the
// custom header (its blocks with their inputs) or the header artwork pick on the first page, the
// page's sections (each a form body of its fields in fill mode), Back and Next, and on the last
// page the host's buttons and then the footer artwork pick or the custom footer (its blocks with
// their inputs and drawing pads). Each input reads its own common field view, so typing in one field
// redraws that field alone. Built again only when the page or the form changes.
class InlineFillPageView final : public QWidget {
    Q_OBJECT
public:
    InlineFillPageView(InlineFillPageSeams seams, QWidget* parent = nullptr);
    ~InlineFillPageView() override;

    // Builds the controller's page; the host's buttons go on the last page.
    void showPage(QWidget* bottomActions);

    // The view of a jump target on this page, or null.
    QWidget* targetView(const FormSubpageJumpTarget& target) const;
    // Brings the view into sight (near the top); false when the page has none for the target.
    bool reveal(const FormSubpageJumpTarget& target, int durationMs);
    void scrollToTop(int durationMs);

    AppSilkySingleChildScrollView* scrollView() const { return scroll_; }
    // Room kept free under the page's last content, for what floats over its bottom (a button),
    // so that the last answer scrolls clear of it.
    void setBottomRoom(int room);
    QPushButton* backButton() const { return back_; }
    QPushButton* nextButton() const { return next_; }
    QList<SharedFormBody*> bodies() const;
    // The custom header on the first page, or null.
    CustomHeaderSection* customHeader() const;
    // The custom footer on the last page, or null.
    CustomFooterSection* customFooter() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* pageIndicator();
    QWidget* heading(const QString& title, const std::optional<QString>& description, int gap);
    // A form body of the fields; with `marksTutorialTarget` its first card is the guided tour's target.
    SharedFormBody* body(const QList<FormField>& fields, bool marksTutorialTarget = false);
    // The custom header of the form, its inputs over the common values.
    CustomHeaderSection* headerSection(const CustomHeaderSettings& settings);
    // The custom footer of the form, its inputs over the common values.
    CustomFooterSection* footerSection(const CustomFooterSettings& settings);
    // A header or footer section's arguments over the common values, in the fill mode.
    template <class SectionArgs>
    SectionArgs commonValueArgs() const;
    // Only the part of the section that shows a field whose value or error changed is shown again.
    template <class Section>
    void watchSectionFields(Section* section, const QList<FormField>& fields);
    QWidget* navigationRow();
    void releaseBottomActions();

    InlineFillPageSeams seams_;
    QWidget* holder_;  // the scrolled column the page's content is put in
    AppSilkySingleChildScrollView* scroll_;
    ScrollIntoView* scroller_;
    QWidget* content_ = nullptr;
    QPointer<QWidget> bottomActions_;
    QPushButton* back_ = nullptr;
    QPushButton* next_ = nullptr;
    QPointer<CustomHeaderSection> customHeader_;
    QPointer<CustomFooterSection> customFooter_;
    QMap<QString, QPointer<QWidget>> pageViews_;
    QMap<QString, QPointer<QWidget>> sectionViews_;
    QMap<QString, QPointer<QWidget>> fieldViews_;
    QList<QMetaObject::Connection> fieldWatches_;
};

}  // namespace sk
