#pragma once

#include "domain/common/json.h"

#include <optional>

namespace sk {

// Clamps that keep layout values inside what the renderers and the PDF export can lay out,
// so that a damaged or missing value never reaches them.

// A spacer's height in pixels, 5..35; 20 when the value does not read. Integers are taken as
// they are, other numbers rounded (halves away from zero), texts only as whole decimal
// integers ("12" yes, "12.5" no).
int sanitizeSpacerHeightPx(const Json& value);

// The height the value gives before clamping; none when it does not read (an absent value
// included).
std::optional<double> readSpacerHeightPx(const Json& value);

// A template's one-line export row height in points, 35.0..55.0; 35.0 when absent.
double sanitizeTemplateOneLineExportHeightPt(std::optional<double> value);

// The header and footer artwork divider length in percent, 35..100; 100 when absent.
int sanitizePageArtworkDividerLengthPercent(std::optional<int> value);

// The header and footer artwork padding in pixels, 5..50; 35 when absent.
int sanitizePageArtworkPaddingPx(std::optional<int> value);

}  // namespace sk
