/*
 * Shows the forms library by turning what the sources deliver into rows for a shared list frame. A
 * change in the sources runs rebuild(), which copies the data into members and picks the frame's
 * state; showForms() then makes the rows from those members alone, so a new search or sort needs
 * no fresh read. Router changes and rebuilds both check whether an interrupted table form creation
 * should resume. Deletions from the frame pass through one coroutine to commitDeletedFormItems.
 */
#include "features/library/forms_screen.h"

#include "application/compiler/class_selector_records_compiler_service.h"
#include "features/library/form_list_items.h"
#include "features/library/forms_library_texts.h"
#include "state/forms/forms_library_rules.h"
#include "state/lists/bulk_selection_notifier.h"
#include "state/notifications/app_notification_service.h"
#include "state/panels/panel_sources.h"
#include "state/settings/list_order.h"
#include "ui/dialogs/dependency_impact_dialog.h"
#include "ui/lists/empty_state.h"
#include "ui/loading/skeleton_tiles.h"
#include "ui/router/app_router.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace sk {
namespace {

const QString kCreateTableFormRoute = QStringLiteral("/forms/table/new");
// Room under the list on a narrow window, so that the last row clears the floating button.
constexpr int kNarrowWindow = 600;
constexpr int kNarrowBottomSpace = 148;

QWidget* formPlaceholderRow(int, bool) {
    AppSkeletonListTile::Options options;
    options.leading = LineGlyph::document;
    options.trailing = LineGlyph::chevronRight;
    options.titleLines = {QStringLiteral("Form title placeholder")};
    options.subtitleLines = {QStringLiteral("A short description of the form"), QStringLiteral("12 fields")};
    return new AppSkeletonListTile(options);
}

}  // namespace

