/*
 * Shows one page of a stack at a time, picked from the controller's current look: skeleton, blank
 * page, empty state or the record's page. The first two are made in the constructor, the others
 * when a look first needs them. The controller's `changed` signal leads to showState, which reads
 * the state afresh, so running it again with nothing new does no harm.
 */
#include "features/records/saved_record_detail_screen.h"

#include "features/records/saved_record_detail_controller.h"
#include "features/records/saved_record_empty_state.h"
#include "state/records/saved_record_detail_sources.h"
#include "ui/cards/content_card.h"
#include "ui/loading/app_skeletonizer.h"
#include "ui/loading/skeleton_tiles.h"

#include <QEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace sk {

SavedRecordDetailScreen::SavedRecordDetailScreen(std::unique_ptr<SavedRecordDetailSources> sources,
                                                 SavedRecordDetailScreenSeams seams, QWidget* parent)
    : QWidget(parent), sources_(std::move(sources)), seams_(std::move(seams)) {
    setObjectName(QStringLiteral("SavedRecordDetailScreen"));
    // The controller gets a reference to the sources, so they are stored first; sources_ is also
    // declared before controller_, so the controller is destroyed before them.
    controller_ = std::make_unique<SavedRecordDetailController>(*sources_, seams_.navigate);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    stack_ = new QStackedWidget(this);
    layout->addWidget(stack_);
    skeleton_ = buildSkeleton();
    stack_->addWidget(skeleton_);
    blank_ = new QWidget;
    stack_->addWidget(blank_);
    connect(controller_.get(), &SavedRecordDetailController::changed, this, &SavedRecordDetailScreen::showState);
    // The connection brings only later changes; the state the controller already holds is shown
    // here.
    showState();
}

// ~QWidget deletes child widgets only after the members are gone, so the page must be deleted
// here, while controller_ still exists.
SavedRecordDetailScreen::~SavedRecordDetailScreen() {
    // The page goes before the controller and sources it reads.
    delete content_;
}

QWidget* SavedRecordDetailScreen::currentView() const { return stack_->currentWidget(); }

QWidget* SavedRecordDetailScreen::buildSkeleton() {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);
    QFont headline = font();
    headline.setPixelSize(22);
    auto* head = new QWidget;
    auto* headLayout = new QVBoxLayout(head);
    headLayout->addWidget(new AppSkeletonTextBlock(
        {QStringLiteral("Saved record title"), QStringLiteral("Saved date and class summary")}, headline, 6));
    headLayout->addWidget(new AppSkeletonChipRow(3));
    layout->addWidget(new ContentCard(head));
    auto* rows = new QWidget;
    auto* rowsLayout = new QVBoxLayout(rows);
    rowsLayout->addWidget(new AppSkeletonTextBlock(
        {QStringLiteral("Class selector field"), QStringLiteral("Selected class and students")}, font(), 4));
    for (int i = 0; i < 2; ++i)
        rowsLayout->addWidget(new AppSkeletonTextBlock(
            {QStringLiteral("Locked field content"), QStringLiteral("Recorded value preview")}, font(), 4));
    layout->addWidget(new ContentCard(rows));
    layout->addStretch(1);
    return new AppSkeletonizer(column, true);
}

void SavedRecordDetailScreen::showState() {
    switch (controller_->state().look) {
        case SavedRecordDetailLook::loading: stack_->setCurrentWidget(skeleton_); return;
        case SavedRecordDetailLook::error: showEmptyState(true); return;
        case SavedRecordDetailLook::notFound: showEmptyState(false); return;
        case SavedRecordDetailLook::leaving: stack_->setCurrentWidget(blank_); return;
        case SavedRecordDetailLook::content: break;
    }
    // Made at the first content look and then kept, so a later return to content shows the same
    // page.
    if (!content_) {
        content_ = new SavedRecordDetailContent(*controller_, seams_.content);
        stack_->addWidget(content_);
    }
    stack_->setCurrentWidget(content_);
}

void SavedRecordDetailScreen::showEmptyState(bool failed) {
    // Rebuilt only when there is none or the kind changes: after "not found", a load error finds
    // emptyFailed_ false against true and makes a new one.
    if (!empty_ || emptyFailed_ != failed) {
        emptyFailed_ = failed;
        EmptyState* made =
            savedRecordEmptyState(failed, EmptyStateVariant::contentCard, [this] { controller_->goBack(); });
        made->setObjectName(QStringLiteral("SavedRecordDetailEmpty"));
        showInPlaceOf(*stack_, empty_, made);
    }
    stack_->setCurrentWidget(empty_);
}

void SavedRecordDetailScreen::changeEvent(QEvent* event) {
    // The texts were fixed when the empty state was made. empty_ must be null before showState
    // runs, or showEmptyState would reuse the old pointer; under another look it stays null until
    // needed.
    if (event->type() == QEvent::LanguageChange && empty_) {
        stack_->removeWidget(empty_);
        delete empty_;
        empty_ = nullptr;
        showState();
    }
    QWidget::changeEvent(event);
}

}  // namespace sk
