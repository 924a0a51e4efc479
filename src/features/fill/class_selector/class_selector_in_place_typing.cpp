#include "features/fill/class_selector/class_selector_in_place_typing.h"

#include "features/fill/class_selector/cells/class_selector_cell_painting.h"
#include "features/fill/class_selector/class_selector_student_table_model.h"
#include "features/fill/class_selector/class_selector_student_table_view.h"
#include "features/fill/class_selector/class_selector_typing_menu.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QStyleHints>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace sk {
namespace {

// A line edit's room between its text and its sides, kept so the text stands where a box's did.
constexpr int kLineSideRoom = 2;

bool typesCharacter(const QKeyEvent& key) {
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint() && !(key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
}

// The standard keys of a line's cursor and its selection, and the moves they make.
struct CursorKey {
    QKeySequence::StandardKey key;
    TypedCellText::Move move;
    bool select;
};
constexpr std::array kCursorKeys{
    CursorKey{QKeySequence::MoveToPreviousChar, TypedCellText::Move::left, false},
    CursorKey{QKeySequence::SelectPreviousChar, TypedCellText::Move::left, true},
    CursorKey{QKeySequence::MoveToNextChar, TypedCellText::Move::right, false},
    CursorKey{QKeySequence::SelectNextChar, TypedCellText::Move::right, true},
    CursorKey{QKeySequence::MoveToPreviousWord, TypedCellText::Move::wordLeft, false},
    CursorKey{QKeySequence::SelectPreviousWord, TypedCellText::Move::wordLeft, true},
    CursorKey{QKeySequence::MoveToNextWord, TypedCellText::Move::wordRight, false},
    CursorKey{QKeySequence::SelectNextWord, TypedCellText::Move::wordRight, true},
    CursorKey{QKeySequence::MoveToStartOfLine, TypedCellText::Move::home, false},
    CursorKey{QKeySequence::MoveToStartOfBlock, TypedCellText::Move::home, false},
    CursorKey{QKeySequence::SelectStartOfLine, TypedCellText::Move::home, true},
    CursorKey{QKeySequence::SelectStartOfBlock, TypedCellText::Move::home, true},
    CursorKey{QKeySequence::MoveToEndOfLine, TypedCellText::Move::end, false},
    CursorKey{QKeySequence::MoveToEndOfBlock, TypedCellText::Move::end, false},
    CursorKey{QKeySequence::SelectEndOfLine, TypedCellText::Move::end, true},
    CursorKey{QKeySequence::SelectEndOfBlock, TypedCellText::Move::end, true},
};

// The standard keys that edit a line or its selection (perform's).
constexpr std::array kEditKeys{QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut,
                               QKeySequence::Paste,     QKeySequence::Delete, QKeySequence::DeleteEndOfWord,
                               QKeySequence::Undo,      QKeySequence::Redo};

// What a line shows for its text: breaks of lines as spaces, as a line edit draws them.
QString typedLineShown(QString text) {
    for (QChar& character : text) {
        if (character == u'\n' || character == u'\r' || character == QChar::LineSeparator ||
            character == QChar::ParagraphSeparator)
            character = u' ';
    }
    return text;
}

}  // namespace

struct ClassSelectorInPlaceTyping::Session {
    Session(const QModelIndex& cell, TypedCellOptions typed, Json from)
        : index(cell),
          options(std::move(typed)),
          started(std::move(from)),
          text(options.text, options.maxLength, options.inputFilter.get()) {}

