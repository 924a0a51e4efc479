#include "ui/widgets/text/wrapped_label.h"

#include <algorithm>

namespace sk {
namespace {

constexpr std::size_t kWidthsKept = 6;

}  // namespace

WrappedLabel::WrappedLabel(QWidget* parent) : QLabel(parent) { setWordWrap(true); }

int WrappedLabel::heightForWidth(int width) const {
    Measured now{text(), font(), contentsMargins(), margin(), indent()};
    if (now != measured_) {
        measured_ = std::move(now);
        kept_.clear();
    }
    const auto kept = std::find_if(kept_.begin(), kept_.end(),
                                   [width](const HeightAtWidth& entry) { return entry.width == width; });
    if (kept != kept_.end()) {
        std::rotate(kept_.begin(), kept, kept + 1);
    } else {
        if (kept_.size() == kWidthsKept) kept_.pop_back();
        kept_.insert(kept_.begin(), {width, QLabel::heightForWidth(width)});
    }
    return kept_.front().height;
}

}  // namespace sk
