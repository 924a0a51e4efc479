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
// for a required one (bold, at most two lines, centred while the table can be edited, else
// from the start). A click on a sortable heading, or Space or Enter while the heading has the
// focus (Left and Right move between the two), asks for the next sort of that column.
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

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Tab from the headings goes down into the rows of the table they head.
    bool focusNextPrevChild(bool next) override;

private:
    const ClassSelectorStudentTableModel* tableModel() const;
    // The sort column of a section; none for a section that does not sort.
    std::optional<ClassSelectorSortColumn> sortColumnOf(int logicalIndex) const;
    int sectionOf(ClassSelectorSortColumn column) const;
    QFont headingFont() const;

    Labels labels_;
    ClassSelectorSort sort_;
    ClassSelectorSortColumn focusedColumn_ = ClassSelectorSortColumn::studentName;
    int gap_ = 8;
};

}  // namespace sk
