#pragma once

#include "features/builder/form_builder_controller.h"
#include "ui/dialogs/artwork_crop_dialog.h"
#include "ui/router/page_leave_guard.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QWidget>

#include <memory>
#include <optional>

class QStackedLayout;

namespace sk {

class BuilderLoadErrorView;
class BuilderPage;
class DesktopSeam;
class FormTitleSplash;
class FormTitleSplashSequence;
class ScrollIntoView;
class ShellAppBarActionsRegistry;
struct FieldInputEnvironment;

// What the form builder screen asks of the program; all outlive it.
struct FormBuilderScreenSeams {
    DesktopSeam& desktop;  // its dialogs
    ShellAppBarActionsRegistry& appBar;
    const FieldInputEnvironment& fields;  // what the field cards' inputs reach
    FormTitleSplashSequence& splashes;
    AnimationSeams animation = AnimationSeams::system();  // the splash and the scrolls
    // The crop of the header and footer artwork.
    ArtworkCrop crop = showTemplateArtworkCropDialog;
};

// "/forms/new" and "/forms/templates/<id>/edit": the form builder. A stored form shows the
// "Preparing to edit!" splash until it is loaded and 2200 ms have passed, then the builder page or
// the load error page. The app bar carries "Cancel", "Save" and "Form Info"; Ctrl+S presses Save
// while it is enabled. "Add Field" asks for the type and puts the field after the card nearest
// the middle of the view. The "Form Info" drawer summarises the form, opens its revision history
// and edits its Form Note; "Style" sets its background tint; the header and footer artwork cards
// pick and crop their pictures and choose their divider colours. Leaving (Cancel, Alt+Left, the mouse's back button, the app bar's back,
// another section, closing the window) is refused while media work runs and asks "Unsaved
// Changes" first while there are some. Every decision is the controller's.
class FormBuilderScreen final : public QWidget, public PageLeaveGuard, public FormBuilderPrompts {
    Q_OBJECT
public:
    static constexpr int kNewFieldScrollMs = 180;
    static constexpr int kJumpScrollMs = 220;

    FormBuilderScreen(std::unique_ptr<FormBuilderController> controller, FormBuilderScreenSeams seams,
                      QWidget* parent = nullptr);
    ~FormBuilderScreen() override;

    FormBuilderController& controller() const { return *controller_; }
    BuilderPage* page() const { return page_; }
    BuilderLoadErrorView* loadErrorView() const { return error_; }
    // The splash while it shows, else null.
    FormTitleSplash* splash() const { return splash_; }
    QWidget* currentView() const;

    // What the app bar buttons and the page's button run.
    void addField();
    void save();
    void cancel();
    void toggleFormInfo();
    // The layout options' "Style": the "Form Style" dialog over the form's background colours.
    void showFormStyle();
    // The drawer's "Author Name": the form's revisions, titled with its name ("Untitled Form"
    // without one); nothing for a form without revisions.
    void openRevisionHistory();
    // A Form Note image block's picture, from a picture file the teacher picks.
    void selectFormNoteImage(const FormNoteImageBlock& block);
    // An artwork card's "Pick Image": a picture file, cropped to the band's ratio at most 2000 px
    // long, titled "Header Image" or "Footer Image".
    void pickArtworkImage(PageBand band);
    // The crop is square, at most 2000 px, titled by the block.
    void pickCustomHeaderImage(HeaderContentBlockPosition position);
    void pickCustomFooterImage(const QString& fieldId);
    // A picture file picked under `title`, then cropped square at most 2000 px with the hint.
    ArtworkPickPrompts squarePickPrompts(const QString& title, const QString& hint);
    // An artwork card's "Select Color": the colour picker titled "Divider Color", on the divider's
    // colour or else the theme's primary colour.
    void selectArtworkDividerColor(PageBand band);

    QCoro::Task<LeaveAnswer> canLeave() override;

    // What the controller asks of the screen: the field cards and the dialogs.
    void commitPendingFieldEdits() override;
    void showInputProblems() override;
    bool confirmDiscardChanges() override;
    bool confirmDeleteField() override;
    void showSaveBlocked(const std::vector<FormTemplateDependencyUsage>& usages) override;
    void showLinkLimit() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void showState();
    void syncAppBar();
    void registerAppBar();
    void scrollTo(const QString& fieldId, double alignment, int durationMs);

    std::unique_ptr<FormBuilderController> controller_;
    FormBuilderScreenSeams seams_;
    QStackedLayout* views_;
    FormTitleSplash* splash_ = nullptr;
    BuilderLoadErrorView* error_;
    BuilderPage* page_;
    ScrollIntoView* scroller_;
    QString appliedAppBar_;
    bool appBarScheduled_ = false;
};

}  // namespace sk
