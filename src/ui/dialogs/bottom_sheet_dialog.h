#pragma once

#include "ui/dialogs/barrier_dialog.h"

#include <QString>

class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace sk {

class BottomSheetDragHandle;

// Where a sheet opens and how far its handle drags it, as shares of the window's height.
struct BottomSheetStops {
    double opening = 0.70;
    double min = 0.50;
    double max = 0.95;
    // Opens as tall as its content instead (within min and max), and stays so as the window and
    // the content change until the handle is dragged: the last button of a form shows without
    // scrolling wherever the window has room for it.
    bool fitsContent = false;
    // The widest the sheet grows; wider windows centre it.
    int maxWidth = 640;
};

// A modal sheet that stands on the bottom edge of its parent's window over a dimmed barrier: a
// card with rounded top corners, at most kMaxWidth wide and centred, that opens at its stops'
// opening share of the window's height (kOpeningShare unless given) and can be dragged by its
// handle between their min and max (kMinShare and kMaxShare). Under the handle a header row holds
// the close button and the title, then a divider and the scrolling column the subclass fills
// (bodyLayout()). The close button ends the sheet with kClosedByButton; Escape and a press on the
// barrier reject it.
class BottomSheetDialog : public BarrierDialog {
    Q_OBJECT
public:
    static constexpr double kOpeningShare = BottomSheetStops{}.opening;
    static constexpr double kMinShare = BottomSheetStops{}.min;
    static constexpr double kMaxShare = BottomSheetStops{}.max;
    static constexpr int kMaxWidth = BottomSheetStops{}.maxWidth;
    // The result code of a sheet closed by its close button.
    static constexpr int kClosedByButton = 2;

    explicit BottomSheetDialog(QWidget* parent, BottomSheetStops stops = {});

    // The title beside the close button; also the window's title.
    void setTitle(const QString& title);
    QLabel* titleLabel() const { return title_; }
    // A button at the right end of the header row, after the title; the sheet takes it.
    void addHeaderAction(QWidget* action);
    QToolButton* closeButton() const { return close_; }
    QWidget* dragHandle() const;
    QWidget* panel() const { return panel_; }
    // The column inside the scrolling part: 16 from the sides, 16 between its items.
    QVBoxLayout* bodyLayout() const { return body_; }

    // The share of the window's height the sheet takes, and a new one, held between the stops'
    // min and max.
    double heightShare() const { return share_; }
    void setHeightShare(double share);
    // What the handle does: as setHeightShare, and a sheet that fits its content keeps the share.
    void dragTo(double share);

    QRect panelGeometry() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void layOut();
    void retranslate();
    // The share of the window's height that shows the whole content.
    double contentShare() const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    BottomSheetStops stops_;
    double share_;
    QWidget* panel_;
    BottomSheetDragHandle* handle_;
    QToolButton* close_;
    QHBoxLayout* header_;
    QLabel* title_;
    QVBoxLayout* body_;
    QWidget* content_;
    bool dragged_ = false;
};

}  // namespace sk