    QPersistentModelIndex index;
    TypedCellOptions options;
    Json started;
    TypedCellText text;
    bool reported = false;
    // A press in the line holds the selection's anchor while the mouse drags its other end.
    bool dragging = false;
    // An input method's text not yet committed, shown at the cursor.
    QString preedit;
    // The line laid out for its cursor's places, again after each change; how far it is scrolled
    // so that the cursor stays in the cell.
    mutable QTextLayout layout;
    mutable bool laidOut = false;
    mutable int scroll = 0;
    // Whether the cursor shows now in its blink; it shows again at every key.
    bool cursorShown = true;
};

ClassSelectorInPlaceTyping::ClassSelectorInPlaceTyping(ClassSelectorStudentTableView& view,
                                                       std::function<void(ClassSelectorEditorExit)> ended)
    : view_(view), ended_(std::move(ended)) {
    // One timer for all the edits: making one and its connection for each edit cost as much as
    // the rest of the edit's start.
    QObject::connect(&blink_, &QTimer::timeout, &blink_, [this] {
        const int half = QGuiApplication::styleHints()->cursorFlashTime() / 2;
        if (!session_ || half <= 0) return blink_.stop();
        if (const qint64 since = sinceKey_.elapsed(); since < half) return blink_.start(half - static_cast<int>(since));
        if (blink_.interval() != half) blink_.start(half);
        session_->cursorShown = !session_->cursorShown;
        view_.viewport()->update(shownRect());
    });
}

ClassSelectorInPlaceTyping::~ClassSelectorInPlaceTyping() = default;

QModelIndex ClassSelectorInPlaceTyping::cell() const { return session_ ? QModelIndex(session_->index) : QModelIndex(); }

const TypedCellText* ClassSelectorInPlaceTyping::text() const { return session_ ? &session_->text : nullptr; }

bool ClassSelectorInPlaceTyping::start(const QModelIndex& index, const QEvent* first) {
    if (session_ && session_->index == index) return true;
    ClassSelectorStudentTableModel& model = view_.tableModel();
    const ClassSelectorAnswerColumn* answer = model.answerAt(index);
    if (!answer || !model.isEditable()) return false;
    std::optional<TypedCellOptions> options = answer->cell->typedInPlace(model.shownAnswer(index), view_.font());
    if (!options) return false;
    if (session_) end(ClassSelectorEditorExit::stay);
    session_ = std::make_unique<Session>(index, std::move(*options), model.storedAnswer(index));
    wake();
    view_.setEditedCell(index);
    view_.repaintLook(index);
    if (first && first->type() == QEvent::KeyPress) keyPressed(*static_cast<const QKeyEvent*>(first));
    if (first && first->type() == QEvent::InputMethod) inputMethod(*static_cast<const QInputMethodEvent*>(first));
    return true;
}

bool ClassSelectorInPlaceTyping::keyPressed(const QKeyEvent& key) {
    if (!session_) return false;
    // The model was reset under the edit (other students, other columns): nothing is typed in.
    if (!session_->index.isValid()) {
        stopped();
        return false;
    }
    wake();
    TypedCellText& text = session_->text;
    switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: end(ClassSelectorEditorExit::down); return true;
        case Qt::Key_Tab: end(ClassSelectorEditorExit::next); return true;
        case Qt::Key_Backtab: end(ClassSelectorEditorExit::previous); return true;
        case Qt::Key_Escape: cancel(); return true;
        case Qt::Key_Backspace:
            if (key.modifiers() & Qt::ControlModifier) text.move(TypedCellText::Move::wordLeft, true);
            if (text.erase(false)) changed();
            return true;
        default: break;
    }
    // Most keys type a character: they go in before the key is matched against every binding.
    if (typesCharacter(key)) {
        if (text.insert(key.text())) changed();
        return true;
    }
    for (const CursorKey& cursor : kCursorKeys) {
        if (!key.matches(cursor.key)) continue;
        text.move(cursor.move, cursor.select);
        view_.repaintLook(session_->index);
        return true;
    }
    for (const QKeySequence::StandardKey standard : kEditKeys) {
        if (!key.matches(standard)) continue;
        perform(standard);
        return true;
    }
    return false;
}

