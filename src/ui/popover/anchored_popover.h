#pragma once

#include "ui/popover/anchored_popover_placement.h"

#include <QPointer>
#include <QWidget>

namespace sk {

class AppSilkySingleChildScrollView;
class ShellPopoverViewportPadding;

// A card that opens next to an anchor widget, over the anchor's window: it goes to the other side
// of the anchor when its own side has no room, shifts along the anchor to stay inside the window,
// keeps clear of the part the shell covers (the nearest ShellPopoverViewportPadding, followed as it
// changes) and closes on a click outside it and the anchor, on Escape, and when the anchor is
// hidden. It takes the keyboard focus while open (unless told not to) and gives it back to the
// anchor when it closes.
// Surface, outline and shadow come from the palette. The anchor owns the popover (through the
// control that made it); destroying the anchor destroys the popover.
class AnchoredPopover final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        AnchoredPopoverPlacement placement;
        // The width is `preferredWidth` within the room the window leaves (clampAnchorPopoverWidth
        // with `minimumWidth`), worked out again whenever the popover is placed.
        int preferredWidth = 240;
        int minimumWidth = 180;
        // The height is the content's, at most `maxHeight` and at most the window's height less
        // the insets and 48, but never below 56.
        int maxHeight = 320;
        bool arrow = false;  // a rounded arrow pointing at the anchor
        // Off for a popover that the anchor works from the keyboard while it keeps the focus
        // (suggestions under a text field).
        bool takesFocus = true;
    };

    // The popover shows `content` (taking ownership) inside its card, as tall as `measured`
    // (`content` itself, or the widget a scrolling content holds) asks for: its height for the
    // card's width when it has one (wrapped text), else its size hint.
    AnchoredPopover(QWidget* anchor, QWidget* content, Options options, QWidget* measured = nullptr);
    ~AnchoredPopover() override;

    void showPopover();
    void hidePopover();
    void togglePopover();
    bool isShowing() const { return isVisible(); }
    // Places the popover again (after a change of the window, the anchor or the insets).
    void recalculatePosition();

    void setPreferredWidth(int width);
    void setMaxHeight(int height);
    QWidget* content() const { return content_; }
    // The card in the window's coordinates.
    QRect cardGeometry() const;
    bool isFlipped() const { return flipped_; }
    // The shell's insets that the popover keeps clear of now.
    QMargins viewportInsets() const;

signals:
    void popoverHidden();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMargins frameMargins() const;
    int measuredHeight(int cardWidth) const;
    void followPadding();

    QPointer<QWidget> anchor_;
    QWidget* content_;
    QPointer<QWidget> measured_;
    Options options_;
    QPointer<QWidget> window_;
    QPointer<ShellPopoverViewportPadding> padding_;
    bool flipped_ = false;
};

// A smooth scrolling column for a popover's content (taking ownership of it) that shows the card
// through and takes no focus itself, for content that may be taller than the popover.
AppSilkySingleChildScrollView* makePopoverScrollView(QWidget* content);

}  // namespace sk
