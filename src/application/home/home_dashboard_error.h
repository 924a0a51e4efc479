#pragma once

#include "domain/common/repository_error.h"

#include <QString>

namespace sk {

// Why a change of the home dashboard was refused or could not be stored. Carried in Failure,
// never stored.
enum class HomeDashboardError {
    notFound,      // no note with that id, no image with that hash, or the repository's notFound
    invalidInput,  // a blank note text or image name, or the repository's validationError
    invalidImage,  // the picture cannot be read or made small enough
    storageError,  // the blob or the document could not be stored
};

// "HomeDashboardError." followed by the value's name.
QString toText(HomeDashboardError error);

// notFound and validationError keep their meaning; every other repository error is storageError.
HomeDashboardError homeDashboardErrorOf(const RepositoryError& error);

}  // namespace sk
