#pragma once

#include "features/fill/class_selector/class_selector_student_rows.h"

#include <QHeaderView>
#include <QList>
#include <QString>

namespace sk {

class ClassSelectorStudentTableModel;

// The heading row of a class selector's student table: "No.", the name and the ID (sortable in
// the current form: an arrow up or down in the primary colour on the sorted column, the neutral
// sort mark in the muted colour on the other) and each answer's label, " *" in the error colour
// for a required one (bold, at most two lines; while the table can be edited, centred after an
// edit mark, else from the start). A click on a sortable heading, or Space or Enter while the
// heading has the focus (Left and Right move between the headings that work), asks for the next
// sort of that column; on an answer's heading of a table that can be edited, they ask for the
// bulk edit of that answer.
class ClassSelectorTableHeader final : public QHeaderView {
    Q_OBJECT
public:
    struct Labels {
        QString number;
        QString name;
        QString code;
        bool sortable = false;
        bool centredAnswers = false;
    };

    explicit ClassSelectorTableHeader(QWidget* parent = nullptr);

    void setLabels(Labels labels);
    void setSort(const ClassSelectorSort& sort);
    // The room under the headings before the first row.
    void setGap(int gap);

    QSize sizeHint() const override;

signals:
    void sortRequested(ClassSelectorSortColumn column);
    void answerHeadingActivated(int answerColumn);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Tab from the headings goes down into the rows of the table they head.
    bool focusNextPrevChild(bool next) override;
    // A heading looks the same whichever cells are current or selected, and both move at every
    // edit by keys: the headings of their columns are not painted again, as a header view's are.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    const ClassSelectorStudentTableModel* tableModel() const;
    // The sort column of a section; none for a section that does not sort.
    std::optional<ClassSelectorSortColumn> sortColumnOf(int logicalIndex) const;
    // The answer column whose heading works (opens the bulk edit); -1 for other sections.
    int activeAnswerOf(int logicalIndex) const;
    // The sections that a click, Space or Enter works, from the start.
    QList<int> activeSections() const;
    void activate(int logicalIndex);
    QFont headingFont() const;
    void paintFocusRing(QPainter& painter, const QRectF& box) const;

    Labels labels_;
    ClassSelectorSort sort_;
    int focusedSection_ = -1;  // the first active section until moved
    int gap_ = 8;
};

}  // namespace sk
