/*
 * Lists pending students with an avatar, a name and small action buttons that are painted, not
 * real widgets. The model owns the students, the delegate draws a row and knows where its buttons
 * lie, and the view turns clicks and keys into editRequested and removeRequested with a row
 * number. The view changes no student itself; the list is replaced through setStudents. Painting,
 * clicks and tooltips share the delegate's buttonRect, so what is drawn and what reacts stay
 * aligned.
 */
#include "features/classes/pending_student_list_view.h"

#include "domain/entities/student_default_color.h"
#include "ui/colour/scheme_colors.h"
#include "ui/lists/plain_list_row.h"
#include "ui/tags/student_avatar.h"
#include "ui/widgets/icons/material_icon.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace sk {
namespace {

constexpr int kButtonSide = 32;
constexpr int kPadding = 8;

}  // namespace

// Room for the avatar, the padding above and below, and 4 spare pixels: a radius of 16 gives 32 +
// 16 + 4 = 52. It depends on the look alone, so all rows of a view are equally high.
int PendingStudentRowLook::rowHeight() const { return static_cast<int>(avatarRadius * 2) + 2 * kPadding + 4; }

StudentAvatarLook pendingStudentAvatarLook(const PendingStudent& student, double radius) {
    StudentAvatarLook look;
    look.studentId = student.id;
    look.displayName = student.displayName;
    look.studentCode = student.studentCode;
    look.color = student.color;
    look.classScopeId = student.classScopeId;
    look.rosterPosition = student.rosterPosition;
    // A default colour needs a class scope; without one the field keeps its initial value. Name
    // and roster position go into it, so renaming or moving a student can change the default
    // colour.
    if (student.classScopeId)
        look.defaultColorValue = static_cast<std::int64_t>(
            generateStudentDefaultColorValue(*student.classScopeId, student.displayName, student.rosterPosition));
    look.radius = radius;
    return look;
}

// A reset invalidates the indexes views hold, including the current one, which is why the view
// notes its current row before calling this.
void PendingStudentListModel::setStudents(std::vector<PendingStudent> students) {
    beginResetModel();
    students_ = std::move(students);
    endResetModel();
}

// The list is flat: a valid parent is a row, and rows have no children.
int PendingStudentListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(students_.size());
}

QVariant PendingStudentListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return student(index.row()).displayName;
    return {};
}

PendingStudentDelegate::PendingStudentDelegate(PendingStudentRowLook look, QObject* parent)
    : QStyledItemDelegate(parent), look_(std::move(look)) {}

// Places "remove" at the right edge and "edit" 4 pixels to its left. For a row at 0,0 of 300 by
// 52, the centre is y 25, so the top is 25 - 16 + 1 = 10; "remove" starts at x 260 and "edit" at
// 224. Returns a null rectangle for "edit" in a look that is not editable.
QRect PendingStudentDelegate::buttonRect(const QRect& row, Button button) const {
    const int top = row.center().y() - kButtonSide / 2 + 1;
    const QRect remove(row.right() - kPadding - kButtonSide + 1, top, kButtonSide, kButtonSide);
    if (button == Button::remove) return remove;
    if (button == Button::edit && look_.editable) return remove.translated(-kButtonSide - 4, 0);
    return {};
}

// A null rectangle contains no point, so the missing "edit" button of a read-only look can never
// be hit.
PendingStudentDelegate::Button PendingStudentDelegate::buttonAt(const QRect& row, const QPoint& point) const {
    if (buttonRect(row, Button::remove).contains(point)) return Button::remove;
    if (buttonRect(row, Button::edit).contains(point)) return Button::edit;
    return Button::none;
}

QSize PendingStudentDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), look_.rowHeight()};
}

