#pragma once

#include "ui/widgets/scroll/app_silky_scroll.h"

#include <QList>
#include <QScrollArea>

class QVBoxLayout;

namespace sk {

// Several slivers (a header, a grid, a list, a block of text) laid end to end in one scroll,
// with the program's smooth wheel scrolling. Each sliver is as wide as the view and as tall as
// it asks to be, with no gap between slivers; slivers shorter than the view together stay at
// its top. The view takes ownership of the slivers.
class AppSilkyCustomScrollView final : public QScrollArea {
    Q_OBJECT
public:
    explicit AppSilkyCustomScrollView(const QList<QWidget*>& slivers, QWidget* parent = nullptr,
                                      const AnimationSeams& seams = AnimationSeams::system());

    AppSilkyScroll& scroller() { return *scroller_; }

    // Puts a sliver after the last one.
    void appendSliver(QWidget* sliver);

private:
    AppSilkyScroll* scroller_;
    QVBoxLayout* column_;
};

}  // namespace sk