bool ClassSelectorInPlaceTyping::canPerform(QKeySequence::StandardKey edit) const {
    if (!session_) return false;
    const TypedCellText& text = session_->text;
    switch (edit) {
        case QKeySequence::Undo: return text.canUndo();
        case QKeySequence::Redo: return text.canRedo();
        case QKeySequence::Cut:
        case QKeySequence::Copy:
        case QKeySequence::Delete: return text.hasSelection();
        case QKeySequence::Paste: return !view_.cellEnvironment().desktop.clipboardText().isEmpty();
        case QKeySequence::SelectAll: return std::abs(text.anchor() - text.cursor()) < text.text().size();
        default: return false;
    }
}

bool ClassSelectorInPlaceTyping::contextMenu(const QContextMenuEvent& event) {
    if (!session_) return false;
    QPoint at = event.globalPos();
    if (event.reason() == QContextMenuEvent::Keyboard) {
        at = view_.mapToGlobal(inputMethodQuery(Qt::ImCursorRectangle).toRect().bottomLeft());
    } else if (view_.indexAt(event.pos()) != session_->index) {
        return false;
    }
    popUpTypingMenu(*this, view_, at);
    return true;
}

void ClassSelectorInPlaceTyping::perform(QKeySequence::StandardKey edit) {
    if (!session_) return;
    TypedCellText& text = session_->text;
    DesktopSeam& desktop = view_.cellEnvironment().desktop;
    bool edited = false;
    switch (edit) {
        case QKeySequence::SelectAll: text.selectAll(); break;
        case QKeySequence::Copy:
        case QKeySequence::Cut:
            if (!text.hasSelection()) return;
            desktop.setClipboardText(text.selectedText());
            if (edit == QKeySequence::Cut) edited = text.erase(false);
            break;
        case QKeySequence::Paste: edited = text.paste(desktop.clipboardText()); break;
        case QKeySequence::Delete: edited = text.erase(true); break;
        case QKeySequence::DeleteEndOfWord:
            text.move(TypedCellText::Move::wordRight, true);
            edited = text.erase(true);
            break;
        case QKeySequence::Undo: edited = text.undo(); break;
        case QKeySequence::Redo: edited = text.redo(); break;
        default: return;
    }
    if (edited)
        changed();
    else
        view_.repaintLook(session_->index);
}

bool ClassSelectorInPlaceTyping::overridesShortcut(const QKeyEvent& key) const {
    if (!session_) return false;
    if (typesCharacter(key)) return true;
    // The keys that end an edit are no line edit's, and no binding of its moves or edits: each
    // edit ends with one, and the bindings cost a look-up apiece.
    switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return false;
        default: break;
    }
    // Escape gives the answer back before a shortcut of the page around the table can take it; the
    // next Escape, with no line typed, is the page's.
    if (key.key() == Qt::Key_Escape && key.modifiers() == Qt::NoModifier) return true;
    for (const CursorKey& cursor : kCursorKeys) {
        if (key.matches(cursor.key)) return true;
    }
    for (const QKeySequence::StandardKey standard : kEditKeys) {
        if (key.matches(standard)) return true;
    }
    return key.key() == Qt::Key_Backspace;
}

void ClassSelectorInPlaceTyping::inputMethod(const QInputMethodEvent& event) {
    if (!session_) return;
    wake();
    TypedCellText& text = session_->text;
    bool edited = false;
    if (!event.commitString().isEmpty() || event.replacementLength() > 0 ||
        (!event.preeditString().isEmpty() && text.hasSelection()))
        edited = text.replace(event.replacementStart(), event.replacementLength(), event.commitString());
    for (const QInputMethodEvent::Attribute& attribute : event.attributes()) {
        if (attribute.type != QInputMethodEvent::Selection) continue;
        text.setCursor(attribute.start, false);
        text.setCursor(attribute.start + attribute.length, true);
    }
    session_->preedit = event.preeditString();
    session_->laidOut = false;
    if (edited)
        changed();
    else
        view_.repaintLook(session_->index);
}

