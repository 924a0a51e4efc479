#pragma once

#include <QString>

#include <utility>

namespace sk {

// Why a repository call failed. Callers decide by the kind (`error == RepositoryError::notFound`);
// the detail says what exactly failed, for the log and for the developer: the engine's message, or
// the key of the record that was missing or taken. The detail is never a sentence for the teacher.
struct RepositoryError {
    // The error vocabulary of the repositories, in this order.
    enum Kind { notFound, alreadyExists, storageError, validationError, unknown };

    RepositoryError(Kind errorKind = unknown, QString errorDetail = {})
        : kind(errorKind), detail(std::move(errorDetail)) {}

    bool operator==(Kind other) const { return kind == other; }
    bool operator==(const RepositoryError&) const = default;

    Kind kind;
    QString detail;  // empty when there is nothing to add to the kind
};

// "RepositoryError." followed by the kind's name; the detail is not part of it.
QString toText(const RepositoryError& error);

}  // namespace sk
