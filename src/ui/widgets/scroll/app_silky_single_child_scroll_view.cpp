/*
 * Places one child in a padded, width-filling scroll column and attaches an AppSilkyScroll,
 * parented to the view, for its wheel input.
 */
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"

#include "ui/widgets/scroll/scroll_column.h"

#include <QVBoxLayout>

namespace sk {

AppSilkySingleChildScrollView::AppSilkySingleChildScrollView(QWidget* child, QMargins padding,
                                                             QWidget* parent, const AnimationSeams& seams)
    : QScrollArea(parent), scroller_(new AppSilkyScroll(this, seams)) {
    installScrollColumn(*this, padding)->addWidget(child);
}

}  // namespace sk
