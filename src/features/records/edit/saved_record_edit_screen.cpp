/*
 * Shows one saved record for editing by switching a stacked widget between a loading ring, an
 * empty state and the edit form. Record deliveries from the sources run through showRecord, which
 * picks the view and creates the controller and its form from the first record that arrives. The
 * form refers to the controller, so the two are made and dropped together, form first on the way
 * out. The router asks canLeave before the page goes, and its answer depends on the controller's
 * state.
 */
#include "features/records/edit/saved_record_edit_screen.h"

#include "features/records/edit/saved_record_edit_content.h"
#include "features/records/edit/saved_record_edit_texts.h"
#include "state/records/saved_record_detail_sources.h"
#include "ui/dialogs/discard_changes_dialog.h"
#include "features/records/saved_record_empty_state.h"
#include "ui/notifications/media_processing_warning.h"

#include <QEvent>
#include <QPointer>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace sk {

SavedRecordEditScreen::SavedRecordEditScreen(std::unique_ptr<SavedRecordDetailSources> sources,
                                             SavedRecordEditScreenSeams seams, QWidget* parent)
    : QWidget(parent), sources_(std::move(sources)), seams_(std::move(seams)) {
    setObjectName(QStringLiteral("SavedRecordEditScreen"));
    // Must be set before showRecord runs, because the controller receives seams_.edit from there.
    // The pointer is read from the member, as the parameter has already been moved from.
    seams_.edit.choiceSources = [sources = sources_.get()] { return sources->choiceSources(); };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    stack_ = new QStackedWidget(this);
    layout->addWidget(stack_);
    loading_ = new QWidget;
    auto* ring = new QProgressBar(loading_);
    ring->setRange(0, 0);
    ring->setTextVisible(false);
    ring->setMaximumWidth(160);
    (new QVBoxLayout(loading_))->addWidget(ring, 0, Qt::AlignCenter);
    stack_->addWidget(loading_);
    connect(sources_.get(), &SavedRecordDetailSources::recordChanged, this, &SavedRecordEditScreen::showRecord);
    // Covers a record that is already loaded, for which no change signal may follow.
    showRecord();
}

SavedRecordEditScreen::~SavedRecordEditScreen() {
    // The page goes before the edit it shows; the edit ends its draft as it goes.
    delete content_;
}

QWidget* SavedRecordEditScreen::currentView() const { return stack_->currentWidget(); }

// Loading and errors matter only until an edit exists, so a reload or failed refresh leaves
// unsaved values on screen. Data holding no record means it is gone, and that ends even an open
// edit. A record delivered after that starts a new edit.
void SavedRecordEditScreen::showRecord() {
    const AsyncValue<std::optional<SavedRecord>> record = sources_->record();
    if (record.isLoading() && !controller_) {
        stack_->setCurrentWidget(loading_);
        return;
    }
    if (record.hasError() && !controller_) return showEmptyState(true);
    if (record.hasData() && !record.data()) {
        dropEdit();
        return showEmptyState(false);
    }
    if (controller_ || !record.hasData()) return;
    // The values are copied once: later deliveries of the record leave the edit as it is.
    controller_ = std::make_unique<SavedRecordEditController>(*record.data(), seams_.edit);
    content_ = new SavedRecordEditContent(*controller_, seams_.form, [this] {
        seams_.edit.navigate(controller_ ? controller_->recordRoute() : QStringLiteral("/records"));
    });
    stack_->addWidget(content_);
    stack_->setCurrentWidget(content_);
    // With the controller as context, the queued call is cancelled if the edit is dropped first.
    QTimer::singleShot(0, controller_.get(), &SavedRecordEditController::prepareAttachmentDraft);
}

void SavedRecordEditScreen::dropEdit() {
    if (!controller_) return;
    stack_->removeWidget(content_);
    delete content_;
    content_ = nullptr;
    controller_.reset();
}

QCoro::Task<LeaveAnswer> SavedRecordEditScreen::canLeave() {
    if (!controller_ || controller_->mayLeaveAtOnce()) co_return LeaveAnswer::leave;
    if (controller_->state().processingAttachments) {
        showMediaProcessingBlockedWarning(seams_.edit.notifications);
        co_return LeaveAnswer::stay;
    }
    // The page can be destroyed while the question is open, so no member may be touched afterwards
    // until this pointer is checked.
    QPointer<SavedRecordEditScreen> self(this);
    const bool discard = askDiscardChanges(seams_.desktop, this);
    if (!self) co_return LeaveAnswer::leave;
    co_return discard ? LeaveAnswer::discard : LeaveAnswer::stay;
}

void SavedRecordEditScreen::showEmptyState(bool failed) {
    // Rebuilt only when the kind changes, since text and back route depend on it: for record "r1",
    // a failure leads back to "/records/r1", a missing record to "/records".
    if (!empty_ || emptyFailed_ != failed) {
        emptyFailed_ = failed;
        const QString back = failed ? QStringLiteral("/records/") + sources_->recordId() : QStringLiteral("/records");
        EmptyState* made =
            savedRecordEmptyState(failed, EmptyStateVariant::centered, [this, back] { seams_.edit.navigate(back); });
        made->setObjectName(QStringLiteral("SavedRecordEditEmpty"));
        showInPlaceOf(*stack_, empty_, made);
    }
    stack_->setCurrentWidget(empty_);
}

void SavedRecordEditScreen::changeEvent(QEvent* event) {
    // The old widget is discarded and rebuilt at once only if visible; otherwise the null pointer
    // makes the next showEmptyState build it.
    if (event->type() == QEvent::LanguageChange && empty_) {
        const bool shown = currentView() == empty_;
        stack_->removeWidget(empty_);
        delete empty_;
        empty_ = nullptr;
        if (shown) showEmptyState(emptyFailed_);
    }
    QWidget::changeEvent(event);
}

}  // namespace sk
