#include "ui/lists/modular_content_loading.h"

#include "ui/loading/app_skeletonizer.h"
#include "ui/lists/modular_search_sort_toolbar.h"
#include "ui/widgets/scroll/app_silky_list_view.h"

#include <QVBoxLayout>

namespace sk {

ModularContentListSkeleton::ModularContentListSkeleton(PlaceholderBuilder placeholder, int count, QMargins padding,
                                                       QWidget* parent, const AnimationSeams& seams)
    : QWidget(parent) {
    AppSilkyListViewContent content;
    content.variant = AppSilkyListViewVariant::separated;
    content.itemCount = count;
    // The builder is captured by value because the list keeps this function after the
    // constructor's argument is gone.
    content.itemBuilder = [placeholder](int position) { return placeholder(position, false); };
    content.separatorBuilder = [](int) {
        auto* gap = new QWidget;
        gap->setFixedHeight(12);
        return gap;
    };
    content.padding = padding;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new AppSilkyListView(std::move(content), this, seams));
}

// Only converts the configured choices, so the toolbar is built in one place.
ModularContentLoadingView::ModularContentLoadingView(const QString& searchHint,
                                                     const std::vector<SortOptionConfig>& sortOptions,
                                                     QWidget* placeholderBody, DesktopSeam& desktop, QWidget* parent,
                                                     const AnimationSeams& seams)
    : ModularContentLoadingView(searchHint, toolbarSortOptions(sortOptions), placeholderBody, desktop, parent, seams) {}

ModularContentLoadingView::ModularContentLoadingView(const QString& searchHint, std::vector<ToolbarSortOption> sortOptions,
                                                     QWidget* placeholderBody, DesktopSeam& desktop, QWidget* parent,
                                                     const AnimationSeams& seams)
    : QWidget(parent) {
    // Read before the choices are moved into the toolbar; without choices it stays an invalid
    // QVariant.
    const QVariant first = sortOptions.empty() ? QVariant() : sortOptions.front().value;
    toolbar_ = new ModularSearchSortToolbar({searchHint, QString(), std::move(sortOptions), first, true}, desktop);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppSkeletonizer(toolbar_, true, this, seams));
    // The stretch gives the body all height the toolbar leaves, and the layout makes it a child of
    // this view. A null body leaves the toolbar alone.
    if (placeholderBody) column->addWidget(placeholderBody, 1);
}

}  // namespace sk
