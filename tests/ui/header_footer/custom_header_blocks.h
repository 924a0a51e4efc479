#pragma once

#include "domain/entities/custom_header_settings.h"

namespace sk::test {

// A sanitised block of the position with a field of the type and options.
inline HeaderContentBlock headerBlockOf(HeaderContentBlockPosition position, HeaderContentFieldType type,
                                        Json options = Json::object(), QString label = {}) {
    HeaderContentBlock block = defaultHeaderContentBlock(position);
    block.label = std::move(label);
    block.field.type = type;
    block.field.options = std::move(options);
    return sanitizeHeaderContentBlock(block, position);
}

// Sanitised settings of the count and blocks (missing positions get their default blocks).
inline CustomHeaderSettings headerSettingsOf(int count, QList<HeaderContentBlock> blocks) {
    CustomHeaderSettings settings;
    settings.contentCount = count;
    settings.blocks = std::move(blocks);
    return sanitizeCustomHeaderSettings(settings);
}

}  // namespace sk::test
