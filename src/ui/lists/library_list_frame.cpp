/*
 * Switches a library screen between its pages with two nested stacks. `states_` holds the loading
 * page, the error and empty states and the content view; `body_`, inside that view, holds the list
 * and the no-result state. showState picks in the outer stack and setItems in the inner one, so
 * each can be called without disturbing the other. setStates has to come before the error, empty
 * or no-result page is shown, because those pointers are null until then.
 */
#include "ui/lists/library_list_frame.h"

#include "state/settings/list_order_notifier.h"
#include "ui/lists/empty_state.h"
#include "ui/router/app_router.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"

#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace sk {

LibraryListFrame::LibraryListFrame(LibraryListFrameOptions options, ModularViewSeams viewSeams,
                                   ModularListSeams listSeams, QWidget* parent)
    : QWidget(parent), viewSeams_(viewSeams), listKey_(options.view.listKey.value_or(QString())),
      createWhenEmpty_(options.createWhenEmpty) {
    states_ = new QStackedWidget(this);
    // Reads the search hint and sort options before `options.view` is moved into the real view
    // below. As the first page added it is also the current one, in step with the initial
    // `shown_`.
    loading_ = new ModularContentLoadingView(options.view.searchHint, options.view.sortOptions,
                                             new ModularContentListSkeleton(options.placeholder, 6),
                                             viewSeams.desktop, nullptr, listSeams.animation);
    states_->addWidget(loading_);
    view_ = new ModularContentView(std::move(options.view), viewSeams);
    body_ = new QStackedWidget(view_);
    list_ = new ModularContentList(std::move(options.list), listSeams, body_);
    list_->viewport()->setAutoFillBackground(false);  // the rows' cards sit on the page itself
    body_->addWidget(list_);
    view_->setBody(body_);
    states_->addWidget(view_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(states_);

    create_ = new QPushButton(this);
    applyButtonRole(*create_, ButtonRole::filled);
    create_->setIcon(materialIcon(u"add", palette().color(QPalette::HighlightedText)));
    create_->setMinimumHeight(48);
    connect(create_, &QPushButton::clicked, this,
            [&router = listSeams.router, route = options.createRoute] { router.go(route); });
    // click() works on a hidden button too, so the shortcut still leads to the create route when
    // `createWhenEmpty_` hides the button.
    connect(new QShortcut(QKeySequence::New, this), &QShortcut::activated, create_, &QPushButton::click);
    connect(view_, &ModularContentView::searchChanged, this, &LibraryListFrame::queryChanged);
    connect(view_, &ModularContentView::sortChanged, this, &LibraryListFrame::queryChanged);
}

void LibraryListFrame::setStates(EmptyState* error, EmptyState* empty, EmptyState* noResults) {
    replaceEmptyState(*states_, error_, error);
    replaceEmptyState(*states_, empty_, empty);
    replaceEmptyState(*body_, noResults_, noResults);
}

void LibraryListFrame::setCreateText(const QString& text) {
    create_->setText(text);
    placeCreateButton();
}

QWidget* LibraryListFrame::currentState() const { return states_->currentWidget(); }

void LibraryListFrame::showState(Shown shown) {
    shown_ = shown;
    create_->setVisible(shown != Shown::empty || createWhenEmpty_);
    // The order must match the enum Shown: list is 3 and picks `view_`.
    QWidget* pages[] = {loading_, error_, empty_, view_};
    states_->setCurrentWidget(pages[static_cast<int>(shown)]);
}

void LibraryListFrame::showList(const QStringList& orderedIds, bool hasStoredOrder) {
    showState(Shown::list);
    view_->setCurrentIds(orderedIds);
    view_->setAvailableIds(orderedIds);
    if (!hasStoredOrder || syncQueued_) return;
    syncQueued_ = true;
    QTimer::singleShot(0, this, [this, orderedIds] {
        // Cleared before the sync, so a rebuild that the sync sets off can queue the next one.
        syncQueued_ = false;
        viewSeams_.orders.syncWithItems(listKey_, orderedIds);
    });
}

void LibraryListFrame::setItems(std::vector<ModularListItem> items) {
    // The list keeps its former rows behind the no-result state; they are replaced when a search
    // finds something again.
    if (items.empty()) {
        showSearchMiss(*noResults_, view_->searchText());
        body_->setCurrentWidget(noResults_);
        return;
    }
    list_->setItems(std::move(items));
    body_->setCurrentWidget(list_);
}

void LibraryListFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeCreateButton();
}

// The button is in no layout, so its place is reckoned anew after a change of text or size: in a
// frame of 800 by 600, a button of 120 by 48 goes to 656, 528. raise() keeps it above the stack
// that fills the frame.
void LibraryListFrame::placeCreateButton() {
    create_->adjustSize();
    create_->move(width() - create_->width() - 24, height() - create_->height() - 24);
    create_->raise();
}

}  // namespace sk
