#pragma once

#include <QString>

#include <optional>

namespace sk {

// The search of the library lists: a plain substring test of the lower-cased query in a
// lower-cased text (language-independent lower-casing, no accent folding, no trimming of the
// text searched). The caller decides whether the query is trimmed and what an empty query keeps.
class ListSearch {
public:
    explicit ListSearch(const QString& query) : query_(fold(query)) {}

    // A text as the search compares it; lists that search often keep their texts folded.
    static QString fold(const QString& text) { return text.toLower(); }

    bool finds(const QString& text) const { return findsFolded(fold(text)); }
    bool findsFolded(const QString& foldedText) const { return foldedText.contains(query_); }
    bool isEmpty() const { return query_.isEmpty(); }
    // A text that is absent is never found.
    bool finds(const std::optional<QString>& text) const { return text && finds(*text); }

private:
    QString query_;
};

}  // namespace sk
