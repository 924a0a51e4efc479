/*
 * Stacks an icon, a title and a message in one centred column, and draws the icon again whenever
 * the palette changes, since its colour is fixed in the pixmap.
 */
#include "features/fill/class_selector/class_selector_notice.h"

#include "ui/colour/scheme_colors.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace sk {

ClassSelectorNotice::ClassSelectorNotice(QString icon, QWidget* parent)
    : QWidget(parent), iconName_(std::move(icon)), icon_(new QLabel(this)), title_(new QLabel(this)),
      message_(new QLabel(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 20, 16, 20);
    layout->setSpacing(6);
    for (QLabel* label : {icon_, title_, message_}) {
        label->setAlignment(Qt::AlignCenter);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    // Both fonts start from the widget's own, so the family is inherited and only size and weight
    // are set here.
    QFont titleFont = font();
    titleFont.setPixelSize(14);
    titleFont.setWeight(QFont::DemiBold);
    title_->setFont(titleFont);
    QFont messageFont = font();
    messageFont.setPixelSize(12);
    message_->setFont(messageFont);
    message_->setForegroundRole(QPalette::PlaceholderText);
    paintIcon();
}

void ClassSelectorNotice::setTexts(const QString& title, const QString& message) {
    title_->setText(title);
    // A hidden label takes no room in the layout, so without a title the message moves up under
    // the icon with no doubled spacing.
    title_->setVisible(!title.isEmpty());
    message_->setText(message);
}

QString ClassSelectorNotice::title() const { return title_->text(); }
QString ClassSelectorNotice::message() const { return message_->text(); }

void ClassSelectorNotice::paintIcon() {
    QColor color = SchemeColors::of(this).onSurfaceVariant;
    color.setAlphaF(0.5);
    // The pixmap is asked for at the screen's pixel ratio, so 40 by 40 logical pixels stay sharp
    // on a scaled display.
    icon_->setPixmap(materialIcon(iconName_, color).pixmap(QSize(40, 40), devicePixelRatioF()));
}

void ClassSelectorNotice::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) paintIcon();
}

}  // namespace sk
