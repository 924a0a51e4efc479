#pragma once

#include "ui/theme/button_look.h"

#include <QStyle>

class QColor;
class QPainter;
class QRectF;
class QStyleOption;
class QStyleOptionComplex;
class QStyleOptionSlider;
class QStyleOptionSpinBox;
class QStyleOptionComboBox;
class QStyleOptionViewItem;
class QWidget;

// The pieces AppStyle draws, one file for each kind of control; `base` is the style under it,
// which draws what a piece leaves to Fusion.
namespace sk::app_style {

// Whether the control the option describes takes input.
bool isEnabled(const QStyleOption& option);

// Marks: check boxes, radio buttons, the focus ring, sliders.
void drawCheckBox(const QStyleOption& option, QPainter& painter);
void drawRadioButton(const QStyleOption& option, QPainter& painter);
void drawFocusRing(const QStyleOption& option, QPainter& painter);
void drawSlider(const QStyle& style, const QStyleOptionSlider& slider, QPainter& painter, const QWidget* widget);

// Buttons drawn in a ButtonLook.
void drawPushButton(const QStyle& base, const ButtonLook& look, const QStyleOption& option, QPainter& painter,
                    const QWidget* widget);
void drawToolButton(const QStyle& base, const ButtonLook& look, const QStyleOptionComplex& option, QPainter& painter,
                    const QWidget* widget);
QSize pushButtonSize(const ButtonLook& look, const QSize& label);
QSize toolButtonSize(const ButtonLook& look, const QSize& label);

// Line edits and text boxes.
bool isFramedTextBox(const QWidget* widget, const QStyleOption& option);
// A list, table or tree in a frame: its frame is a field's box (its contents keep their place).
bool isFramedItemView(const QWidget* widget, const QStyleOption& option);
bool drawsLineEditBox(const QWidget* widget);
void drawFieldBox(const QStyleOption& option, QPainter& painter);
QRect lineEditContents(const QRect& rect);
QSize lineEditSize(const QSize& contents);
QRect textBoxContents(const QRect& rect);

// Menus, tool tips and the page tabs.
void drawMenuPanel(const QStyleOption& option, QPainter& painter);
void drawToolTipPanel(const QStyleOption& option, QPainter& painter);
bool isPageTabBar(const QWidget* widget);
void drawPageTab(const QStyleOption& option, QPainter& painter);
void drawPageTabLabel(const QStyleOption& option, QPainter& painter, const QWidget* widget);
QSize pageTabSize(const QSize& contents);

// Spin boxes and combo boxes: a field's box with its arrows; a combo box's text in the field's
// colour.
void drawSpinBox(const QStyle& style, const QStyleOptionSpinBox& spin, QPainter& painter, const QWidget* widget);
void drawComboBox(const QStyle& style, const QStyleOptionComboBox& combo, QPainter& painter, const QWidget* widget);
QStyleOptionComboBox comboLabelOption(const QStyleOptionComboBox& combo);

// Scroll bars without arrow buttons, a rounded handle on the whole bar; `style` places the parts.
QRect scrollBarPart(const QStyle& style, const QStyleOptionSlider& bar, QStyle::SubControl part, const QWidget* widget);
void drawScrollBar(const QStyle& style, const QStyleOptionSlider& bar, QPainter& painter, const QWidget* widget);
// A scroll handle's pill (its ends rounded by half its thickness) in `colour`, antialiased, pixel
// for pixel as one antialiased fill of it, under the painter's clip.
void fillPill(QPainter& painter, const QRectF& pill, const QColor& colour);

// Items of views: the options with the selection's colours, and the wash of an item under the
// pointer.
QStyleOptionViewItem itemOption(const QStyleOptionViewItem& item);
QStyleOption rowOption(const QStyleOption& row);
void washHoveredItem(const QStyleOption& item, QPainter& painter);

// `base`'s disabled copy of `pixmap` for `option`'s palette, kept in Qt's pixmap cache: a disabled
// label asks for it at every paint, and the skeleton's labels show the same few pictures.
QPixmap keptDisabledPixmap(const QStyle& base, const QPixmap& pixmap, const QStyleOption& option);

}  // namespace sk::app_style
