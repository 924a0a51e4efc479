/*
 * Routes Qt's drawing, measuring and layout calls to the app_style helpers where the program has
 * its own look, and passes the rest to Fusion. Each override tests the element, the option's type
 * and often the widget; when a test fails, it falls through to QProxyStyle. Where Fusion should
 * still draw but in other colours, it is handed a changed copy of the option. Size, contents
 * rectangle and drawing of one widget are answered by separate overrides, so their tests have to
 * agree.
 */
#include "ui/theme/app_style.h"

#include "ui/theme/app_style_parts.h"
#include "ui/theme/box_look.h"
#include "ui/theme/theme_installer.h"

#include <QAbstractButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

namespace sk {

namespace {

// The cast gives null for a null option or one of another type, and both count as having no frame.
bool hasLineFrame(const QStyleOption* option) {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    return frame && frame->lineWidth > 0;
}

// `draw` between a save and a restore of the painter.
template <typename Draw>
void savingPainter(QPainter* painter, Draw&& draw) {
    // Qt goes on using the same painter after the call, so pens, brushes and hints set by `draw`
    // must not leak out.
    painter->save();
    draw();
    painter->restore();
}

}  // namespace

// The proxy takes ownership of the Fusion style, which baseStyle() then returns to the helpers.
AppStyle::AppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void AppStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        // No paint or size call has supplied an option at this point, so one is filled from the
        // button itself in order to find its look.
        QStyleOption option;
        option.initFrom(button);
        if (const auto look = buttonLookOf(button, option, installedColorScheme())) keepMinimumHeight(*button, *look);
    }
    // The page tabs' texts are a little heavier than the page's.
    if (app_style::isPageTabBar(widget) && widget->font().weight() < QFont::Medium) {
        // The weight test above makes a second polish harmless: a bar already at Medium or bolder
        // is left alone. Changing a copy of the bar's font keeps its family and size.
        QFont font = widget->font();
        font.setWeight(QFont::Medium);
        widget->setFont(font);
    }
}

void AppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    // The helpers take references, so a missing option or painter has to leave before the switch
    // dereferences it.
    if (!option || !painter) return QProxyStyle::drawPrimitive(element, option, painter, widget);
    switch (element) {
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck: return savingPainter(painter, [&] { app_style::drawCheckBox(*option, *painter); });
    case PE_IndicatorRadioButton: return savingPainter(painter, [&] { app_style::drawRadioButton(*option, *painter); });
    case PE_FrameFocusRect: return savingPainter(painter, [&] { app_style::drawFocusRing(*option, *painter); });
    case PE_Widget:
        // A widget without a box look goes on to Fusion; one with it gets only the box.
        if (const auto box = boxLookOf(widget)) return drawBoxLook(*box, option->rect, *painter);
        break;
    case PE_PanelLineEdit:
        if (app_style::drawsLineEditBox(widget)) {
            // The return stands outside this test on purpose: a line edit without a frame draws
            // nothing, instead of falling back to Fusion's panel.
            if (hasLineFrame(option)) app_style::drawFieldBox(*option, *painter);
            return;
        }
        break;
    case PE_FrameLineEdit:
        // The outline was already drawn with the panel in PE_PanelLineEdit, so Fusion's separate
        // frame is dropped or it would lie over the rounded box.
        if (app_style::drawsLineEditBox(widget)) return;
        break;
    case PE_PanelMenu:
    case PE_FrameMenu: return app_style::drawMenuPanel(*option, *painter);
    case PE_PanelTipLabel: return app_style::drawToolTipPanel(*option, *painter);
    case PE_PanelItemViewRow: {
        const QStyleOption row = app_style::rowOption(*option);
        return QProxyStyle::drawPrimitive(element, &row, painter, widget);
    }
    case PE_PanelItemViewItem:
        if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option)) {
            const QStyleOptionViewItem chosen = app_style::itemOption(*item);
            QProxyStyle::drawPrimitive(element, &chosen, painter, widget);
            // Painted after Fusion's panel, which would otherwise cover the wash.
            return app_style::washHoveredItem(chosen, *painter);
        }
        break;
    default: break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void AppStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const {
    if (option && painter) {
        switch (element) {
        case CE_PushButton:
            if (const auto look = buttonLookOf(widget, *option, installedColorScheme()))
                return app_style::drawPushButton(*baseStyle(), *look, *option, *painter, widget);
            break;
        case CE_ShapedFrame:
            // Text boxes and item views share the field box; any other framed widget keeps
            // Fusion's frame.
            if (app_style::isFramedTextBox(widget, *option) || app_style::isFramedItemView(widget, *option))
                return app_style::drawFieldBox(*option, *painter);
            break;
        case CE_MenuItem: {
            const ColorScheme scheme = installedColorScheme();
            QStyleOptionMenuItem item;
            // The option is const, so the colours are changed in a copy; the menu's own palette
            // stays as it is. An option of another type leaves the switch and is drawn by Fusion
            // unchanged.
            if (const auto* menuItem = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) item = *menuItem;
            else break;
            item.palette.setColor(QPalette::Window, scheme.surfaceContainer);
            item.palette.setColor(QPalette::Highlight, installedDecorationTheme().selectedTint);
            item.palette.setColor(QPalette::HighlightedText, scheme.onSurface);
            return QProxyStyle::drawControl(element, &item, painter, widget);
        }
        case CE_ItemViewItem:
            if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option)) {
                // Qt draws the item's background by calling back into PE_PanelItemViewItem with
                // this changed copy, so itemOption runs twice on one item and has to give the same
                // result the second time.
                const QStyleOptionViewItem chosen = app_style::itemOption(*item);
                return QProxyStyle::drawControl(element, &chosen, painter, widget);
            }
            break;
        case CE_ComboBoxLabel:
            if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
                // Only the label's option is changed here; the box around it is drawn in
                // drawComplexControl.
                const QStyleOptionComboBox label = app_style::comboLabelOption(*combo);
                return QProxyStyle::drawControl(element, &label, painter, widget);
            }
            break;
        case CE_TabBarTabShape:
            if (app_style::isPageTabBar(widget)) return savingPainter(painter, [&] { app_style::drawPageTab(*option, *painter); });
            break;
        case CE_TabBarTabLabel:
            if (app_style::isPageTabBar(widget)) return app_style::drawPageTabLabel(*option, *painter, widget);
            break;
        default: break;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void AppStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                  const QWidget* widget) const {
    if (option && painter) {
        // Sliders and scroll bars both come with a QStyleOptionSlider, so the cast alone cannot
        // tell them apart and the control is compared as well.
        if (const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option); control == CC_Slider && slider)
            return app_style::drawSlider(*baseStyle(), *slider, *painter, widget);
        // Given this style rather than baseStyle(), so part rectangles asked of it come from
        // subControlRect below.
        if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option); control == CC_ScrollBar && bar)
            return app_style::drawScrollBar(*this, *bar, *painter, widget);
        if (const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option); control == CC_SpinBox && spin)
            return app_style::drawSpinBox(*this, *spin, *painter, widget);
        if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option); control == CC_ComboBox && combo)
            return app_style::drawComboBox(*this, *combo, *painter, widget);
        if (control == CC_ToolButton) {
            if (const auto look = buttonLookOf(widget, *option, installedColorScheme()))
                return app_style::drawToolButton(*baseStyle(), *look, *option, *painter, widget);
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QRect AppStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                               const QWidget* widget) const {
    // Qt's mouse hit tests use these rectangles too, so the parts drawn and the parts clicked must
    // come from the same layout.
    if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option); control == CC_ScrollBar && bar)
        return app_style::scrollBarPart(*this, *bar, part, widget);
    return QProxyStyle::subControlRect(control, option, part, widget);
}

