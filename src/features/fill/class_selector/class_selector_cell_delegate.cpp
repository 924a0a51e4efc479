/*
 * Draws the cells of the student table and connects an answer's editor to the model. Painting
 * picks a routine by column, and each routine takes its fonts, colours and focus state from the
 * view's look for that cell. Editing bypasses Qt's usual commit: the editor's callbacks write to
 * the model as the value changes, and its end is sent to the view as a closeEditor hint. The
 * overrides that would normally copy data or catch keys are therefore empty, and must stay so for
 * the callbacks to remain the one path.
 */
#include "features/fill/class_selector/class_selector_cell_delegate.h"

#include "features/fill/class_selector/cells/class_selector_cell_painting.h"
#include "features/fill/class_selector/class_selector_student_table_model.h"
#include "features/fill/class_selector/class_selector_student_table_view.h"
#include "ui/tags/student_avatar.h"
#include "ui/widgets/icons/material_icon_font.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPersistentModelIndex>
#include <QPointer>

#include <algorithm>
#include <memory>
#include <utility>

namespace sk {
namespace {

// Qt has no hint for moving down a row, so down travels as SubmitModelCache, which keeps it
// distinct from the NoHint of stay.
QAbstractItemDelegate::EndEditHint hintFor(ClassSelectorEditorExit exit) {
    switch (exit) {
        case ClassSelectorEditorExit::down: return QAbstractItemDelegate::SubmitModelCache;
        case ClassSelectorEditorExit::next: return QAbstractItemDelegate::EditNextItem;
        case ClassSelectorEditorExit::previous: return QAbstractItemDelegate::EditPreviousItem;
        case ClassSelectorEditorExit::stay: break;
    }
    return QAbstractItemDelegate::NoHint;
}

// The note mark after a name: filled when the note has content, outlined when not.
constexpr int kNoteMarkSize = 30;

void paintNoteMark(QPainter& painter, const QRectF& box, bool filled, const QColor& color) {
    // The icon font has the filled sticky note only: the outlined one strokes its edges.
    static const std::optional<QPainterPath> glyph = []() -> std::optional<QPainterPath> {
        const std::optional<char32_t> codepoint = materialGlyphCodepoint(u"sticky_note_2");
        return codepoint ? materialGlyphOutline(*codepoint) : std::nullopt;
    }();
    if (!glyph) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.topLeft());
    painter.scale(box.width() / 24.0, box.height() / 24.0);
    if (filled) {
        painter.fillPath(*glyph, color);
    } else {
        QPen pen(color, 1.2);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.strokePath(*glyph, pen);
    }
    painter.restore();
}

QFont nameFont(const QFont& base, bool emphasised) {
    QFont font = base;
    font.setPixelSize(13);
    font.setWeight(emphasised ? QFont::DemiBold : QFont::Normal);
    return font;
}

}  // namespace

// The view is both the parent and the reference held, so the delegate is destroyed with the view
// it reads from.
ClassSelectorCellDelegate::ClassSelectorCellDelegate(ClassSelectorStudentTableView& view)
    : QStyledItemDelegate(&view), view_(view) {}

void ClassSelectorCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    const auto& model = view_.tableModel();
    const QRect content = view_.cellContentRect(index);
    // While a line is typed the cells show no selection, as when a box held the focus.
    if (option.state & QStyle::State_Selected && view_.hasFocus() && !view_.typedText()) {
        // Alpha 24 of 255 is a tint of about 9 percent, laid down before the content so that the
        // text is drawn over it.
        QColor tint = view_.paintColors().primary;
        tint.setAlpha(24);
        painter->fillRect(content, tint);
    }
    // Where the content goes is worked out once for the cell, not again by each of its parts.
    if (index.column() == ClassSelectorStudentTableModel::numberColumn) return paintLine(*painter, option, index, content, false);
    if (index.column() == ClassSelectorStudentTableModel::nameColumn) return paintName(*painter, option, index, content);
    // The code column's place comes from the model, unlike the two fixed columns before it.
    // Whatever is left counts as an answer column.
    if (index.column() == model.codeColumn()) return paintLine(*painter, option, index, content, true);
    paintAnswer(*painter, option, index, content);
}

