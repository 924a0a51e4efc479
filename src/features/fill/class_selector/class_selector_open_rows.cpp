/*
 * Lays widgets over a table's viewport, each below the first line of its row, and sizes rows and
 * table to fit them. `place` does all the work in one pass: row heights first, then the widgets'
 * geometry, then the table's height, which depends on both. It is run by `setWidgets`, by callers,
 * and through the event filter when a placed widget asks for a new layout. Three flags keep these
 * triggers from nesting or piling up.
 */
#include "features/fill/class_selector/class_selector_open_rows.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLayout>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <utility>

namespace sk {

ClassSelectorOpenRows::ClassSelectorOpenRows(QTableView& table, std::function<int()> lineHeight,
                                             std::function<int()> rowGap)
    : QObject(&table), table_(table), lineHeight_(std::move(lineHeight)), rowGap_(std::move(rowGap)) {}

void ClassSelectorOpenRows::setWidgets(std::function<QWidget*(int row)> widgetFor) {
    widgetFor_ = std::move(widgetFor);
    place();
}

void ClassSelectorOpenRows::place() {
    // Setting the table's height resizes it, which lays it out again: that comes after this one.
    if (placing_) {
        again_ = true;
        return;
    }
    placing_ = true;
    QWidget* viewport = table_.viewport();
    QHeaderView* rows = table_.verticalHeader();
    const int line = lineHeight_();
    const int gap = rowGap_();
    const int width = std::max(0, viewport->width());
    const int count = table_.model() ? table_.model()->rowCount() : 0;
    QList<std::pair<int, QWidget*>> open;
    // With no `widgetFor_` or no model the loop visits nothing, so no row counts as open and the
    // widgets placed earlier are hidden below.
    for (int row = 0; widgetFor_ && row < count; ++row) {
        QWidget* widget = widgetFor_(row);
        int height = line;
        if (widget) {
            // True only the first time a widget is seen here, so the event filter is installed
            // once and the widget is not reparented, which would hide it, at each pass.
            if (widget->parentWidget() != viewport) {
                widget->setParent(viewport);
                widget->installEventFilter(this);
            }
            const int own = widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
            height += own + gap;
            open.append({row, widget});
        }
        // For a line of 30, a widget of 100 and a gap of 4 the row becomes 134, and the widget
        // later gets 134 - 30 - 4 = 100, starting 30 below the row's top.
        if (rows->sectionSize(row) != height) table_.setRowHeight(row, height);
    }
    QList<QPointer<QWidget>> placed;
    for (const auto& [row, widget] : open) {
        widget->setGeometry(0, table_.rowViewportPosition(row) + line, width, rows->sectionSize(row) - line - gap);
        widget->show();
        placed.append(widget);
    }
    // The pointers turn null when a widget is deleted elsewhere, hence the test before hiding.
    for (const QPointer<QWidget>& widget : std::as_const(placed_)) {
        if (widget && !placed.contains(widget)) widget->hide();
    }
    placed_ = std::move(placed);
    const QScrollBar* across = table_.horizontalScrollBar();
    const int height = table_.horizontalHeader()->sizeHint().height() + rows->length() +
                       (across->isVisible() ? across->sizeHint().height() : 0);
    if (height != table_.height()) {
        table_.setFixedHeight(height);
        // The layouts around keep the size they worked out for the old height until told.
        for (QWidget* around = table_.parentWidget(); around && !around->isWindow(); around = around->parentWidget())
            if (QLayout* layout = around->layout()) layout->invalidate();
    }
    table_.updateGeometry();
    viewport->update();
    placing_ = false;
    // The flag is cleared before the new pass, and however many calls came in during this one,
    // they lead to a single repeat.
    if (std::exchange(again_, false)) place();
}

bool ClassSelectorOpenRows::holdsFocus() const {
    const QWidget* focused = QApplication::focusWidget();
    return focused && std::any_of(placed_.begin(), placed_.end(), [focused](const QPointer<QWidget>& widget) {
               return widget && widget->isAncestorOf(focused);
           });
}

// A burst of layout requests leads to one queued `place`. `queued_` is cleared before it runs, so
// a request raised during the placing can queue another. The event itself still reaches the
// widget.
bool ClassSelectorOpenRows::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::LayoutRequest && !std::exchange(queued_, true))
        QMetaObject::invokeMethod(
            this,
            [this] {
                queued_ = false;
                place();
            },
            Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

}  // namespace sk
