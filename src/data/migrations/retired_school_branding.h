#pragma once

#include "borvstore/borv.h"
#include "data/repositories/school_logo_repository.h"

namespace sk {

// Earlier versions kept the school branding in the box "backgroundInfo". Carries its logo over
// to the school logo store, unless a logo with an image is already there, then deletes the box.
// Without that box nothing happens. Any failure is logged and start-up goes on; the box then
// stays, so its logo is not lost and the next start tries again.
void migrateRetiredSchoolBranding(borv::BorvImpl& store, SchoolLogoRepository& logos);

}  // namespace sk
