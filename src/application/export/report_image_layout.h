#pragma once

#include "application/export/report_export_blocks.h"
#include "domain/entities/form_field.h"
#include "domain/schema/image_grid_presets.h"

namespace sk {

// How an export lays out the images of an image, file-and-images or custom footer image field,
// as plain numbers in points that the writers turn into their own elements.

// Grid fields: as many columns as the field's grid preset gives for its max count (the
// attachment count when none is set), at most one per image; cells share the width with 3 pt
// gaps but are at least 96 wide; images are as high as their cell is wide, within 100 and 220
// (one column), 180 (two) or 150 (three or more; 130 for more than four images). List fields:
// one image per row, 220 wide at most and 180 high; full-width image fields (pdfImageFullWidth):
// one per row across the whole width, 240 high. No attachments are laid out as one. Captions
// take 14 pt below each row when names or captions are shown.
ImageAttachmentLayout resolveImageAttachmentLayout(const FormField& field, int attachmentCount,
                                                           double availableWidth);

// The field's grid preset: its "gridType" for its display style and its max count (1 when none).
ImageGridTypePreset imageGridTypePresetForField(const FormField& field);

// An image or file-and-images field whose "captionsEnabled" or "imageCaption" option is true.
bool showImageCaptionsInExport(const FormField& field);
// File and file-and-images fields; image fields unless "showFileNamesInExport" is false.
bool showAttachmentNamesInExport(const FormField& field);
// A custom footer image or drawing slot: a missing picture keeps its empty space.
bool useEmptySpaceForMissingAttachmentsInExport(const FormField& field);
// An image field whose "pdfImageFullWidth" option is true.
bool useFullWidthImageLayoutInExport(const FormField& field);

}  // namespace sk
