#pragma once

#include "domain/common/json.h"
#include "domain/entities/form_field.h"

#include <QString>

#include <string>

namespace sk {

// How the settings of image, file and file-and-images fields change their options. Unlike other
// settings, these write their flags as explicit true or false and never remove a key. Each call
// edits the options map it is given (the card's map at the time of the write).

inline constexpr int kMinAttachmentCount = 1;
inline constexpr int kMaxAttachmentCount = 9;

// "maxCount" as the settings show it: 1 when absent or not a number, clamped to 1..9.
int attachmentMaxCount(const Json& options);

// "displayStyle" as the settings show it: "list" when it is exactly "list", otherwise "grid".
QString attachmentDisplayStyle(const Json& options);

// Sets "maxCount" to `count` (clamped to 1..9) and, for an image field, re-sanitises "gridType"
// for the stored display style and the new count. The default attachments stay as they are:
// cutDefaultAttachmentsToMaxCount drops those beyond the count once the count is settled.
void setAttachmentMaxCount(Json& options, FormFieldType type, int count);

// Rewrites the type's default-attachment list (read as the type reads it, so entries that do not
// read or suit the type go) with only its first "maxCount" entries. Answers whether the stored
// value changed.
bool cutDefaultAttachmentsToMaxCount(Json& options, FormFieldType type);

// Sets "displayStyle" to `style` and re-sanitises "gridType" for it and the stored count.
void setAttachmentDisplayStyle(Json& options, const QString& style);

// Flips a flag that is on only while it is true: true becomes false, anything else true.
void flipOptionOnWhenTrue(Json& options, const std::string& key);
// Flips a flag that is on unless it is false: false becomes true, anything else false.
void flipOptionOnUnlessFalse(Json& options, const std::string& key);

// "allowDefaultEdits" flipped (on unless false): the same for every editor of default pictures.
void toggleAllowDefaultEditsOption(Json& options);

}  // namespace sk