QSize AppStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                 const QWidget* widget) const {
    if (option) {
        switch (type) {
        case CT_PushButton:
            if (const auto look = buttonLookOf(widget, *option, installedColorScheme())) return app_style::pushButtonSize(*look, size);
            break;
        case CT_ToolButton:
            if (const auto look = buttonLookOf(widget, *option, installedColorScheme())) return app_style::toolButtonSize(*look, size);
            break;
        case CT_LineEdit:
            // Goes with SE_LineEditContents in subElementRect: both make the same two tests, so
            // the room added here is the room the text is inset by. Changing one alone would clip
            // or misplace the text. Without a frame, neither adds anything.
            if (app_style::drawsLineEditBox(widget)) return hasLineFrame(option) ? app_style::lineEditSize(size) : size;
            break;
        case CT_TabBarTab:
            if (app_style::isPageTabBar(widget)) return app_style::pageTabSize(size);
            break;
        default: break;
        }
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

QRect AppStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const {
    if (option) {
        if (element == SE_LineEditContents && app_style::drawsLineEditBox(widget))
            return hasLineFrame(option) ? app_style::lineEditContents(option->rect) : option->rect;
        // Narrower than the test in CE_ShapedFrame: item views get the same box drawn, but keep
        // Fusion's contents rectangle.
        if (element == SE_ShapedFrameContents && app_style::isFramedTextBox(widget, *option)) return app_style::textBoxContents(option->rect);
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

int AppStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    switch (metric) {
    case PM_TabBarTabHSpace:
    case PM_TabBarTabVSpace:
        // QTabBar adds these spaces to a tab's contents before it asks for CT_TabBarTab. At zero,
        // pageTabSize starts from the bare contents and is alone in deciding the padding.
        if (app_style::isPageTabBar(widget)) return 0;
        break;
    case PM_MenuPanelWidth: return 1;
    case PM_MenuVMargin: return 4;
    case PM_MenuHMargin: return 0;
    case PM_ToolTipLabelFrameWidth: return 4;
    default: break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QPixmap AppStyle::generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap, const QStyleOption* option) const {
    // The faded copy depends on the option's palette, so without an option, or with a null pixmap,
    // the request goes to the base style, as do the other icon modes.
    if (mode == QIcon::Disabled && option && !pixmap.isNull())
        return app_style::keptDisabledPixmap(*baseStyle(), pixmap, *option);
    return QProxyStyle::generatedIconPixmap(mode, pixmap, option);
}

}  // namespace sk
