#pragma once

#include "ui/widgets/scroll/app_silky_scroll.h"

#include <QMargins>
#include <QScrollArea>

namespace sk {

// One scrolling child with the program's smooth wheel scrolling. The child fills the width and
// scrolls vertically; the view takes ownership of it.
class AppSilkySingleChildScrollView final : public QScrollArea {
    Q_OBJECT
public:
    explicit AppSilkySingleChildScrollView(QWidget* child, QMargins padding = {}, QWidget* parent = nullptr,
                                           const AnimationSeams& seams = AnimationSeams::system());

    AppSilkyScroll& scroller() { return *scroller_; }

private:
    AppSilkyScroll* scroller_;
};

}  // namespace sk
