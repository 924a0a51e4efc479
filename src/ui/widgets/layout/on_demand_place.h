#pragma once

#include <QLayout>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

namespace sk {

// Puts `part`, just made in its `place` in a column, where the column lays it out in the Tab
// order: after the last widget that takes the focus with Tab laid out before the place. A widget
// made after its neighbours would otherwise come last in its window's Tab order.
void placeInTabOrder(const QLayout& place, QWidget& part);

// The place in a column of a part that is seldom shown, made the first time it is shown or asked
// for: a settings card has many such parts that most fields never show, and widgets that are never
// shown still cost their window on every layout and paint. An empty place, like a hidden part,
// takes no room and no spacing, so the column looks the same whether the part is made or not.
template <typename Part>
class OnDemandPlace final : public QVBoxLayout {
public:
    // `make` builds the part, with the column's widget as its parent.
    explicit OnDemandPlace(std::function<Part*()> make) : make_(std::move(make)) { setContentsMargins(0, 0, 0, 0); }

    // The part, made hidden if it was not there yet.
    Part* part() {
        if (!part_) {
            part_ = make_();
            part_->hide();
            addWidget(part_);
            placeInTabOrder(*this, *part_);
        }
        return part_;
    }
    // Null while the part has not been made.
    Part* madePart() const { return part_; }
    // Shows the part, making it first, or hides it if it was made.
    void setPartShown(bool shown) {
        if (shown) part()->show();
        else if (part_) part_->hide();
    }

private:
    std::function<Part*()> make_;
    Part* part_ = nullptr;
};

}  // namespace sk
