/*
 * Wraps one child widget in a frameless, padded scroll area whose wheel scrolling is handled by an
 * AppSilkyScroll.
 */
#include "core/widgets/scroll/app_silky_single_child_scroll_view.h"

#include <QVBoxLayout>

namespace sk {

AppSilkySingleChildScrollView::AppSilkySingleChildScrollView(QWidget* child, QMargins padding,
                                                             QWidget* parent, const AnimationSeams& seams)
    : QScrollArea(parent), scroller_(new AppSilkyScroll(this, seams)) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The padding belongs to a wrapper inside the viewport, so it scrolls with the child.
    auto* padded = new QWidget;
    auto* layout = new QVBoxLayout(padded);
    layout->setContentsMargins(padding);
    layout->addWidget(child);
    setWidget(padded);
}

}  // namespace sk
