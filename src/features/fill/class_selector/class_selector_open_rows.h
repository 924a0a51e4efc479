#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QTableView;

namespace sk {

// The widgets of a student table's open rows: each lies across the table under its student's
// line, and its row grows by the widget's height; widgets no row shows any more are hidden. The
// table is as tall as all its rows. A widget that wants another height (a note grew a line) is
// laid out again after the event loop turns. Main thread only; the table owns the widgets once
// they are placed.
class ClassSelectorOpenRows final : public QObject {
    Q_OBJECT
public:
    // `lineHeight` and `rowGap` are the table's, read at each placing.
    ClassSelectorOpenRows(QTableView& table, std::function<int()> lineHeight, std::function<int()> rowGap);

    // `widgetFor(row)`: the widget an open row shows; none for a closed row.
    void setWidgets(std::function<QWidget*(int row)> widgetFor);
    // Asks again which rows are open and lays them out, and the table's height with them.
    void place();
    // The keyboard focus is inside one of the widgets.
    bool holdsFocus() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView& table_;
    std::function<int()> lineHeight_;
    std::function<int()> rowGap_;
    std::function<QWidget*(int row)> widgetFor_;
    QList<QPointer<QWidget>> placed_;
    bool placing_ = false;
    bool queued_ = false;
    bool again_ = false;
};

}  // namespace sk
