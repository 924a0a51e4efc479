#pragma once

#include "ui/router/route_table.h"

namespace sk {

// A routed page that follows a new location of its own route in place (its query changed) instead
// of being made anew, so that what it holds (scrolling, work in progress) stays: the navigator
// hands it the page of the new location when the route's screen is the same. A page implements it
// beside QWidget. Main thread only.
class RoutePageFollower {
public:
    virtual ~RoutePageFollower() = default;

    // Whether the page took the new location; false makes it anew.
    virtual bool followRoutePage(const RoutePage& page) = 0;
};

}  // namespace sk
