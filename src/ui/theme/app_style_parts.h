#pragma once

#include "ui/theme/button_look.h"

#include <QStyle>

class QPainter;
class QStyleOption;
class QStyleOptionComplex;
class QStyleOptionSlider;
class QWidget;

// The pieces AppStyle draws, one file for each kind of control; `base` is the style under it,
// which draws what a piece leaves to Fusion.
namespace sk::app_style {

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

}  // namespace sk::app_style
