/*
 * Draws the heading row of the student table and makes some of its headings work by mouse and
 * keys. sortColumnOf and activeAnswerOf decide from the labels and the model whether a section
 * works, and the mouse, key and focus handlers go by their answers. Working a heading only emits a
 * signal: the sort arrow changes when setSort is called in turn. focusedSection_ links clicks,
 * keys and the painted focus ring.
 */
#include "features/fill/class_selector/class_selector_table_header.h"

#include "features/fill/class_selector/cells/class_selector_cell_painting.h"
#include "features/fill/class_selector/class_selector_student_table_model.h"
#include "ui/colour/scheme_colors.h"
#include "ui/widgets/icons/material_icon.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace sk {
namespace {

// The side of the square for the sort marks and for the edit mark alike.
constexpr int kSortIconSize = 16;

}  // namespace

// The user cannot resize sections, and the minimum of 0 lets a column be narrower than the style's
// own minimum.
ClassSelectorTableHeader::ClassSelectorTableHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setHighlightSections(false);
    setFocusPolicy(Qt::TabFocus);
    setTabKeyNavigation(false);  // Tab leaves the headings
    setSectionResizeMode(QHeaderView::Fixed);
    setMinimumSectionSize(0);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The headings sit on the card, like the rows under them.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
}

// With both flags off no section can work, so the row takes no focus at all. The sortable flag
// also changes the number of lines in sizeHint, which is why the geometry is updated as well as
// the painting.
void ClassSelectorTableHeader::setLabels(Labels labels) {
    labels_ = std::move(labels);
    setFocusPolicy(labels_.sortable || labels_.centredAnswers ? Qt::TabFocus : Qt::NoFocus);
    // Screen readers name the row of headings by the headings a teacher reads.
    QStringList headings;
    for (const QString& heading : {labels_.number, labels_.name})
        if (!heading.trimmed().isEmpty()) headings << heading.trimmed();
    setAccessibleName(headings.join(QStringLiteral(", ")));
    updateGeometry();
    viewport()->update();
}

// The sort changes only a mark and its colour, so a repaint is enough and the size stays.
void ClassSelectorTableHeader::setSort(const ClassSelectorSort& sort) {
    if (sort == sort_) return;
    sort_ = sort;
    viewport()->update();
}

// The gap is added to the height in sizeHint and taken off the bottom again in paintSection; the
// two must stay in step.
void ClassSelectorTableHeader::setGap(int gap) {
    gap_ = gap;
    updateGeometry();
}

QFont ClassSelectorTableHeader::headingFont() const {
    QFont font = cellTextFont(this->font());
    font.setWeight(QFont::Bold);
    return font;
}

// The 8 is the 4 px that paintSection leaves above and below the text. With a font height of 16, a
// sortable header and a gap of 8, the height is 2 * 16 + 8 + 8 = 48.
QSize ClassSelectorTableHeader::sizeHint() const {
    const int lines = labels_.sortable ? 2 : 1;
    return {QHeaderView::sizeHint().width(), lines * QFontMetrics(headingFont()).height() + 8 + gap_};
}

// Null while no model, or one of another class, is set, so callers test the result before use.
const ClassSelectorStudentTableModel* ClassSelectorTableHeader::tableModel() const {
    return qobject_cast<const ClassSelectorStudentTableModel*>(model());
}

std::optional<ClassSelectorSortColumn> ClassSelectorTableHeader::sortColumnOf(int logicalIndex) const {
    const auto* table = tableModel();
    if (!labels_.sortable || !table) return std::nullopt;
    if (logicalIndex == ClassSelectorStudentTableModel::nameColumn) return ClassSelectorSortColumn::studentName;
    if (logicalIndex == table->codeColumn()) return ClassSelectorSortColumn::studentCode;
    return std::nullopt;
}

// A table without rows has no student to answer for, so its answer headings are left out of
// activeSections and do not act on a click.
int ClassSelectorTableHeader::activeAnswerOf(int logicalIndex) const {
    const auto* table = tableModel();
    if (!labels_.centredAnswers || !table || table->rowCount() == 0) return -1;
    return table->answerColumnOf(logicalIndex);
}

