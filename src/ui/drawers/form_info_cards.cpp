/*
 * Builds the rows, cards and titled sections that fill an info drawer. An action in a detail row's
 * data turns the whole row into one button, with a wash for hover and focus. The base card puts a
 * title into a body layout, and the summary and text cards add their content below it. Rows are
 * not updated in place: new data means new row widgets. A row takes its label and icon colours
 * from the installed scheme, and does so again when the palette changes.
 */
#include "ui/drawers/form_info_cards.h"

#include "ui/cards/content_card.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/text/elided_text_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kTitlePx = 16;
constexpr int kSmallPx = 12;
constexpr int kRowCorner = 12;
constexpr int kIconPx = 18;

// Plain text, so that angle brackets in a title appear as typed instead of being read as rich
// text.
QLabel* titleLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(sizedFont(label->font(), kTitlePx, QFont::Bold));
    return label;
}

}  // namespace

// The parameter is moved into `data_` first, so everything after reads `data_`, including
// `isTappable`, which decides colours, weight, padding and focus.
FormInfoDetailRow::FormInfoDetailRow(FormInfoDetailRowData data, QWidget* parent)
    : QWidget(parent), data_(std::move(data)) {
    setObjectName(QStringLiteral("FormInfoDetailRow"));
    auto* column = new QVBoxLayout(this);
    column->setSpacing(2);
    label_ = new QLabel(data_.label, this);
    label_->setTextFormat(Qt::PlainText);
    label_->setFont(sizedFont(label_->font(), kSmallPx, QFont::DemiBold));
    column->addWidget(label_);
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    // A limit of 0 lets the value run to its full length.
    value_ = new ElidedTextLabel(data_.value, data_.showFullValue ? 0 : 3,
                                 isTappable() ? QPalette::Link : QPalette::WindowText, this);
    value_->setTextFont(sizedFont(value_->font(), kSmallPx, isTappable() ? QFont::DemiBold : QFont::Normal));
    line->addWidget(value_, 1);
    if (data_.trailingIcon) {
        icon_ = new QLabel(this);
        icon_->setFixedSize(kIconPx, kIconPx);
        // Aligned to the top, so the icon stays beside the first line when the value wraps.
        line->addWidget(icon_, 0, Qt::AlignTop);
    }
    column->addLayout(line);
    if (isTappable()) {
        column->setContentsMargins(4, 2, 4, 2);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        // The row is one target, so assistive tools get label and value as a single name.
        setAccessibleName(data_.label + QStringLiteral(": ") + data_.value);
    } else {
        column->setContentsMargins(0, 0, 0, 0);
    }
    // Comes last because it needs `label_` and, if there is one, `icon_`, whose picture is set
    // only there.
    restyle();
}

// The icon is a pixmap with its colour painted in, so a new scheme needs a new pixmap. The palette
// is set on the label and not on the row, so this does not bring `changeEvent` of the row back
// here.
void FormInfoDetailRow::restyle() {
    const ColorScheme scheme = installedColorScheme();
    QPalette muted = label_->palette();
    muted.setColor(QPalette::WindowText, scheme.onSurfaceVariant);
    label_->setPalette(muted);
    if (icon_) {
        const QColor color = isTappable() ? scheme.primary : scheme.onSurfaceVariant;
        icon_->setPixmap(materialIcon(*data_.trailingIcon, color).pixmap(kIconPx, kIconPx));
    }
}

void FormInfoDetailRow::paintEvent(QPaintEvent*) {
    // Painted by the parent, so the wash lies behind label, value and icon. Focus wins over hover:
    // 0.12 instead of 0.08.
    if (!isTappable() || (!hovered_ && !hasFocus())) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor wash = installedColorScheme().primary;
    wash.setAlphaF(hasFocus() ? 0.12 : 0.08);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kRowCorner, kRowCorner);
    painter.fillPath(shape, wash);
}

