#pragma once

#include "data/common/watch_stream.h"
#include "domain/common/repository_error.h"
#include "domain/common/result.h"
#include "domain/entities/app_state/school_logo.h"

#include <optional>

namespace sk {

// The one school logo of the profile. Errors answer `unknown`.
class SchoolLogoRepository {
public:
    virtual ~SchoolLogoRepository() = default;

    // None when no logo is stored.
    virtual Result<std::optional<SchoolLogo>, RepositoryError> get() = 0;
    // Replaces any logo; stamps nothing, the caller sets both times.
    virtual Result<SchoolLogo, RepositoryError> update(const SchoolLogo& logo) = 0;
    virtual Result<Unit, RepositoryError> clear() = 0;
    virtual WatchStream<std::optional<SchoolLogo>> watch() = 0;
};

}  // namespace sk
