#pragma once

#include <QColor>
#include <QPushButton>
#include <QString>

#include <optional>

class QLabel;

namespace sk {

// A tappable panel of the account page and its dialogs: on a half-transparent surface with
// rounded corners, its leading icon (none when empty), its title (bold, in `titleColour` when
// given) over its text (small, muted), and a trailing icon (none when empty). A button: Tab
// reaches it, Space presses it.
class AccountChoiceTile final : public QPushButton {
    Q_OBJECT
public:
    struct Look {
        QString leadingIcon;
        QColor leadingColour;
        std::optional<QColor> titleColour;
        QString trailingIcon;
    };

    explicit AccountChoiceTile(const Look& look, QWidget* parent = nullptr);
    void setTexts(const QString& title, const QString& text);
    QLabel* titleLabel() const { return title_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* title_;
    QLabel* text_;
};

}  // namespace sk
