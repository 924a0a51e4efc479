/*
 * Maps a range of doubles onto the whole-number positions of a QSlider and writes the minimum,
 * current and maximum values below it. Moving the handle goes through valueAt to the callback,
 * which FieldSlider uses to report the change; a value from the form comes back through setValue
 * and positionOf with signals blocked, so it is not reported again. The current label is written
 * in setValue, not by the handle's movement. A field with invalid settings gets a plain notice
 * instead of a slider.
 */
#include "ui/fields/legacy/slider_input.h"

#include "ui/fields/legacy/slider_settings.h"
#include "ui/theme/widget_palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace sk {
namespace {

// Positions of a continuous slider.
constexpr int kContinuousPositions = 1000;

QLabel* plainLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

SliderPreview::SliderPreview(double min, double max, double step, double value,
                             std::function<void(double)> onChanged, QWidget* parent)
    : QWidget(parent),
      min_(min),
      max_(max),
      step_(step),
      divisions_(sliderDivisions(min, max, step)),
      onChanged_(std::move(onChanged)),
      slider_(new QSlider(Qt::Horizontal, this)),
      minLabel_(plainLabel(this)),
      currentLabel_(plainLabel(this)),
      maxLabel_(plainLabel(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(slider_);
    auto* labels = new QHBoxLayout;
    labels->setContentsMargins(12, 0, 12, 0);
    labels->addWidget(minLabel_);
    labels->addStretch();
    labels->addWidget(currentLabel_);
    labels->addStretch();
    labels->addWidget(maxLabel_);
    layout->addLayout(labels);
    QFont bold = currentLabel_->font();
    bold.setBold(true);
    currentLabel_->setFont(bold);

    // With divisions, each position is one step; without them, 1000 positions stand in for a
    // continuous range. The range must be set before setValue, since QSlider limits positions to
    // it.
    slider_->setRange(0, divisions_.value_or(kContinuousPositions));
    slider_->setSingleStep(1);
    // A tenth of the range: 100 for a continuous slider. With 5 divisions the whole-number
    // quotient is 0, so it is raised to 1.
    slider_->setPageStep(std::max(1, slider_->maximum() / 10));
    slider_->setTickPosition(QSlider::NoTicks);
    slider_->setEnabled(static_cast<bool>(onChanged_));
    minLabel_->setText(sliderValueText(min_, step_));
    maxLabel_->setText(sliderValueText(max_, step_));
    setValue(value);
    connect(slider_, &QSlider::valueChanged, this, [this](int position) {
        if (onChanged_) onChanged_(valueAt(position));
    });
}

// Needs min_ to be no greater than max_, as std::clamp does. Only the handle is held within the
// range; the label writes the value as given.
void SliderPreview::setValue(double value) {
    const QSignalBlocker quiet(slider_);
    slider_->setValue(positionOf(std::clamp(value, min_, max_)));
    // "Current: " reads the same in both languages.
    currentLabel_->setText(QStringLiteral("Current: ") + sliderValueText(value, step_));
}

QStringList SliderPreview::labels() const { return {minLabel_->text(), currentLabel_->text(), maxLabel_->text()}; }

// From 0 to 10 with 4 divisions, position 3 gives 0 + 3 * 10 / 4 = 7.5; on a continuous slider
// position 250 gives 2.5. The std::min keeps floating-point rounding from carrying the last
// position past max_.
double SliderPreview::valueAt(int position) const {
    if (!divisions_) return min_ + (max_ - min_) * position / kContinuousPositions;
    return std::min(max_, min_ + position * (max_ - min_) / *divisions_);
}

int SliderPreview::positionOf(double value) const {
    // An empty range would divide by zero below, so every value sits at position 0.
    if (!(max_ > min_)) return 0;
    const int positions = divisions_.value_or(kContinuousPositions);
    // Rounds to the nearest position: from 0 to 10 with 4 divisions, 6 gives 2.4 and lands on 2,
    // which stands for 5, while the label still says 6.
    return static_cast<int>(std::lround((value - min_) / (max_ - min_) * positions));
}

FieldSlider::FieldSlider(FieldInputArgs args, const QString& key, QWidget* parent)
    : FieldInput(std::move(args), key, parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const SliderSettings settings = sliderSettingsFor(this->args().field);
    if (settings.invalid) {
        auto* invalid = plainLabel(this);
        invalid->setObjectName(QStringLiteral("slider-invalid"));
        invalid->setText(QStringLiteral("INVALID"));
        QFont bold = invalid->font();
        bold.setBold(true);
        invalid->setFont(bold);
        setTextColour(*invalid, QColor(0xd3, 0x2f, 0x2f));
        layout->addWidget(invalid);
        // Returns before a preview is made, which is why argsUpdated tests preview_ first.
        return;
    }
    const bool takesInput =
        this->args().mode != FieldDisplayMode::readOnly && this->args().mode != FieldDisplayMode::locked;
    preview_ = new SliderPreview(settings.min, settings.max, settings.step, shownValue(),
                                 takesInput ? std::function<void(double)>([this](double value) { reportChange(Json(value)); })
                                            : std::function<void(double)>(),
                                 this);
    layout->addWidget(preview_);
}

void FieldSlider::argsUpdated(const FieldInputArgs&) {
    if (preview_) preview_->setValue(shownValue());
}

// Clamps before the preview sees the value, so handle and label agree: in a range of 0 to 10 a
// stored 12 shows as 10 in both. The stored value itself is not changed.
double FieldSlider::shownValue() const {
    const SliderSettings settings = sliderSettingsFor(args().field);
    return std::clamp(sliderStartValue(args().field, args().value), settings.min, settings.max);
}

}  // namespace sk
