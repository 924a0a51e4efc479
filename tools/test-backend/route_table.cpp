/*
 * Chooses the route for each request, records the request, and then runs the route's handler or
 * the failure switch set for its name. Records, switches and held requests are kept by name and
 * apart from the routes, so they outlast replacing a route. Held requests wait here until
 * releaseHeld answers them through the callback each one carries.
 */
#include "test-backend/route_table.h"

#include <algorithm>

namespace sk::testbackend {

void RouteTable::add(const QString& name, const QByteArray& method, const QString& path, RouteHandler handler) {
    // Removing first keeps names unique.
    remove(name);
    routes_.append({name, method, path, std::move(handler)});
}

void RouteTable::remove(const QString& name) {
    routes_.removeIf([&](const Route& route) { return route.name == name; });
}

bool RouteTable::contains(const QString& name) const {
    return std::any_of(routes_.begin(), routes_.end(), [&](const Route& route) { return route.name == name; });
}

// "/updates/" matches "/updates/a.deb" but not "/updates/" itself.
bool RouteTable::matches(const Route& route, const QString& path) {
    return route.path.endsWith(u'/') ? path.startsWith(route.path) && path.size() > route.path.size()
                                     : path == route.path;
}

std::optional<HttpResponse> RouteTable::dispatch(const HttpRequest& request) {
    every_.append(request);
    const Route* best = nullptr;
    bool pathKnown = false;
    for (const Route& route : routes_) {
        if (!matches(route, request.path)) continue;
        pathKnown = true;
        if (route.method != request.method) continue;
        // Only a strictly longer path takes over, so of two equally long ones the route added
        // first wins.
        if (!best || route.path.size() > best->path.size()) best = &route;
    }
    if (!best)
        return pathKnown ? HttpResponse::error(405, "method_not_allowed", QStringLiteral("Method not allowed"))
                         : HttpResponse::error(404, "not_found", QStringLiteral("No route for ") + request.path);
    // Recorded before the switch is looked at, so held and failed requests count too.
    received_[best->name].append(request);
    if (const auto thrown = switches_.constFind(best->name); thrown != switches_.cend()) {
        if (thrown->hold) {
            held_[best->name].append(request);
            return std::nullopt;
        }
        return HttpResponse::json(thrown->status, thrown->body);
    }
    // A handler may add or remove routes, so it runs from a copy.
    const RouteHandler handler = best->handler;
    return handler(request);
}

// The switch is cleared first, so new requests run normally again. Taking the list out means each
// request is answered at most once; if the route is gone, they are dropped without an answer.
void RouteTable::releaseHeld(const QString& name) {
    clearSwitch(name);
    const QList<HttpRequest> held = held_.take(name);
    const auto route = std::find_if(routes_.cbegin(), routes_.cend(), [&](const Route& each) { return each.name == name; });
    if (route == routes_.cend()) return;
    const RouteHandler handler = route->handler;
    for (const HttpRequest& request : held)
        if (const std::optional<HttpResponse> answer = handler(request); answer && request.answerLater)
            request.answerLater(*answer);
}

}  // namespace sk::testbackend
