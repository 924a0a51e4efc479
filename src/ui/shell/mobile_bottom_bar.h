#pragma once

#include "ui/router/nav_destination.h"
#include "ui/shell/shell_destinations.h"

#include <QAbstractButton>
#include <QWidget>

#include <array>

namespace sk {

// One item of the bottom bar: its icon over its label, tinted in the primary colour when it is
// the selected one. Named "mobile-shell-bottom-item-" and its id; for accessibility a button with
// its label and whether it is selected.
class MobileBottomBarItem final : public QAbstractButton {
    Q_OBJECT
public:
    explicit MobileBottomBarItem(MobileBottomBarDestination item, QWidget* parent = nullptr);

    MobileBottomBarDestination destination() const { return item_; }
    void setSelected(bool selected);
    bool isSelected() const { return isChecked(); }
    void setLabel(const QString& label);

    QSize sizeHint() const override { return {64, 60}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    MobileBottomBarDestination item_;
};

// The bar along the foot of a narrow window, "mobile-shell-bottom-bar", 72 high: Menu, Forms,
// Home, Classes and Records of equal widths, drawn like the app bar. Menu asks for the drawer; the
// others ask for their section.
class MobileBottomBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 72;

    explicit MobileBottomBar(QWidget* parent = nullptr);

    // Marks the item of the section shown (Menu for the sections that have no item).
    void setCurrent(NavDestination destination);
    MobileBottomBarItem* item(MobileBottomBarDestination destination) const {
        return items_[static_cast<std::size_t>(destination)];
    }

signals:
    void menuPressed();
    void destinationSelected(NavDestination destination);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    std::array<MobileBottomBarItem*, kMobileBottomBarDestinations.size()> items_{};
};

}  // namespace sk
