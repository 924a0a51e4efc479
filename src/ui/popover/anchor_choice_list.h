#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>

#include <vector>

namespace sk {

// One row of an anchored menu or dropdown list.
struct AnchorChoiceRow {
    QString label;
    QIcon icon;               // drawn in an 18-wide slot before the label when not null
    bool active = true;       // can be chosen; inactive rows are drawn at half opacity
    bool selected = false;    // the current choice: a check mark at the end
    bool destructive = false; // icon and label in the error colour
    bool divider = false;     // a separator line and nothing else
};

// The rows of an anchored popover, painted in the palette's colours and used from the mouse or
// the keyboard alone: Up and Down (Home, End) move the current row over the rows that can be
// chosen, Enter, Return and Space choose it, and a click chooses the row under the pointer. Escape
// is left to the popover, which closes. A menu row ends with a chevron, a dropdown row with
// up-and-down arrows, unless it is the selected one.
class AnchorChoiceList final : public QWidget {
    Q_OBJECT
public:
    enum class Look { menu, dropdown };

    explicit AnchorChoiceList(Look look, QWidget* parent = nullptr);

    void setRows(std::vector<AnchorChoiceRow> rows);
    const std::vector<AnchorChoiceRow>& rows() const { return rows_; }

    // The highlighted row; -1 when none.
    int currentRow() const { return current_; }
    // Highlights `row` when it can be chosen, else nothing.
    void setCurrentRow(int row);
    // Highlights the selected row, else the first one that can be chosen.
    void resetCurrentRow();
    QRect rowRect(int row) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void activated(int row);
    void currentRowChanged(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int rowHeight(const AnchorChoiceRow& row) const;
    int rowAt(QPoint position) const;
    int step(int from, int direction) const;
    void paintRow(QPainter& painter, const AnchorChoiceRow& row, const QRect& box, bool highlighted) const;

    Look look_;
    std::vector<AnchorChoiceRow> rows_;
    int current_ = -1;
};

}  // namespace sk
