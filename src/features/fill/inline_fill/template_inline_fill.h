#pragma once

#include "features/fill/inline_fill/template_inline_fill_controller.h"
#include "ui/fields/body/shared_form_field_card_args.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QShortcut;

namespace sk {

class DesktopSeam;
class FormTitleSplash;
class FormTitleSplashSequence;
class ImageAssetStore;
class InlineFillCommonFieldViewNotifier;
class InlineFillContentSwitch;
class InlineFillPageView;
class InlineFillPreviewPane;
struct FieldInputEnvironment;
struct InlineFillState;

// A block a host builds in place of the standard one: (field, its number, the fill state, the
// session) gives a view, or null for the standard block.
using InlineFillBlockBuilder =
    std::function<QWidget*(const FormField&, int ordinal, const InlineFillState&, InlineFillController&)>;

// What the fill view reaches; everything outlives the view.
struct TemplateInlineFillSeams {
    TemplateInlineFillCollaborators services;
    // The value and error of one common field, changing only when that field's do.
    std::function<InlineFillCommonFieldViewNotifier&(const QString& fieldId)> commonFieldView;
    const FieldInputEnvironment& environment;
    const ImageAssetStore& headerImages;  // the default pictures of a custom header
    DesktopSeam& desktop;  // the question about empty optional fields
    FormTitleSplashSequence& splashes;
    // The standard blocks of a fill: the class selector over the session, the fields list and
    // the statistics of the chosen class.
    SharedFormFieldHostViews blocks;
    AnimationSeams animation = AnimationSeams::system();
};

// What the host adds to the view.
struct TemplateInlineFillHostParts {
    // The host's buttons, at the end of the last page and in the preview's header; the view takes
    // them. Null: none.
    QWidget* bottomActions = nullptr;
    // Told (after the frame) whether the title splash shows; first with the first state.
    std::function<void(bool splashVisible)> onSplashTransitionChanged;
    // Told of every common value the view writes.
    std::function<void(const FormField&, const Json&)> onCommonValueChanged;
    InlineFillBlockBuilder classSelectorBlockBuilder;
    InlineFillBlockBuilder statisticsBlockBuilder;
    // Escape while the form shows (the preview takes it otherwise); none: nothing.
    std::function<void()> onEscape;
};

// The fill of one form template: the title splash while the session loads, then the form page by
// page, or the in-page PDF preview of the record the fill would save. Hosted by the template page
// on "/forms/templates/<id>" (and by test hosts); the host hands new options with setOptions.
// Every decision is the controller's; going away writes pending edits to the draft.
//
// Keyboard: Tab walks the inputs and buttons in order, Enter presses the focused button, Escape
// closes the preview.
class TemplateInlineFill final : public QWidget, private TemplateInlineFillScreen {
    Q_OBJECT
public:
    TemplateInlineFill(TemplateInlineFillOptions options, TemplateInlineFillSeams seams,
                       TemplateInlineFillHostParts host = {}, QWidget* parent = nullptr);
    ~TemplateInlineFill() override;

    void setOptions(TemplateInlineFillOptions options) { controller_->setOptions(std::move(options)); }

    TemplateInlineFillController& controller() const { return *controller_; }
    InlineFillPageView* pageView() const { return page_; }
    InlineFillPreviewPane* previewPane() const { return preview_; }
    // The splash while it shows, else null.
    FormTitleSplash* splash() const { return splash_; }
    QWidget* currentView() const;
    // Room kept free under every page's content (InlineFillPageView::setBottomRoom).
    void setBottomRoom(int room);

protected:
    void changeEvent(QEvent* event) override;

private:
    bool confirmEmptyOptionalFields() override;
    bool reveal(const FormSubpageJumpTarget& target) override;
    void scrollToTop(int durationMs) override;

    void showState();
    void reportSplash(bool visible);
    void writeCommonValue(const FormField& field, const Json& value);
    SharedFormFieldHostViews composedBlocks();

    TemplateInlineFillSeams seams_;
    TemplateInlineFillHostParts host_;
    std::unique_ptr<TemplateInlineFillController> controller_;
    InlineFillContentSwitch* switch_;
    InlineFillPageView* page_;
    InlineFillPreviewPane* preview_;
    FormTitleSplash* splash_ = nullptr;
    QPointer<QWidget> bottomActions_;
    QShortcut* escape_;
    bool pageDirty_ = true;
    int shownPageIndex_ = -1;
    std::optional<bool> lastReportedSplash_;
};

}  // namespace sk
