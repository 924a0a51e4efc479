#pragma once

#include "domain/common/json.h"
#include "domain/entities/form_note.h"

#include <optional>

namespace sk {

// {"schemaVersion", "blocks": [...]}, blocks written as they are. An image block writes "id",
// "type", "state" (only when not ready), the hashes, "mimeType" and the sizes when present, and
// "altText" and "caption" trimmed when not blank; a spacer writes its clamped height.
Json formNoteToJson(const FormNote& note);
Json formNoteBlockToJson(const FormNoteBlock& block);

// Reads a note leniently: entries that are not objects or give no block are dropped. Throws
// JsonError when "blocks" is neither an array nor absent, when "schemaVersion" is present
// and not a number, or when an image block's sizes are present and not numbers.
FormNote formNoteFromJson(const Json& json);

// None without a non-blank "id" or a known "type". An image block keeps only SHA-256 hex
// hashes; without a stored "state" it is ready when its hash, MIME type and sizes are all
// present, else empty.
std::optional<FormNoteBlock> formNoteBlockFromJson(const Json& json);

}  // namespace sk
