/*
 * Stacks three cards around one ProblemReportController, which the page owns. Each change the
 * controller signals runs showState, which passes the refresh on to the cards. A language change
 * replaces the cards themselves, while the controller and the state it holds stay as they are.
 */
#include "features/account/account_problem_report_screen.h"

#include "features/account/problem_report_form_card.h"
#include "features/account/problem_report_history_card.h"
#include "features/account/problem_report_overview_card.h"
#include "features/settings/settings_page_parts.h"
#include "state/account/problem_report_controller.h"
#include "ui/dialogs/app_image_viewer_dialog.h"
#include "ui/router/app_router.h"

#include <QEvent>
#include <QVBoxLayout>

namespace sk {

AccountProblemReportScreen::AccountProblemReportScreen(std::unique_ptr<ProblemReportController> controller,
                                                       AppRouter& router, QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)), router_(router) {
    setObjectName(QStringLiteral("AccountProblemReportScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(settingsPageColumn(this, 5, &column_));
    // 9 px above the first card and 5 px on either side of each, inside the page's own margins.
    column_->setContentsMargins(5, 9, 5, 24);
    // Keeps the cards at the top; buildCards inserts them above this stretch.
    column_->addStretch(1);
    buildCards();
    connect(controller_.get(), &ProblemReportController::changed, this,
            &AccountProblemReportScreen::showState);
}

// Defined here because the unique_ptr needs the complete ProblemReportController to delete it, and
// the header only declares the name.
AccountProblemReportScreen::~AccountProblemReportScreen() = default;

// The old cards go first, which also takes them out of the column, so indexes 0 to 2 fall above
// the stretch again. On the first call the pointers are null and the deletes do nothing. The
// form's connections end with the old form and are made anew.
void AccountProblemReportScreen::buildCards() {
    delete overview_;
    delete form_;
    delete history_;
    overview_ = new ProblemReportOverviewCard(*controller_);
    form_ = new ProblemReportFormCard(*controller_);
    connect(form_, &ProblemReportFormCard::signInRequested, this,
            [this] { router_.go(QStringLiteral("/account/general")); });
    connect(form_, &ProblemReportFormCard::viewRequested, this, &AccountProblemReportScreen::viewDraft);
    history_ = new ProblemReportHistoryCard(*controller_);
    column_->insertWidget(0, overview_);
    column_->insertWidget(1, form_);
    column_->insertWidget(2, history_);
}

void AccountProblemReportScreen::showState() {
    overview_->showState();
    form_->showState();
    history_->showState();
}

void AccountProblemReportScreen::viewDraft(int index) {
    const auto& drafts = controller_->state().drafts;
    // An index outside the list is ignored: with two drafts, 0 and 1 open and 2 does nothing.
    if (index < 0 || index >= drafts.size()) return;
    // A copy, so the bytes and the name hold even if the controller's list changes during the
    // call.
    const ProblemReportAttachmentDraft draft = drafts[index];
    AppImageViewerDialog::showMemory(this, draft.bytes, draft.filename, draft.filename);
}

void AccountProblemReportScreen::handleBackRequest() {
    goBackFromSettingsPage(router_, QStringLiteral("/settings/general"));
}

void AccountProblemReportScreen::changeEvent(QEvent* event) {
    // Until the constructor has built the cards, overview_ is null and there is nothing to
    // rebuild.
    if (event->type() == QEvent::LanguageChange && overview_) buildCards();
    QWidget::changeEvent(event);
}

}  // namespace sk