QVariant ClassSelectorInPlaceTyping::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (!session_) return {};
    const TypedCellText& text = session_->text;
    switch (query) {
        case Qt::ImEnabled: return true;
        case Qt::ImCursorRectangle:
        case Qt::ImAnchorRectangle: {
            const QRect line = lineRect();
            const int x = cursorX(line.width());
            const QRect cursor(line.left() + x - session_->scroll, line.top(), 1, line.height());
            return QRect(view_.viewport()->mapTo(&view_, cursor.topLeft()), cursor.size());
        }
        case Qt::ImFont: return cellTextFont(view_.font());
        case Qt::ImCursorPosition: return text.cursor();
        case Qt::ImAnchorPosition: return text.anchor();
        case Qt::ImSurroundingText: return text.text();
        case Qt::ImCurrentSelection: return text.selectedText();
        case Qt::ImMaximumTextLength: return session_->options.maxLength ? QVariant(*session_->options.maxLength) : QVariant();
        default: return {};
    }
}

bool ClassSelectorInPlaceTyping::mouse(const QMouseEvent& event) {
    if (!session_) return false;
    const QPoint position = event.position().toPoint();
    // Asked only of a press: a move without a drag (the hover) costs nothing more.
    const auto pressedInCell = [&] { return event.button() == Qt::LeftButton && view_.indexAt(position) == session_->index; };
    TypedCellText& text = session_->text;
    switch (event.type()) {
        case QEvent::MouseButtonPress:
            if (!pressedInCell()) return false;
            text.setCursor(cursorAt(position), event.modifiers() & Qt::ShiftModifier);
            session_->dragging = true;
            break;
        case QEvent::MouseButtonDblClick:
            if (!pressedInCell()) return false;
            text.selectWordAt(cursorAt(position));
            break;
        case QEvent::MouseMove:
            if (!session_->dragging || !(event.buttons() & Qt::LeftButton)) return false;
            text.setCursor(cursorAt(position), true);
            break;
        case QEvent::MouseButtonRelease:
            // The item view goes on to see the release, as it did before a drag was the line's.
            session_->dragging = false;
            return false;
        default: return false;
    }
    wake();
    view_.repaintLook(session_->index);
    return true;
}

int ClassSelectorInPlaceTyping::cursorAt(const QPoint& position) const {
    const QRect line = lineRect();
    cursorX(line.width());
    return session_->layout.lineAt(0).xToCursor(position.x() - line.left() + session_->scroll);
}

void ClassSelectorInPlaceTyping::end(ClassSelectorEditorExit exit) {
    if (!session_) return;
    stopped();
    ended_(exit);
}

void ClassSelectorInPlaceTyping::cancel() {
    if (!session_) return;
    if (session_->reported && session_->index.isValid())
        view_.tableModel().writeAnswer(session_->index, session_->started);
    stopped();
    ended_(ClassSelectorEditorExit::stay);
}

void ClassSelectorInPlaceTyping::wake() {
    session_->cursorShown = true;
    sinceKey_.start();
    if (blink_.isActive()) return;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (flash > 0) blink_.start(flash / 2);
}

void ClassSelectorInPlaceTyping::changed() {
    Session& session = *session_;
    session.reported = true;
    session.laidOut = false;
    const QPersistentModelIndex index = session.index;
    view_.tableModel().writeAnswer(index, session.options.valueOf(session.text.text()));
    view_.repaintLook(index);
}

void ClassSelectorInPlaceTyping::stopped() {
    const QPersistentModelIndex index = session_->index;
    session_.reset();
    // The blink's timer runs on into the next edit; without one its next run stops it.
    view_.setEditedCell(QModelIndex());
    view_.repaintLook(index);
}

