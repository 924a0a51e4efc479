#pragma once

#include "domain/common/json.h"
#include "domain/entities/custom_header_settings.h"

#include <optional>

namespace sk {

// None unless the value is an object with a "sha256" that is a SHA-256 hex text (after
// trimming) and a non-blank "mimeType". A "thumbnailSha256" that is no SHA-256 hex text is
// absent. Throws JsonError when "byteLength", "width" or "height" is present and not a
// number.
std::optional<HeaderImageAsset> headerImageAssetFromJson(const Json& value);
// "sha256", "mimeType", "byteLength", "width", "height", and "thumbnailSha256" when set.
Json headerImageAssetToJson(const HeaderImageAsset& asset);

// Reads the stored form leniently and sanitises it. Throws JsonError for a present
// "contentCount" that is not a number and for an asset whose sizes are not numbers.
CustomHeaderSettings customHeaderSettingsFromJson(const Json& json);
// The sanitised settings: {"contentCount", "blocks": [left, centre, right]}.
Json customHeaderSettingsToJson(const CustomHeaderSettings& settings);
// {"id", "position", "label", "field"}.
Json headerContentBlockToJson(const HeaderContentBlock& block);
// {"id", "type", "required", "options" (only when not empty)}.
Json headerContentFieldToJson(const HeaderContentField& field);

}  // namespace sk