QList<int> ClassSelectorTableHeader::activeSections() const {
    QList<int> sections;
    const auto* table = tableModel();
    if (!table) return sections;
    for (int section = 0; section < table->columnCount(); ++section) {
        if (sortColumnOf(section) || activeAnswerOf(section) >= 0) sections << section;
    }
    return sections;
}

// The section is remembered before the signal goes out, so the arrow keys carry on from a clicked
// heading. At most one signal is emitted, the sort being tried first.
void ClassSelectorTableHeader::activate(int logicalIndex) {
    focusedSection_ = logicalIndex;
    if (const auto column = sortColumnOf(logicalIndex)) return Q_EMIT sortRequested(*column);
    if (const int answer = activeAnswerOf(logicalIndex); answer >= 0) Q_EMIT answerHeadingActivated(answer);
}

// Leaves the pen, brush and antialiasing changed; the save and restore in paintSection put them
// back.
void ClassSelectorTableHeader::paintFocusRing(QPainter& painter, const QRectF& box) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(SchemeColors::of(this).primary, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box.adjusted(-2, 0, 2, 0), 6, 6);
}

// Answer headings are drawn first and return early, so that branch needs its own restore to match
// the save. The number, name and ID headings share the rest.
void ClassSelectorTableHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    const auto* table = tableModel();
    if (!table) return;
    const SchemeColors colors = SchemeColors::of(this);
    const QFont font = headingFont();
    // A section 48 high with a gap of 8 keeps 48 - 4 - 12 = 32 px here, two lines of 16.
    const QRect area = rect.adjusted(0, 4, 0, -(gap_ + 4));
    painter->save();
    painter->setFont(font);
    if (const int answerColumn = table->answerColumnOf(logicalIndex); answerColumn >= 0) {
        const ClassSelectorAnswerColumn* answer = &table->columns().answers.at(answerColumn);
        const QString star = answer->required ? QStringLiteral(" *") : QString();
        const QFontMetrics metrics(font);
        const int starWidth = metrics.horizontalAdvance(star);
        const Qt::Alignment alignment = (labels_.centredAnswers ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
        // The star's room is set aside before the label is measured, so a long label cannot take
        // it.
        QRectF text = QRectF(area).adjusted(0, 0, -starWidth, 0);
        if (labels_.centredAnswers) {
            // The edit mark before the label says the heading sets an answer for everyone shown.
            const double width = std::min<double>(metrics.horizontalAdvance(answer->label), text.width() - kSortIconSize - 4);
            // Mark and label are centred as one group. In a text box from 0 to 120, a label of 60
            // makes a group of 80, so the mark starts at 20. Moving the box's left edge to 20 then
            // centres the label at 70, from 40 to 100, which is 4 px after the mark.
            const double left = text.center().x() - (width + kSortIconSize + 4) / 2;
            paintCachedMaterialIcon(*painter, u"edit_note",
                                    QRectF(left, area.center().y() - kSortIconSize / 2.0, kSortIconSize, kSortIconSize),
                                    colors.onSurfaceVariant);
            text.setLeft(text.left() + kSortIconSize + 4);
            if (hasFocus() && focusedSection_ == logicalIndex) paintFocusRing(*painter, QRectF(area));
        }
        const int lines = labels_.sortable ? 2 : 1;
        paintCellText(*painter, text, answer->label, font, colors.onSurface, lines, alignment);
        if (!star.isEmpty()) {
            // Drawn as given, its space included, after the label's first line.
            const double labelWidth = std::min<double>(metrics.horizontalAdvance(answer->label), text.width());
            // The box has already been moved past the edit mark, so its centre is the label's
            // centre: in the example above the star starts at 70 + 30 = 100.
            const double starLeft = labels_.centredAnswers ? text.center().x() + labelWidth / 2 : text.left() + labelWidth;
            painter->setPen(colors.error);
            painter->drawText(QRectF(starLeft, area.top(), starWidth + 2, area.height()), Qt::AlignLeft | Qt::AlignVCenter,
                              star);
        }
        painter->restore();
        return;
    }
    QString label;
    if (logicalIndex == ClassSelectorStudentTableModel::numberColumn) label = labels_.number;
    if (logicalIndex == ClassSelectorStudentTableModel::nameColumn) label = labels_.name;
    if (logicalIndex == table->codeColumn()) label = labels_.code;
    const std::optional<ClassSelectorSortColumn> sortColumn = sortColumnOf(logicalIndex);
    QRectF text = QRectF(area);
    // "No." starts where the numbers under it start.
    if (logicalIndex == ClassSelectorStudentTableModel::numberColumn) text.setLeft(text.left() + (labels_.sortable ? 10 : 4));
    if (sortColumn) {
        // A sort that names this column but has no direction counts as unsorted and shows the
        // neutral mark.
        const bool sorted = sort_.column == *sortColumn && sort_.direction;
        const QStringView icon = !sorted ? u"unfold_more"
                                 : *sort_.direction == ClassSelectorSortDirection::ascending ? u"arrow_upward"
                                                                                             : u"arrow_downward";
        // With the text starting at 0, a label of 30 puts the mark from 34 to 50, and the text box
        // is then cut to end at 30.
        const double labelWidth = std::min<double>(QFontMetrics(font).horizontalAdvance(label), text.width() - kSortIconSize);
        const QRectF iconBox(text.left() + labelWidth + 4, area.center().y() - kSortIconSize / 2.0, kSortIconSize,
                             kSortIconSize);
        paintCachedMaterialIcon(*painter, icon, iconBox, sorted ? colors.primary : colors.onSurfaceVariant);
        text.setRight(iconBox.left() - 4);
        if (hasFocus() && focusedSection_ == logicalIndex)
            paintFocusRing(*painter, QRectF(area.left(), area.top(), labelWidth + kSortIconSize + 10, area.height()));
    }
    paintCellText(*painter, text, label, font, colors.onSurface, 1);
    painter->restore();
}

