/*
 * Paints the transit grid's cells by hand and supplies the one-line editor for labels. Painting
 * reads the cell's kind from the model, fills the background, draws the borders, then the content
 * for that kind, and the focus ring last. The editing side never writes to the model: an editor
 * carries its cell's persistent index as a property, and the editingFinished handler and the key
 * filter read it back to emit a commit or a cancel.
 */
#include "features/transit/transit_grid_delegate.h"

#include "features/transit/transit_grid.h"
#include "features/transit/transit_grid_model.h"
#include "ui/class_selector/star_choice_square.h"
#include "ui/widgets/icons/material_icon.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPersistentModelIndex>

#include <algorithm>

namespace sk {
namespace {

using Kind = TransitGridModel::Kind;

const char* const kEditedIndex = "transitEditedIndex";

// Mixes the channels into an opaque colour and ignores the inputs' own alpha: 1.0 over 0.5 at
// alpha 0.28 gives 0.28 + 0.36 = 0.64.
QColor blended(const QColor& over, double alpha, const QColor& under) {
    return QColor::fromRgbF(float(over.redF() * alpha + under.redF() * (1 - alpha)),
                            float(over.greenF() * alpha + under.greenF() * (1 - alpha)),
                            float(over.blueF() * alpha + under.blueF() * (1 - alpha)));
}

bool isDark(const ColorScheme& scheme) { return scheme.surface.lightnessF() < 0.5; }

// Up to two lines, the second cut with an ellipsis.
void drawTwoLines(QPainter& painter, const QRect& rect, const QString& text, Qt::Alignment alignment) {
    const QFontMetrics metrics(painter.font());
    QString shown = text;
    const QRect needed = metrics.boundingRect(rect, int(alignment) | Qt::TextWordWrap, text);
    // Text is cut when it wraps to a third line or holds a word wider than the rect. The limit is
    // two widths less two average characters, which leaves slack for the room lost at the line
    // break: 92 px with 7 px characters gives 184 - 14 = 170. The max keeps a very narrow rect
    // from yielding a negative width.
    if (needed.height() > 2 * metrics.lineSpacing() || needed.width() > rect.width())
        shown = metrics.elidedText(text, Qt::ElideRight, std::max(0, 2 * rect.width() - metrics.averageCharWidth() * 2));
    painter.drawText(rect, int(alignment) | Qt::TextWordWrap, shown);
}

}  // namespace

TransitGridDelegate::TransitGridDelegate(TransitGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

void TransitGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const ColorScheme& scheme = grid_.scheme();
    const auto kind = index.data(TransitGridModel::KindRole).value<Kind>();
    const QRect cell = option.rect;
    const bool header = index.row() < TransitGridModel::kHeaderRows;
    const bool pinned = index.column() <= TransitGridModel::kNameColumn;
    QColor background = header ? scheme.surfaceContainerHighest : pinned ? scheme.surfaceContainer : scheme.surface;
    if (kind == Kind::subtopicValue || kind == Kind::tpValue) {
        // A mastered or absent tone replaces the plain background; other tones leave it. Buttons
        // use the same role for a different number, so the kind is checked first.
        const auto tone = TransitGridModel::Tone(index.data(TransitGridModel::ToneRole).toInt());
        if (tone == TransitGridModel::Tone::mastered) background = blended(scheme.primaryContainer, 0.28, scheme.surface);
        if (tone == TransitGridModel::Tone::absent) background = blended(scheme.errorContainer, 0.30, scheme.surface);
    }
    // The painter goes on to other cells afterwards, so the cases below leave by break, not
    // return, to reach the matching restore.
    painter->save();
    painter->fillRect(cell, background);
    if (kind != Kind::empty) {
        painter->setPen(scheme.outlineVariant);
        painter->drawLine(cell.topRight(), cell.bottomRight());
        painter->drawLine(cell.bottomLeft(), cell.bottomRight());
    }
    const bool focused = (option.state & QStyle::State_HasFocus) && grid_.hasFocus();
    QFont font = option.font;
    painter->setPen(scheme.onSurface);
    const QRect inner = cell.adjusted(4, 2, -4, -2);
    switch (kind) {
        case Kind::empty: break;
        case Kind::headerLabel:
        case Kind::subject: {
            const QString key = index.data(TransitGridModel::KeyRole).toString();
            const bool large = grid_.fits() && (kind == Kind::subject || key == QLatin1String("header.tp"));
            font.setPointSizeF(large ? 13 : 10);
            font.setBold(true);
            painter->setFont(font);
            drawTwoLines(*painter, inner, index.data().toString(), Qt::AlignCenter);
            break;
        }
        case Kind::subtopicLabel:
        case Kind::subtopicDate: {
            font.setPointSizeF(kind == Kind::subtopicLabel ? 10 : 9);
            font.setBold(kind == Kind::subtopicLabel);
            painter->setFont(font);
            drawTwoLines(*painter, inner, index.data().toString(), Qt::AlignCenter);
            // The veil must follow the text to dim it. At 80 percent it covers the whole cell, so
            // the border lines fade too.
            if (index.data(TransitGridModel::StagedRole).toBool()) {
                QColor veil = scheme.surfaceContainerHighest;
                veil.setAlphaF(0.8f);
                painter->fillRect(cell, veil);
            }
            break;
        }
        case Kind::button: {
            // Here the tone role is a plain tint, where values other than 1 and 2 take the
            // scheme's own face. Only the two fixed colours need darkening on a dark scheme:
            // darker(170) divides the brightness by 1.7, so 255 becomes 150.
            const int tint = index.data(TransitGridModel::ToneRole).toInt();
            QColor face = tint == 1 ? QColor(0xFF, 0xD5, 0x4F) : tint == 2 ? QColor(0xEF, 0x9A, 0x9A) : scheme.surfaceContainerHigh;
            if (tint != 0 && isDark(scheme)) face = face.darker(170);
            const bool marked = index.data(TransitGridModel::StagedRole).toBool();
            if (marked) face = scheme.errorContainer;
            const QRect box = cell.adjusted(2, 2, -2, -2);
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(face);
            painter->drawRoundedRect(box, 6, 6);
            const QColor ink = isDark(scheme) ? QColor(Qt::white) : QColor(Qt::black);
            const QString label = index.data().toString();
            const auto button = index.data(TransitGridModel::ButtonRole).value<TransitGridModel::Button>();
            const bool top = button == TransitGridModel::Button::rowAction;
            font.setPointSizeF(9);
            font.setBold(true);
            // Scaled down to fit the button, never cut.
            const int labelWidth = QFontMetrics(font).horizontalAdvance(label);
            // In a 36 px box, 32 px are usable, so a label 40 px wide at 9 points is drawn at 9 *
            // 32 / 40 = 7.2 points; 5.5 is the floor. The test against zero keeps an empty label
            // in a tiny box out of the division.
            if (labelWidth > box.width() - 4 && labelWidth > 0)
                font.setPointSizeF(std::max(5.5, 9.0 * (box.width() - 4) / labelWidth));
            painter->setFont(font);
            const int labelHeight = label.isEmpty() ? 0 : QFontMetrics(font).height();
            const int stack = 20 + labelHeight;
            // Icon and label are centred as one block: a 14 px label makes it 34 high, starting 17
            // above the centre. A row action starts 8 px below the top of its box, whatever the
            // height.
            const int y = top ? box.top() + 8 : box.center().y() - stack / 2;
            // QRect::center() rounds down, hence the added 1: a box from 0 to 39 has its centre at
            // 19, and the icon spans 10 to 30.
            const QRectF icon(box.center().x() - 10 + 1, y, 20, 20);
            paintMaterialIcon(*painter, index.data(TransitGridModel::IconRole).toString(), icon, ink);
            if (!label.isEmpty()) {
                painter->setPen(ink);
                painter->drawText(QRect(box.left() + 2, y + 20, box.width() - 4, labelHeight), Qt::AlignCenter, label);
            }
            break;
        }
        case Kind::number:
        case Kind::name: {
            font.setPointSizeF(grid_.fits() ? 14 : 11);
            painter->setFont(font);
            drawTwoLines(*painter, inner, index.data().toString(),
                         kind == Kind::number ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
            break;
        }
        case Kind::subtopicValue:
        case Kind::tpValue: {
            const QString choice = index.data(TransitGridModel::ChoiceIdRole).toString();
            const auto& options = grid_.gridModel().optionsFor(kind);
            StarChoiceSquareLook look =
                starChoicesCellFace(options, choice.isEmpty() ? std::nullopt : std::optional(choice), std::nullopt, scheme).look;
            look.focused = focused;
            look.hovered = option.state & QStyle::State_MouseOver;
            // At most 38 px, and smaller where needed to leave 8 px in each direction: a 44 by 40
            // cell gives min(38, 36, 32) = 32.
            const double side = std::min({38.0, cell.width() - 8.0, cell.height() - 8.0});
            const QRectF square(cell.center().x() + 0.5 - side / 2, cell.center().y() + 0.5 - side / 2, side, side);
            painter->setRenderHint(QPainter::Antialiasing);
            paintStarChoiceSquare(*painter, square, look, scheme, StarChoiceSquareMetrics{10, 18, 0.72});
            break;
        }
    }
    // The star squares already show focus through their look, so a ring here would mark them
    // twice.
    if (focused && kind != Kind::subtopicValue && kind != Kind::tpValue && kind != Kind::empty) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(scheme.primary, 2));
        painter->drawRoundedRect(QRectF(cell).adjusted(2, 2, -2, -2), 5, 5);
    }
    painter->restore();
}

