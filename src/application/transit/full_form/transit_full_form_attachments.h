#pragma once

#include "domain/entities/form_template.h"

namespace sk {

// The starter forms keep a picture field and a file field side by side under one label ("EVIDENS",
// "RPH (RANCANGAN PENGAJARAN HARIAN)", "INSTRUMEN", "LAPORAN VISUAL"); a full form shows each such
// pair as one attachment field. A picture field directly followed by a file field of the same
// label (both trimmed and upper-cased) becomes a `fileAndImages` field that keeps the picture
// field's id and options, with: the larger "maxCount", the file field's "allowedExtensions" (else
// ["pdf"]), "defaultAttachments" of the pictures then the files, "allowDefaultEdits" false when
// either says false, "cameraCapture" on, "captionsEnabled" only when the pictures had it,
// "hideIfEmptyInExport" when either had it. The file field goes; every other field stays as it
// was. Every field's order is then its position.
FormTemplate normalizeTransitFullFormAttachmentFields(FormTemplate formTemplate);

// A statistics field of a starter form that counts nothing yet is connected to the form's first
// class selector (frozen under its label), so that the full form counts the column's choices.
FormTemplate connectTransitFullFormStatistics(FormTemplate formTemplate);

}  // namespace sk
