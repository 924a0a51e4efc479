/*
 * Declares the two opposite, stateless conversions of a school logo: entity to stored model and
 * model to entity.
 */
#pragma once

#include "data/models/school_logo_model.h"
#include "domain/entities/app_state/school_logo.h"

#include <memory>

namespace sk {

struct SchoolLogoEntityMapper {
    static std::shared_ptr<SchoolLogoModel> toModel(const SchoolLogo& logo);
};

struct SchoolLogoModelMapper {
    static SchoolLogo toEntity(const SchoolLogoModel& model);
};

}  // namespace sk
