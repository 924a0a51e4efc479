#pragma once

#include "ui/router/route_table.h"

#include <QHash>
#include <QWidget>

#include <functional>

namespace sk {

// Makes the widget of a routed page by its screen's name. A screen that has no maker yet shows
// a placeholder with the route's name and arguments, so that every route opens something. A
// maker that throws is logged under "ErrorBoundary" and its page is a PageBuildFailureView.
class PageFactory {
public:
    using Maker = std::function<QWidget*(const RoutePage&)>;

    // The maker of the screen `screen` ("ClassDetailScreen" ...); a later one replaces it.
    void add(const QString& screen, Maker maker);
    // A new widget without a parent, owned by the caller.
    QWidget* make(const RoutePage& page) const;

private:
    QHash<QString, Maker> makers_;
};

}  // namespace sk
