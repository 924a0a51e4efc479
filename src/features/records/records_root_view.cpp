/*
 * Shows the start of the records browser: the two folders with their counts and the recent
 * records, or an empty page when both counts are zero. Two stacks are nested: pages_ switches
 * between the content and the empty page, and inside the content recentStates_ stands below the
 * list for loading, failure or no recent records. rebuild reads the sources, stores recentIds_ and
 * sets rows and pages; showToolbar measures the selection against recentIds_, so rebuild calls it
 * last.
 */
#include "features/records/records_root_view.h"

#include "core/time/clock.h"
#include "features/records/record_browser_list.h"
#include "features/records/record_browser_rows.h"
#include "features/records/record_deletion.h"
#include "features/records/records_texts.h"
#include "state/lists/bulk_selection_notifier.h"
#include "state/lists/modular_list_header.h"
#include "state/records/record_folder_notifier.h"
#include "state/records/records_browser_sources.h"
#include "ui/cards/content_card.h"
#include "ui/lists/bulk_selection_toolbar.h"
#include "ui/lists/empty_state.h"
#include "ui/lists/modular_content_loading.h"
#include "ui/loading/skeleton_tiles.h"
#include "ui/router/app_router.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace sk {
namespace {

QWidget* recentPlaceholderCard(int, bool) {
    AppSkeletonListTile::Options options;
    options.leading = LineGlyph::history;
    options.trailing = LineGlyph::chevronRight;
    options.titleLines = {QStringLiteral("Recent saved record")};
    options.subtitleLines = {QStringLiteral("Saved moments ago")};
    return new ContentCard(new AppSkeletonListTile(options));
}

// The state page with `state` at its top.
QWidget* topAligned(QWidget* state) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(12, 0, 12, 0);
    column->addWidget(state);
    column->addStretch(1);
    return page;
}

std::int64_t countOf(const AsyncValue<SavedRecordList>& records) {
    // A list without data, be it loading or failed, counts as 0.
    return records.hasData() ? static_cast<std::int64_t>(records.data().size()) : 0;
}

}  // namespace

RecordsRootView::RecordsRootView(RecordsBrowserSources& sources, RecordsScreenSeams seams,
                                 std::function<void()> importRecords, QWidget* parent)
    : QWidget(parent), sources_(sources), seams_(std::move(seams)), importRecords_(std::move(importRecords)) {
    pages_ = new QStackedWidget(this);
    content_ = new QWidget;
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    toolbar_ = new BulkSelectionToolbar(content_);
    column->addWidget(toolbar_);
    list_ = new RecordBrowserList(kRecordsRecentSavedSelectionScope,
                                  {seams_.view.selection, seams_.timers, seams_.animation}, content_);
    column->addWidget(list_, 1);
    recentStates_ = new QStackedWidget(content_);
    recentLoading_ = new ModularContentListSkeleton(recentPlaceholderCard, 4, {12, 0, 12, 0}, nullptr, seams_.animation);
    recentStates_->addWidget(recentLoading_);
    column->addWidget(recentStates_, 1);
    pages_->addWidget(content_);
    // Has to come before rebuild, which switches to the pages made here.
    buildStates();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(pages_);
    setFocusProxy(list_);

    BulkSelectionNotifier& selection = seams_.view.selection;
    connect(toolbar_, &BulkSelectionToolbar::cancelRequested, this,
            [&selection] { selection.clear(kRecordsRecentSavedSelectionScope); });
    connect(toolbar_, &BulkSelectionToolbar::toggleAllRequested, this,
            [this, &selection] { toggleSelectAll(selection, kRecordsRecentSavedSelectionScope, recentIds_); });
    connect(toolbar_, &BulkSelectionToolbar::deleteRequested, this, [this, &selection] {
        // Qualified, because the member of the same name hides the free function. The free one is
        // given the member as its delete step.
        sk::deleteSelected(selection, kRecordsRecentSavedSelectionScope, recentIds_,
                           [this](QStringList ids) { return deleteSelected(std::move(ids)); }, this);
    });
    // Pressing the toolbar's button instead of deleting directly keeps one route for both.
    connect(list_, &RecordBrowserList::deleteRequested, toolbar_->deleteButton(), &QPushButton::click);
    connect(list_, &RecordBrowserList::opened, this, &RecordsRootView::open);
    // A selection change touches only the toolbar; the rows are rebuilt when the lists change.
    connect(&selection, &ProviderState::changed, this, &RecordsRootView::showToolbar);
    connect(&sources_, &RecordsBrowserSources::listsChanged, this, &RecordsRootView::rebuild);
    rebuild();
}

RecordsRootView::~RecordsRootView() = default;

