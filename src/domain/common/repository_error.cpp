/*
 * Maps each error kind to a fixed text.
 */
#include "domain/common/repository_error.h"

namespace sk {

QString toText(const RepositoryError& error) {
    switch (error.kind) {
        case RepositoryError::notFound:
            return QStringLiteral("RepositoryError.notFound");
        case RepositoryError::alreadyExists:
            return QStringLiteral("RepositoryError.alreadyExists");
        case RepositoryError::storageError:
            return QStringLiteral("RepositoryError.storageError");
        case RepositoryError::validationError:
            return QStringLiteral("RepositoryError.validationError");
        case RepositoryError::unknown:
            return QStringLiteral("RepositoryError.unknown");
    }
    // Reached only when the kind holds a value outside the enumerators. As the switch has no
    // default, compilers can warn when a new enumerator lacks a case.
    return QStringLiteral("RepositoryError.unknown");
}

}  // namespace sk
