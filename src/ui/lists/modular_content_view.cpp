/*
 * Keeps a list screen's header in step with three shared states: page-view settings, edit mode and
 * bulk selection. User input is written to those states first, and their change signals then bring
 * the result back through showSettings and showHeader, so changes made elsewhere take the same
 * path. The ids the screen supplies feed "Edit List", the selection summary and the bulk delete,
 * and have to be renewed when its items change.
 */
#include "ui/lists/modular_content_view.h"

#include "core/logging/log.h"
#include "state/settings/page_view_settings_notifier.h"
#include "ui/lists/bulk_selection_toolbar.h"
#include "ui/lists/list_edit_toolbar.h"
#include "ui/lists/modular_search_sort_toolbar.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace sk {
namespace {

// The caller drops the task, so nobody awaits it and a failure has to be caught and logged here.
// Scope, ids and handler are taken by value because they must last across the suspension, while
// the selection is a reference and must outlive the deletion.
QCoro::Task<> runBulkDelete(BulkSelectionNotifier& selection, QString scope, QStringList available,
                            BulkDeleteHandler handler, QPointer<QObject> owner) {
    try {
        co_await deleteSelected(selection, std::move(scope), std::move(available), std::move(handler), owner);
    } catch (const std::exception& error) {
        log(QStringLiteral("Bulk delete failed"), QStringLiteral("ModularContentView"), LogLevel::severe,
            QString::fromUtf8(error.what()));
    }
}

}  // namespace

// shown_ is read from the settings with options_ and seams_, so it must stay declared after both
// in the class.
ModularContentView::ModularContentView(ModularViewOptions options, ModularViewSeams seams, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), seams_(seams),
      shown_(seams_.pageViews.getSettings(options_.context)) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);

    // The sort choice travels as an int inside the QVariant; sortChosen below and showSettings
    // rely on the same encoding.
    search_ = new ModularSearchSortToolbar({options_.searchHint, shown_.searchQuery, toolbarSortOptions(options_.sortOptions),
                                            QVariant::fromValue(int(shown_.sortOption)), true},
                                           seams_.desktop, this);
    connect(search_, &ModularSearchSortToolbar::searchTextChanged, this,
            [this](const QString& text) { seams_.pageViews.setSearchQuery(options_.context, text); });
    connect(search_, &ModularSearchSortToolbar::sortChosen, this, [this](const QVariant& value) {
        seams_.pageViews.setSortOption(options_.context, PageSortOption(value.toInt()));
    });
    // Without a list key the controller, edit toolbar and edit button stay null, which showHeader
    // and retranslate check for.
    if (options_.listKey) {
        editController_ = new ListEditController({seams_.editMode, seams_.orders, seams_.overrides}, *options_.listKey,
                                                 options_.removal, this);
        editToolbar_ = new ListEditToolbar(*editController_, seams_.desktop, this);
        column_->addWidget(editToolbar_);
        if (options_.editEnabled) {
            editList_ = new QToolButton(this);
            editList_->setIconSize(QSize(26, 26));
            editList_->setMinimumSize(48, 48);
            applyButtonRole(*editList_, ButtonRole::tonal);
            auto* gap = new QWidget(this);
            gap->setFixedWidth(8);
            search_->addTrailingWidget(gap);
            search_->addTrailingWidget(editList_);
            // The ids are read at the click, so the latest setCurrentIds counts.
            connect(editList_, &QToolButton::clicked, this, [this] { editController_->enter(currentIds_); });
        }
    }
    column_->addWidget(search_);

    selectionToolbar_ = new BulkSelectionToolbar(this);
    column_->addWidget(selectionToolbar_);
    connect(selectionToolbar_, &BulkSelectionToolbar::cancelRequested, this, [this] {
        if (options_.selectionScope) seams_.selection.clear(*options_.selectionScope);
    });
    connect(selectionToolbar_, &BulkSelectionToolbar::toggleAllRequested, this, [this] {
        if (options_.selectionScope) toggleSelectAll(seams_.selection, *options_.selectionScope, availableIds_);
    });
    connect(selectionToolbar_, &BulkSelectionToolbar::deleteRequested, this, [this] {
        // The ids are copied at the click; a later setAvailableIds does not alter a deletion
        // already running.
        if (options_.selectionScope && options_.bulkDelete)
            runBulkDelete(seams_.selection, *options_.selectionScope, availableIds_, options_.bulkDelete, this);
    });

    connect(&seams_.pageViews, &ProviderState::changed, this, &ModularContentView::showSettings);
    connect(&seams_.editMode, &ProviderState::changed, this, &ModularContentView::showHeader);
    connect(&seams_.selection, &ProviderState::changed, this, &ModularContentView::showHeader);
    // No signal has arrived yet, so the starting header is chosen by hand. If the scope is already
    // selecting, this also queues a sync, which reads the available ids only when it runs; ids set
    // before control returns to the event loop are therefore used.
    showHeader();
    retranslate();
}