void ClassSelectorCellDelegate::paintLine(QPainter& painter, const QStyleOptionViewItem& option,
                                          const QModelIndex& index, const QRect& content, bool code) const {
    const ClassSelectorCellLook look = view_.cellLook(option, index);
    paintCellText(painter, content, index.data().toString(), cellTextFont(look.font),
                  code ? look.colors.onSurfaceVariant : look.colors.onSurface, 1);
    // The ring reaches outside the content rectangle, which is why the cell pass still paints a
    // focused cell when a repaint touches only that margin.
    paintCellFocusRing(painter, QRectF(content).adjusted(-kCellFocusRingRoom, 0, code ? kCellFocusRingRoom : 0, 0), look);
}

void ClassSelectorCellDelegate::paintName(QPainter& painter, const QStyleOptionViewItem& option,
                                          const QModelIndex& index, const QRect& content) const {
    const auto& model = view_.tableModel();
    const ClassSelectorTableRow& row = model.rows().at(index.row());
    const ClassSelectorCellLook look = view_.cellLook(option, index);
    QRectF text = content;
    if (model.columns().form == ClassSelectorTableForm::legacy) {
        const QFont font = cellTextFont(look.font);
        // A missing code and one of blanks only are treated alike: no line is reserved and the
        // name gets the full height.
        const QString code = row.student.studentCode.value_or(QString()).trimmed();
        const int codeHeight = code.isEmpty() ? 0 : QFontMetrics(font).height();
        // Whole lines that fit above the code, at most two. With a 16-pixel font and a code, a
        // 40-pixel cell leaves 24, so one line; a 48-pixel cell leaves 32, so two. A cell too
        // short for any gives 0, which is raised to 1 below so the name still shows.
        const int nameLines = std::min(2, static_cast<int>((content.height() - codeHeight) / QFontMetrics(font).height()));
        paintCellText(painter, text.adjusted(0, 0, 0, -codeHeight), row.student.displayName, font, look.colors.onSurface,
                      std::max(1, nameLines));
        if (!code.isEmpty())
            paintCellText(painter, QRectF(text.left(), text.bottom() - codeHeight, text.width(), codeHeight), code, font,
                          look.colors.onSurfaceVariant, 1);
    } else {
        if (view_.profilePicturesShown()) {
            const StudentAvatarLook avatar = StudentAvatarLook::of(row.student, 8);
            QFont initials = look.font;
            initials.setPointSize(12);
            initials.setWeight(QFont::Medium);
            paintStudentAvatar(painter, QPointF(text.left(), text.center().y() - 8), avatar, view_.palette(), initials);
            // The name starts 24 pixels further right: 16 for the picture and 8 as a gap.
            text.setLeft(text.left() + 16 + 8);
        }
        // Read even when note marks are off, because a note also makes the name bolder.
        const bool hasNote = model.hasNote(index.row());
        if (model.columns().noteMarks) {
            // The mark takes the right end of the cell and the name stops 4 pixels before it: with
            // the right edge at 200, the mark spans 170 to 200 and the name ends at 166.
            const QRectF mark(text.right() - kNoteMarkSize, text.center().y() - kNoteMarkSize / 2.0, kNoteMarkSize,
                              kNoteMarkSize);
            paintNoteMark(painter, mark, hasNote, look.colors.onSurfaceVariant);
            text.setRight(mark.left() - 4);
        }
        paintCellText(painter, text, row.student.displayName, nameFont(look.font, hasNote), look.colors.onSurface, 2);
    }
    paintCellFocusRing(painter, QRectF(content).adjusted(-kCellFocusRingRoom, 0, kCellFocusRingRoom, 0), look);
}

void ClassSelectorCellDelegate::paintAnswer(QPainter& painter, const QStyleOptionViewItem& option,
                                            const QModelIndex& index, const QRect& content) const {
    const ClassSelectorAnswerColumn* answer = view_.tableModel().answerAt(index);
    if (!answer) return;
    answer->cell->paint(painter, content, view_.tableModel().shownAnswer(index), view_.cellLook(option, index));
}

