/*
 * Paints a two-segment language pill and turns clicks and arrow keys into selections on a shared
 * notifier. The widget keeps no language of its own: painting reads the notifier, input calls
 * select on it, and its changed signal schedules the repaint. Drawing and hit testing both take
 * their rectangles from segmentRect, so the area that is drawn is the area that can be clicked.
 */
#include "ui/tutorials/tutorial_language_switch.h"

#include "ui/theme/color_blend.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace sk {
namespace {

constexpr int kSwitchPadding = 3;
constexpr int kSegmentGap = 4;

QString segmentLabel(TutorialDrawerLanguage language) {
    return language == TutorialDrawerLanguage::english ? QStringLiteral("EN") : QStringLiteral("BM");
}

}  // namespace

TutorialLanguageSwitch::TutorialLanguageSwitch(TutorialDrawerLanguageNotifier& language, QWidget* parent)
    : QWidget(parent), language_(language) {
    setFont(sizedFont(font(), 12, QFont::Bold));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("EN / BM"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The empty qOverload picks the update() without arguments among QWidget's overloads.
    connect(&language_, &TutorialDrawerLanguageNotifier::changed, this, qOverload<>(&QWidget::update));
}

QSize TutorialLanguageSwitch::segmentSize() const {
    const QFontMetrics metrics(font());
    // Both segments are measured from BM, so they stay equally wide; a wider label would have to
    // be measured here too.
    return {metrics.horizontalAdvance(QStringLiteral("BM")) + 20, metrics.height() + 8};
}

QSize TutorialLanguageSwitch::sizeHint() const {
    const QSize segment = segmentSize();
    return {2 * segment.width() + kSegmentGap + 2 * kSwitchPadding, segment.height() + 2 * kSwitchPadding};
}

QRect TutorialLanguageSwitch::segmentRect(TutorialDrawerLanguage language) const {
    const QSize segment = segmentSize();
    const int index = language == TutorialDrawerLanguage::english ? 0 : 1;
    // With segments 40 by 24, English starts at x 3 and Malay at 3 + 40 + 4 = 47. Malay ends at
    // 87, 3 short of the hinted width 2 * 40 + 4 + 2 * 3 = 90.
    return {kSwitchPadding + index * (segment.width() + kSegmentGap), kSwitchPadding, segment.width(),
            segment.height()};
}

void TutorialLanguageSwitch::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset centres the 1 wide outline on whole pixels, which keeps it sharp and
    // inside the widget.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(hasFocus() ? scheme.primary : scheme.outlineVariant, hasFocus() ? 2 : 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    for (const TutorialDrawerLanguage language : {TutorialDrawerLanguage::english, TutorialDrawerLanguage::bahasaMelayu}) {
        const QRectF segment = segmentRect(language);
        const bool current = language == language_.language();
        if (current) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(scheme.primary);
            painter.drawRoundedRect(segment, segment.height() / 2, segment.height() / 2);
        }
        painter.setPen(current ? scheme.onPrimary : withOpacity(scheme.onSurfaceVariant, 0.85));
        painter.drawText(segment, Qt::AlignCenter, segmentLabel(language));
    }
}

void TutorialLanguageSwitch::mousePressEvent(QMouseEvent* event) {
    for (const TutorialDrawerLanguage language : {TutorialDrawerLanguage::english, TutorialDrawerLanguage::bahasaMelayu})
        if (segmentRect(language).contains(event->position().toPoint())) return language_.select(language);
    // A press in the gap or the padding hits no segment and is left to the base class.
    QWidget::mousePressEvent(event);
}

void TutorialLanguageSwitch::keyPressEvent(QKeyEvent* event) {
    // Each arrow asks for a fixed language instead of toggling, so pressing it again asks for the
    // same one.
    if (event->key() == Qt::Key_Left) return language_.select(TutorialDrawerLanguage::english);
    if (event->key() == Qt::Key_Right) return language_.select(TutorialDrawerLanguage::bahasaMelayu);
    QWidget::keyPressEvent(event);
}

}  // namespace sk
