#pragma once

#include "core/logging/log.h"
#include "data/common/entity_box.h"
#include "data/common/repository_guard.h"

#include <QString>

namespace sk {

// clearAll for the stores that report it in their own words: "Clearing all <what>" before,
// "All <what> cleared successfully" after, and "Failed to clear <what>: <error>" in place of the
// guard's usual line.
template <class Record, class Entity>
Result<Unit, RepositoryError> clearAllWithLogLines(const EntityBox<Record, Entity>& entities,
                                                   const QString& component, const QString& what) {
    RepositoryOperation where = entities.operation("clearAll");
    where.logsCaughtErrors = false;
    log("Clearing all " + what, component);
    return guardRepository<Unit>(where, [&] {
        try {
            requireOk(entities.box()->clear());
            requireOk(entities.box()->compact());
        } catch (...) {
            log("Failed to clear " + what + ": " + currentExceptionText(), component, LogLevel::severe,
                currentExceptionText());
            throw;
        }
        log("All " + what + " cleared successfully", component);
        return Unit{};
    });
}

}  // namespace sk
