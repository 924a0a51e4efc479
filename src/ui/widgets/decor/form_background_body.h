#pragma once

#include <QWidget>

#include <cstdint>
#include <optional>

namespace sk {

// Hosts one child over a template's background tint (buildFormBackgroundDecoration with the
// installed theme's colours, read at each paint): without a tint the child shows unchanged on
// the app's own background. The child fills the body; the body owns it.
class FormBackgroundBody final : public QWidget {
    Q_OBJECT
public:
    explicit FormBackgroundBody(QWidget* child, QWidget* parent = nullptr);

    void setColors(std::optional<std::uint32_t> startColor, std::optional<std::uint32_t> endColor);
    std::optional<std::uint32_t> startColor() const { return start_; }
    std::optional<std::uint32_t> endColor() const { return end_; }
    // Whether a tint is painted now.
    bool isTinted() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<std::uint32_t> start_;
    std::optional<std::uint32_t> end_;
};

}  // namespace sk
