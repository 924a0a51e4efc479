#pragma once

#include "ui/router/route_table.h"

#include <QLabel>
#include <QWidget>

#include <functional>
#include <vector>

class QPushButton;

namespace sk {

// Stands in for a screen that is still to come: the screen's name, its location and what the
// route passes to it, so that every route can be opened and checked.
class PlaceholderPage final : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderPage(const RoutePage& page, QWidget* parent = nullptr);

    // A button that stands in for an entry of the screen still to come, so that the screens
    // behind it can be reached: its label in the current language, and what it does.
    QPushButton* addStandInAction(std::function<QString()> label, std::function<void()> action);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QLabel* note_;
    std::vector<std::pair<QPushButton*, std::function<QString()>>> actions_;
};

}  // namespace sk
