#pragma once

#include "test-backend/http_message.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace sk::testbackend {

// What a route answers. None holds the request unanswered until the server's time cap closes its
// connection: how a test makes the backend hang.
using RouteHandler = std::function<std::optional<HttpResponse>(const HttpRequest&)>;

// The backend's routes, each under a unique name ("auth.token", "functions.auth-email-status"),
// so that every part of the backend, and every test, adds or replaces its own. A route matches a
// method and a path: the path exactly, or any path below it when it ends with "/". The longest
// match wins. Remembers every request a route answered, for tests to read. Main thread only.
class RouteTable {
public:
    // Adds the route, or replaces the one of that name.
    void add(const QString& name, const QByteArray& method, const QString& path, RouteHandler handler);
    void remove(const QString& name);
    bool contains(const QString& name) const;

    // The answer of the matching route: 404 without one, 405 when only the method differs.
    std::optional<HttpResponse> dispatch(const HttpRequest& request);

    // The requests the named route received, oldest first.
    QList<HttpRequest> requestsTo(const QString& name) const { return received_.value(name); }
    int requestCount(const QString& name) const { return int(received_.value(name).size()); }
    // Every request the backend received, oldest first.
    const QList<HttpRequest>& everyRequest() const { return every_; }

    // Switches for the failure cases: the named route's requests are held unanswered (until the
    // server's time cap closes the connection), or answered with `status` and the JSON `body`,
    // instead of running the route, until the switch is cleared. Requests are still recorded.
    void holdRequests(const QString& name) { switches_.insert(name, Switch{true, 0, {}}); }
    // Clears the switch and answers the requests held so far as the route answers them now: a
    // delayed answer, arriving when the test says.
    void releaseHeld(const QString& name);
    void failRequests(const QString& name, int status, QByteArray body = R"({"message":"Internal error"})") {
        switches_.insert(name, Switch{false, status, std::move(body)});
    }
    void clearSwitch(const QString& name) { switches_.remove(name); }

private:
    struct Switch {
        bool hold = false;
        int status = 0;
        QByteArray body;
    };
    struct Route {
        QString name;
        QByteArray method;
        QString path;
        RouteHandler handler;
    };
    static bool matches(const Route& route, const QString& path);

    QList<Route> routes_;
    QHash<QString, QList<HttpRequest>> received_;
    QHash<QString, Switch> switches_;
    QHash<QString, QList<HttpRequest>> held_;
    QList<HttpRequest> every_;
};

}  // namespace sk::testbackend
