#pragma once

#include "core/logging/log.h"
#include "domain/common/repository_error.h"
#include "domain/common/result.h"

#include <QString>
#include <QStringBuilder>

#include <exception>
#include <type_traits>

namespace sk {

// Where a repository operation reports: its class name, which is also the log component, and the
// operation's name.
struct RepositoryOperation {
    QString repository;  // "BorvFormTemplateRepository"
    QString operation;   // "create"
    bool logsCaughtErrors = true;
    QString component;  // the log component when it is not the repository's name ("TransitRepo")

    const QString& logComponent() const { return component.isEmpty() ? repository : component; }
};

// An error about one record, naming its key in the detail: "<keyName>=<key>". Made in one piece:
// a pull asks for every record it brings, and most are not stored yet.
inline RepositoryError keyedError(RepositoryError::Kind kind, const QString& key,
                                  const char* keyName = "id") {
    return RepositoryError(kind, QLatin1String(keyName) % u'=' % key);
}

// The text of the exception being handled; call only inside a catch block.
QString currentExceptionText();

// Runs the body of a repository operation. Whatever the body raises (an engine error, a failed
// cast while decoding, invalid JSON met by a mapper, a failed write) is answered with the kind
// `failure` (`storageError`; the singleton stores pass `unknown`), with the text of what was raised
// (the engine's message) as its detail, and, unless the store keeps quiet, logged under the
// repository's name as "<repository>.<operation> error: <text>". Nothing is retried. The body
// returns either the value or a whole Result (to answer `notFound` and the like itself).
template <class T, class Body>
Result<T, RepositoryError> guardRepository(const RepositoryOperation& where, Body&& body,
                                           RepositoryError::Kind failure = RepositoryError::storageError) {
    try {
        if constexpr (std::is_same_v<std::invoke_result_t<Body>, Result<T, RepositoryError>>) {
            return body();
        } else {
            return Success(body());
        }
    } catch (...) {
        const QString text = currentExceptionText();
        if (where.logsCaughtErrors)
            log(where.repository + "." + where.operation + " error: " + text, where.logComponent(),
                LogLevel::severe, text);
        return Failure(RepositoryError(failure, text));
    }
}

}  // namespace sk
