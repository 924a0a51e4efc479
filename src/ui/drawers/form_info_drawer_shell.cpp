/*
 * Frames an info drawer: a header, a subtitle and a growing list of children in one scrolling
 * column over a painted surface. The constructor builds the column and leaves title and subtitle
 * empty until their setters are called. Colours kept in widgets are refreshed by `restyle`, at the
 * end of construction and on a palette change, while painting reads the scheme each time. Escape
 * only emits `closeRequested`; closing is up to whoever listens.
 */
#include "ui/drawers/form_info_drawer_shell.h"

#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace sk {

FormInfoDrawerShell::FormInfoDrawerShell(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("FormInfoDrawerShell"));
    setFixedWidth(kWidth);
    // Opening the drawer puts the keyboard here, so that Tab walks into it and Escape closes it.
    setFocusPolicy(Qt::StrongFocus);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(9, 5, 9, 5);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    // Together with the column's margin of 9 the title starts 17 pixels from the drawer's edge;
    // the subtitle's own margin of 8 lines it up with that.
    header->setContentsMargins(8, 10, 8, 8);
    title_ = new QLabel(content);
    title_->setTextFormat(Qt::PlainText);
    title_->setWordWrap(true);
    title_->setFont(sizedFont(title_->font(), 22, QFont::Bold));
    header->addWidget(title_, 1);
    // Decided once, here: without an action `edit_` stays null, and no setter creates the button
    // later.
    if (options_.onEdit) {
        edit_ = new QToolButton(content);
        edit_->setAutoRaise(true);
        edit_->setIconSize(QSize(24, 24));
        edit_->setToolTip(options_.editTooltip);
        edit_->setAccessibleName(options_.editTooltip);
        connect(edit_, &QToolButton::clicked, this, [this] { options_.onEdit(); });
        header->addWidget(edit_, 0, Qt::AlignTop);
    }
    column->addLayout(header);

    subtitle_ = new QLabel(content);
    subtitle_->setTextFormat(Qt::PlainText);
    subtitle_->setWordWrap(true);
    subtitle_->setFont(sizedFont(subtitle_->font(), 12, QFont::Normal));
    subtitle_->setContentsMargins(8, 0, 8, 0);
    column->addWidget(subtitle_);
    column->addSpacing(12);

    // A layout of its own, so that `addChild` can append while the stretch stays last and holds
    // short content at the top.
    children_ = new QVBoxLayout;
    children_->setContentsMargins(0, 0, 0, 0);
    children_->setSpacing(12);
    column->addLayout(children_);
    column->addStretch(1);

    scroll_ = new AppSilkySingleChildScrollView(content, {}, this);
    scroll_->setFrameShape(QFrame::NoFrame);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll_);
    restyle();
}

void FormInfoDrawerShell::setTitle(const QString& title) { title_->setText(title); }

void FormInfoDrawerShell::setSubtitle(const QString& subtitle) { subtitle_->setText(subtitle); }

// The text is kept even without a button. It doubles as the accessible name because the button
// shows only an icon.
void FormInfoDrawerShell::setEditTooltip(const QString& tooltip) {
    options_.editTooltip = tooltip;
    if (!edit_) return;
    edit_->setToolTip(tooltip);
    edit_->setAccessibleName(tooltip);
}

// The layout gives the child a parent inside the drawer, so the drawer deletes it.
void FormInfoDrawerShell::addChild(QWidget* child) { children_->addWidget(child); }

void FormInfoDrawerShell::restyle() {
    const ColorScheme scheme = installedColorScheme();
    QPalette muted = subtitle_->palette();
    muted.setColor(QPalette::WindowText, scheme.onSurfaceVariant);
    subtitle_->setPalette(muted);
    // The icon is drawn in a fixed colour, so it must be made anew for each scheme.
    if (edit_) edit_->setIcon(materialIcon(options_.editIcon, scheme.primary));
    // The scrolling column shows the drawer's own surface through it.
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->widget()->setAutoFillBackground(false);
}

void FormInfoDrawerShell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const ColorScheme scheme = installedColorScheme();
    painter.fillRect(rect(), scheme.surface);
    painter.setPen(scheme.outlineVariant);
    // A one-pixel pen centred on x = 0.5 covers exactly the first pixel column, which gives a
    // sharp left border.
    painter.drawLine(QPointF(0.5, 0), QPointF(0.5, height()));
}

// Also receives keys that a focused child has left unhandled, so Escape works from within the
// content.
void FormInfoDrawerShell::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        Q_EMIT closeRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FormInfoDrawerShell::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) restyle();
    QWidget::changeEvent(event);
}

}  // namespace sk
