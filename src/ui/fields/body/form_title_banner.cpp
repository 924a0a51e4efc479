/*
 * Builds the title label once in the constructor; a null title_ marks a blank title, and both the
 * size hint and the painting depend on it.
 */
#include "ui/fields/body/form_title_banner.h"

#include "ui/theme/theme_installer.h"
#include "ui/theme/sized_font.h"
#include "ui/widgets/text/elided_text_label.h"

#include <QPainter>
#include <QVBoxLayout>

namespace sk {

FormTitleBanner::FormTitleBanner(const QString& title, QWidget* parent) : QWidget(parent) {
    const QString trimmed = title.trimmed();
    if (trimmed.isEmpty()) {
        // Returning here leaves title_ null and the banner without a layout, so no margins add up
        // to an empty strip.
        setFixedSize(0, 0);
        return;
    }
    title_ = new ElidedTextLabel(trimmed, 3, QPalette::WindowText, this);
    title_->setTextFont(sizedFont(font(), 16, QFont::DemiBold));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(title_);
}

QSize FormTitleBanner::sizeHint() const { return title_ ? QWidget::sizeHint() : QSize(0, 0); }

void FormTitleBanner::paintEvent(QPaintEvent*) {
    if (!title_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Read at each paint, so a repaint after a theme change uses the new scheme.
    painter.setBrush(installedColorScheme().surfaceContainerLow);
    painter.drawRoundedRect(QRectF(rect()), 12, 12);
}

}  // namespace sk
