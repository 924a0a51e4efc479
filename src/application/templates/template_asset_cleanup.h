#pragma once

#include "application/assets/image_asset_store.h"
#include "data/repositories/form_template_repository.h"
#include "domain/common/result.h"
#include "domain/entities/custom_header_settings.h"
#include "domain/entities/form_note.h"

#include <QSet>
#include <QString>

#include <optional>

namespace sk {

class SavedRecordRepository;

// The template image files something names: display files and thumbnails by their own hashes.
struct TemplateImageNames {
    QSet<QString> display;
    QSet<QString> thumbnails;

    // Adds the images of the note's ready image blocks.
    void add(const FormNote& note);
    // Adds the images of the header's image blocks, visible or not.
    void add(const CustomHeaderSettings& header);
};

// Where template images are named: every stored template, soft-deleted ones included (a deleted
// form can come back, and its open draft with it), and the template snapshot of every saved
// record, deleted ones included, since a record's PDF reads its header and note pictures from the
// same stores. Without `records` only the templates count.
struct TemplateImageOwners {
    FormTemplateRepository& templates;
    SavedRecordRepository* records = nullptr;

    // The images they name; none when any of them cannot be read.
    std::optional<TemplateImageNames> customHeaderImages() const;
    std::optional<TemplateImageNames> formNoteImages() const;
};

// Removes the template images that nothing names any more: the custom header images, named by
// the image blocks of header settings, and the form note images, named by the ready image blocks
// of notes. A display file and its thumbnail are kept by their own hashes. When the owners cannot
// be read nothing is deleted and the call succeeds; a failure of the image store is returned. An
// image stored for a template that is not saved yet counts as unnamed, unless it is in `alsoKept`
// (the images of working copies still open). Main thread only.
Result<Unit, ImageAssetError> cleanupOrphanedCustomHeaderImages(const TemplateImageOwners& owners,
                                                               const ImageAssetStore& headerImages,
                                                               const TemplateImageNames& alsoKept = {});
Result<Unit, ImageAssetError> cleanupOrphanedFormNoteImages(const TemplateImageOwners& owners,
                                                           const ImageAssetStore& noteImages,
                                                           const TemplateImageNames& alsoKept = {});


}  // namespace sk