QWidget* TransitGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setAlignment(Qt::AlignCenter);
    editor->setFrame(false);
    QFont font = editor->font();
    font.setBold(true);
    editor->setFont(font);
    // A persistent index follows its cell when rows or columns are inserted or moved, and turns
    // invalid when they are removed, so a late commit cannot land on another column.
    editor->setProperty(kEditedIndex, QVariant::fromValue(QPersistentModelIndex(index)));
    editor->installEventFilter(const_cast<TransitGridDelegate*>(this));
    // The key filter consumes Return and Enter before the field sees them, so this covers the loss
    // of focus.
    connect(editor, &QLineEdit::editingFinished, this, [this, editor] {
        const auto edited = editor->property(kEditedIndex).value<QPersistentModelIndex>();
        if (edited.isValid()) Q_EMIT const_cast<TransitGridDelegate*>(this)->editorCommitted(edited, editor->text());
    });
    return editor;
}

void TransitGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    // A view calls this again when the cell's data changes. Typed text must survive that, so a
    // modified field is left alone; setText clears the flag, so an untouched field keeps following
    // the model.
    if (!line || line->isModified()) return;
    line->setText(index.data(Qt::EditRole).toString());
    line->selectAll();
}

// The texts go to the controller through editorCommitted; the model is never written.
void TransitGridDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const {}

void TransitGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const {
    editor->setGeometry(option.rect.adjusted(2, 2, -2, -2));
}

bool TransitGridDelegate::eventFilter(QObject* watched, QEvent* event) {
    // The base class filter is not called, so its own handling of Tab and focus loss does not run;
    // closing the editor is left to the receiver of the two signals.
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Escape && key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    // The keys end the edit here, so the grid never takes them for a new one.
    const auto edited = watched->property(kEditedIndex).value<QPersistentModelIndex>();
    auto* editor = qobject_cast<QLineEdit*>(watched);
    if (edited.isValid() && editor) {
        if (key == Qt::Key_Escape) Q_EMIT editorCancelled(edited);
        else Q_EMIT editorCommitted(edited, editor->text());
    }
    return true;
}

}  // namespace sk
