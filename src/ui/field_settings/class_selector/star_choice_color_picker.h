#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

namespace sk {

class AppColorPickerField;
class DesktopSeam;

// The colour of a star choice or of the empty star: "Clear" (chosen while no colour is set; it
// reports none), "Select Color", which opens the program's colour picker titled "Choice Color"
// through the desktop seam, and the colour's hexadecimal text. A choice is reported as its ARGB
// value; setColor() shows one without reporting it.
class StarChoiceColorPicker final : public QWidget {
    Q_OBJECT
public:
    StarChoiceColorPicker(std::optional<std::uint32_t> color, DesktopSeam& desktop,
                          std::function<void(std::optional<std::uint32_t>)> onChanged, QWidget* parent = nullptr);

    void setColor(std::optional<std::uint32_t> color);
    std::optional<std::uint32_t> color() const;
    AppColorPickerField* field() const { return field_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    std::function<void(std::optional<std::uint32_t>)> onChanged_;
    AppColorPickerField* field_;
    bool showing_ = false;
};

}  // namespace sk