// Returning null opens no editor, which is the outcome for a column without answers, a model that
// is not editable, or a cell that makes no editor of its own.
QWidget* ClassSelectorCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                 const QModelIndex& index) const {
    auto& model = view_.tableModel();
    const ClassSelectorAnswerColumn* answer = model.answerAt(index);
    if (!answer || !model.isEditable()) return nullptr;
    // What the callbacks share: the editor once made, the stored answer it started from, and
    // whether it reported anything (a cancel then puts the start back).
    struct Session {
        QPointer<QWidget> editor;
        // Follows its row when rows move and turns invalid when the row is removed; the callbacks
        // then write nothing.
        QPersistentModelIndex index;
        Json started;
        bool reported = false;
    };
    // Shared because the callbacks outlive this call and must exist before the editor they refer
    // to does.
    auto session = std::make_shared<Session>();
    session->index = index;
    // The stored answer is kept for a cancel, while the editor itself opens on the shown answer.
    session->started = model.storedAnswer(index);
    ClassSelectorEditorCallbacks callbacks;
    callbacks.changed = [this, session](const Json& value) {
        if (!session->index.isValid()) return;
        session->reported = true;
        view_.tableModel().writeAnswer(session->index, value);
    };
    callbacks.finished = [this, session](ClassSelectorEditorExit exit) {
        // The cast is needed because this method is const and the signal is not. A null editor,
        // either not yet recorded or already destroyed, emits nothing.
        if (session->editor) Q_EMIT const_cast<ClassSelectorCellDelegate*>(this)->closeEditor(session->editor, hintFor(exit));
    };
    callbacks.cancelled = [this, session] {
        // Each change has already reached the model, so a cancel must write the start back. From a
        // stored 3, typing 4 and then 45 writes both, and cancelling writes 3 again. An editor
        // that reported nothing causes no write.
        if (session->reported && session->index.isValid()) view_.tableModel().writeAnswer(session->index, session->started);
        if (session->editor)
            Q_EMIT const_cast<ClassSelectorCellDelegate*>(this)->closeEditor(session->editor,
                                                                           QAbstractItemDelegate::RevertModelCache);
    };
    ClassSelectorCellEditor* editor =
        answer->cell->createEditor(parent, model.shownAnswer(index), std::move(callbacks), view_.cellEnvironment());
    if (!editor) return nullptr;
    // From here on the callbacks can close the editor; an end reported while it was being created
    // finds null and closes nothing.
    session->editor = editor;
    view_.setEditedCell(index);
    // Once the table has placed it; an editor already closed by then starts nothing.
    QMetaObject::invokeMethod(
        editor, [editor] { if (!editor->isDone()) editor->start(); }, Qt::QueuedConnection);
    return editor;
}

void ClassSelectorCellDelegate::setEditorData(QWidget*, const QModelIndex&) const {}

// Empty because the changed callback has already written the value; the base class would write the
// editor's user property to the model.
void ClassSelectorCellDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const {}

void ClassSelectorCellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem&,
                                                     const QModelIndex& index) const {
    const QRect content = view_.cellContentRect(index);
    // An editor without a size of its own (it paints the cell itself) takes the whole cell.
    const QSize hint = editor->sizeHint();
    const int wanted = hint.isValid() ? hint.height() : content.height();
    // The lower bound is itself capped at the cell's height, since std::clamp needs its bounds in
    // order and a cell may be shorter than one line. In a 60-pixel cell a hint of 80 gives 60, and
    // an editor without a hint also gets 60.
    const int height = std::clamp(wanted, std::min(kCellLineHeight, content.height()), content.height());
    editor->setGeometry(content.left(), content.center().y() - height / 2, content.width(), height);
}

// The base class would commit or close the editor on Tab, Enter, Escape and lost focus. Returning
// false lets each event through to the editor, whose own callbacks then decide when it ends.
bool ClassSelectorCellDelegate::eventFilter(QObject*, QEvent*) { return false; }

}  // namespace sk
