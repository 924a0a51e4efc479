#pragma once

#include "domain/entities/form_field.h"

#include <QString>

#include <optional>

namespace sk {

// The per-record header and footer artwork a teacher may pick while filling, when the template
// allows it. The ids are the keys the picked images are attached under.
inline const QString kPageArtworkRuntimeHeaderImageFieldId =
    QStringLiteral("__page_artwork_runtime_header_image__");
inline const QString kPageArtworkRuntimeFooterImageFieldId =
    QStringLiteral("__page_artwork_runtime_footer_image__");

// The crop ratios (width / height) of the artwork bands on the page.
inline constexpr double kPageArtworkHeaderCropAspectRatio = 827.0 / 164.0;
inline constexpr double kPageArtworkFooterCropAspectRatio = 1654.0 / 153.0;

// An optional single-image field that keeps the picked bytes as they are and crops to the ratio.
FormField buildPageArtworkRuntimeField(double cropAspectRatio, const std::optional<QString>& description,
                                       const QString& id, const QString& label);

// "Header image" and "Footer image", with their fixed ids and ratios and no description.
FormField buildHeaderPageArtworkRuntimeField();
FormField buildFooterPageArtworkRuntimeField();

}  // namespace sk