FormsScreen::FormsScreen(std::unique_ptr<PanelSources> sources, FormsScreenSeams seams, QWidget* parent)
    : QWidget(parent), sources_(std::move(sources)), seams_(std::move(seams)) {
    LibraryListFrameOptions options;
    options.view.context = PageViewContext::formsHome;
    options.view.searchHint = FormsLibraryTexts::searchHint();
    options.view.sortOptions = buildStandardSortOptions();
    options.view.editEnabled = true;
    options.view.listKey = kFormsLibraryListKey;
    options.view.selectionScope = kFormsLibrarySelectionScope;
    // Edit List's removals and the bulk delete share one path, so both give the same warning and
    // messages.
    options.view.removal = [this](QStringList ids) { return commitDeletedItems(std::move(ids)); };
    options.view.bulkDelete = [this](QStringList ids) { return commitDeletedItems(std::move(ids)); };
    options.list.listKey = kFormsLibraryListKey;
    options.list.selectionScope = kFormsLibrarySelectionScope;
    options.list.removable = true;
    options.list.showsAvatars = true;
    options.list.rowTextPainter = paintFormRowText;
    options.list.rowHeight = formRowHeight;
    options.placeholder = formPlaceholderRow;
    options.createRoute = kCreateTableFormRoute;
    options.createWhenEmpty = false;
    frame_ = new LibraryListFrame(std::move(options), seams_.view, seams_.list, this);
    frame_->createButton()->setIcon(materialIcon(u"table_chart", palette().color(QPalette::HighlightedText)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(frame_);
    connect(frame_, &LibraryListFrame::queryChanged, this, &FormsScreen::showForms);
    // The return from making a class can show up as a route change alone, without any change in
    // the sources, so the router is watched as well.
    connect(&seams_.list.router, &AppRouter::changed, this, &FormsScreen::resumeTableFormCreation);
    retranslate();
    // This comes last because rebuild() needs the frame with its states already set.
    sources_->setOnChange([this] { rebuild(); });
    rebuild();
}

// The callback captures this, and sources_, declared first, is destroyed after the other members;
// clearing the callback keeps a late change from reaching members that are already gone.
FormsScreen::~FormsScreen() { sources_->setOnChange({}); }

// The state widgets take their texts when they are built, so each call builds new ones and hands
// them to the frame. It runs from the constructor and on every language change.
void FormsScreen::retranslate() {
    frame_->contentView()->setTexts(FormsLibraryTexts::searchHint(), buildStandardSortOptions());
    frame_->setCreateText(FormsLibraryTexts::createTableForm());
    auto* error = new EmptyState({.icon = LineGlyph::errorCircle,
                                  .title = FormsLibraryTexts::errorLoading(),
                                  .action = {FormsLibraryTexts::retry(), [this] { seams_.retry(); }},
                                  .modular = true,
                                  .fillsViewport = true});
    auto* empty = new EmptyState(
        {.icon = LineGlyph::document,
         .title = FormsLibraryTexts::noFormsYet(),
         .message = FormsLibraryTexts::createFirstForm(),
         .action = {FormsLibraryTexts::createTableForm(), [this] { seams_.list.router.go(kCreateTableFormRoute); }},
         .variant = EmptyStateVariant::contentCard,
         .modular = true,
         .fillsViewport = true});
    auto* none = new EmptyState({.title = FormsLibraryTexts::noFormsFound(),
                                 .message = FormsLibraryTexts::tryDifferentSearch(),
                                 .modular = true,
                                 .fillsViewport = true,
                                 .materialIcon = QStringLiteral("search_off")});
    frame_->setStates(error, empty, none);
}

// The reads from sources_ stay between beginBuild() and endBuild(); a newly needed source belongs
// there too.
void FormsScreen::rebuild() {
    sources_->beginBuild();
    const AsyncValue<std::vector<CombinedFormItem>>& items = sources_->combinedForms();
    storedOrder_ = sources_->listOrder(kFormsLibraryListKey);
    const PageSortOption sort = sources_->pageViewSettings(PageViewContext::formsHome).sortOption;
    linkIds_ = sources_->formConnectionLinkIds();
    classes_.clear();
    // A class list without data adds nothing, so a class may be unknown on one rebuild and found
    // on a later one.
    for (const auto* list : {&sources_->classGroups(), &sources_->archivedClassGroups()})
        if (list->hasData()) classes_.insert(classes_.end(), list->data().begin(), list->data().end());
    // Without data the previous items, order and available sources stay as they were.
    if (items.hasData()) {
        items_ = items.data();
        ordered_ = orderCombinedFormItems(items_, storedOrder_, sort);
        QList<FormTemplate> templates;
        for (const CombinedFormItem& item : items_)
            if (const FormTemplate* form = item.formTemplate()) templates.append(*form);
        availableSources_ = seams_.compilers.availableSourceTemplates(templates);
    }
    sources_->endBuild();
    // Called before the early returns, so a resume does not depend on the state of the forms list,
    // and after classes_ is refilled, since the class named in the route may only now be known.
    resumeTableFormCreation();

    if (items.isLoading()) return frame_->showState(Shown::loading);
    if (items.hasError()) return frame_->showState(Shown::error);
    if (ordered_.empty()) return frame_->showState(Shown::empty);
    // The frame gets the ids of the whole library in order, whatever the search text hides.
    QStringList ids;
    for (const CombinedFormItem& item : ordered_) ids.append(item.id());
    // This has to come before showForms(), which does nothing unless the frame is showing the
    // list.
    frame_->showList(ids, !storedOrder_.isEmpty());
    showForms();
}

void FormsScreen::showForms() {
    if (frame_->shown() != Shown::list) return;
    std::vector<ModularListItem> rows;
    // Sorts items_ again instead of using ordered_, because ordered_ follows the stored sort
    // setting while the view's current option decides the rows.
    for (const CombinedFormItem& item :
         filterCombinedFormItems(orderCombinedFormItems(items_, storedOrder_, frame_->contentView()->sortOption()),
                                 frame_->contentView()->searchText())) {
        const FormTemplate* form = item.formTemplate();
        // A table form has no template, so form is null and the row is never marked as missing its
        // source.
        const bool missing = form && hasMissingRecordTypeSource(*form, availableSources_, seams_.compilers);
        rows.push_back(formListItem(item, linkIds_.value(item.id()), missing));
    }
    frame_->setItems(std::move(rows));
}

void FormsScreen::resumeTableFormCreation() {
    const Location& location = seams_.list.router.state().location;
    const std::optional<QString> classId =
        tableFormResumeClassId(location.queryValue(QStringLiteral("tableFormResume")),
                               location.queryValue(QStringLiteral("newClassId")), classes_);
    // Rebuilds and route changes can both arrive while the query is still in the address; without
    // the comparison each would navigate again. The id is recorded before the timer starts, so
    // calls made in between stop here.
    if (!classId || classId == lastResumedClassId_) return;
    lastResumedClassId_ = classId;
    // Navigation waits for the event loop, so it does not run inside the router's own signal or in
    // the middle of rebuild(). With this as context, the timer is dropped if the screen is
    // destroyed first.
    QTimer::singleShot(0, this, [this, id = *classId] {
        // If class A is queued and class B follows before the timer fires, A's turn ends here and
        // only B opens.
        if (lastResumedClassId_ != id) return;
        AppRouter& router = seams_.list.router;
        router.go(QStringLiteral("/forms"));
        // The page takes the returned class as its own choice again, with Transit Form.
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(id));
        // The id is percent-encoded so that its characters cannot split the query: "a&b" gives
        // "classId=a%26b&newClassId=a%26b".
        router.go(kCreateTableFormRoute + QStringLiteral("?classId=") + encoded + QStringLiteral("&newClassId=") + encoded);
    });
}

QCoro::Task<bool> FormsScreen::commitDeletedItems(QStringList ids) {
    QPointer<FormsScreen> self(this);
    AppNotificationService notices(seams_.list.notifications);
    FormsLibraryDeletion deletion{seams_.templates, seams_.dependencies, seams_.tables, notices,
                                  [this, self](const DependencyImpactContent& warning) {
                                      DependencyImpactDialog dialog(warning, this);
                                      return seams_.view.desktop.runModal(dialog) == QDialog::Accepted && self;
                                  }};
    // items_ is passed by reference and rebuild() may replace it while the dialog is open; the ids
    // have been split by kind before the question, and it is not read afterwards.
    co_return commitDeletedFormItems(ids, items_, deletion);
}

void FormsScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The width tested is the whole window's, not this widget's: at 599 the list gets 148 of extra
    // room, at 600 none.
    frame_->list()->setBottomSpace(window()->width() < kNarrowWindow ? kNarrowBottomSpace : 0);
}

void FormsScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // Rows carry translated texts too, so they are made again; in any other state the new
        // state widgets are enough and this call returns at once.
        showForms();
    }
    QWidget::changeEvent(event);
}

}  // namespace sk