void RecordsRootView::buildStates() {
    // Both actions run later from a button; importRecords_ is called without a check, so it has to
    // hold a callable.
    auto* empty = new EmptyState(
        {LineGlyph::folderOpen, RecordsTexts::tr("No records yet"),
         RecordsTexts::tr("Records will appear here when you save form entries."),
         {RecordsTexts::tr("Create New Form"), [this] { seams_.router.go(QStringLiteral("/forms/new")); }},
         EmptyStateVariant::contentCard, true, true,
         {RecordsTexts::tr("Import Records"), [this] { importRecords_(); }}});
    auto* emptyPage = new QWidget;
    auto* emptyColumn = new QVBoxLayout(emptyPage);
    emptyColumn->setContentsMargins(12, 12, 12, 12);
    emptyColumn->addWidget(empty);
    emptyPage_ = emptyPage;
    empty_ = empty;
    pages_->addWidget(emptyPage_);
    recentError_ = topAligned(new EmptyState({LineGlyph::errorCircle, RecordsTexts::tr("Error loading records"), {}, {},
                                              EmptyStateVariant::contentCard, false, false, {}}));
    recentEmpty_ = topAligned(new EmptyState({LineGlyph::history, RecordsTexts::tr("No records yet"),
                                              RecordsTexts::tr("Records will appear here when you save form entries."),
                                              {}, EmptyStateVariant::contentCard, false, false, {}}));
    recentStates_->addWidget(recentError_);
    recentStates_->addWidget(recentEmpty_);
}

QWidget* RecordsRootView::recentState() const {
    // Null when the empty page is up or recent records are listed. isVisibleTo looks only as far
    // up as content_, so the answer holds before the window is shown too.
    return shown_ == Shown::folders && recentStates_->isVisibleTo(content_) ? recentStates_->currentWidget() : nullptr;
}

void RecordsRootView::rebuild() {
    const std::int64_t manual = countOf(sources_.manualRecords());
    const std::int64_t imported = countOf(sources_.importedRecords());
    shown_ = manual == 0 && imported == 0 ? Shown::empty : Shown::folders;
    pages_->setCurrentWidget(shown_ == Shown::empty ? emptyPage_ : content_);

    const AsyncValue<SavedRecordList>& all = sources_.allRecords();
    const SavedRecordList recent = all.hasData() ? recentSavedRecords(all.data()) : SavedRecordList();
    // Refilled together with the rows, as the toolbar's summary, select all, the delete and the
    // sync work on these ids.
    recentIds_.clear();
    for (const SharedSavedRecord& record : recent) recentIds_.append(record->id);
    // The input points at the local `recent`, so it is good only within this call. A null pointer
    // stands for no data, unlike an empty list.
    RootRowsInput input{manual, imported, all.hasData() ? &recent : nullptr, {}, seams_.clock.now()};
    // The tables are optional: without data the rows are made with an empty list of them.
    if (sources_.transitTables().hasData()) {
        const auto& tables = sources_.transitTables().data();
        input.transitTables = QList<TransitTable>(tables.begin(), tables.end());
    }
    list_->setRows(rootRows(input));

    // With recent records listed the stack is hidden, so the page chosen next is not seen, even if
    // the list is loading again.
    const bool listed = all.hasData() && !recent.empty();
    recentStates_->setVisible(!listed);
    if (all.isLoading()) recentStates_->setCurrentWidget(recentLoading_);
    else if (all.hasError()) recentStates_->setCurrentWidget(recentError_);
    else recentStates_->setCurrentWidget(recentEmpty_);
    if (listed) {
        // Undoes setFixedHeight, which sets both limits, so the list can fill the space again.
        list_->setMinimumHeight(0);
        list_->setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        // The list takes just the height of its rows and leaves the rest to the state page. It has
        // to follow setRows: with rows 150 high the list is fixed at 150.
        list_->setFixedHeight(list_->rowsHeight());
    }
    showToolbar();
}

void RecordsRootView::showToolbar() {
    const BulkSelectionState& selection = seams_.view.selection.state();
    const bool selecting = selection.isActiveFor(kRecordsRecentSavedSelectionScope);
    toolbar_->setVisible(selecting);
    if (!selecting) return;
    const SelectionSummary summary = selectionSummary(selection, kRecordsRecentSavedSelectionScope, recentIds_);
    toolbar_->setSelection(summary.selectedCount, summary.allSelected, summary.selectAllAllowed);
    // One sync is enough for several changes in a row: three calls before the timer fires queue
    // one.
    if (syncQueued_) return;
    syncQueued_ = true;
    // After the frame: the selection keeps only records still listed, and ends when none is left.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the sync, so a selection change it causes can queue the next one.
        syncQueued_ = false;
        seams_.view.selection.syncAvailable(kRecordsRecentSavedSelectionScope, recentIds_);
    });
}

void RecordsRootView::open(const RecordBrowserRow& row) {
    RecordFolderNotifier& folder = sources_.folder();
    // The folder ids are tested first; other ids are taken as record ids, so r7 leads to
    // /records/r7.
    if (row.id == kSavedRecordsFolderRowId) return folder.goToSavedRecords();
    if (row.id == kImportedRecordsFolderRowId) return folder.goToImportedRecords();
    seams_.router.go(QStringLiteral("/records/") + row.id);
}

QCoro::Task<bool> RecordsRootView::deleteSelected(QStringList ids) {
    // The ids go on as record ids, with no folders to resolve, so both counts in the question
    // agree: three selected, three to delete.
    const int selected = static_cast<int>(ids.size());
    co_return confirmAndDeleteSavedRecords(this, {seams_.records, seams_.view.desktop, seams_.notifications}, selected,
                                           ids);
}

}  // namespace sk
