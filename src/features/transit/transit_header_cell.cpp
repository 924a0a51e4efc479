/*
 * Draws a header cell that swaps between a shortened label and a line edit, and reports what the
 * user does through two signals. A click or key emits editRequested and changes nothing here; the
 * owner answers with setEditing, which shows one child and hides the other. Typed text leaves
 * through committed, on Enter in the event filter or on focus loss. Neither path closes the field
 * or updates the label, which is left to the owner.
 */
#include "features/transit/transit_header_cell.h"

#include "ui/colour/scheme_colors.h"
#include "ui/theme/sized_font.h"
#include "ui/widgets/text/elided_lines.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kHeaderLabelPixels = 13;
constexpr int kHeaderCellPadding = 4;
constexpr int kHeaderLabelLines = 2;

}  // namespace

TransitHeaderCell::TransitHeaderCell(QString key, bool bold, QWidget* parent) : QWidget(parent), key_(std::move(key)) {
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(36);
    const QFont font = sizedFont(this->font(), kHeaderLabelPixels, bold ? QFont::Bold : QFont::DemiBold);
    label_ = new QLabel(this);
    label_->setFont(font);
    label_->setAlignment(Qt::AlignCenter);
    editor_ = new QLineEdit(this);
    editor_->setFont(font);
    editor_->setFrame(false);
    editor_->setAlignment(Qt::AlignCenter);
    editor_->hide();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kHeaderCellPadding, kHeaderCellPadding, kHeaderCellPadding, kHeaderCellPadding);
    column->addWidget(label_);
    column->addWidget(editor_);
    editor_->installEventFilter(this);
    // eventFilter takes Enter before the line edit sees it, so this signal stands for focus loss.
    // The visibility test keeps a hidden field from committing.
    connect(editor_, &QLineEdit::editingFinished, this, [this] {
        if (editor_->isVisible()) Q_EMIT committed(key_, editor_->text());
    });
}

void TransitHeaderCell::setLabel(const QString& label) {
    // The uncut text is kept in a property, because the label itself holds the cut lines; label()
    // and resizeEvent read it back.
    label_->setProperty("fullText", label);
    label_->setToolTip(label);
    label_->setAccessibleName(label);
    // A cell 100 pixels wide leaves 100 - 2 * 4 = 92 for the text; at 8 pixels or less the width
    // is held at 1.
    label_->setText(elidedLines(label, label_->font(), std::max(1, width() - 2 * kHeaderCellPadding), kHeaderLabelLines).join(QLatin1Char('\n')));
}

QString TransitHeaderCell::label() const { return label_->property("fullText").toString(); }

void TransitHeaderCell::setEditing(bool editing, const QString& text) {
    // Asking for the state it is already in does nothing, so a repeated open cannot replace
    // half-typed text.
    if (editing == isEditing()) return;
    label_->setVisible(!editing);
    editor_->setVisible(editing);
    if (editing) {
        editor_->setText(text);
        editor_->setFocus(Qt::OtherFocusReason);
        editor_->selectAll();
    } else if (editor_->hasFocus()) {
        setFocus(Qt::OtherFocusReason);
    }
}

// Reads the field's own hidden flag, not isVisible(), so editing still counts while a parent is
// hidden.
bool TransitHeaderCell::isEditing() const { return !editor_->isHidden(); }

void TransitHeaderCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const SchemeColors colours = SchemeColors::of(this);
    painter.fillRect(rect(), colours.surfaceContainerHigh);
    painter.setPen(QPen(hasFocus() ? colours.primary : colours.outlineVariant, hasFocus() ? 2 : 1));
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void TransitHeaderCell::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !isEditing()) Q_EMIT editRequested(key_);
    else if (isEditing()) editor_->setFocus(Qt::MouseFocusReason);
}

void TransitHeaderCell::keyPressEvent(QKeyEvent* event) {
    if (!isEditing() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_F2)) {
        Q_EMIT editRequested(key_);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TransitHeaderCell::eventFilter(QObject* watched, QEvent* event) {
    // Enter is taken here: the field would pass it on to the cell, which would open it again.
    if (watched == editor_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Q_EMIT committed(key_, editor_->text());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TransitHeaderCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    setLabel(label());
}

}  // namespace sk
