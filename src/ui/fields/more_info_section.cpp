/*
 * Draws a label over a value text in the colours of the installed scheme. setValue() and palette
 * changes both end in showValue(), which rebuilds the rich text from value_ and muted_, so value()
 * can still return the text as it was given.
 */
#include "ui/fields/more_info_section.h"

#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace sk {

MoreInfoSection::MoreInfoSection(QWidget* parent)
    : QWidget(parent), label_(new QLabel(this)), valueLabel_(new QLabel(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    label_->setTextFormat(Qt::PlainText);
    label_->setFont(sizedFont(font(), 12, QFont::Bold));
    valueLabel_->setTextFormat(Qt::RichText);
    valueLabel_->setWordWrap(true);
    valueLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    valueLabel_->setFont(sizedFont(font(), 14, QFont::Normal));
    layout->addWidget(label_);
    layout->addWidget(valueLabel_);
    showValue();
}

void MoreInfoSection::setLabel(const QString& label) { label_->setText(label); }

QString MoreInfoSection::label() const { return label_->text(); }

void MoreInfoSection::setValue(const QString& value, bool muted) {
    value_ = value;
    muted_ = muted;
    showValue();
}

void MoreInfoSection::changeEvent(QEvent* event) {
    // The value's colour is written into its markup and does not follow the palette by itself.
    if (event->type() == QEvent::PaletteChange) showValue();
    QWidget::changeEvent(event);
}

// Rich text only for the line height (1.35 × 14 px): the note itself is escaped, so it shows as typed.
void MoreInfoSection::showValue() {
    const ColorScheme scheme = installedColorScheme();
    QPalette labelPalette = label_->palette();
    labelPalette.setColor(QPalette::WindowText, scheme.onSurfaceVariant);
    // The palette event this causes goes to label_, not to this widget, so changeEvent() does not
    // call back into here.
    label_->setPalette(labelPalette);
    QString escaped = value_.toHtmlEscaped();
    // Has to follow the escaping, which would otherwise turn the inserted break tags into visible
    // text.
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    // Both arguments are filled in by one arg() call, so a note containing "%1" keeps it; chained
    // calls could replace it.
    valueLabel_->setText(QStringLiteral("<div style=\"line-height:19px; color:%1\">%2</div>")
                             .arg((muted_ ? scheme.onSurfaceVariant : scheme.onSurface).name(), escaped));
}

}  // namespace sk
