/*
 * Turns a form template into the JSON object used for sync, and back again. Both directions pass
 * through the template's stored JSON form and walk the same key list, so a member whose key is not
 * in that list is lost both ways. The one key that differs between the two forms is translated by
 * a shared helper, and the images are taken off before writing.
 */
#include "application/templates/form_template_sync_payload.h"

#include "domain/common/json_reader.h"
#include "domain/entities/form_template_json.h"

#include <array>
#include <string_view>

namespace sk {
namespace {

// The payload's keys in their order. Each value is the member's value in the template's stored
// JSON form, where the colour alone has another name.
constexpr std::array<const char*, 44> kPayloadKeys{
    "id", "title", "code", "description", "colorValue", "formNote", "fields", "tags", "version", "archived",
    "isPinned", "authorDeviceId", "authorName", "revisionHistory",
    "headerEnabled", "customHeaderEnabled", "headerImagePickEnabled", "customHeaderSettings", "headerFirstPageOnly",
    "headerDividerEnabled", "headerPaddingEnabled", "headerPaddingPx", "headerDividerLengthPercent",
    "headerDividerColorValue",
    "footerEnabled", "customFooterEnabled", "footerImagePickEnabled", "customFooterSettings", "footerFirstPageOnly",
    "footerDividerEnabled", "footerPaddingEnabled", "footerPaddingPx", "footerDividerLengthPercent",
    "footerDividerColorValue",
    "pageNumbersEnabled", "showFormTitleInPdf", "backgroundStartColorValue", "backgroundEndColorValue",
    "headerHeightPt", "footerHeightPt", "oneLineExportHeightPt", "createdAt", "updatedAt", "deletedAt"};

constexpr const char* kPayloadColorKey = "colorValue";
constexpr const char* kStoredColorKey = "color";

// Compares the texts, as comparing two pointers would depend on where equal literals are placed.
// "colorValue" gives "color", while "title" gives "title".
const char* storedKeyOf(const char* payloadKey) {
    return std::string_view(payloadKey) == kPayloadColorKey ? kStoredColorKey : payloadKey;
}

}  // namespace

Json formTemplateSyncPayload(const FormTemplate& formTemplate) {
    // Works on a copy, so the caller's template keeps its images while the JSON built here never
    // holds them.
    FormTemplate withoutImages = formTemplate;
    withoutImages.headerImage.reset();
    withoutImages.footerImage.reset();
    const Json stored = formTemplateToJson(withoutImages);
    Json payload = Json::object();
    for (const char* key : kPayloadKeys) {
        if (const Json& value = jsonMember(stored, storedKeyOf(key)); !value.is_null()) payload[key] = value;
    }
    return payload;
}

FormTemplate formTemplateFromSyncPayload(const Json& payload, const Clock& clock) {
    Json stored = Json::object();
    for (const char* key : kPayloadKeys) {
        // A null counts as absent, and unlisted keys are dropped before the reader sees them.
        if (const Json& value = jsonMember(payload, key); !value.is_null()) stored[storedKeyOf(key)] = value;
    }
    return formTemplateFromJson(stored, clock);
}

}  // namespace sk
