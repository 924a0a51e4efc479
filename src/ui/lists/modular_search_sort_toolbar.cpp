/*
 * Builds a search field with a clear button, an optional sort button and a slot for extra widgets,
 * and turns user actions into signals. Text typed or cleared by the user is reported at once,
 * whereas text set by the program is applied later and not reported, so a screen can feed its
 * stored text back without a loop. The options struct stays the source for the hint, the sort
 * choices and the current choice after construction.
 */
#include "ui/lists/modular_search_sort_toolbar.h"

#include "ui/lists/modular_sort_sheet.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

namespace sk {
namespace {

// The rounded backing of the search bar, in the highest surface-container colour.
class SearchBarBacking final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(installedColorScheme().surfaceContainerHighest);
        // A radius of half the height makes the ends full half circles, 22 for the 44 high bar.
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }
};

QToolButton* toolbarIconButton(int iconSize, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setIconSize(QSize(iconSize, iconSize));
    return button;
}

}  // namespace

ModularSearchSortToolbar::ModularSearchSortToolbar(Options options, DesktopSeam& desktop, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), desktop_(desktop) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto* bar = new SearchBarBacking(this);
    bar->setFixedHeight(44);
    auto* inBar = new QHBoxLayout(bar);
    inBar->setContentsMargins(14, 0, 6, 0);
    inBar->setSpacing(8);
    searchIcon_ = new QLabel(bar);
    searchIcon_->setFixedSize(22, 22);
    inBar->addWidget(searchIcon_);
    field_ = new QLineEdit(bar);
    field_->setFrame(false);
    field_->setText(options_.searchText);
    inBar->addWidget(field_, 1);
    clear_ = toolbarIconButton(20, bar);
    clear_->setAutoRaise(true);
    // Reachable with Tab, but a click does not take the focus out of the field.
    clear_->setFocusPolicy(Qt::TabFocus);
    inBar->addWidget(clear_);
    row->addWidget(bar, 1);

    // The button is created here or not at all: sort choices that first arrive through setTexts do
    // not add one, and sort_ stays null.
    if (!options_.sortOptions.empty() && options_.sortable) {
        row->addSpacing(12);
        sort_ = toolbarIconButton(26, this);
        sort_->setMinimumSize(48, 48);
        applyButtonRole(*sort_, ButtonRole::tonal);
        row->addWidget(sort_);
        connect(sort_, &QToolButton::clicked, this, &ModularSearchSortToolbar::openSortSheet);
    }
    // A layout of its own keeps widgets added later behind the sort button and before the closing
    // 4 pixel space.
    trailing_ = new QHBoxLayout;
    trailing_->setContentsMargins(0, 0, 0, 0);
    trailing_->setSpacing(0);
    row->addLayout(trailing_);
    row->addSpacing(4);

    // textEdited fires for user input but not for setText, which keeps setSearchText silent.
    connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) {
        showClearButton();
        Q_EMIT searchTextChanged(text);
    });
    connect(clear_, &QToolButton::clicked, this, [this] {
        // Clearing from code does not fire textEdited, so the button update and the signal are
        // done by hand.
        field_->clear();
        showClearButton();
        field_->setFocus();
        Q_EMIT searchTextChanged(QString());
    });
    showClearButton();
    retranslate();
}

void ModularSearchSortToolbar::setSearchText(const QString& text) {
    pendingText_ = text;
    ++pendingSyncs_;
    QTimer::singleShot(0, this, [this] {
        // Each call queues a timer, and the last one to run applies the newest text. After three
        // quick calls the count goes 3, 2, 1, 0, and the first two timers return here.
        if (--pendingSyncs_ > 0) return;
        // Leaving an equal text alone keeps the user's cursor where it is.
        if (field_->text() == pendingText_) return;
        field_->setText(pendingText_);
        field_->setCursorPosition(int(pendingText_.size()));
        showClearButton();
    });
}

void ModularSearchSortToolbar::setSelectedSort(const QVariant& value) { options_.selectedSort = value; }

void ModularSearchSortToolbar::setTexts(const QString& hint, std::vector<ToolbarSortOption> sortOptions) {
    options_.hint = hint;
    options_.sortOptions = std::move(sortOptions);
    retranslate();
}

void ModularSearchSortToolbar::addTrailingWidget(QWidget* widget) { trailing_->addWidget(widget); }

void ModularSearchSortToolbar::openSortSheet() {
    const std::optional<QVariant> chosen =
        ModularSortSheet::choose(desktop_, window(), options_.sortOptions, options_.selectedSort);
    // No choice leaves the current sort as it was and emits nothing.
    if (!chosen) return;
    // Stored before the signal, so a receiver that reads selectedSort() sees the new value.
    options_.selectedSort = *chosen;
    Q_EMIT sortChosen(*chosen);
}

void ModularSearchSortToolbar::showClearButton() { clear_->setVisible(!field_->text().isEmpty()); }

void ModularSearchSortToolbar::changeEvent(QEvent* event) {
    // A palette change matters as well, because the icons are built with scheme colours and have
    // to be made again.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) retranslate();
    QWidget::changeEvent(event);
}

void ModularSearchSortToolbar::retranslate() {
    const ColorScheme scheme = installedColorScheme();
    field_->setPlaceholderText(options_.hint);
    field_->setAccessibleName(options_.hint);
    searchIcon_->setPixmap(materialIcon(u"search", scheme.onSurfaceVariant).pixmap(QSize(22, 22), devicePixelRatioF()));
    clear_->setIcon(materialIcon(u"close", scheme.onSurfaceVariant));
    clear_->setToolTip(tr("Clear search"));
    clear_->setAccessibleName(clear_->toolTip());
    // The button is absent when the toolbar was built without sorting.
    if (sort_) {
        sort_->setIcon(materialIcon(u"sort", scheme.onSecondaryContainer));
        sort_->setToolTip(tr("Sort"));
        sort_->setAccessibleName(sort_->toolTip());
    }
}

}  // namespace sk
