/*
 * Shows one archived items page and switches it between loading, error, list and empty. The outer
 * stack states_ holds the loading view, the error state and the content view; the inner stack
 * body_ swaps the list for the empty state, so the search toolbar stays in reach when a search
 * finds nothing. Changes of source, search, sort and language all end in rebuild, which reads the
 * rows afresh through kind_.rows between beginBuild and endBuild.
 */
#include "features/archive/archived_items_page.h"

#include "domain/common/unicode_text.h"
#include "features/archive/archive_texts.h"
#include "features/archive/archived_item_rows.h"
#include "state/panels/panel_sources.h"
#include "ui/lists/empty_state.h"
#include "ui/lists/modular_content_loading.h"
#include "ui/lists/sort_options.h"
#include "ui/loading/skeleton_tiles.h"

#include <QEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace sk {
namespace {

QWidget* archivedPlaceholderRow(int, bool) {
    AppSkeletonListTile::Options options;
    options.leading = LineGlyph::archive;
    options.trailing = LineGlyph::chevronRight;
    options.titleLines = {QStringLiteral("Archived item")};
    options.subtitleLines = {QStringLiteral("Open to review or restore")};
    return new AppSkeletonListTile(options);
}

ModularViewOptions viewOptions(const ArchivedPageKind& kind) {
    ModularViewOptions options;
    options.context = kind.context;
    options.searchHint = ArchiveTexts::tr(kind.searchHint);
    options.sortOptions = buildStandardSortOptions();
    return options;
}

ModularListOptions listOptions() {
    ModularListOptions options;
    options.padding = {};
    options.maxCardWidth = 360;
    // The painter and the height function read the same payload and belong together: replacing one
    // alone would leave text that doesn't fit its row.
    options.rowTextPainter = paintArchivedRowText;
    options.rowHeight = archivedRowHeight;
    return options;
}

}  // namespace

ArchivedItemsPage::ArchivedItemsPage(ArchivedPageKind kind, std::unique_ptr<PanelSources> sources,
                                     ModularViewSeams viewSeams, ModularListSeams listSeams, QWidget* parent)
    : QWidget(parent), kind_(std::move(kind)), sources_(std::move(sources)) {
    // Only `source` may be left unset; `rows` and `retry` are called without a check, and an empty
    // std::function throws when called.
    if (kind_.source) {
        sources_->beginBuild();
        kind_.source(*sources_);
        sources_->endBuild();
    }
    states_ = new QStackedWidget(this);
    loading_ = new ModularContentLoadingView(ArchiveTexts::tr(kind_.searchHint), buildStandardSortOptions(),
                                             new ModularContentListSkeleton(archivedPlaceholderRow, 6),
                                             viewSeams.desktop, nullptr, listSeams.animation);
    states_->addWidget(loading_);
    view_ = new ModularContentView(viewOptions(kind_), viewSeams);
    body_ = new QStackedWidget(view_);
    list_ = new ModularContentList(listOptions(), listSeams, body_);
    list_->viewport()->setAutoFillBackground(false);
    body_->addWidget(list_);
    view_->setBody(body_);
    states_->addWidget(view_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(states_);
    connect(view_, &ModularContentView::searchChanged, this, &ArchivedItemsPage::rebuild);
    connect(view_, &ModularContentView::sortChanged, this, &ArchivedItemsPage::rebuild);
    // Has to run before the first rebuild, because it creates error_, which rebuild shows when the
    // source has failed. The change callback is set after it for the same reason: rebuild relies
    // on the widgets being there.
    retranslate();
    sources_->setOnChange([this] { rebuild(); });
    rebuild();
}

// The callback captures this page, so it is emptied before the members and child widgets go; a
// change reported during destruction would otherwise call rebuild on a page half gone.
ArchivedItemsPage::~ArchivedItemsPage() { sources_->setOnChange({}); }

void ArchivedItemsPage::retranslate() {
    view_->setTexts(ArchiveTexts::tr(kind_.searchHint), buildStandardSortOptions());
    // The error state is made anew for its texts, and has to be made current again if it was the
    // one showing.
    auto* error = new EmptyState({.icon = LineGlyph::errorCircle,
                                  .title = ArchiveTexts::tr("An unexpected error occurred"),
                                  .action = {ArchiveTexts::tr("Retry"), [this] { kind_.retry(); }},
                                  .modular = true,
                                  .fillsViewport = true});
    replaceEmptyState(*states_, error_, error);
    if (shown_ == Shown::error) states_->setCurrentWidget(error_);
}

void ArchivedItemsPage::rebuild() {
    const QString search = view_->searchText();
    sources_->beginBuild();
    const AsyncValue<std::vector<ModularListItem>> rows = kind_.rows(*sources_, search, view_->sortOption());
    sources_->endBuild();

    if (rows.isLoading()) {
        shown_ = Shown::loading;
        states_->setCurrentWidget(loading_);
        return;
    }
    // Tested after loading and before data() is read, so the rows are used only when there are
    // some to read.
    if (rows.hasError()) {
        shown_ = Shown::error;
        states_->setCurrentWidget(error_);
        return;
    }
    states_->setCurrentWidget(view_);
    // A search of spaces alone counts as no search, so it gets the page's own empty texts.
    if (rows.data().empty()) return showEmpty(!trimUnicode(search).isEmpty());
    shown_ = Shown::list;
    list_->setItems(rows.data());
    body_->setCurrentWidget(list_);
}

void ArchivedItemsPage::showEmpty(bool searching) {
    shown_ = Shown::empty;
    // Made anew on each call, since its texts depend on the search and the language.
    auto* empty = new EmptyState(
        {.icon = LineGlyph::archive,
         .title = searching ? ArchiveTexts::tr("No archived items match this search") : ArchiveTexts::tr(kind_.emptyTitle),
         .message = searching ? ArchiveTexts::tr("Try a different search term or clear the current filter.")
                              : ArchiveTexts::tr(kind_.emptyMessage),
         .modular = true,
         .fillsViewport = true});
    replaceEmptyState(*body_, empty_, empty);
    body_->setCurrentWidget(empty_);
}

void ArchivedItemsPage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // The fixed texts come first, then the rows, whose lines such as the field count were
        // translated when they were made and would otherwise stay in the old language.
        retranslate();
        rebuild();
    }
    QWidget::changeEvent(event);
}

}  // namespace sk
