#pragma once

#include "domain/common/repository_error.h"
#include "domain/common/result.h"

namespace sk {

// The one translation a service makes of a repository's error into its own error enum, whose
// values for it carry the repository's names (`validationError` becomes `validationFailed`). The
// detail stays behind: a service error says only what kind of thing went wrong.
template <class ServiceError>
ServiceError serviceErrorOf(const RepositoryError& error) {
    switch (error.kind) {
    case RepositoryError::notFound:
        return ServiceError::notFound;
    case RepositoryError::alreadyExists:
        return ServiceError::alreadyExists;
    case RepositoryError::storageError:
        return ServiceError::storageError;
    case RepositoryError::validationError:
        return ServiceError::validationFailed;
    case RepositoryError::unknown:
        break;
    }
    return ServiceError::unknown;
}

// The result with its repository error translated.
template <class ServiceError, class T>
Result<T, ServiceError> withServiceError(const Result<T, RepositoryError>& result) {
    return result.mapError(serviceErrorOf<ServiceError>);
}
template <typename ServiceError, typename T>
Result<T, ServiceError> withServiceError(Result<T, RepositoryError>&& result) {
    return std::move(result).mapError(serviceErrorOf<ServiceError>);
}

}  // namespace sk
