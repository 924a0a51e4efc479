#pragma once

#include "features/library/form_template_fill_page.h"
#include "state/notifications/app_notification_service.h"
#include "ui/router/page_leave_guard.h"

#include <QWidget>

#include <functional>
#include <memory>

class QStackedWidget;

namespace sk {

class FormTemplateDependencyService;
class FormTemplateDetailSources;
class FormTemplateService;
class UsageStatsService;

// What the template page asks through; all outlive it.
struct FormTemplateDetailScreenSeams {
    // The fill view's seams over the page's sources, made when the template first shows.
    std::function<TemplateInlineFillSeams(FormTemplateDetailSources&)> fill;
    ShellAppBarActionsRegistry& appBar;
    DesktopSeam& desktop;
    AppNotificationService notifications;
    UsageStatsService& usage;
    const Clock& clock;
    std::function<void(const QString& route)> navigate;
    std::function<void()> celebrate;
    FormTemplateService& templates;
    FormTemplateDependencyService& dependencies;
    // Whether the save celebration may play now (the desktop's animation setting, no screen reader).
    std::function<bool()> animationsEnabled;
    SectionArchiveService* packages = nullptr;  // the drawer's forms package export
};

// "/forms/templates/<id>": a teacher fills the form and keeps it as a saved record. Shows a
// skeleton while the template loads, "Error loading template" or "Form not found" (each with
// "Back to Forms"), else the fill with its draft restored; the shown template deleted elsewhere
// sends the page to "/forms" once. Leaving keeps what was typed as the draft (refused with a
// warning while image or file work of the draft runs).
class FormTemplateDetailScreen final : public QWidget, public PageLeaveGuard {
    Q_OBJECT
public:
    FormTemplateDetailScreen(std::unique_ptr<FormTemplateDetailSources> sources, FormTemplateDetailScreenSeams seams,
                             QWidget* parent = nullptr);
    ~FormTemplateDetailScreen() override;

    // The content once the template has shown, else null.
    FormTemplateFillPage* content() const { return content_; }
    QWidget* currentView() const;

    QCoro::Task<LeaveAnswer> canLeave() override;
    void flushPendingWork() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void showTemplate();
    void showEmptyState(bool failed);
    QWidget* buildSkeleton();

    std::unique_ptr<FormTemplateDetailSources> sources_;
    FormTemplateDetailScreenSeams seams_;
    QStackedWidget* stack_;
    QWidget* skeleton_;
    QWidget* empty_ = nullptr;
    FormTemplateFillPage* content_ = nullptr;
    bool hasSeenTemplate_ = false;
    bool redirectScheduled_ = false;
    bool emptyFailed_ = false;
};

}  // namespace sk
