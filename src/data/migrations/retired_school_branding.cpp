/*
 * Carries a school logo from a retired box into the current logo repository and then removes that
 * box. The box's existence is what marks the work as pending, so the deletion has to come last.
 * Every failure is turned into an exception and ends in the one catch block, which logs it and
 * returns normally.
 */
#include "data/migrations/retired_school_branding.h"

#include "core/logging/log.h"
#include "data/common/repository_guard.h"
#include "data/common/store_failure.h"
#include "data/models/school_logo_model.h"
#include "domain/common/repository_error.h"

#include <stdexcept>

namespace sk {
namespace {

const QString kRetiredSchoolBrandingLog = QStringLiteral("DataLayer");
constexpr const char* kRetiredBoxName = "backgroundInfo";

bool currentLogoHasImage(SchoolLogoRepository& logos) {
    const auto current = logos.get();
    return current.isSuccess() && current.value() && current.value()->hasImage();
}

}  // namespace

void migrateRetiredSchoolBranding(borv::BorvImpl& store, SchoolLogoRepository& logos) {
    try {
        if (!requireOk(store.boxExists(kRetiredBoxName))) return;
        log(QStringLiteral("Migrating retired school branding data..."), kRetiredSchoolBrandingLog);
        const auto box = requireOk(store.openBox<RetiredSchoolBrandingModel>(kRetiredBoxName));
        const auto retired = box->read(borv::Key("singleton"));
        // The current logo is looked up only when there is an old one to carry. With no record or
        // an empty hash the copy is skipped and the box is still deleted.
        if (retired && retired->logoSha256 && !retired->logoSha256->isEmpty() &&
            !currentLogoHasImage(logos)) {
            const auto stored =
                logos.update(SchoolLogo{retired->logoSha256, retired->createdAt, retired->updatedAt});
            // The repository reports failure as a value; throwing it skips the deletion below.
            if (stored.isFailure()) throw std::runtime_error(toText(stored.error()).toStdString());
        }
        requireOk(store.deleteBoxFromDisk(kRetiredBoxName));
    } catch (...) {
        const QString error = currentExceptionText();
        log("Failed to migrate retired school branding data: " + error, kRetiredSchoolBrandingLog, LogLevel::warning, error);
    }
}

}  // namespace sk
