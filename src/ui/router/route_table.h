#pragma once

#include "ui/router/location.h"
#include "ui/router/nav_destination.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

#include <optional>
#include <variant>
#include <vector>

namespace sk {

// What a route passes to its screen: its path parameters, the query parameters it reads (only
// those present) and its fixed values, by name.
using RouteArguments = QMap<QString, QString>;

// One page of a matched location, as its navigator stacks it.
struct RoutePage {
    QString name;              // the screen, such as "SavedRecordDetailScreen"
    Location location;         // the location that has this page on top
    RouteArguments arguments;

    bool operator==(const RoutePage&) const = default;
};

// Where a location leads once every redirect has been followed.
struct RouteMatch {
    Location location;
    std::optional<NavDestination> branch;  // none for the routes of the root navigator
    std::vector<RoutePage> pages;          // the nested routes' pages, bottom first; never empty

    bool operator==(const RouteMatch&) const = default;
};

// A location that leads nowhere: the one asked for, and why.
struct RouteFailure {
    Location location;
    QString reason;

    bool operator==(const RouteFailure&) const = default;
};

inline const QString kRouteNotFound = QStringLiteral("Route not found");
inline const QString kTooManyRedirects = QStringLiteral("Too many redirects");

using RouteResolution = std::variant<RouteMatch, RouteFailure>;

// A redirect of a route, taken only when the location ends on that route itself (its sub-routes
// are reached normally). The target may name the route's path parameters as ":name".
struct RouteRedirect {
    QString target;
    bool keepsQuery = true;
};

// One route and the routes nested under it, matched parent first, children in their order, so a
// literal segment listed before a parameter segment wins.
struct RouteNode {
    QString pattern;                      // its segments below the parent's ("table/:tableId")
    QString page;                         // its screen; empty for a route that only redirects
    QStringList queryArguments;           // the query parameters its screen reads
    RouteArguments fixedArguments;
    std::optional<RouteRedirect> redirect;
    std::vector<RouteNode> children;
    // Arguments worked out each time the page is resolved: texts in the language of that moment
    // (the bulk-export pages' titles).
    std::function<RouteArguments()> textArguments = {};
};

// The top route of a shell branch.
struct RouteBranch {
    NavDestination destination;
    RouteNode root;
};

// Matches locations against a tree of routes: the root navigator's routes and the shell's eight
// branches. Pure: it keeps nothing between calls.
class RouteTable {
public:
    // More redirects in a row than this end on the failure kTooManyRedirects.
    static constexpr int kRedirectLimit = 5;

    RouteTable(std::vector<RouteNode> rootRoutes, std::vector<RouteBranch> branches);

    // Follows the redirects from `location`; a query never takes part in matching. A failure names
    // the location as it was asked for.
    RouteResolution resolve(const Location& location) const;
    // The path of the branch's top route ("/home", "/shop" ...).
    QString branchRootPath(NavDestination destination) const;

private:
    std::vector<RouteNode> rootRoutes_;
    std::vector<RouteBranch> branches_;
};

// The program's routes.
const RouteTable& appRouteTable();

}  // namespace sk
