/*
 * Lists one package kind's items as rows that can be ticked for export, under a card that starts
 * the export. A change in the sources runs rebuild(), which reads the kind's source and puts up
 * the loading page, the error page or, through showRows(), the rows that match the search in the
 * chosen order. shown_ records that outcome, and showRows() and showTicks() go no further than the
 * card while it says loading or error. Ticks live in the controller alone: a toggled row reaches
 * the screen again through the controller's changed signal, and showTicks() repaints without
 * building rows.
 */
#include "features/archive/archive_bulk_export_screen.h"

#include "application/errors/user_facing_error.h"
#include "domain/common/unicode_text.h"
#include "features/archive/archive_texts.h"
#include "features/archive/bulk_export_command_card.h"
#include "state/archive/archive_bulk_export_controller.h"
#include "state/panels/panel_sources.h"
#include "ui/cards/content_card.h"
#include "ui/lists/empty_state.h"
#include "ui/lists/modular_content_loading.h"
#include "ui/lists/modular_list_painting.h"
#include "ui/lists/sort_options.h"
#include "ui/loading/skeleton_tiles.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/line_glyph.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kCheckSize = 22;
constexpr int kCheckGap = 14;

QString searchHintOf(ArchivePackageKind kind) {
    switch (kind) {
        case ArchivePackageKind::forms: return ArchiveTexts::tr("Search forms...");
        case ArchivePackageKind::classes: return ArchiveTexts::tr("Search classes...");
        case ArchivePackageKind::groups: return ArchiveTexts::tr("Search groups...");
        case ArchivePackageKind::records: return ArchiveTexts::tr("Search records...");
        case ArchivePackageKind::profile: return QStringLiteral("Profile exports are managed in Settings");
        case ArchivePackageKind::master: return QStringLiteral("Search export selection");
    }
    return {};
}

// The kind's empty state: one for a search that finds nothing, one for no items at all.
EmptyState::Options emptyOptions(ArchivePackageKind kind, bool searching) {
    EmptyState::Options options;
    options.modular = true;
    options.fillsViewport = true;
    const QString noMatch = QStringLiteral("Try a different search term or clear the current filter.");
    switch (kind) {
        case ArchivePackageKind::forms:
            options.icon = LineGlyph::document;
            options.title = searching ? ArchiveTexts::tr("No forms match this search")
                                      : ArchiveTexts::tr("No forms available for export");
            options.message = searching ? ArchiveTexts::tr("Try a different search term or clear the current filter.")
                                        : ArchiveTexts::tr("Create or import forms before exporting them as .kfrm archives.");
            break;
        case ArchivePackageKind::classes:
            options.materialIcon = QStringLiteral("class");
            options.title = searching ? QStringLiteral("No classes match this search")
                                      : QStringLiteral("No classes available for export");
            options.message =
                searching ? noMatch : QStringLiteral("Create classes first before exporting them as .kcls archives.");
            break;
        case ArchivePackageKind::groups:
            options.materialIcon = QStringLiteral("dataset_linked");
            options.title = searching ? QStringLiteral("No groups match this search")
                                      : QStringLiteral("No groups available for export");
            options.message =
                searching ? noMatch : QStringLiteral("Create or import groups before exporting them as .kgrp archives.");
            break;
        // Records come here. Profile and master would too, but showRows() returns before it asks
        // for an empty state for them.
        default:
            options.icon = LineGlyph::folderOpen;
            options.title = searching ? QStringLiteral("No records match this search")
                                      : QStringLiteral("No records available for export");
            options.message = searching ? noMatch : QStringLiteral("Save or import records first before exporting them.");
            break;
    }
    return options;
}

QWidget* bulkExportPlaceholderRow(int, bool) { return new AppSkeletonSelectionTile; }

// A row's check box before its title and subtitle.
void paintTickedRowText(QPainter& painter, const QRect& rect, const ModularListItem& item, bool ticked) {
    const ColorScheme scheme = installedColorScheme();
    // Centred on the row: with a top of 0 and a height of 60, center().y() is 29, so the box runs
    // from 18 to 40.
    const QRectF box(rect.left(), rect.center().y() - kCheckSize / 2.0, kCheckSize, kCheckSize);
    paintLineGlyph(painter, ticked ? LineGlyph::checkBoxChecked : LineGlyph::checkBox, box,
                   ticked ? scheme.primary : scheme.onSurfaceVariant);
    const QFont base;
    const QFont title = sizedFont(base, 15, QFont::DemiBold);
    const QFont subtitle = sizedFont(base, 13, QFont::Normal);
    const int titleHeight = QFontMetrics(title).height();
    const int subtitleHeight = QFontMetrics(subtitle).height();
    const int left = rect.left() + kCheckSize + kCheckGap;
    // Title, a gap of 4 and subtitle are centred as one block. With a centre of 29 and line
    // heights of 20 and 16 the block is 40 high, so the title starts at 9 and the subtitle at 33.
    const int top = rect.center().y() - (titleHeight + 4 + subtitleHeight) / 2;
    paintElidedLine(painter, QRect(left, top, rect.right() - left, titleHeight), item.title, title, scheme.onSurface);
    paintElidedLine(painter, QRect(left, top + titleHeight + 4, rect.right() - left, subtitleHeight),
                    item.metadata.subtitle, subtitle, scheme.onSurfaceVariant);
}

}  // namespace

