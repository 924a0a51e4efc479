#include "features/classes/classes_screen.h"

#include "application/classes/class_group_service.h"
#include "core/time/clock.h"
#include "features/classes/class_list_items.h"
#include "features/classes/class_texts.h"
#include "state/lists/bulk_selection_notifier.h"
#include "state/lists/class_group_order.h"
#include "state/notifications/app_notification_service.h"
#include "state/panels/panel_sources.h"
#include "state/settings/list_order.h"
#include "state/settings/list_order_notifier.h"
#include "ui/dialogs/question_dialog.h"
#include "ui/lists/empty_state.h"
#include "ui/lists/modular_content_loading.h"
#include "ui/loading/skeleton_tiles.h"
#include "ui/router/app_router.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace sk {
namespace {

const QString kCreateRoute = QStringLiteral("/classes/new");

QWidget* placeholderRow(int, bool) {
    AppSkeletonListTile::Options options;
    options.leading = LineGlyph::folderOpen;
    options.trailing = LineGlyph::chevronRight;
    options.titleLines = {QStringLiteral("Class name placeholder")};
    options.subtitleLines = {QStringLiteral("24 students"), QStringLiteral("Updated recently")};
    return new AppSkeletonListTile(options);
}

}  // namespace

ClassesScreen::ClassesScreen(std::unique_ptr<PanelSources> sources, ClassesScreenSeams seams, QWidget* parent)
    : QWidget(parent), sources_(std::move(sources)), seams_(std::move(seams)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(buildStates());

    create_ = new QPushButton(this);
    applyButtonRole(*create_, ButtonRole::filled);
    create_->setIcon(materialIcon(u"add", palette().color(QPalette::HighlightedText)));
    create_->setMinimumHeight(48);
    connect(create_, &QPushButton::clicked, this, [this] { seams_.list.router.go(kCreateRoute); });
    connect(new QShortcut(QKeySequence::New, this), &QShortcut::activated, create_, &QPushButton::click);

    connect(view_, &ModularContentView::searchChanged, this, &ClassesScreen::showClasses);
    connect(view_, &ModularContentView::sortChanged, this, &ClassesScreen::showClasses);
    sources_->setOnChange([this] { rebuild(); });
    create_->setText(ClassTexts::tr("Create Class"));
    rebuild();
}

ClassesScreen::~ClassesScreen() { sources_->setOnChange({}); }

QWidget* ClassesScreen::buildStates() {
    states_ = new QStackedWidget(this);
    loading_ = new ModularContentLoadingView(ClassTexts::tr("Search classes..."), buildStandardSortOptions(),
                                             new ModularContentListSkeleton(placeholderRow, 6), seams_.view.desktop,
                                             nullptr, seams_.list.animation);
    states_->addWidget(loading_);

    ModularViewOptions options;
    options.context = PageViewContext::classesHome;
    options.searchHint = ClassTexts::tr("Search classes...");
    options.sortOptions = buildStandardSortOptions();
    options.editEnabled = true;
    options.listKey = kClassesListKey;
    options.selectionScope = kClassesListSelectionScope;
    options.bulkDelete = [this](QStringList ids) { return deleteSelectedClasses(std::move(ids)); };
    view_ = new ModularContentView(std::move(options), seams_.view);
    body_ = new QStackedWidget(view_);
    ModularListOptions listOptions;
    listOptions.listKey = kClassesListKey;
    listOptions.selectionScope = kClassesListSelectionScope;
    listOptions.showsAvatars = true;
    list_ = new ModularContentList(std::move(listOptions), seams_.list, body_);
    list_->viewport()->setAutoFillBackground(false);  // the rows' cards sit on the page itself
    body_->addWidget(list_);
    view_->setBody(body_);
    states_->addWidget(view_);
    buildEmptyStates();
    return states_;
}

void ClassesScreen::buildEmptyStates() {
    replaceEmptyState(*states_, error_,
                 new EmptyState({LineGlyph::errorCircle, ClassTexts::tr("Error loading classes"), {},
                                 {ClassTexts::tr("Retry"), [this] { seams_.retry(); }}, EmptyStateVariant::centered,
                                 true, true, {}}));
    replaceEmptyState(*states_, empty_,
                 new EmptyState({LineGlyph::folderOpen, ClassTexts::tr("No classes yet"),
                                 ClassTexts::tr("Create your first class to start managing students and records."),
                                 {ClassTexts::tr("Create New Class"), [this] { seams_.list.router.go(kCreateRoute); }},
                                 EmptyStateVariant::contentCard, true, true, {}}));
    replaceEmptyState(*body_, noResults_,
                 new EmptyState({LineGlyph::folderOpen, ClassTexts::tr("No classes found"),
                                 ClassTexts::tr("Try adjusting your search or filters"), {},
                                 EmptyStateVariant::centered, true, true, {}}));
}

