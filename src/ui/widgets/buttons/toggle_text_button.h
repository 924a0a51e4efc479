#pragma once

#include <QColor>
#include <QIcon>
#include <QToolButton>

namespace sk {

// A text button with an icon that shows whether an option is on: a check mark replaces the icon
// while selected. Without a press handler connected by the caller, disable it with setEnabled.
class ToggleTextButton final : public QToolButton {
    Q_OBJECT
public:
    struct Colors {
        QColor foreground;            // selected text and icon; the palette's highlighted text when unset
        QColor selectedBackground;    // the palette's highlight when unset
        QColor unselectedBackground;  // the palette's button colour when unset
    };

    ToggleTextButton(const QIcon& icon, const QString& label, Colors colors = {}, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    bool showsCheckMark() const { return selected_; }

    QColor currentForeground() const;
    QColor currentBackground() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void restyle();

    QIcon icon_;
    Colors colors_;
    bool selected_ = false;
};

}  // namespace sk