// Acts on release and only inside the row, so dragging off it before letting go cancels the tap.
void FormInfoDetailRow::mouseReleaseEvent(QMouseEvent* event) {
    if (isTappable() && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        // Nothing of the row is used after the action. If the action replaces the rows through
        // `setRows`, this one still exists until the event loop deletes it.
        data_.onTap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void FormInfoDetailRow::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (isTappable() && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        event->accept();
        data_.onTap();
        return;
    }
    // Other keys are left to the parent widgets, which lets Escape travel up to the drawer.
    QWidget::keyPressEvent(event);
}

void FormInfoDetailRow::enterEvent(QEnterEvent* event) {
    // Tracked for every row, but `paintEvent` ignores it where there is no action.
    hovered_ = true;
    update();
    QWidget::enterEvent(event);
}

void FormInfoDetailRow::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QWidget::leaveEvent(event);
}

// `paintEvent` asks `hasFocus()` itself, so a focus change needs no flag, only a repaint.
void FormInfoDetailRow::focusInEvent(QFocusEvent* event) {
    update();
    QWidget::focusInEvent(event);
}

void FormInfoDetailRow::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

void FormInfoDetailRow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) restyle();
    QWidget::changeEvent(event);
}

// The title goes into `body_` first and the layout is complete when this constructor returns, so
// subclasses can add below the title from their own constructors.
FormInfoCard::FormInfoCard(const QString& title, QWidget* parent) : QWidget(parent) {
    auto* content = new QWidget;
    body_ = new QVBoxLayout(content);
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(12);
    title_ = titleLabel(title, content);
    body_->addWidget(title_);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new ContentCard(content, QMargins(16, 16, 16, 16), this));
}

void FormInfoCard::setTitle(const QString& title) { title_->setText(title); }

// The rows get a column of their own inside the body: they stand 10 apart instead of the body's
// 12, and replacing them leaves the title alone.
FormInfoSummaryCard::FormInfoSummaryCard(const QString& title, const QList<FormInfoDetailRowData>& rows,
                                         QWidget* parent)
    : FormInfoCard(title, parent), column_(new QVBoxLayout) {
    setObjectName(QStringLiteral("FormInfoSummaryCard"));
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(10);
    body()->addLayout(column_);
    setRows(rows);
}

void FormInfoSummaryCard::setRows(const QList<FormInfoDetailRowData>& rows) {
    // A row that has the focus keeps it across a rebuild: the same place gets it back.
    qsizetype focused = -1;
    // Looked up before the old rows are hidden, since hiding a widget takes its focus away.
    for (qsizetype i = 0; i < rows_.size(); ++i)
        if (rows_[i]->hasFocus()) focused = i;
    // Hidden at once but deleted later, because this may run inside the action of one of these
    // very rows.
    for (FormInfoDetailRow* row : rows_) {
        column_->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    rows_.clear();
    for (const FormInfoDetailRowData& data : rows) {
        auto* row = new FormInfoDetailRow(data, this);
        column_->addWidget(row);
        rows_.push_back(row);
    }
    // Matched by place, not by content: focus on the third row returns to the new third row, if
    // there is one and it has an action.
    if (focused >= 0 && focused < rows_.size() && rows_[focused]->isTappable())
        rows_[focused]->setFocus(Qt::OtherFocusReason);
}

FormInfoTextCard::FormInfoTextCard(const QString& title, const QString& text, QWidget* parent)
    : FormInfoCard(title, parent) {
    setObjectName(QStringLiteral("FormInfoTextCard"));
    // The card is only the first parent; adding the label to the body moves it under the widget
    // that carries that layout.
    text_ = new QLabel(text, this);
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setFont(sizedFont(text_->font(), kSmallPx, QFont::Normal));
    body()->addWidget(text_);
}

void FormInfoTextCard::setText(const QString& text) { text_->setText(text); }

// Adding the child to the layout makes the section its parent, so it is deleted together with the
// section.
FormInfoSection::FormInfoSection(const QString& title, QWidget* child, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    title_ = titleLabel(title, this);
    column->addWidget(title_);
    column->addWidget(child);
}

void FormInfoSection::setTitle(const QString& title) { title_->setText(title); }

}  // namespace sk
