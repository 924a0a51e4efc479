#pragma once

#include "state/startup/license_registry.h"

#include <QString>

#include <vector>

namespace sk {

// The licence note of the program's pictures: the icons, logos, patterns and wallpapers are the
// program's own work, under the program's own terms, and its icons are drawn from the Material
// icon font under its Apache licence. Kept as a text among the program's resources.
inline const QString kPictureLicenseAsset = QStringLiteral("assets/images/pictures_license.txt");

// The collector start-up registers: one entry for "Sheet Keeper pictures" and "Material Icons",
// the note's paragraphs read when the list is gathered; none when the note cannot be read (logged).
std::vector<LicenseEntry> programPictureLicenses();

}  // namespace sk
