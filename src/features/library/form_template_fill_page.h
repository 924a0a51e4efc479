#pragma once

#include "features/fill/inline_fill/template_inline_fill.h"
#include "features/library/form_template_detail_controller.h"
#include "features/library/template_details_actions.h"
#include "features/library/template_details_drawer.h"
#include "state/shell/shell_app_bar_actions.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace sk {

class DeferredAppBarActions;
class FormBackgroundBody;
class ShellAppBarActionsRegistry;
class TemplateFillActionRow;

// What the template page's content reaches; everything outlives it.
struct FormTemplateFillPageSeams {
    ShellAppBarActionsRegistry& appBar;
    DesktopSeam& desktop;  // the discard and save questions
    // Plays the save celebration over the shell (it outlives this page, which the record's page
    // replaces at once).
    std::function<void()> celebrate;
    // The info drawer's actions.
    FormTemplateService& templates;
    FormTemplateDependencyService& dependencies;
    AppNotificationService& notifications;
    SectionArchiveService* packages = nullptr;  // the forms package export; none: not offered
};

// The template page's content for one template: the fill view (the title above it on a window
// narrower than 600) with the action row under its last page, over the template's background, and
// the floating "Export" at the bottom right while the PDF preview is shut (it opens the preview);
// "Required Only" and "Info" in the app bar (off while the title splash shows); "Info" opens the
// "Form Info" drawer at the right edge (Escape closes it). Decisions are the controllers'; this
// asks their questions and shows their actions.
class FormTemplateFillPage final : public QWidget,
                                   private FormTemplateDetailQuestions,
                                   private TemplateDetailsQuestions {
    Q_OBJECT
public:
    static constexpr int kNarrowWidth = 600;

    FormTemplateFillPage(std::unique_ptr<FormTemplateDetailController> controller, TemplateInlineFillSeams fill,
                         FormTemplateFillPageSeams seams, QWidget* parent = nullptr);
    ~FormTemplateFillPage() override;

    // The template as its stream delivers it now.
    void setTemplate(const FormTemplate& formTemplate);
    // Its Link IDs, which the drawer shows under the description.
    void setLinkIds(const QStringList& linkIds);

    FormTemplateDetailController& controller() const { return *controller_; }
    TemplateInlineFill& fill() const { return *fill_; }
    TemplateFillActionRow& actionRow() const { return *actions_; }
    QLabel* narrowTitle() const { return title_; }
    // Named "form-fill-pdf-view-fab-" + the template's id.
    QPushButton* exportFab() const { return exportFab_; }
    bool isSplashShowing() const { return splashShowing_; }
    TemplateDetailsDrawer& infoDrawer() const { return *drawer_; }
    bool isInfoDrawerOpen() const { return drawer_->isVisible(); }
    void setInfoDrawerOpen(bool open);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool confirmDiscardDraft() override;
    bool confirmSaveWithEmptyOptionalFields() override;
    bool confirmDelete(const std::optional<DependencyImpactContent>& impact) override;
    bool confirmArchived(bool archive) override;
    void runDrawerAction(TemplateDetailsDrawer::Action action);
    void placeDrawer();
    void placeExportFab();
    void retranslate();

    void showActions();
    bool previewActionsEnabled() const;
    void syncAppBar();
    std::optional<ShellAppBarActions> appBarActions();
    TemplateInlineFillOptions fillOptions() const;

    std::unique_ptr<FormTemplateDetailController> controller_;
    FormTemplateFillPageSeams seams_;
    TemplateFillActionRow* actions_;
    QLabel* title_;
    TemplateInlineFill* fill_;
    FormBackgroundBody* background_;
    QPushButton* exportFab_;
    DeferredAppBarActions* appBar_;
    TemplateDetailsActions drawerActions_;
    TemplateDetailsDrawer* drawer_;
    bool splashShowing_ = true;
};

}  // namespace sk
