/*
 * Lists one folder level of the records and switches a stack between that list and the pages for
 * loading, failure, emptiness and a search without a match. Data takes two steps: relist reads the
 * sources into listing_, and reshow applies the search text and sort order to it and picks the
 * page. A change of the sources starts at the first step, a change of search or sort at the
 * second. Opened rows lead to the folder notifier or the router, and the frame's bulk delete ends
 * in deleteSelected.
 */
#include "features/records/record_folder_level_view.h"

#include "features/records/record_browser_list.h"
#include "features/records/record_browser_rows.h"
#include "features/records/record_deletion.h"
#include "features/records/records_texts.h"
#include "state/records/records_browser_sources.h"
#include "ui/cards/content_card.h"
#include "ui/lists/bulk_selection_toolbar.h"
#include "ui/lists/empty_state.h"
#include "ui/lists/modular_content_loading.h"
#include "ui/lists/modular_content_view.h"
#include "ui/loading/skeleton_tiles.h"
#include "ui/router/app_router.h"
#include "ui/texts/app_texts.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace sk {
namespace {

const QString kNewFormRoute = QStringLiteral("/forms/new");

bool isTemplateFolder(const RecordFolderState& state) { return state.location == RecordLocation::templateSubfolder; }

// The placeholder card of a loading level: a folder of the first levels, a record file of the others.
QWidget* loadingCard(const RecordFolderState& state) {
    AppSkeletonListTile::Options options;
    options.trailing = LineGlyph::chevronRight;
    switch (state.location) {
        case RecordLocation::savedRecords:
            options.titleLines = {QStringLiteral("Template folder")};
            options.subtitleLines = {QStringLiteral("12 saved records")};
            break;
        case RecordLocation::transitTableSubfolder:
        case RecordLocation::transitTopicPageSubfolder:
            options.titleLines = {QStringLiteral("Transit folder")};
            options.subtitleLines = {QStringLiteral("12 saved records")};
            break;
        case RecordLocation::root:
        case RecordLocation::importedRecords:
        case RecordLocation::templateSubfolder:
            options.leading = LineGlyph::document;
            options.titleLines = {QStringLiteral("Saved record file")};
            options.subtitleLines = {QStringLiteral("Saved yesterday")};
            break;
    }
    return new ContentCard(new AppSkeletonListTile(options));
}

}  // namespace

// level_ is computed from state_, not from the moved parameter, so state_ has to stay declared
// before level_ in the class.
RecordFolderLevelView::RecordFolderLevelView(RecordFolderState state, RecordsBrowserSources& sources,
                                             RecordsScreenSeams seams, std::function<void()> importRecords,
                                             QWidget* parent)
    : QWidget(parent), state_(std::move(state)), level_(recordFolderLevel(state_)), sources_(sources),
      seams_(std::move(seams)), importRecords_(std::move(importRecords)) {
    ModularViewOptions options;
    options.context = level_.context;
    options.searchHint = RecordsTexts::tr("Search records...");
    options.sortOptions = buildStandardSortOptions();
    options.selectionScope = level_.selectionScope;
    options.bulkDelete = [this](QStringList ids) { return deleteSelected(std::move(ids)); };
    view_ = new ModularContentView(std::move(options), seams_.view, this);
    body_ = new QStackedWidget(view_);
    loading_ = new ModularContentListSkeleton([this](int, bool) { return loadingCard(state_); }, 4, {12, 4, 12, 0},
                                              nullptr, seams_.animation);
    body_->addWidget(loading_);
    list_ = new RecordBrowserList(level_.selectionScope, {seams_.view.selection, seams_.timers, seams_.animation});
    list_->rowModel()->setSizeLookup([this](const QString& id) { return sources_.packageSize(id); });
    body_->addWidget(list_);
    view_->setBody(body_);
    // Has to come before relist, because reshow uses the pages made here and their pointers are
    // null until then.
    buildStates();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(view_);
    setFocusProxy(list_);

    connect(list_, &RecordBrowserList::opened, this, &RecordFolderLevelView::open);
    connect(list_, &RecordBrowserList::upRequested, this, [this] { sources_.folder().goBack(); });
    // The list's delete request presses the toolbar's button, so both take one route; a disabled
    // button ignores the click.
    connect(list_, &RecordBrowserList::deleteRequested, view_->selectionToolbar()->deleteButton(), &QPushButton::click);
    connect(&sources_, &RecordsBrowserSources::packageSizeKnown, list_->rowModel(), &RecordBrowserListModel::sizeKnown);
    connect(&sources_, &RecordsBrowserSources::listsChanged, this, &RecordFolderLevelView::relist);
    connect(view_, &ModularContentView::searchChanged, this, &RecordFolderLevelView::reshow);
    connect(view_, &ModularContentView::sortChanged, this, &RecordFolderLevelView::reshow);
    // The connections only bring later changes, so the first content is fetched here, once the
    // pages exist.
    relist();
}

RecordFolderLevelView::~RecordFolderLevelView() = default;

