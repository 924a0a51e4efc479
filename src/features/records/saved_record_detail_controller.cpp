/*
 * Turns the record's stream and its side inputs into one state value that the page draws from.
 * Either signal of the sources runs refresh(), which works out the look and the data that goes
 * with it, while the page's own requests change only the drawer and preview flags or navigate.
 * Both ways end in setState(), which stores the new value and emits changed() only if something
 * differs. Two flags outside the state remember that a record has loaded and that the redirect is
 * under way; neither is ever reset.
 */
#include "features/records/saved_record_detail_controller.h"

#include "state/records/saved_record_detail_path.h"
#include "state/records/saved_record_detail_sources.h"
#include "state/records/saved_record_readiness.h"

#include <QTimer>

namespace sk {

namespace {
const QString kRecordsRoute = QStringLiteral("/records");
}  // namespace

SavedRecordDetailController::SavedRecordDetailController(SavedRecordDetailSources& sources,
                                                         std::function<void(const QString& route)> navigate,
                                                         QObject* parent)
    : QObject(parent), sources_(sources), navigate_(std::move(navigate)) {
    connect(&sources_, &SavedRecordDetailSources::recordChanged, this, &SavedRecordDetailController::refresh);
    connect(&sources_, &SavedRecordDetailSources::inputsChanged, this, &SavedRecordDetailController::refresh);
    // Fills the state before anyone can connect to changed(), so a page must read state() once by
    // itself.
    refresh();
}

const QString& SavedRecordDetailController::recordId() const { return sources_.recordId(); }

QString SavedRecordDetailController::routePath() const { return kRecordsRoute + QLatin1Char('/') + recordId(); }

std::vector<TransitTable> SavedRecordDetailController::transitTables() const { return sources_.transitTables(); }

void SavedRecordDetailController::refresh() {
    const AsyncValue<std::optional<SavedRecord>> value = sources_.record();
    const std::optional<SavedRecord> shown = value.hasData() ? value.data() : std::nullopt;
    if (shown) hasLoadedRecord_ = true;
    // Starts from the current state so that the drawer and preview flags survive a refresh; what
    // comes from the record is cleared and filled again only for the content look.
    SavedRecordDetailState next = state_;
    next.record.reset();
    next.pathSegments.clear();
    next.pdfReady = false;
    // Tested before loading and error: once a record has loaded, a value without one leads here
    // whatever its status.
    if (hasLoadedRecord_ && !shown) {
        // Gone while shown (deleted here or elsewhere): to the records browser, once.
        next.look = SavedRecordDetailLook::leaving;
        next.drawerOpen = false;
        next.previewOpen = false;
        if (!redirectScheduled_) {
            redirectScheduled_ = true;
            // The zero timer lets this refresh finish and publish its state before navigation can
            // take the page down. With `this` as context, the call is dropped if the controller is
            // destroyed first.
            QTimer::singleShot(0, this, [this] { navigate_(kRecordsRoute); });
        }
    } else if (value.isLoading()) {
        next.look = SavedRecordDetailLook::loading;
    } else if (value.hasError()) {
        next.look = SavedRecordDetailLook::error;
    } else if (!shown) {
        next.look = SavedRecordDetailLook::notFound;
    } else {
        next.look = SavedRecordDetailLook::content;
        next.pathSegments = savedRecordDetailPathSegments(*shown, sources_.transitTables());
        next.pdfReady = isSavedRecordPdfReady(*shown, sources_.choiceSources());
        next.record = shown;
    }
    setState(std::move(next));
}

void SavedRecordDetailController::goBack() { navigate_(kRecordsRoute); }

void SavedRecordDetailController::openPathSegment(std::size_t index) {
    // A segment without a target leads nowhere, and an index past the end is ignored, for instance
    // after the segments were cleared by a refresh.
    if (index >= state_.pathSegments.size() || !state_.pathSegments[index].target) return;
    // The folder is set before navigating, so the records browser finds it already chosen.
    goToRecordFolder(sources_.folder(), *state_.pathSegments[index].target);
    navigate_(kRecordsRoute);
}

void SavedRecordDetailController::setDrawerOpen(bool open) {
    // Opening is accepted only while a record is shown; closing works in any look.
    if (state_.look != SavedRecordDetailLook::content) open = false;
    SavedRecordDetailState next = state_;
    next.drawerOpen = open;
    setState(std::move(next));
}

void SavedRecordDetailController::setPreviewOpen(bool open) {
    // Same rule as for the drawer. A preview that closes after the record has gone changes nothing
    // here, as refresh() has already cleared the flag, so no signal follows.
    if (state_.look != SavedRecordDetailLook::content) open = false;
    SavedRecordDetailState next = state_;
    next.previewOpen = open;
    setState(std::move(next));
}

void SavedRecordDetailController::setState(SavedRecordDetailState next) {
    // Compares the whole state, record included, so a refresh that finds nothing new causes no
    // redraw. state_ is replaced before the signal, because slots read it through state().
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

}  // namespace sk
