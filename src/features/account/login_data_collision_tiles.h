#pragma once

#include "ui/widgets/scroll/frame_ticker.h"

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace sk {

// How a choice tile looks: its Material icon, the icon's colour, and the title's colour (none:
// the on-surface colour).
struct ChoiceTileLook {
    QString icon;
    QColor accent;
    QColor titleColor;
};

// One choice of the login data collision dialog: a rounded (10) surface in the highest surface
// container colour at 50 % opacity, padding 12 by 10, a 22 px icon, 12 px gap, the title (weight
// 600) and 2 px below it the description. Disabled, its icon takes the outline-variant colour and
// its texts the on-surface colour at 38 %. Tab reaches it; Space or Enter presses it.
class LoginDataCollisionChoiceTile final : public QAbstractButton {
    Q_OBJECT
public:
    explicit LoginDataCollisionChoiceTile(QWidget* parent = nullptr);

    void setLook(ChoiceTileLook look);
    void setTexts(const QString& title, const QString& description);
    const QString& description() const { return description_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRect textRect(int width) const;
    QFont titleFont() const;
    QFont descriptionFont() const;

    ChoiceTileLook look_;
    QString description_;
};

// A 16 × 16 ring spinner (stroke 2) in `color`, turning on the injected clock while it shows.
class CollisionBusySpinner final : public QWidget {
    Q_OBJECT
public:
    CollisionBusySpinner(const AnimationSeams& seams, QWidget* parent = nullptr);
    void setColor(QColor color);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    const Clock* clock_;
    std::unique_ptr<FrameTicker> ticker_;
    QColor color_;
};

}  // namespace sk