ModularContentView::~ModularContentView() = default;

void ModularContentView::setBody(QWidget* body) {
    // A null or second body is ignored and remains the caller's.
    if (body_ || !body) return;
    body_ = body;
    column_->addWidget(body_, 1);
}

void ModularContentView::setCurrentIds(std::optional<QStringList> ids) { currentIds_ = std::move(ids); }

void ModularContentView::setAvailableIds(QStringList ids) {
    availableIds_ = std::move(ids);
    // Both the counts in the selection toolbar and the queued sync depend on these ids.
    showHeader();
}

QString ModularContentView::searchText() const { return shown_.searchQuery; }
// Only the kept text is written; the toolbar's box follows through showSettings.
void ModularContentView::clearSearch() { seams_.pageViews.setSearchQuery(options_.context, QString()); }
PageSortOption ModularContentView::sortOption() const { return shown_.sortOption; }

void ModularContentView::showSettings() {
    const PageViewSettings settings = seams_.pageViews.getSettings(options_.context);
    // shown_ is replaced before anything is emitted, so a listener calling searchText() or
    // sortOption() gets the new value, and a nested change is compared with the new state. The
    // signal covers the whole notifier, so a change that leaves this context alone ends here
    // without effect.
    const PageViewSettings before = std::exchange(shown_, settings);
    if (settings.searchQuery != before.searchQuery) {
        search_->setSearchText(settings.searchQuery);
        Q_EMIT searchChanged(settings.searchQuery);
    }
    if (settings.sortOption != before.sortOption) {
        search_->setSelectedSort(QVariant::fromValue(int(settings.sortOption)));
        Q_EMIT sortChanged(settings.sortOption);
    }
}

void ModularContentView::showHeader() {
    header_ = listHeaderFor(seams_.selection.state(), seams_.editMode.state(), options_.selectionScope, options_.listKey);
    search_->setVisible(header_ == ListHeader::search);
    if (editToolbar_) editToolbar_->setVisible(header_ == ListHeader::editMode);
    selectionToolbar_->setVisible(header_ == ListHeader::selection);
    // The lines below dereference the scope, relying on listHeaderFor to answer selection only
    // when one is set.
    if (header_ != ListHeader::selection) return;
    const SelectionSummary summary = selectionSummary(seams_.selection.state(), *options_.selectionScope, availableIds_);
    selectionToolbar_->setSelection(summary.selectedCount, summary.allSelected, summary.selectAllAllowed);
    queueSelectionSync();
}

// showHeader can be running inside the selection's own change signal, so the selection is not
// altered on the spot. Several requests before the timer fires become one sync, and the timer is
// dropped if the view is destroyed first.
void ModularContentView::queueSelectionSync() {
    if (syncQueued_) return;
    syncQueued_ = true;
    // After the frame: the selection keeps only ids still available, and ends when none is left.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the sync, so that a change the sync causes can queue another.
        syncQueued_ = false;
        // The selection may have ended or passed to another scope while the timer was waiting.
        if (options_.selectionScope && seams_.selection.state().isActiveFor(*options_.selectionScope))
            seams_.selection.syncAvailable(*options_.selectionScope, availableIds_);
    });
}

void ModularContentView::changeEvent(QEvent* event) {
    // The icon is tinted with a scheme colour, so a new palette needs it redrawn just as a new
    // language needs new texts.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) retranslate();
    QWidget::changeEvent(event);
}

// The hint and sort labels belong to the screen, so retranslate cannot renew them. The kept search
// text and sort choice are not touched.
void ModularContentView::setTexts(const QString& searchHint, std::vector<SortOptionConfig> sortOptions) {
    options_.searchHint = searchHint;
    options_.sortOptions = std::move(sortOptions);
    search_->setTexts(options_.searchHint, toolbarSortOptions(options_.sortOptions));
}

void ModularContentView::retranslate() {
    if (!editList_) return;
    editList_->setIcon(materialIcon(u"edit", installedColorScheme().onSecondaryContainer));
    editList_->setToolTip(tr("Edit List"));
    // The button is given an icon but no text, so assistive technology needs the name set
    // explicitly.
    editList_->setAccessibleName(editList_->toolTip());
}

}  // namespace sk
