#include "ui/widgets/layout/on_demand_place.h"

#include <QList>
#include <QWidget>

namespace sk {
namespace {

bool takesTab(const QWidget& widget) { return widget.focusPolicy() & Qt::TabFocus; }

// The widgets of a part just made, itself included, that take the focus with Tab, in Tab order:
// made together, they are the last run of their window's focus chain.
QList<QWidget*> tabStopsOfNewPart(QWidget& part) {
    QList<QWidget*> stops;
    QWidget* widget = &part;
    do {
        if (takesTab(*widget)) stops.append(widget);
        widget = widget->nextInFocusChain();
    } while (widget != &part && part.isAncestorOf(widget));
    return stops;
}

QWidget* lastTabStopIn(QLayoutItem& item);

// The last widget within `widget`, itself included, that takes the focus with Tab, in the order
// its layouts lay them out.
QWidget* lastTabStopOf(QWidget& widget) {
    if (QLayout* layout = widget.layout())
        if (QWidget* stop = lastTabStopIn(*layout)) return stop;
    return takesTab(widget) ? &widget : nullptr;
}

QWidget* lastTabStopIn(QLayoutItem& item) {
    if (QWidget* widget = item.widget()) return lastTabStopOf(*widget);
    if (QLayout* layout = item.layout())
        for (int index = layout->count() - 1; index >= 0; --index)
            if (QWidget* stop = lastTabStopIn(*layout->itemAt(index))) return stop;
    return nullptr;
}

}  // namespace

void placeInTabOrder(const QLayout& place, QWidget& part) {
    const auto* column = qobject_cast<const QLayout*>(place.parent());
    if (!column) return;
    QWidget* previous = nullptr;
    for (int index = column->indexOf(&place) - 1; index >= 0 && !previous; --index)
        previous = lastTabStopIn(*column->itemAt(index));
    if (!previous) return;
    for (QWidget* stop : tabStopsOfNewPart(part)) {
        QWidget::setTabOrder(previous, stop);
        previous = stop;
    }
}

}  // namespace sk