QRect ClassSelectorInPlaceTyping::lineRect() const {
    const QRect content = view_.cellContentRect(session_->index);
    const QMargins& margins = session_->options.textMargins;
    const QRect across = content.marginsRemoved(QMargins(margins.left(), 0, margins.right(), 0));
    const int height = QFontMetrics(cellTextFont(view_.font())).height();
    // A line edit's box is the text's height and a pixel above and below it, and stood a pixel
    // under the middle of the cell: the text starts where the box's did.
    const int box = std::min(across.height(), height + 2);
    const int top = across.center().y() - box / 2 + 1;
    return {across.left() + kLineSideRoom, top, std::max(0, across.width() - 2 * kLineSideRoom), height};
}

QRect ClassSelectorInPlaceTyping::shownRect() const {
    // What shows is the box a line edit had: the text's room and a pixel above and below it.
    return lineRect().adjusted(-kLineSideRoom, -1, kLineSideRoom, 1);
}

int ClassSelectorInPlaceTyping::cursorInLayout() const {
    return session_->text.cursor() + static_cast<int>(session_->preedit.size());
}

int ClassSelectorInPlaceTyping::cursorX(int width) const {
    Session& session = *session_;
    if (!session.laidOut) {
        session.layout.clearLayout();
        session.layout.setText(typedLineShown(session.text.text()));
        session.layout.setFont(cellTextFont(view_.font()));
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        session.layout.setTextOption(option);
        session.layout.setPreeditArea(session.preedit.isEmpty() ? -1 : session.text.cursor(), session.preedit);
        session.layout.beginLayout();
        session.layout.createLine();
        session.layout.endLayout();
        session.laidOut = true;
    }
    const QTextLine line = session.layout.lineAt(0);
    const int x = qRound(line.cursorToX(cursorInLayout()));
    const int textWidth = qCeil(line.naturalTextWidth());
    // The text scrolls as a line edit's does: just far enough to show the cursor, and no further
    // than its end needs.
    int& scroll = session.scroll;
    if (textWidth < width)
        scroll = 0;
    else if (x - scroll >= width)
        scroll = x - width + 1;
    else if (x - scroll < 0)
        scroll = x;
    else if (textWidth - scroll < width)
        scroll = textWidth - width + 1;
    return x;
}

void ClassSelectorInPlaceTyping::paint(QPainter& painter, const QRegion& region) const {
    if (!session_ || !session_->index.isValid()) return;
    const QRect line = lineRect();
    const QRect shown = shownRect();
    if (!region.intersects(shown)) return;
    const Session& session = *session_;
    const TypedCellText& text = session.text;
    const QPalette& palette = view_.palette();
    cursorX(line.width());
    painter.save();
    painter.setClipRect(shown, Qt::IntersectClip);
    if (text.text().isEmpty() && session.preedit.isEmpty() && !session.options.hintText.isEmpty()) {
        const QFont font = cellTextFont(view_.font());
        painter.setFont(font);
        painter.setPen(palette.color(QPalette::PlaceholderText));
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(font).elidedText(session.options.hintText, Qt::ElideRight, line.width()));
    }
    QList<QTextLayout::FormatRange> formats;
    if (text.hasSelection()) {
        QTextLayout::FormatRange selected;
        selected.start = std::min(text.anchor(), text.cursor());
        selected.length = std::abs(text.anchor() - text.cursor());
        selected.format.setBackground(palette.brush(QPalette::Highlight));
        selected.format.setForeground(palette.brush(QPalette::HighlightedText));
        formats.append(selected);
    }
    if (!session.preedit.isEmpty()) {
        QTextLayout::FormatRange composed;
        composed.start = text.cursor();
        composed.length = static_cast<int>(session.preedit.size());
        composed.format.setFontUnderline(true);
        formats.append(composed);
    }
    painter.setPen(palette.color(QPalette::Text));
    const QPointF origin(line.left() - session.scroll, line.top());
    session.layout.draw(&painter, origin, formats);
    if (view_.hasFocus() && session.cursorShown) session.layout.drawCursor(&painter, origin, cursorInLayout(), 1);
    painter.restore();
}

}  // namespace sk
