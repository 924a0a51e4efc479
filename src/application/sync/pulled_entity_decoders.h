#pragma once

#include "application/sync/scanned_payload.h"
#include "core/time/clock.h"
#include "domain/common/json.h"
#include "domain/entities/app_state/account_profile_photo.h"
#include "domain/entities/app_state/school_logo.h"
#include "domain/entities/attachment.h"
#include "domain/entities/class_group.h"
#include "domain/entities/form_template.h"
#include "domain/entities/group.h"
#include "domain/entities/record_entry.h"
#include "domain/entities/saved_record.h"
#include "domain/entities/transit/transit_sheet.h"
#include "domain/entities/transit/transit_table.h"

#include <QByteArray>

#include <optional>

namespace sk {

// The teaching entities as the payloads that other devices pushed describe them, read back key by
// key from what the program's own sync payload writers produce. Each decoder is a pure function of
// the payload (the template's also of the stored template); a value of the wrong JSON type, a
// missing required text or a list item that must be a map and is not throws JsonError, and so
// fails the pulled page. Missing optional keys and unparsable times take their defaults (a time:
// the clock's present time). Times are UTC.

ClassGroup decodePulledClassGroup(const Json& payload, const Clock& clock);
Student decodePulledStudent(const Json& payload, const Clock& clock);
// The same student from the payload's members read from its text, where that reading is sure of
// them (PulledPayloadReader); none otherwise, and the payload is then to be decoded as its value.
std::optional<Student> decodePulledStudent(const ScannedPayload& payload, const Clock& clock);
Group decodePulledGroup(const Json& payload, const Clock& clock);

// `stored`, when given, fills every key the payload lacks (or holds null); the images never travel
// and always come from it. Without it the keys take a new template's defaults.
FormTemplate decodePulledFormTemplate(const Json& payload, const Clock& clock,
                                      const std::optional<FormTemplate>& stored = std::nullopt);
// One item of a template's "fields"; always with an explicit requiredness (from "requiredness",
// else resolved from the legacy "required" flag and the type) and no legacy flag. The options are
// taken as they arrive: the caller sanitises them.
FormField decodePulledFormField(const Json& item, const Clock& clock);
// Whether the payload lacks the header or the footer artwork flag, which the stored template
// then keeps.
bool pulledTemplateOmitsArtworkFlags(const Json& payload);

RecordEntry decodePulledRecordEntry(const Json& payload, const Clock& clock);
// Through RecordParser::parseRecord; what it rejects throws StateError with its text.
SavedRecord decodePulledSavedRecord(const Json& payload);
AttachmentLink decodePulledAttachmentLink(const Json& payload, const Clock& clock);

// A pulled blob: its row with the hash and length as the payload states them (the attachment store
// checks them against the bytes), the bytes and the thumbnail bytes.
struct PulledAttachmentBlob {
    AttachmentBlob blob;
    QByteArray bytes;
    std::optional<QByteArray> thumbnailBytes;
    bool operator==(const PulledAttachmentBlob&) const = default;
};
// Throws StateError "Attachment blob payload missing bytesBase64" when the bytes are missing or
// empty, and JsonError for base64 that does not decode.
PulledAttachmentBlob decodePulledAttachmentBlob(const Json& payload, const Clock& clock);

TransitTable decodePulledTransitTable(const Json& payload, const Clock& clock);
TransitSheet decodePulledTransitSheet(const Json& payload, const Clock& clock);

// The "value" of a pulled "school_logo" and "account_profile_photo" (and of the legacy profile's
// members): hashes as their text forms (none when absent), the photo's "selectedSource" "custom"
// or "online" (anything else is none), times as above.
SchoolLogo decodePulledSchoolLogo(const Json& value, const Clock& clock);
AccountProfilePhoto decodePulledAccountProfilePhoto(const Json& value, const Clock& clock);

}  // namespace sk
