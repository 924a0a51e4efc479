/*
 * Turns a list of path segments into a row of steps inside a scroll area without visible bars.
 * showPath asks source_ for the segments and rebuilds the whole row; a pressed step passes its
 * position to choose_, which may move the folder and so bring showPath back while the click is
 * still running. The bar does not watch the folder itself, so showPath has to be called after a
 * move. A language or palette change rebuilds the row too.
 */
#include "features/records/record_path_bar.h"

#include "features/records/records_texts.h"
#include "state/records/record_folder_notifier.h"
#include "ui/theme/button_look.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace sk {
namespace {

// A step of the path: its label on one line, cut with an ellipsis past `maxWidth`.
QString elided(const QString& text, const QFont& font, int maxWidth) {
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, maxWidth);
}

// In pixels. A longer label is cut, and the tooltip keeps it whole.
constexpr int kStepMaxWidth = 220;

// A step that opens its folder: in the primary, with a light primary fill while hovered or focused.
ButtonLook pathStepLook(const ColorScheme& scheme) {
    ButtonLook look;
    look.fill = look.border = look.focusRing = Qt::transparent;
    look.hover = look.pressed = withOpacity(scheme.primary, 0.12);
    look.text = scheme.primary;
    look.radius = 6;
    look.inset = {6, 2};
    return look;
}

}  // namespace

// Both functions hold folder by reference, so it has to outlive the bar. The dereferenced target
// is there because only segments with one get a button.
RecordPathBar::RecordPathBar(RecordFolderNotifier& folder, QWidget* parent)
    : RecordPathBar([&folder] { return recordPathSegments(folder.state()); },
                    [this, &folder](std::size_t index) {
                        // A copy: moving the folder shows the new path at once.
                        const RecordFolderState target = *segments_.at(index).target;
                        goToRecordFolder(folder, target);
                    },
                    parent) {}

// The segments function is called before the constructor ends and neither function is checked, so
// both have to be callable.
RecordPathBar::RecordPathBar(std::function<std::vector<RecordPathSegment>()> segments,
                             std::function<void(std::size_t)> choose, QWidget* parent)
    : QWidget(parent), source_(std::move(segments)), choose_(std::move(choose)) {
    setFixedHeight(kHeight);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidgetResizable(true);
    scroll_->viewport()->setAutoFillBackground(false);
    row_ = new QWidget;
    row_->setAutoFillBackground(false);
    rowLayout_ = new QHBoxLayout(row_);
    rowLayout_->setContentsMargins(12, 0, 12, 1);
    rowLayout_->setSpacing(2);
    scroll_->setWidget(row_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);
    showPath();
}

void RecordPathBar::showPath() {
    segments_ = source_();
    steps_.clear();
    // takeAt hands over the item but does not delete its widget, so the two are removed
    // separately; the loop ends when the layout is empty.
    while (QLayoutItem* item = rowLayout_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Later: a step may be the button whose click led here.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const ColorScheme scheme = installedColorScheme();
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        const RecordPathSegment& segment = segments_[i];
        // Chevrons stand between steps, two for a path of three, and are not part of steps_.
        if (i > 0) {
            auto* chevron = new QLabel(row_);
            chevron->setPixmap(materialIcon(u"chevron_right", scheme.onSurfaceVariant).pixmap(14, 14));
            rowLayout_->addWidget(chevron);
        }
        const QString label = RecordsTexts::pathSegment(segment);
        if (segment.target) {
            auto* button = new QToolButton(row_);
            const QFont font = sizedFont(button->font(), 13, QFont::Medium);
            button->setFont(font);
            button->setText(elided(label, font, kStepMaxWidth));
            button->setToolTip(label);
            // The text may be cut, so assistive tools get the full label.
            button->setAccessibleName(label);
            button->setAutoRaise(true);
            button->setCursor(Qt::PointingHandCursor);
            setButtonLook(*button, pathStepLook(scheme));
            // The position stays valid because segments_ and the buttons are replaced together in
            // showPath.
            connect(button, &QToolButton::clicked, this, [this, i] { choose_(i); });
            rowLayout_->addWidget(button);
            steps_.append(button);
        } else {
            auto* text = new QLabel(row_);
            const QFont font = sizedFont(text->font(), 13, QFont::DemiBold);
            text->setFont(font);
            text->setText(elided(label, font, kStepMaxWidth));
            text->setToolTip(label);
            QPalette palette = text->palette();
            palette.setColor(QPalette::WindowText, scheme.onSurface);
            text->setPalette(palette);
            // The same 6 at the sides as the buttons' inset, so labels and buttons are spaced
            // alike.
            text->setContentsMargins(6, 0, 6, 0);
            rowLayout_->addWidget(text);
            steps_.append(text);
        }
    }
    // Takes the spare width, so the steps of a short path stay together at the start.
    rowLayout_->addStretch(1);
    // The level shown is the one at the end.
    scroll_->horizontalScrollBar()->setValue(scroll_->horizontalScrollBar()->maximum());
}

void RecordPathBar::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.fillRect(rect(), withOpacity(scheme.surface, 0.92));
    painter.setPen(QPen(scheme.outlineVariant, 1));
    // Half a pixel up, a pen 1 wide covers just the last pixel row: at a height of 30 the line
    // runs at 29.5, from 29 to 30.
    painter.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
}

void RecordPathBar::changeEvent(QEvent* event) {
    // Chevron pixmaps, button looks and label palettes hold colours taken when they were made, and
    // the labels their texts, so a rebuild renews them.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) showPath();
    QWidget::changeEvent(event);
}

}  // namespace sk
