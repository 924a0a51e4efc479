#pragma once

#include "ui/router/route_table.h"

#include <QLabel>
#include <QWidget>

namespace sk {

// Stands in for a screen that is still to come: the screen's name, its location and what the
// route passes to it, so that every route can be opened and checked.
class PlaceholderPage final : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderPage(const RoutePage& page, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QLabel* note_;
};

}  // namespace sk
