/*
 * Draws the chips of the statistics settings and updates them in place. The show functions store
 * the new state and request a repaint, leaving the child widgets alone. StatisticsChipLabel
 * measures and paints through the same wrappedLines helper, so its size hint and its drawing
 * follow the same line-breaking rules. The metric and breakdown chips set such a label and icon
 * buttons on the background painted by StatisticsTintedChip. Nothing is connected here: the owner
 * reaches the children through the accessors and listens to their signals.
 */
#include "ui/field_settings/statistics/statistics_settings_chips.h"

#include "ui/field_settings/statistics/statistics_settings_texts.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kChipRadius = 12;
// The width at which sizeHint wraps the text. With 2 px on either side, a label asks for at most
// 184 px.
constexpr int kLabelWidth = 180;

QFont chipCaptionFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(11);
    return font;
}

QFont chipTitleFont(const QFont& base) {
    QFont font = base;
    font.setBold(true);
    return font;
}

// The text laid out in lines of `width`, at most `maxLines`, the last ending in an ellipsis when
// the text goes on.
QStringList wrappedLines(const QString& text, const QFont& font, int width, int maxLines) {
    QStringList lines;
    if (text.isEmpty()) return lines;
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QFontMetrics metrics(font);
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        // The line has to be given its width before textStart and textLength are read, since this
        // call is what fits text into it.
        line.setLineWidth(width);
        // The last permitted line takes all the remaining text, not just what fits, so that
        // elidedText can tell whether to add an ellipsis. With maxLines 2 this happens once one
        // line is stored. simplified() folds line breaks and runs of spaces, as the rest must be
        // drawn on a single line.
        if (lines.size() == maxLines - 1) {
            lines << metrics.elidedText(text.mid(line.textStart()).simplified(), Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

void showIndicator(QToolButton& indicator, const QColor& color, bool on) {
    indicator.setIcon(materialIcon(on ? u"check_circle" : u"radio_button_unchecked", color));
}

QToolButton* chipIconButton(QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setIconSize(QSize(20, 20));
    return button;
}

}  // namespace

StatisticsChipLabel::StatisticsChipLabel(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void StatisticsChipLabel::setTexts(const QString& caption, const QString& title, int titleLines) {
    // A refresh with unchanged texts ends here and costs neither a new layout nor a repaint.
    // titleLines belongs to the test because it changes the height even when the words stay the
    // same.
    if (caption_ == caption && title_ == title && titleLines_ == titleLines) return;
    caption_ = caption;
    title_ = title;
    titleLines_ = titleLines;
    setAccessibleName(caption.isEmpty() ? title : caption + u' ' + title);
    updateGeometry();
    update();
}

QSize StatisticsChipLabel::sizeHint() const {
    const QStringList captionLines = wrappedLines(caption_, chipCaptionFont(font()), kLabelWidth, 2);
    const QStringList titleLines = wrappedLines(title_, chipTitleFont(font()), kLabelWidth, titleLines_);
    int width = 0;
    for (const QString& line : captionLines) width = std::max(width, QFontMetrics(chipCaptionFont(font())).horizontalAdvance(line));
    for (const QString& line : titleLines) width = std::max(width, QFontMetrics(chipTitleFont(font())).horizontalAdvance(line));
    // An empty caption takes no height, but an empty title still reserves one line, so the label
    // cannot collapse. Two title lines of 16 px without a caption give 32, plus 4 for the margins:
    // 36.
    const int height = int(captionLines.size()) * QFontMetrics(chipCaptionFont(font())).height() +
                       int(std::max<qsizetype>(1, titleLines.size())) * QFontMetrics(chipTitleFont(font())).height();
    // A word without a break point can make a line wider than the wrap width, hence the cap.
    return {std::min(width, kLabelWidth) + 4, height + 4};
}

void StatisticsChipLabel::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    int y = 2;
    // The 4 is the margin that sizeHint adds, 2 px on each side. Wrapping uses the real width
    // here, so a label given more or less room than it asked for breaks its lines differently from
    // the hint.
    const int width = this->width() - 4;
    // y runs on from one pass to the next, so the title starts right below the last caption line,
    // or at the top when there is no caption.
    for (const auto& [font, text, lines, color] :
         {std::tuple{chipCaptionFont(font()), caption_, 2, scheme.onSurfaceVariant},
          std::tuple{chipTitleFont(font()), title_, titleLines_, scheme.onSurface}}) {
        painter.setFont(font);
        painter.setPen(color);
        const QFontMetrics metrics(font);
        for (const QString& line : wrappedLines(text, font, width, lines)) {
            painter.drawText(QRect(2, y, width, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, line);
            y += metrics.height();
        }
    }
    if (hasFocus()) {
        painter.setPen(QPen(scheme.primary, 1, Qt::DashLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void StatisticsChipLabel::keyPressEvent(QKeyEvent* event) {
    // The modifiers must be exactly Alt; Ctrl+Alt+Left, for example, goes to the base class like
    // any other key. Returning without the base call leaves the event accepted, so a parent does
    // not act on it too.
    if (event->modifiers() == Qt::AltModifier && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        Q_EMIT moveRequested(event->key() == Qt::Key_Left ? -1 : 1);
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void StatisticsTintedChip::setTint(const QColor& color, bool on) {
    if (tint_ == color && on_ == on) return;
    tint_ = color;
    on_ = on;
    update();
}

void StatisticsTintedChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = tint_;
    // setAlphaF replaces the tint's own alpha instead of scaling it, so a translucent tint gives
    // the same strength as an opaque one.
    fill.setAlphaF(on_ ? 0.12f : 0.05f);
    QColor border = tint_;
    border.setAlphaF(on_ ? 0.45f : 0.20f);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    // The half-pixel inset centres the 1 px outline on whole pixels and keeps it inside the
    // widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kChipRadius, kChipRadius);
}

StatisticsMetricChip::StatisticsMetricChip(QWidget* parent)
    : StatisticsTintedChip(parent), label_(new StatisticsChipLabel(this)), indicator_(chipIconButton(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 6, 6);
    row->setSpacing(4);
    row->addWidget(label_);
    row->addWidget(indicator_);
}

void StatisticsMetricChip::showMetric(const QString& name, const QColor& tint, bool enabled) {
    label_->setTexts({}, name, 2);
    setTint(tint, enabled);
    showIndicator(*indicator_, tint, enabled);
    indicator_->setAccessibleName(name);
}

// Members are initialised in the order the class declares them, and Qt's default tab order follows
// creation: delete, label, indicator. Reordering the declarations would change how the keyboard
// walks the chip.
StatisticsBreakdownChip::StatisticsBreakdownChip(QWidget* parent)
    : StatisticsTintedChip(parent),
      delete_(chipIconButton(this)),
      label_(new StatisticsChipLabel(this)),
      indicator_(chipIconButton(this)),
      handle_(new QLabel(this)) {
    setMaximumWidth(kMaxWidth);
    delete_->setIcon(materialIcon(u"close", installedColorScheme().error));
    auto* end = new QVBoxLayout;
    end->setSpacing(2);
    end->addWidget(indicator_);
    end->addWidget(handle_, 0, Qt::AlignHCenter);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 6, 6, 6);
    row->setSpacing(4);
    row->addWidget(delete_);
    row->addWidget(label_, 1);
    row->addLayout(end);
}

void StatisticsBreakdownChip::showItem(const QString& defaultLabel, const QString& shownLabel, const QColor& tint,
                                       const QColor& handleColor, bool enabled, bool canReorder) {
    label_->setTexts(defaultLabel, shownLabel, 3);
    setTint(tint, enabled);
    showIndicator(*indicator_, tint, enabled);
    indicator_->setAccessibleName(shownLabel);
    handleOpacity_ = canReorder ? 1.0 : 0.45;
    QColor shown = handleColor;
    // Here the opacity scales the colour's own alpha: a handle colour at 0.5 is drawn at 0.225
    // while reordering is off. handleOpacity_ keeps only the factor, 0.45.
    shown.setAlphaF(float(shown.alphaF() * handleOpacity_));
    handle_->setPixmap(materialIcon(u"drag_indicator", shown).pixmap(QSize(18, 18)));
}

StatisticsColorOverrideChip::StatisticsColorOverrideChip(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void StatisticsColorOverrideChip::showOverride(const QString& label, const QColor& dot, bool overridden) {
    setText(label);
    setAccessibleName(label);
    dot_ = dot;
    overridden_ = overridden;
    updateGeometry();
    update();
}

QSize StatisticsColorOverrideChip::sizeHint() const {
    // The 36 is the 28 px before the text plus the 8 px after it in paintEvent, so these numbers
    // must change together. A font 15 px high gives 25 and is raised to 28; one 20 px high gives
    // 30.
    return {fontMetrics().horizontalAdvance(text()) + 36, std::max(28, fontMetrics().height() + 10)};
}

void StatisticsColorOverrideChip::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(hasFocus() ? scheme.primary : scheme.outlineVariant, 1));
    painter.setBrush(Qt::NoBrush);
    // A radius of half the height rounds the ends into full semicircles at whatever height the
    // layout gives.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), height() / 2.0, height() / 2.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(dot_);
    // Centred at 16 with radius 6, the dot covers x 10 to 22, which leaves 6 px before the text at
    // 28.
    painter.drawEllipse(QPointF(16, height() / 2.0), 6, 6);
    painter.setPen(overridden_ ? dot_ : scheme.onSurfaceVariant);
    painter.drawText(rect().adjusted(28, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
}

}  // namespace sk
