#pragma once

#include "domain/entities/custom_header_settings.h"

#include <QString>

namespace sk {

// The longest name (before the extension) a seeded header image gets, in UTF-16 code units.
inline constexpr int kMaxSeededHeaderImageNameLength = 100;

// The file name under which a custom header block's picture is copied into a fresh fill: the
// block's label trimmed, each run of white space made one "-", without path separators, control
// characters and leading dots, cut to kMaxSeededHeaderImageNameLength; "<position>-header-image"
// ("left", "center" or "right") when nothing is left. Then "." and "png" for "image/png", "webp"
// for "image/webp", "jpg" for anything else: "Class  Logo" gives "Class-Logo.png".
QString seededHeaderImageFileName(const HeaderContentBlock& block, const QString& mimeType);

}  // namespace sk
