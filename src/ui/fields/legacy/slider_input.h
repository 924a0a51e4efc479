#pragma once

#include "ui/fields/field_input.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QSlider;

namespace sk {

// A slider over min..max in steps (continuous when the step gives no whole division), with the
// min, "Current: <value>" and the max below it; values carry one digit after the point for steps
// below 1. Without `onChanged` the slider is disabled; with it, every move reports the new value.
class SliderPreview final : public QWidget {
    Q_OBJECT
public:
    SliderPreview(double min, double max, double step, double value, std::function<void(double)> onChanged,
                  QWidget* parent = nullptr);

    void setValue(double value);

    QSlider* slider() const { return slider_; }
    std::optional<int> divisions() const { return divisions_; }
    QStringList labels() const;

private:
    double valueAt(int position) const;
    int positionOf(double value) const;

    double min_;
    double max_;
    double step_;
    std::optional<int> divisions_;
    std::function<void(double)> onChanged_;
    QSlider* slider_;
    QLabel* minLabel_;
    QLabel* currentLabel_;
    QLabel* maxLabel_;
};

// The input of a slider field: "INVALID" in bold red when its range or stored start does not
// hold, else a SliderPreview at the value (or "min" without one) clamped to the range, its label
// included. Every mode but readOnly and locked reports each move.
class FieldSlider final : public FieldInput {
    Q_OBJECT
public:
    FieldSlider(FieldInputArgs args, const QString& key, QWidget* parent = nullptr);

    // Null when the field shows "INVALID".
    SliderPreview* preview() const { return preview_; }

protected:
    void argsUpdated(const FieldInputArgs& previous) override;

private:
    // The value, or "min" without one, held to the range.
    double shownValue() const;

    SliderPreview* preview_ = nullptr;
};

}  // namespace sk
