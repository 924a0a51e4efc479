/*
 * Keeps one optional school logo by passing each call straight on to a single SingletonBox, which
 * holds the box and the mapping in both directions. Nothing is cached or checked on the way.
 */
#pragma once

#include "borvstore/borv.h"
#include "data/common/singleton_box.h"
#include "data/models/school_logo_model.h"
#include "data/repositories/school_logo_repository.h"

#include <memory>

namespace sk {

// The logo in the box "school_logo" under "singleton". Logs nothing.
class BorvSchoolLogoRepository final : public SchoolLogoRepository {
public:
    // The stored logo is found by this name, so another name would open a different box.
    static constexpr const char* kBoxName = "school_logo";

    // Throws StoreFailure when the box cannot open.
    static std::unique_ptr<BorvSchoolLogoRepository> open(borv::BorvImpl& store);

    Result<std::optional<SchoolLogo>, RepositoryError> get() override { return logo_.get(); }
    Result<SchoolLogo, RepositoryError> update(const SchoolLogo& logo) override { return logo_.update(logo); }
    Result<Unit, RepositoryError> clear() override { return logo_.clear(); }
    WatchStream<std::optional<SchoolLogo>> watch() override { return logo_.watch(); }

private:
    explicit BorvSchoolLogoRepository(std::shared_ptr<borv::Box<SchoolLogoModel>> box);

    SingletonBox<SchoolLogoModel, SchoolLogo> logo_;
};

}  // namespace sk
