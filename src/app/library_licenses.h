#pragma once

#include "state/startup/license_registry.h"

#include <vector>

namespace sk {

// The licences of the libraries the program links and the fonts it uses, as the build compiled
// them in from Debian's copyright files: one entry per package file, naming what it covers. An
// index line whose file is missing is left out.
std::vector<LicenseEntry> libraryLicenses();

}  // namespace sk
