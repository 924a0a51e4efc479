#pragma once

#include "application/export/pdf/element.h"
#include "application/export/pdf/record_attachment_export_data.h"
#include "domain/entities/form_field.h"

#include <optional>
#include <vector>

namespace sk {

// The pictures of image and file-and-images fields in a record's PDF. Attachments whose image
// could not be decoded are left out.

// The body of an image field under its label: its images in a grid that wraps at the content
// width, each with its file name and caption as the field asks. "No images attached" without
// attachments (a 56 pt blank for a custom footer picture slot), "Images could not be embedded"
// when none could be drawn.
pdf::Element imageGridBody(const FormField& field, const std::vector<AttachmentWithBlob>& fieldAttachments,
                           const RecordAttachmentExportData& attachments, double contentWidth);

// The free space an image field with at least two images (not full width) needs before it starts,
// so that it does not begin near the bottom of a page: its label, description and image rows,
// within 220..620 pt. None for any other field.
std::optional<double> imageBlockMinimumFreeSpace(const FormField& field,
                                                 const std::vector<AttachmentWithBlob>& fieldAttachments,
                                                 double contentWidth);

// An image as tall as it is drawn across `width`: 240 pt when its size is unknown, else within
// 80..280 pt.
double fullWidthImageHeight(const std::optional<ImagePixelSize>& size, double width);

// A full-width image field: label, description, then one element per image across the content.
std::vector<pdf::Element> fullWidthImageFieldElements(const FormField& field,
                                                      const RecordAttachmentExportData& attachments,
                                                      double contentWidth);

// A file-and-images field: label, description, then its images across the content width and the
// pages of its PDFs in frames.
std::vector<pdf::Element> mixedFieldElements(const FormField& field, const RecordAttachmentExportData& attachments,
                                             double contentWidth);

}  // namespace sk
