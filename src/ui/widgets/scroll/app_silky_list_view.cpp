#include "ui/widgets/scroll/app_silky_list_view.h"

#include "ui/widgets/scroll/scroll_column.h"

#include <QScrollBar>
#include <QVBoxLayout>

#include <stdexcept>

namespace sk {

QString toText(AppSilkyListViewVariant variant) {
    switch (variant) {
        case AppSilkyListViewVariant::children:
            return QStringLiteral("_AppSilkyListViewVariant.children");
        case AppSilkyListViewVariant::builder:
            return QStringLiteral("_AppSilkyListViewVariant.builder");
        case AppSilkyListViewVariant::separated:
            return QStringLiteral("_AppSilkyListViewVariant.separated");
    }
    return {};
}

namespace {

void requireBuildable(const AppSilkyListViewContent& content) {
    using V = AppSilkyListViewVariant;
    if (content.variant == V::children) return;
    if (!content.itemBuilder) throw std::invalid_argument("a built list needs an item builder");
    if (content.variant == V::separated && (!content.itemCount || !content.separatorBuilder))
        throw std::invalid_argument("a separated list needs an item count and a separator builder");
}

}  // namespace

AppSilkyListView::AppSilkyListView(AppSilkyListViewContent content, QWidget* parent,
                                   const AnimationSeams& seams)
    : QScrollArea(parent), content_(std::move(content)), scroller_(new AppSilkyScroll(this, seams)) {
    requireBuildable(content_);
    column_ = installScrollColumn(*this, content_.padding);
    // The separators are the gaps of a separated list; the column adds none of its own.
    if (content_.variant == AppSilkyListViewVariant::separated) column_->setSpacing(0);
    column_->addStretch();  // keeps a short list at the top

    if (content_.variant == AppSilkyListViewVariant::children) {
        for (QWidget* child : content_.children) append(child);
        built_ = int(content_.children.size());
        exhausted_ = true;
        return;
    }
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &AppSilkyListView::buildIntoReach);
    buildIntoReach();
}

void AppSilkyListView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    buildIntoReach();
}

void AppSilkyListView::buildIntoReach() {
    // Builds until the content reaches one viewport height past the bottom of the visible part.
    const int reach = verticalScrollBar()->value() + 2 * viewport()->height();
    while (!exhausted_ && column_->sizeHint().height() <= reach) {
        if (!buildNext()) exhausted_ = true;
    }
}

bool AppSilkyListView::buildNext() {
    if (content_.itemCount && built_ >= *content_.itemCount) return false;
    QWidget* item = content_.itemBuilder(built_);
    if (!item) return false;
    if (content_.variant == AppSilkyListViewVariant::separated && built_ > 0)
        append(content_.separatorBuilder(built_ - 1));
    append(item);
    ++built_;
    return true;
}

void AppSilkyListView::append(QWidget* widget) {
    column_->insertWidget(column_->count() - 1, widget);
    // A layout shows a new child of a visible parent only later, and measures only shown ones.
    widget->show();
}

}  // namespace sk