void RecordFolderLevelView::buildStates() {
    // Only these two levels offer the buttons for a new form and for importing; the others show
    // the text alone.
    const bool offersActions =
        state_.location == RecordLocation::savedRecords || state_.location == RecordLocation::importedRecords;
    EmptyState::Options empty;
    empty.icon = LineGlyph::folderOpen;
    empty.title = RecordsTexts::tr("No saved records");
    empty.message = RecordsTexts::tr("Save a form entry to create your first record.");
    if (state_.location == RecordLocation::importedRecords) {
        empty.icon = LineGlyph::download;
        empty.title = RecordsTexts::tr("No imported records");
        empty.message = RecordsTexts::tr("Import records from CSV or other sources");
    } else if (isTemplateFolder(state_)) {
        empty.icon = LineGlyph::document;
        empty.title = RecordsTexts::tr("No records yet");
        empty.message = RecordsTexts::tr("Records will appear here when you save form entries.");
    }
    if (offersActions) {
        empty.action = {RecordsTexts::tr("Create New Form"), [this] { seams_.router.go(kNewFormRoute); }};
        // Called without a check: the view needs a callable importRecords, as an empty
        // std::function throws when called.
        empty.secondaryAction = {RecordsTexts::tr("Import Records"), [this] { importRecords_(); }};
    }
    empty.variant = EmptyStateVariant::contentCard;
    empty.modular = true;
    // In a template folder the card keeps its own height at the top and the stretch below takes
    // the rest; at the other levels it gets the whole height.
    const bool fills = !isTemplateFolder(state_);
    empty.fillsViewport = fills;
    auto* emptyPage = new QWidget;
    auto* emptyColumn = new QVBoxLayout(emptyPage);
    emptyColumn->setContentsMargins(12, 4, 12, 0);
    auto* madeEmpty = new EmptyState(std::move(empty), emptyPage);
    emptyColumn->addWidget(madeEmpty, fills ? 1 : 0);
    if (!fills) emptyColumn->addStretch(1);
    // Two pointers for one state: emptyPage_ is the page the stack switches to, empty_ the card
    // inside it that emptyState() returns.
    emptyPage_ = emptyPage;
    empty_ = madeEmpty;
    noMatch_ = new EmptyState(searchMissOptions(RecordsTexts::tr("No matching records"), [this] { view_->clearSearch(); }));
    error_ = new EmptyState({LineGlyph::errorCircle, RecordsTexts::tr("Error loading records"), {}, {},
                             EmptyStateVariant::contentCard, true, true, {}});
    // The casts give the braced list one element type, without which the loop would not compile.
    for (QWidget* page : {emptyPage_, static_cast<QWidget*>(noMatch_), static_cast<QWidget*>(error_)})
        body_->addWidget(page);
}

QWidget* RecordFolderLevelView::currentState() const { return body_->currentWidget(); }

void RecordFolderLevelView::relist() {
    listing_ = listRecordFolder(state_, {sources_.manualRecords(), sources_.importedRecords(), sources_.formTemplates(),
                                         sources_.transitTables()});
    // The ids come from the whole listing, before reshow applies the search.
    view_->setAvailableIds(listing_.selectableIds);
    reshow();
}

void RecordFolderLevelView::reshow() {
    RecordFolderContent content = showRecordFolder(state_, listing_, view_->searchText(), view_->sortOption());
    shown_ = content.shown;
    switch (shown_) {
        case RecordFolderContent::Shown::loading: return body_->setCurrentWidget(loading_);
        case RecordFolderContent::Shown::error: return body_->setCurrentWidget(error_);
        case RecordFolderContent::Shown::empty: return body_->setCurrentWidget(emptyPage_);
        case RecordFolderContent::Shown::noMatch:
            // Done on each pass, since the page may already be up for an earlier search text.
            showSearchMiss(*noMatch_, view_->searchText());
            return body_->setCurrentWidget(noMatch_);
        // The one state that goes on past the switch; the others leave the list's old rows in
        // place behind their page.
        case RecordFolderContent::Shown::list: break;
    }
    // fileNames_ lives as long as the view, so a new search or sort can reuse the names formatted
    // before.
    list_->setRows(level_.listsFolders ? folderRows(content.folders)
                                       : recordFileRows(content.records, AppTexts::localeName(), fileNames_));
    body_->setCurrentWidget(list_);
}

// A record's id goes into the route: a record row with id r7 opens /records/r7. A folder row is
// matched by its key to the entry in listing_, which opening the folder needs; a key no longer
// there opens nothing.
void RecordFolderLevelView::open(const RecordBrowserRow& row) {
    if (row.kind != RecordRowKind::folder) return seams_.router.go(QStringLiteral("/records/") + row.id);
    for (const SavedRecordFolderEntry& entry : listing_.folders) {
        if (entry.key == row.id) return openRecordFolderEntry(sources_.folder(), state_, entry);
    }
}

// A coroutine for its Task result alone: it awaits nothing, so the question and the deletes run
// without suspending it.
QCoro::Task<bool> RecordFolderLevelView::deleteSelected(QStringList ids) {
    static const SavedRecordList kNoRecords;
    const auto& manual = sources_.manualRecords();
    // Selected ids can be folder keys, so they are turned into record ids first. Without loaded
    // manual records the lookup gets an empty list.
    const QStringList recordIds = recordIdsToDelete(state_, manual.hasData() ? manual.data() : kNoRecords, ids);
    // A selected folder counts as one in ids.size(), whatever it holds. With no record ids the
    // answer is true without a question.
    co_return confirmAndDeleteSavedRecords(this, {seams_.records, seams_.view.desktop, seams_.notifications},
                                           static_cast<int>(ids.size()), recordIds);
}

}  // namespace sk