ArchiveBulkExportScreen::ArchiveBulkExportScreen(ArchivePackageKind kind, RecordBulkSelectionScope scope,
                                                 std::unique_ptr<ArchiveBulkExportController> controller,
                                                 std::unique_ptr<PanelSources> sources, ModularViewSeams viewSeams,
                                                 ModularListSeams listSeams, QWidget* parent)
    : QWidget(parent), kind_(kind), scope_(scope), controller_(std::move(controller)), sources_(std::move(sources)) {
    // The constructor parameter has been moved from and is null by now, so the card is given the
    // controller through the member.
    card_ = new BulkExportCommandCard(*controller_, scope == RecordBulkSelectionScope::manualHistory);
    ModularViewOptions viewOptions;
    viewOptions.context = context();
    viewOptions.searchHint = searchHintOf(kind);
    viewOptions.sortOptions = buildStandardSortOptions();
    view_ = new ModularContentView(std::move(viewOptions), viewSeams);
    body_ = new QStackedWidget(view_);
    loading_ = new ModularContentListSkeleton(bulkExportPlaceholderRow, 6, {9, 0, 9, 0}, nullptr, listSeams.animation);
    error_ = new QLabel;
    error_->setAlignment(Qt::AlignCenter);
    error_->setWordWrap(true);
    ModularListOptions listOptions;
    listOptions.padding = {9, 0, 9, 12};
    // The ticks are read as the rows paint, so that ticking hands the list nothing new.
    listOptions.rowTextPainter = [this](QPainter& painter, const QRect& rect, const ModularListItem& item,
                                        const QPalette&) {
        paintTickedRowText(painter, rect, item, controller_->isSelected(item.id));
    };
    // Nothing is repainted here; the new tick shows once the controller emits changed and
    // showTicks() runs.
    listOptions.toggle = [this](const QString& id) { controller_->toggle(id); };
    list_ = new ModularContentList(std::move(listOptions), listSeams);
    list_->viewport()->setAutoFillBackground(false);
    // The casts give the braced list a single element type, which the loop needs. addWidget()
    // makes the stack the parent of each page.
    for (QWidget* page : {loading_, static_cast<QWidget*>(error_), static_cast<QWidget*>(list_)}) body_->addWidget(page);
    view_->setBody(body_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(new ContentCard(card_));
    column->addWidget(view_, 1);

    // Search and sort work on the items already held, so they run showRows() and leave the sources
    // unread.
    connect(view_, &ModularContentView::searchChanged, this, &ArchiveBulkExportScreen::showRows);
    connect(view_, &ModularContentView::sortChanged, this, &ArchiveBulkExportScreen::showRows);
    connect(controller_.get(), &ArchiveBulkExportController::changed, this, &ArchiveBulkExportScreen::showTicks);
    connect(card_, &BulkExportCommandCard::exportRequested, this, [this] { controller_->exportSelection(); });
    // Set only now, because rebuild() uses the card, the view and the pages made above.
    sources_->setOnChange([this] { rebuild(); });
    rebuild();
}

// The callback holds this, so it is taken away before the members go; a change arriving later
// would run rebuild() on a half-destroyed screen.
ArchiveBulkExportScreen::~ArchiveBulkExportScreen() { sources_->setOnChange({}); }

PageViewContext ArchiveBulkExportScreen::context() const {
    switch (kind_) {
        case ArchivePackageKind::forms: return PageViewContext::formsExport;
        case ArchivePackageKind::classes: return PageViewContext::classesExport;
        case ArchivePackageKind::groups: return PageViewContext::groupsExport;
        // The scope matters for records alone: manualHistory gets a context of its own, so the two
        // record lists do not share one.
        case ArchivePackageKind::records:
            if (scope_ == RecordBulkSelectionScope::manualHistory) return PageViewContext::historyExport;
            return PageViewContext::recordsExport;
        case ArchivePackageKind::profile:
        case ArchivePackageKind::master: return PageViewContext::recordsExport;
    }
    return PageViewContext::recordsExport;
}

void ArchiveBulkExportScreen::rebuild() {
    std::optional<QString> failure;
    bool loading = false;
    // Generic because each source carries its own data type. While a source loads or has failed,
    // `into` is left as it was, which is empty after the reset below.
    const auto take = [&](const auto& source, auto& into) {
        if (source.isLoading()) loading = true;
        else if (source.hasError()) failure = source.errorMessage();
        else into = source.data();
    };
    // The sources are read between beginBuild() and endBuild(), and the early returns come after
    // endBuild(), so the pair is closed on each of them.
    sources_->beginBuild();
    // Emptied first so that items() does not go on giving the previous build's items during
    // loading or after an error.
    items_ = {};
    switch (kind_) {
        case ArchivePackageKind::forms: take(sources_->formTemplatesIncludingArchived(), items_.forms); break;
        case ArchivePackageKind::classes: take(sources_->classGroupsIncludingArchived(), items_.classes); break;
        case ArchivePackageKind::groups: take(sources_->groupsIncludingArchived(), items_.groups); break;
        case ArchivePackageKind::records:
            if (scope_ == RecordBulkSelectionScope::manualHistory)
                take(sources_->manualSavedRecordsIncludingArchived(), items_.records);
            else
                take(sources_->savedRecordsIncludingArchived(), items_.records);
            break;
        case ArchivePackageKind::profile:
        case ArchivePackageKind::master: break;
    }
    sources_->endBuild();
    // Leaves before keepListed(): items_ is empty at this point, and trimming the selection to it
    // would drop the ticks whenever a source reloads.
    if (loading) {
        shown_ = Shown::loading;
        body_->setCurrentWidget(loading_);
        card_->refresh({});
        return;
    }
    if (failure) {
        shown_ = Shown::error;
        error_->setText(userFacingErrorMessage(AnyError(*failure), QStringLiteral("Unable to load export items right now.")));
        body_->setCurrentWidget(error_);
        card_->refresh({});
        return;
    }
    // Must come before showRows(), which returns at once while shown_ is still loading or error
    // from an earlier build.
    shown_ = Shown::list;
    rowIndex_.setItems(kind_, items_);
    // Ticked items deleted elsewhere leave the selection.
    controller_->keepListed(bulkExportListedIds(kind_, items_));
    showRows();
}

void ArchiveBulkExportScreen::showRows() {
    if (shown_ == Shown::loading || shown_ == Shown::error) return card_->refresh({});
    const QString search = view_->searchText();
    const std::vector<BulkExportRow> rows = rowIndex_.rows(search, view_->sortOption());
    visibleIds_.clear();
    visibleIds_.reserve(qsizetype(rows.size()));
    std::vector<ModularListItem> items;
    items.reserve(rows.size());
    // visibleIds_ and the list's items are filled in one pass, so the ids handed to the card have
    // the order of the rows on screen.
    for (const BulkExportRow& row : rows) {
        visibleIds_.push_back(row.id);
        ModularListItem item;
        item.id = row.id;
        item.title = row.title;
        item.metadata.subtitle = row.subtitle;
        items.push_back(std::move(item));
    }
    card_->refresh(visibleIds_);
    if (kind_ == ArchivePackageKind::profile || kind_ == ArchivePackageKind::master) {
        shown_ = Shown::nothing;
        return;
    }
    // A search made only of spaces counts as none: "  " trims to an empty text, so the page says
    // that nothing is available and not that nothing matches.
    if (items.empty()) return showEmpty(!trimUnicode(search).isEmpty());
    shown_ = Shown::list;
    list_->setItems(std::move(items));
    body_->setCurrentWidget(list_);
}

void ArchiveBulkExportScreen::showTicks() {
    if (shown_ == Shown::loading || shown_ == Shown::error) return card_->refresh({});
    card_->refresh(visibleIds_);
    list_->viewport()->update();
}

void ArchiveBulkExportScreen::showEmpty(bool searching) {
    shown_ = Shown::empty;
    // The wording depends on the kind and on whether a search is on, so a new widget replaces the
    // old one each time. empty_ has to point to the new one when the next line shows it.
    replaceEmptyState(*body_, empty_, new EmptyState(emptyOptions(kind_, searching)));
    body_->setCurrentWidget(empty_);
}

void ArchiveBulkExportScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        view_->setTexts(searchHintOf(kind_), buildStandardSortOptions());
        if (shown_ != Shown::loading && shown_ != Shown::error) {
            // The saved times follow the language.
            rowIndex_.forget();
            // Built again from the items kept since the last build, without reading the sources.
            // On an empty page showRows() also makes a new empty state in the new language.
            rowIndex_.setItems(kind_, items_);
            showRows();
        }
    }
    QWidget::changeEvent(event);
}

}  // namespace sk
