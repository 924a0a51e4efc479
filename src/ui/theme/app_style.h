#pragma once

#include <QProxyStyle>

namespace sk {

// The program's widget style: Fusion, with the program's look drawn from the palette and the
// installed theme, so that no widget needs a style sheet.
//
// - Push buttons are rounded, in the secondary container with an outline-variant edge (the
//   default button of a dialog in the primary), lighter while hovered, darker while pressed, a
//   2 px ring while they have the keyboard focus and faded while disabled.
// - Line edits and text boxes (QTextEdit, QPlainTextEdit) with a frame are rounded boxes on the
//   palette's Base with a 1 px outline, a 2 px ring in the highlight while they have the focus.
//   One without a frame (`setFrame(false)`, `QFrame::NoFrame`) draws no box at all.
// - Menus and tool tips on the scheme's surfaces; the tabs of a page (a QTabBar named
//   "pageTabs") underlined in the primary colour.
// - Check boxes are rounded squares with a 2 px outline in the palette's Dark role (the scheme's
//   outline), filled with the highlight when on; radio buttons rings in the same outline; sliders
//   a groove in the outline with the part up to the handle in the highlight and a round handle.
//   The focus frame is a 2 px rounded ring in the highlight.
// - Spin boxes and combo boxes are field boxes (outline, focus ring) with chevrons in the
//   variant text colour, their buttons washed while hovered or pressed; a combo box's text is the
//   field's text colour.
// - Scroll bars have no arrow buttons: a rounded handle in the outline colour on the whole bar,
//   wider and darker while the pointer is on the bar or drags it.
// - Items of views are chosen in the secondary container with its text colour (rows of a tree
//   alike) and washed lightly under the pointer; a framed view's frame is a field's box, with the
//   ring while the view has the focus.
// - A disabled picture's faded copy (a disabled label's pixmap, at every paint) is Fusion's, made
//   once for a picture and a palette and then kept.
//
// What a widget says of its own look, as dynamic properties (set them through the functions
// named, never by hand):
// - "buttonRole" (QString) on a QPushButton or QToolButton: one of "filled", "danger", "tonal",
//   "outlined", "text", "dangerText", "dangerOutlined", "successOutlined", "warningOutlined",
//   "floating"; drawn in the installed theme's colours for that role (`applyButtonRole`).
// - "buttonLook" (ButtonLook) on a QPushButton or QToolButton: colours and shape of its own
//   (`setButtonLook`, ui/theme/button_look.h); it wins over "buttonRole".
// - "boxLook" (BoxLook) on any widget: a rounded box behind it, filled and outlined in colours of
//   its own (`setBoxLook`, ui/theme/box_look.h); a label's padding is its contents margins.
// Everything else is Fusion's.
class AppStyle final : public QProxyStyle {
    Q_OBJECT
public:
    AppStyle();

    void polish(QWidget* widget) override;
    using QProxyStyle::polish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap, const QStyleOption* option) const override;
};

}  // namespace sk
