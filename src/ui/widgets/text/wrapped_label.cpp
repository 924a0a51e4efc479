/*
 * Answers repeated height questions from kept results and measures through QLabel only for widths
 * not kept.
 */
#include "ui/widgets/text/wrapped_label.h"

namespace sk {

WrappedLabel::WrappedLabel(QWidget* parent) : QLabel(parent) { setWordWrap(true); }

int WrappedLabel::heightForWidth(int width) const {
    Measured now{text(), font(), contentsMargins(), margin(), indent()};
    // QLabel's setters are not virtual, so a change is noticed by comparing here.
    if (now != measured_) {
        measured_ = std::move(now);
        kept_.clear();
    }
    return kept_.at(width, [this](int asked) { return QLabel::heightForWidth(asked); });
}

}  // namespace sk