// Lays the row out from both ends: the avatar fixes the left edge of the text, while the buttons
// and then the "Inactive" chip move its right edge inwards. The name gets what remains and is
// elided to fit. With any other model type nothing is painted.
void PendingStudentDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    const auto* model = qobject_cast<const PendingStudentListModel*>(index.model());
    if (!model) return;
    const PendingStudent& student = model->student(index.row());
    const SchemeColors colors = SchemeColors::of(option.palette);
    const QRect row = option.rect;
    // The painter is shared with the other rows, so pen, brush, font and render hint are put back
    // by the restore at the end. A return added in between would have to restore too.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    paintPlainListRowBackdrop(*painter, option, index.row());
    const double side = look_.avatarRadius * 2;
    const QPointF avatarAt(row.left() + kPadding, row.center().y() - side / 2);
    paintStudentAvatar(*painter, avatarAt, pendingStudentAvatarLook(student, look_.avatarRadius), option.palette,
                       option.font);

    const int textLeft = static_cast<int>(avatarAt.x() + side) + 12;
    // The leftmost button limits the text. In an editable row of 300 pixels "edit" starts at 224,
    // so the text ends at 216; without "edit" it ends at 252.
    const int buttonsLeft = (look_.editable ? buttonRect(row, Button::edit) : buttonRect(row, Button::remove)).left();
    int textRight = buttonsLeft - 8;
    QFont chipFont = option.font;
    chipFont.setPixelSize(11);
    if (look_.editable && !student.isActive) {
        const QString chip = tr("Inactive");
        const int width = QFontMetrics(chipFont).horizontalAdvance(chip) + 16;
        // The chip is as wide as its text plus 16 and ends where the text would have. A 40-pixel
        // word gives a chip of 56, from 160 when the limit was 216, and the name then has to end
        // at 152.
        const QRect chipRect(textRight - width, row.center().y() - 11, width, 22);
        painter->setPen(Qt::NoPen);
        painter->setBrush(colors.surfaceContainerHighest);
        painter->drawRoundedRect(chipRect, 11, 11);
        painter->setFont(chipFont);
        painter->setPen(colors.onSurfaceVariant);
        painter->drawText(chipRect, Qt::AlignCenter, chip);
        textRight = chipRect.left() - 8;
    }
    QFont nameFont = option.font;
    nameFont.setPixelSize(14);
    const QString code = student.studentCode.value_or(QString());
    const bool showsCode = look_.editable && !code.isEmpty();
    const QFontMetrics nameMetrics(nameFont);
    const int nameHeight = nameMetrics.height();
    const int codeHeight = showsCode ? QFontMetrics(chipFont).height() + 2 : 0;
    // Name and code are centred as one block, so a name without a code sits in the middle and
    // moves up once there is a code below it.
    const int top = row.center().y() - (nameHeight + codeHeight) / 2;
    painter->setFont(nameFont);
    painter->setPen(colors.onSurface);
    painter->drawText(QRect(textLeft, top, textRight - textLeft, nameHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      nameMetrics.elidedText(student.displayName, Qt::ElideRight, textRight - textLeft));
    if (showsCode) {
        QFont codeFont = option.font;
        codeFont.setPixelSize(12);
        painter->setFont(codeFont);
        painter->setPen(colors.onSurfaceVariant);
        painter->drawText(QRect(textLeft, top + nameHeight + 2, textRight - textLeft, codeHeight),
                          Qt::AlignLeft | Qt::AlignVCenter, code);
    }
    const auto paintButton = [&](Button button, QStringView icon) {
        const QRect rect = buttonRect(row, button);
        // Skips the "edit" icon when the look has no such button. Otherwise the inset of 7 leaves
        // an 18-pixel icon inside the 32-pixel click area.
        if (rect.isNull()) return;
        paintMaterialIcon(*painter, icon, QRectF(rect).adjusted(7, 7, -7, -7), colors.onSurfaceVariant);
    };
    paintButton(Button::edit, u"edit");
    paintButton(Button::remove, u"close");
    painter->restore();
}

PendingStudentListView::PendingStudentListView(PendingStudentRowLook look, QWidget* parent)
    : QListView(parent),
      look_(std::move(look)),
      model_(new PendingStudentListModel(this)),
      delegate_(new PendingStudentDelegate(look_, this)) {
    setModel(model_);
    setItemDelegate(delegate_);
    setFrameShape(QFrame::NoFrame);
    // Lets Qt measure one row and use its size for all, which holds as long as the height comes
    // from the look and not from the student.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// Keeps the current row across the reset, so keyboard work can go on after a removal. With row 4
// of five current and four students left, it is clamped to 3; with no current row, -1 becomes 0.
// An empty list is skipped, as the clamp would have an upper bound below its lower one.
void PendingStudentListView::setStudents(std::vector<PendingStudent> students) {
    const int current = currentIndex().row();
    model_->setStudents(std::move(students));
    if (model_->rowCount() > 0) setCurrentIndex(model_->index(std::clamp(current, 0, model_->rowCount() - 1)));
    if (maxRows_ > 0) fitRows(maxRows_);
}

// Remembers the limit so that setStudents can fit again. With rows of 52 and a limit of 6, two
// students give 106 pixels and ten give 314; an empty list keeps the height of one row. maxRows
// must be at least 1 for the clamp to be valid.
void PendingStudentListView::fitRows(int maxRows) {
    maxRows_ = maxRows;
    const int rows = std::clamp(model_->rowCount(), 1, maxRows);
    setFixedHeight(rows * look_.rowHeight() + 2);
}

// The base class handles the release first, so the usual view behaviour stays intact. The signal
// comes last, since a receiver may replace the students and with them the index.
void PendingStudentListView::mouseReleaseEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    QListView::mouseReleaseEvent(event);
    if (!index.isValid() || !actionsEnabled_ || event->button() != Qt::LeftButton) return;
    switch (delegate_->buttonAt(visualRect(index), event->position().toPoint())) {
        case PendingStudentDelegate::Button::edit: Q_EMIT editRequested(index.row()); break;
        case PendingStudentDelegate::Button::remove: Q_EMIT removeRequested(index.row()); break;
        case PendingStudentDelegate::Button::none: break;
    }
}

// Handled keys return without reaching the base class. Enter and F2 ask for an edit only in an
// editable look; in other cases, or while actions are disabled, the key gets the default
// treatment.
void PendingStudentListView::keyPressEvent(QKeyEvent* event) {
    const int row = currentIndex().row();
    if (row >= 0 && actionsEnabled_) {
        if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
            Q_EMIT removeRequested(row);
            return;
        }
        if (look_.editable && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                               event->key() == Qt::Key_F2)) {
            Q_EMIT editRequested(row);
            return;
        }
    }
    QListView::keyPressEvent(event);
}

// The help position is in viewport coordinates, as indexAt and visualRect expect, while showing
// the tip needs the global one. Off the buttons an open tip is hidden, and the event counts as
// handled either way, so the base class shows no tip of its own.
bool PendingStudentListView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid()) {
            switch (delegate_->buttonAt(visualRect(index), help->pos())) {
                case PendingStudentDelegate::Button::edit: QToolTip::showText(help->globalPos(), tr("Edit"), this); return true;
                case PendingStudentDelegate::Button::remove:
                    QToolTip::showText(help->globalPos(), tr("Remove Student"), this);
                    return true;
                case PendingStudentDelegate::Button::none: break;
            }
        }
        QToolTip::hideText();
        return true;
    }
    return QListView::viewportEvent(event);
}

}  // namespace sk
