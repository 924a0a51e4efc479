#pragma once

#include <QString>

#include <utility>

namespace sk {

// Why the Link IDs could not be worked out or kept. The message of each kind is fixed: the
// package import recognises the limit by its text.
struct ConnectionLinkError {
    enum Kind {
        // Every Link ID from "#A-0" to "#Z-9" is taken and a bundle needs one more.
        linkIdLimitReached,
        formsUnreadable,   // the form templates could not be read
        groupsUnreadable,  // the groups could not be read
        storageError,      // the stored Link IDs could not be read or written
    };

    ConnectionLinkError(Kind errorKind, QString errorDetail = {})
        : kind(errorKind), detail(std::move(errorDetail)) {}

    bool operator==(Kind other) const { return kind == other; }

    // The fixed sentence of the kind.
    QString message() const;

    Kind kind;
    QString detail;  // what the repository said, for the log; empty for the limit
};

// The message; found by the error sentences and Result::getOrThrow.
QString toText(const ConnectionLinkError& error);

}  // namespace sk
