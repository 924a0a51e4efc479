#pragma once

#include <QString>

#include <optional>

namespace sk {

// A place in the program as the router sees it: a path and an optional query (the text after
// "?", without it). A fragment is never part of a location. A value type.
struct Location {
    QString path;
    QString query;

    // "/records?folder=x" → path "/records", query "folder=x"; a fragment ("#...") is dropped.
    static Location parse(const QString& text);
    // The path, then "?" and the query when there is one.
    QString text() const;
    // The decoded value of the query parameter, read as a browser reads a form's query: "+" is a
    // space ("topicPageTitle=Topic+1" gives "Topic 1"), "%2B" a plus. None when the query does not
    // name it.
    std::optional<QString> queryValue(const QString& name) const;
    // The same location without the query parameter; the others stay as written.
    Location withoutQueryItem(const QString& name) const;

    bool operator==(const Location&) const = default;
};

}  // namespace sk
