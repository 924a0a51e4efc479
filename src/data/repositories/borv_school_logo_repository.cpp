/*
 * Opens the logo box and joins it to the two mapper functions in one SingletonBox; a box that will
 * not open throws before there is a repository to hand out.
 */
#include "data/repositories/borv_school_logo_repository.h"

#include "data/mappers/school_logo_mapper.h"

namespace sk {

std::unique_ptr<BorvSchoolLogoRepository> BorvSchoolLogoRepository::open(borv::BorvImpl& store) {
    return std::unique_ptr<BorvSchoolLogoRepository>(
        new BorvSchoolLogoRepository(requireOk(store.openBox<SchoolLogoModel>(kBoxName))));
}

BorvSchoolLogoRepository::BorvSchoolLogoRepository(std::shared_ptr<borv::Box<SchoolLogoModel>> box)
    : logo_(std::move(box), QStringLiteral("BorvSchoolLogoRepository"), SchoolLogoEntityMapper::toModel,
            SchoolLogoModelMapper::toEntity) {}

}  // namespace sk
