/*
 * Copies a school logo's image hash and its two times between entity and stored model, member by
 * member, with no check in either direction.
 */
#include "data/mappers/school_logo_mapper.h"

namespace sk {

std::shared_ptr<SchoolLogoModel> SchoolLogoEntityMapper::toModel(const SchoolLogo& logo) {
    auto model = std::make_shared<SchoolLogoModel>();
    model->imageSha256 = logo.imageSha256;
    model->createdAt = logo.createdAt;
    model->updatedAt = logo.updatedAt;
    return model;
}

SchoolLogo SchoolLogoModelMapper::toEntity(const SchoolLogoModel& model) {
    return SchoolLogo{model.imageSha256, model.createdAt, model.updatedAt};
}

}  // namespace sk
