#pragma once

#include "domain/common/json.h"
#include "domain/entities/custom_footer_settings.h"

namespace sk {

// Reads a slot leniently; a missing id is empty.
FooterContentField footerContentFieldFromJson(const Json& json);
// Reads the block at the index leniently. A slot that is not stored takes the default slot of
// this block and slot.
FooterContentBlock footerContentBlockFromJson(const Json& json, int blockIndex);
// Reads and sanitises; entries that are not objects are skipped, so later blocks move up.
// Throws JsonError for a present "contentCount" that is not a number.
CustomFooterSettings customFooterSettingsFromJson(const Json& json);
// The sanitised settings: {"contentCount", "blocks": [three blocks]}.
Json customFooterSettingsToJson(const CustomFooterSettings& settings);
// {"id", "label", "displayLabelInExport", "field1", "field2", "field3"}.
Json footerContentBlockToJson(const FooterContentBlock& block);
// {"id", "type", "required", "options" (only when not empty)}.
Json footerContentFieldToJson(const FooterContentField& slot);

}  // namespace sk
