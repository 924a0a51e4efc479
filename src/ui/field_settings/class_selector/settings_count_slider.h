#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QSlider;

namespace sk {

// A whole-number slider of the field settings: its caption, a slider from `min` to `max` in steps
// of one with a tick at each, and under it, at the end, the value followed by " selected". Every
// move (mouse, arrows, Home, End, the Page keys) reports the new value; setValue() shows one
// without reporting it. The owner sets the caption, and again on a change of language.
class SettingsCountSlider final : public QWidget {
    Q_OBJECT
public:
    SettingsCountSlider(int min, int max, std::function<void(int)> onChanged, QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    void setValue(int value);

    QLabel* caption() const { return caption_; }
    QSlider* slider() const { return slider_; }
    QLabel* countLabel() const { return count_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void showCount();

    std::function<void(int)> onChanged_;
    QLabel* caption_;
    QSlider* slider_;
    QLabel* count_;
};

}  // namespace sk
