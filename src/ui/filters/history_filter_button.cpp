/*
 * Draws a filter button whose badge dot and accessible name both follow one flag, active_.
 * setOptions() takes that flag from the options and keeps nothing else of them; retranslate() sets
 * the icon and texts, and paintEvent() lays the dot over the finished button.
 */
#include "ui/filters/history_filter_button.h"

#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/line_glyph.h"

#include <QEvent>
#include <QPainter>

namespace sk {

HistoryFilterButton::HistoryFilterButton(QWidget* parent) : QToolButton(parent) {
    setIconSize(QSize(20, 20));
    setFixedSize(40, 40);
    applyButtonRole(*this, ButtonRole::tonal);
    retranslate();
}

void HistoryFilterButton::setOptions(const RecordFilterOptions& options) {
    // Moving a bound within an already active range changes nothing here, so it ends without a
    // repaint.
    if (active_ == options.isActive()) return;
    active_ = options.isActive();
    retranslate();
    update();
}

void HistoryFilterButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QToolButton::changeEvent(event);
}

void HistoryFilterButton::retranslate() {
    setIcon(lineGlyphIcon(LineGlyph::filterList, 20, installedColorScheme().onSecondaryContainer));
    setToolTip(tr("Filter"));
    // The suffix is the same in every language.
    setAccessibleName(active_ ? tr("Filter") + QStringLiteral(" (active)") : tr("Filter"));
}

void HistoryFilterButton::paintEvent(QPaintEvent* event) {
    QToolButton::paintEvent(event);
    if (!active_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(installedColorScheme().error);
    // On the 40 wide button the dot covers x 28 to 36 and y 4 to 12.
    painter.drawEllipse(QRectF(width() - 12, 4, 8, 8));
}

}  // namespace sk
