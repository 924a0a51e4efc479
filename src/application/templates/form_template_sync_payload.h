#pragma once

#include "core/time/clock.h"
#include "domain/common/json.h"
#include "domain/entities/form_template.h"

#include <QString>

namespace sk {

// The outbox kind of a form template.
inline const QString kFormTemplateEntityKind = QStringLiteral("form_template");

// What online sync sends of a template: the members of its stored JSON form (formTemplateToJson,
// whose "color" is sent as "colorValue"), with keys in this order: "id", "title", "code",
// "description", "colorValue" (ARGB32), "formNote", "fields" (formFieldToJson of each, in field
// order), "tags", "version", "archived", "isPinned", "authorDeviceId", "authorName",
// "revisionHistory", the header values from "headerEnabled" to "headerDividerColorValue", the
// footer values from "footerEnabled" to "footerDividerColorValue", "pageNumbersEnabled",
// "showFormTitleInPdf", "backgroundStartColorValue", "backgroundEndColorValue",
// "headerHeightPt", "footerHeightPt", "oneLineExportHeightPt", "createdAt", "updatedAt",
// "deletedAt". An optional value that is absent is left out; times are UTC ISO-8601 texts. The
// header and footer images stay on the device. The receiving devices read the same keys, so they
// never change.
Json formTemplateSyncPayload(const FormTemplate& formTemplate);

// Reads a payload of that form back as leniently as a stored template is read
// (formTemplateFromJson), ignoring keys it does not know: a template without images whose
// settings are sanitised, as every stored one's are, reads back equal. Throws JsonError where
// that reader does.
FormTemplate formTemplateFromSyncPayload(const Json& payload, const Clock& clock);

}  // namespace sk
