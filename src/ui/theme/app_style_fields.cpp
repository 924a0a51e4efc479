/*
 * Draws the boxes of text fields, the panels of menus and tool tips, and the page tabs, and
 * decides which widgets get a field's box or a page tab's look. Drawing and measuring share the
 * constants below: the size functions add the padding that the contents and label rectangles take
 * off again. Field boxes and tool tips take their colours from the option's palette, while menus
 * and tabs also read the installed colour scheme.
 */
#include "ui/theme/app_style_parts.h"

#include "ui/theme/color_blend.h"
#include "ui/theme/theme_installer.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyleOption>
#include <QTabBar>
#include <QTextEdit>

#include <algorithm>

namespace sk::app_style {
namespace {

constexpr qreal kFieldRadius = 4;
constexpr qreal kFieldFocusRing = 2;
// From a field's edge to its text: the 1 px outline and the padding inside it.
constexpr int kFieldInsetX = 7;
constexpr int kFieldInsetY = 5;
// The page tabs' padding around their text and the line under the chosen one.
constexpr int kTabPaddingX = 20;
constexpr int kTabPaddingTop = 10;
constexpr int kTabPaddingBottom = 8;
// Counted in the tab's size and kept free below the text of every tab, chosen or not, so the text
// does not move when the line appears.
constexpr int kTabLine = 3;

}  // namespace

namespace {

// An option that is not a QStyleOptionFrame makes the cast return null and counts as having no
// styled panel.
bool hasStyledPanel(const QStyleOption& option) {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(&option);
    return frame && frame->frameShape == QFrame::StyledPanel;
}

}  // namespace

bool isFramedTextBox(const QWidget* widget, const QStyleOption& option) {
    return (qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget)) && hasStyledPanel(option);
}

bool isFramedItemView(const QWidget* widget, const QStyleOption& option) {
    return qobject_cast<const QAbstractItemView*>(widget) && hasStyledPanel(option);
}

bool drawsLineEditBox(const QWidget* widget) {
    // This also turns away a null widget, so parentWidget() below is reached with a real line
    // edit.
    if (!qobject_cast<const QLineEdit*>(widget)) return false;
    // The edit inside a spin box or a combo box is drawn with its box by Fusion.
    const QWidget* parent = widget->parentWidget();
    // Only the direct parent is checked. A line edit without a parent passes both casts as null
    // and so draws its own box.
    return !qobject_cast<const QAbstractSpinBox*>(parent) && !qobject_cast<const QComboBox*>(parent);
}

void drawFieldBox(const QStyleOption& option, QPainter& painter) {
    const bool enabled = option.state & QStyle::State_Enabled;
    const bool focused = enabled && (option.state & QStyle::State_HasFocus);
    const qreal edge = focused ? kFieldFocusRing : 1.0;
    // Disabled is tested first and focus needs the enabled state, so a disabled field shows
    // neither the highlight colour nor the thicker edge.
    const QColor outline = !enabled ? option.palette.color(QPalette::Disabled, QPalette::Button)
                           : focused ? option.palette.color(QPalette::Active, QPalette::Highlight)
                                     : option.palette.color(QPalette::Active, QPalette::Dark);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(outline, edge));
    painter.setBrush(option.palette.brush(QPalette::Base));
    // The path is inset by half the stroke, so the focus ring grows inwards: the outline covers
    // the outer 1 px, or 2 px with focus, and the field's rectangle and text inset stay the same.
    painter.drawRoundedRect(QRectF(option.rect).adjusted(edge / 2, edge / 2, -edge / 2, -edge / 2), kFieldRadius,
                            kFieldRadius);
    painter.restore();
}

QRect lineEditContents(const QRect& rect) { return rect.adjusted(kFieldInsetX, kFieldInsetY, -kFieldInsetX, -kFieldInsetY); }

