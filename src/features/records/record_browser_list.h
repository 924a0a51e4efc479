#pragma once

#include "features/records/record_browser_list_model.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QListView>

#include <memory>
#include <optional>

namespace sk {

class AppSilkyScroll;
class BulkSelectionNotifier;
class PlannedCall;
class RecordBrowserRowDelegate;
class TimerSource;

// The shared states and seams a records browser list joins; all outlive the list.
struct RecordBrowserListSeams {
    BulkSelectionNotifier& selection;
    TimerSource& timers;  // times the long press
    AnimationSeams animation = AnimationSeams::system();
};

// One list of a records browser level: its rows (folders, headings, record files, record tiles)
// in one item view, so thousands of records scroll as one, with the rows of a group on one card.
// Outside a selection a tap or Enter opens a row (`opened`); a long press or Space starts the
// scope's selection with a selectable row, and while it selects a tap or Space toggles one,
// Escape ends it and Delete asks to delete it (`deleteRequested`). Backspace asks for the level
// above (`upRequested`). Main thread only.
class RecordBrowserList final : public QListView {
    Q_OBJECT
public:
    static constexpr int kLongPressMs = 500;

    RecordBrowserList(std::optional<QString> selectionScope, RecordBrowserListSeams seams, QWidget* parent = nullptr);
    ~RecordBrowserList() override;

    // The rows in the order shown; the scroll position stays where it was when it can.
    void setRows(std::vector<RecordBrowserRow> rows);
    RecordBrowserListModel* rowModel() const { return model_; }
    AppSilkyScroll& scroller() const { return *scroller_; }
    // The height all rows take, for a list that is as tall as its rows.
    int rowsHeight() const;

    bool isSelecting() const;
    // The teacher's gestures on the row at a position.
    void tap(int row);
    void longPress(int row);

signals:
    void opened(const RecordBrowserRow& row);
    void deleteRequested();
    void upRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void showMarks();
    void paintCards();
    void cancelPress();

    std::optional<QString> scope_;
    RecordBrowserListSeams seams_;
    RecordBrowserListModel* model_;
    RecordBrowserRowDelegate* delegate_;
    AppSilkyScroll* scroller_;
    std::unique_ptr<PlannedCall> longPressCall_;
    std::optional<int> pressedRow_;
    QPoint pressPoint_;
    bool longPressed_ = false;
};

}  // namespace sk
