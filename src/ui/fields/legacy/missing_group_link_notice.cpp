/*
 * Draws a tinted, outlined error panel with a bold title above an explanatory message. The
 * constructor builds and colours the two labels, retranslate fills in their texts, at first and
 * after each language change, and paintEvent draws the panel behind them. The labels hold the only
 * copy of the texts, which title and message read back.
 */
#include "ui/fields/legacy/missing_group_link_notice.h"

#include "ui/theme/theme_installer.h"
#include "ui/widgets/text/app_text_field_border.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace sk {
namespace {

QLabel* noticeLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    // Plain text, so a group name containing markup is shown as typed.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// Changes a copy of the label's palette, in the role QLabel draws its text with, and leaves the
// other colours alone.
void paintText(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

}  // namespace

MissingGroupLinkNotice::MissingGroupLinkNotice(std::optional<QString> nameSnapshot, QWidget* parent)
    : QWidget(parent), nameSnapshot_(std::move(nameSnapshot)), title_(noticeLabel(this)), message_(noticeLabel(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(4);
    column->addWidget(title_);
    column->addWidget(message_);
    const ColorScheme scheme = installedColorScheme();
    QFont bold = title_->font();
    bold.setWeight(QFont::ExtraBold);
    title_->setFont(bold);
    paintText(title_, scheme.error);
    paintText(message_, scheme.onSurfaceVariant);
    retranslate();
}

QString MissingGroupLinkNotice::title() const { return title_->text(); }
QString MissingGroupLinkNotice::message() const { return message_->text(); }

void MissingGroupLinkNotice::retranslate() {
    // The same words in both languages.
    title_->setText(QStringLiteral("REQUIRE GROUP LINK"));
    // Built from the start each time, so the name is not appended twice after a language change.
    QString message = tr("This field's linked group could not be found. Edit the form and link a new group to use "
                         "this field again.");
    // An absent name and a blank one both leave the brackets out; "  Choir " ends the message with
    // " (Choir)".
    const QString name = nameSnapshot_.value_or(QString()).trimmed();
    if (!name.isEmpty()) message += QStringLiteral(" (") + name + QLatin1Char(')');
    message_->setText(message);
}

void MissingGroupLinkNotice::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    const AppTextFieldBorder shape = buildAppTextFieldBorder(AppTextFieldTheme::of(this));
    // A scheme without a container colour falls back to the error colour; either is thinned to 24%
    // so the background shows through.
    QColor fill = scheme.errorContainer.isValid() ? scheme.errorContainer : scheme.error;
    fill.setAlphaF(0.24f);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(scheme.error, 1));
    painter.setBrush(fill);
    // The half-pixel inset centres the 1-wide pen inside the widget: at width 100 the edges run at
    // 0.5 and 99.5, so no part of the stroke is cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), shape.cornerRadius, shape.cornerRadius);
}

void MissingGroupLinkNotice::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace sk
