/*
 * Narrows a record's former hashes to the deletable ones, making the list checks first so that the
 * checker is asked only about well-formed hashes the record dropped.
 */
#include "domain/entities/app_state/image_reference_checker.h"

#include "domain/common/digest.h"

namespace sk {

QStringList imagesSafeToDelete(const QStringList& referencedBefore, const QStringList& referencedAfter,
                               const ImageReferenceChecker& references) {
    QStringList deletable;
    for (const QString& sha256 : referencedBefore) {
        // A hash listed twice before is returned once.
        if (referencedAfter.contains(sha256) || deletable.contains(sha256)) continue;
        if (!isSha256Hex(sha256) || references.isImageReferenced(sha256)) continue;
        deletable.push_back(sha256);
    }
    return deletable;
}

}  // namespace sk
