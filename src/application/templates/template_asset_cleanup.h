#pragma once

#include "application/assets/image_asset_store.h"
#include "data/repositories/form_template_repository.h"
#include "domain/common/result.h"
#include "domain/entities/custom_header_settings.h"
#include "domain/entities/form_note.h"

#include <QSet>
#include <QString>

namespace sk {

// The template image files something names: display files and thumbnails by their own hashes.
struct TemplateImageNames {
    QSet<QString> display;
    QSet<QString> thumbnails;

    // Adds the images of the note's ready image blocks.
    void add(const FormNote& note);
    // Adds the images of the header's image blocks, visible or not.
    void add(const CustomHeaderSettings& header);
};

// Removes the template images that no live template (archived ones included) names any more:
// the custom header images, named by the image blocks of each template's header settings, and
// the form note images, named by the ready image blocks of each note. A display file and its
// thumbnail are kept by their own hashes. When the templates cannot be read nothing is deleted
// and the call succeeds; a failure of the image store is returned. An image stored for a template
// that is not saved yet counts as unnamed, unless it is in `alsoKept` (the images of working copies
// still open). Main thread only.
Result<Unit, ImageAssetError> cleanupOrphanedCustomHeaderImages(FormTemplateRepository& templates,
                                                               const ImageAssetStore& headerImages,
                                                               const TemplateImageNames& alsoKept = {});
Result<Unit, ImageAssetError> cleanupOrphanedFormNoteImages(FormTemplateRepository& templates,
                                                           const ImageAssetStore& noteImages,
                                                           const TemplateImageNames& alsoKept = {});


}  // namespace sk