// Moves through the list of working sections, not through all columns: if only 1 and 3 work, Right
// goes from 1 to 3. A remembered section that is not in the list gives -1, which is raised to the
// first entry. Left and Right stop at the ends and do not wrap.
void ClassSelectorTableHeader::keyPressEvent(QKeyEvent* event) {
    const QList<int> sections = activeSections();
    if (sections.isEmpty()) return QHeaderView::keyPressEvent(event);
    const qsizetype at = std::max<qsizetype>(0, sections.indexOf(focusedSection_));
    switch (event->key()) {
        case Qt::Key_Left: focusedSection_ = sections.at(std::max<qsizetype>(0, at - 1)); break;
        case Qt::Key_Right: focusedSection_ = sections.at(std::min(sections.size() - 1, at + 1)); break;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter: activate(sections.at(at)); break;
        default: return QHeaderView::keyPressEvent(event);
    }
    viewport()->update();
}

// The section under the pointer at the release is the one that works. Such a release does not
// reach QHeaderView, so its sectionClicked is not emitted for it; other releases are passed on.
void ClassSelectorTableHeader::mouseReleaseEvent(QMouseEvent* event) {
    const int section = logicalIndexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && (sortColumnOf(section) || activeAnswerOf(section) >= 0)) {
        activate(section);
        viewport()->update();
        return;
    }
    QHeaderView::mouseReleaseEvent(event);
}

// Only the forward step is taken over; Shift+Tab, and a header with no parent, keep the usual
// order.
bool ClassSelectorTableHeader::focusNextPrevChild(bool next) {
    if (next && parentWidget()) {
        parentWidget()->setFocus(Qt::TabFocusReason);
        return true;
    }
    return QHeaderView::focusNextPrevChild(next);
}

void ClassSelectorTableHeader::currentChanged(const QModelIndex&, const QModelIndex&) {}

void ClassSelectorTableHeader::selectionChanged(const QItemSelection&, const QItemSelection&) {}

// The remembered section may have stopped working since the last focus, through new labels or a
// changed model, so it is checked before the ring is painted.
void ClassSelectorTableHeader::focusInEvent(QFocusEvent* event) {
    QHeaderView::focusInEvent(event);
    if (const QList<int> sections = activeSections(); !sections.contains(focusedSection_) && !sections.isEmpty())
        focusedSection_ = sections.first();
    viewport()->update();
}

// The ring is drawn only while hasFocus() holds, so it takes a repaint to remove it. The section
// stays remembered for the next focus.
void ClassSelectorTableHeader::focusOutEvent(QFocusEvent* event) {
    QHeaderView::focusOutEvent(event);
    viewport()->update();
}

}  // namespace sk