QWidget* ClassesScreen::currentState() const { return states_->currentWidget(); }

void ClassesScreen::rebuild() {
    sources_->beginBuild();
    const AsyncValue<std::vector<ClassGroup>>& classes = sources_->classGroups();
    storedOrder_ = sources_->listOrder(kClassesListKey);
    const QStringList& stored = storedOrder_;
    const PageSortOption sort = sources_->pageViewSettings(PageViewContext::classesHome).sortOption;
    if (classes.hasData()) {
        ordered_ = orderClassGroups(classes.data(), stored, sort);
        counts_.clear();
        for (const ClassGroup& group : ordered_) counts_.push_back(sources_->studentCount(group.id).dataOr(0));
    }
    sources_->endBuild();

    if (classes.isLoading()) shown_ = Shown::loading;
    else if (classes.hasError()) shown_ = Shown::error;
    else if (ordered_.empty()) shown_ = Shown::empty;
    else shown_ = Shown::list;
    QWidget* pages[] = {loading_, error_, empty_, view_};
    states_->setCurrentWidget(pages[static_cast<int>(shown_)]);
    if (shown_ != Shown::list) return;

    QStringList ids;
    for (const ClassGroup& group : ordered_) ids.append(group.id);
    view_->setCurrentIds(ids);
    view_->setAvailableIds(ids);
    if (!stored.isEmpty() && !syncQueued_) {
        // Classes that left the list drop out of the stored order and new ones join its end; after
        // the frame, so that the store's change comes back as a new build rather than inside this one.
        syncQueued_ = true;
        QTimer::singleShot(0, this, [this, ids] {
            syncQueued_ = false;
            seams_.view.orders.syncWithItems(kClassesListKey, ids);
        });
    }
    showClasses();
}

void ClassesScreen::showClasses() {
    if (shown_ != Shown::list) return;
    QHash<QString, std::int64_t> countOf;
    for (std::size_t i = 0; i < ordered_.size(); ++i) countOf.insert(ordered_[i].id, counts_[i]);
    const std::vector<ClassGroup> visible =
        filterClassGroups(orderClassGroups(ordered_, storedOrder_, view_->sortOption()), view_->searchText());
    if (visible.empty()) {
        body_->setCurrentWidget(noResults_);
        return;
    }
    const Timestamp now = seams_.clock.now();
    std::vector<ModularListItem> items;
    items.reserve(visible.size());
    for (const ClassGroup& group : visible) items.push_back(classListItem(group, countOf.value(group.id), now));
    list_->setItems(std::move(items));
    body_->setCurrentWidget(list_);
}

QCoro::Task<bool> ClassesScreen::deleteSelectedClasses(QStringList ids) {
    if (ids.isEmpty()) co_return true;
    QuestionDialog dialog({ClassTexts::tr("Delete Selected"),
                           ClassTexts::tr("%1 selected").arg(ids.size()) + QStringLiteral("\n\n") +
                               ClassTexts::tr("The class will be removed from the list. Records will be kept in "
                                              "history for reference."),
                           ClassTexts::tr("Cancel"), ClassTexts::tr("Delete Selected")},
                          this);
    applyButtonRole(*dialog.confirmButton(), ButtonRole::danger);
    QPointer<ClassesScreen> self(this);
    const int answer = seams_.view.desktop.runModal(dialog);
    if (!self || answer != QDialog::Accepted) co_return false;
    AppNotificationService notices(seams_.list.notifications);
    for (const QString& id : ids) {
        const auto deleted = seams_.classes.deleteClassGroup(id);
        if (deleted.isFailure()) {
            notices.showError(ClassTexts::classError(deleted.error()));
            co_return false;
        }
    }
    notices.showSuccess(ClassTexts::tr("Changes saved"));
    co_return true;
}

void ClassesScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeCreateButton();
}

void ClassesScreen::placeCreateButton() {
    create_->adjustSize();
    create_->move(width() - create_->width() - 24, height() - create_->height() - 24);
    create_->raise();
}

void ClassesScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        create_->setText(ClassTexts::tr("Create Class"));
        placeCreateButton();
        buildEmptyStates();
        if (shown_ == Shown::list) showClasses();
    }
    QWidget::changeEvent(event);
}

}  // namespace sk
