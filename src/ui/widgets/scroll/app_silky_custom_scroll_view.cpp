#include "ui/widgets/scroll/app_silky_custom_scroll_view.h"

#include "ui/widgets/scroll/scroll_column.h"

#include <QVBoxLayout>

namespace sk {

AppSilkyCustomScrollView::AppSilkyCustomScrollView(const QList<QWidget*>& slivers, QWidget* parent,
                                                   const AnimationSeams& seams)
    : QScrollArea(parent),
      scroller_(new AppSilkyScroll(this, seams)),
      column_(installScrollColumn(*this, {})) {
    column_->setSpacing(0);
    column_->addStretch();
    for (QWidget* sliver : slivers) appendSliver(sliver);
}

void AppSilkyCustomScrollView::appendSliver(QWidget* sliver) {
    column_->insertWidget(column_->count() - 1, sliver);
    // A new child of a visible parent is shown only later; show it now so that it is measured.
    sliver->show();
}

}  // namespace sk