// The inverse of lineEditContents: contents of 100 by 16 need a field of 114 by 26, and that field
// gives back 100 by 16.
QSize lineEditSize(const QSize& contents) { return contents + QSize(2 * kFieldInsetX, 2 * kFieldInsetY); }

QRect textBoxContents(const QRect& rect) { return lineEditContents(rect); }

void drawMenuPanel(const QStyleOption& option, QPainter& painter) {
    const ColorScheme scheme = installedColorScheme();
    painter.save();
    painter.fillRect(option.rect, scheme.surfaceContainer);
    painter.setPen(scheme.outlineVariant);
    painter.setBrush(Qt::NoBrush);
    // A 1 px pen draws an integer rectangle one pixel wider and taller than its size, so without
    // the -1 the right and bottom lines would fall outside the panel.
    painter.drawRect(option.rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

void drawToolTipPanel(const QStyleOption& option, QPainter& painter) {
    painter.fillRect(option.rect, option.palette.brush(QPalette::ToolTipBase));
}

bool isPageTabBar(const QWidget* widget) {
    // The cast comes first so that a null widget is turned away before its object name is read.
    return qobject_cast<const QTabBar*>(widget) && widget->objectName() == QLatin1String("pageTabs");
}

void drawPageTab(const QStyleOption& option, QPainter& painter) {
    const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(&option);
    if (!tab) return;
    const ColorScheme scheme = installedColorScheme();
    const bool chosen = tab->state & QStyle::State_Selected;
    if (!chosen && (tab->state & QStyle::State_MouseOver))
        painter.fillRect(tab->rect, blendOver(scheme.onSurface, 0.08, tab->palette.color(QPalette::Window)));
    if (chosen) {
        // QRect::bottom() is the last row inside the tab, hence the + 1. In a tab of 40 rows from
        // 0 the line starts at 37 and fills rows 37 to 39.
        const QRect line(tab->rect.left(), tab->rect.bottom() + 1 - kTabLine, tab->rect.width(), kTabLine);
        painter.fillRect(line, scheme.primary);
    }
    // The keyboard's tab: a ring in the primary inside the tab, above its line.
    if (tab->state & QStyle::State_HasFocus) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(scheme.primary, kFieldFocusRing));
        painter.setBrush(Qt::NoBrush);
        // The bottom inset leaves room for the tab's line. In a tab 40 high the ring's path ends
        // at 35 and its 2 px stroke at 36, one pixel above the line that starts at 37.
        painter.drawRoundedRect(QRectF(tab->rect).adjusted(2, 2, -2, -(kTabLine + 2)), kFieldRadius, kFieldRadius);
    }
}

void drawPageTabLabel(const QStyleOption& option, QPainter& painter, const QWidget* widget) {
    const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(&option);
    if (!tab) return;
    const ColorScheme scheme = installedColorScheme();
    const bool enabled = tab->state & QStyle::State_Enabled;
    const QColor text = !enabled ? tab->palette.color(QPalette::Disabled, QPalette::WindowText)
                        : (tab->state & QStyle::State_Selected) ? scheme.primary
                                                                : scheme.onSurfaceVariant;
    painter.save();
    // Without a widget the text is drawn in whatever font the painter already has.
    if (widget) painter.setFont(widget->font());
    painter.setPen(text);
    painter.drawText(tab->rect.adjusted(kTabPaddingX, kTabPaddingTop, -kTabPaddingX, -(kTabPaddingBottom + kTabLine)),
                     Qt::AlignCenter | Qt::TextShowMnemonic, tab->text);
    painter.restore();
}

QSize pageTabSize(const QSize& contents) {
    // Must match the rectangle in drawPageTabLabel. Text of 60 by 16 gives a tab of 100 by 37,
    // from which the label's insets leave 60 by 16 again.
    return contents + QSize(2 * kTabPaddingX, kTabPaddingTop + kTabPaddingBottom + kTabLine);
}

}  // namespace sk::app_style
