#pragma once

#include "ui/widgets/scroll/app_silky_scroll.h"

#include <QList>
#include <QMargins>
#include <QScrollArea>
#include <QString>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace sk {

enum class AppSilkyListViewVariant { children, builder, separated };

QString toText(AppSilkyListViewVariant variant);

// What a list shows. `children` lists the given widgets; `builder` asks `itemBuilder` for items
// as they come into reach (without `itemCount` the list runs until the builder returns null);
// `separated` is a builder list with a separator from `separatorBuilder` between two items and
// needs both `itemCount` and `separatorBuilder`.
struct AppSilkyListViewContent {
    using ItemBuilder = std::function<QWidget*(int index)>;
    // Called with the index of the item before the separator.
    using SeparatorBuilder = std::function<QWidget*(int index)>;

    AppSilkyListViewVariant variant = AppSilkyListViewVariant::children;
    QList<QWidget*> children;
    std::optional<int> itemCount;
    ItemBuilder itemBuilder;
    SeparatorBuilder separatorBuilder;
    QMargins padding;
};

// A vertical list with the program's smooth wheel scrolling. Items are built lazily, a little
// ahead of the visible part, and owned by the list.
class AppSilkyListView final : public QScrollArea {
    Q_OBJECT
public:
    // Throws std::invalid_argument when the content lacks what its variant needs: that is a
    // mistake in the calling code, not a condition to handle.
    explicit AppSilkyListView(AppSilkyListViewContent content, QWidget* parent = nullptr,
                              const AnimationSeams& seams = AnimationSeams::system());

    AppSilkyScroll& scroller() { return *scroller_; }
    int builtItemCount() const { return built_; }
    bool isComplete() const { return exhausted_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildIntoReach();
    bool buildNext();
    void append(QWidget* widget);

    AppSilkyListViewContent content_;
    AppSilkyScroll* scroller_;
    QVBoxLayout* column_;
    int built_ = 0;
    bool exhausted_ = false;
};

}  // namespace sk
