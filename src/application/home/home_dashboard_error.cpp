/*
 * Gives the home dashboard's errors their texts and folds the repository's errors into them.
 */
#include "application/home/home_dashboard_error.h"

namespace sk {

QString toText(HomeDashboardError error) {
    switch (error) {
        case HomeDashboardError::notFound:
            return QStringLiteral("HomeDashboardError.notFound");
        case HomeDashboardError::invalidInput:
            return QStringLiteral("HomeDashboardError.invalidInput");
        case HomeDashboardError::invalidImage:
            return QStringLiteral("HomeDashboardError.invalidImage");
        case HomeDashboardError::storageError:
            return QStringLiteral("HomeDashboardError.storageError");
    }
    // Reached only by a value outside the enum, as each named one returns above.
    return QStringLiteral("HomeDashboardError.storageError");
}

HomeDashboardError homeDashboardErrorOf(const RepositoryError& error) {
    switch (error.kind) {
        case RepositoryError::notFound:
            return HomeDashboardError::notFound;
        case RepositoryError::validationError:
            return HomeDashboardError::invalidInput;
        // Named one by one, without a default, so that a compiler can warn when a new kind is not
        // handled. These leave the switch and become storageError below.
        case RepositoryError::alreadyExists:
        case RepositoryError::storageError:
        case RepositoryError::unknown:
            break;
    }
    return HomeDashboardError::storageError;
}

}  // namespace sk
