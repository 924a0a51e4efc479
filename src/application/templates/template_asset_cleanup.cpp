#include "application/templates/template_asset_cleanup.h"

namespace sk {

Result<Unit, ImageAssetError> cleanupOrphanedCustomHeaderImages(FormTemplateRepository& templates,
                                                               const ImageAssetStore& headerImages,
                                                               const TemplateImageNames& alsoKept) {
    const auto live = templates.getAllIncludingArchived();
    if (live.isFailure()) return Success(Unit{});
    TemplateImageNames named = alsoKept;
    for (const FormTemplate& formTemplate : live.value()) named.add(formTemplate.customHeaderSettings);
    return headerImages.cleanupUnreferencedAssets(named.display, named.thumbnails);
}

void TemplateImageNames::add(const CustomHeaderSettings& header) {
    for (const HeaderImageAsset& asset : header.imageAssets()) {
        display.insert(asset.sha256);
        if (asset.thumbnailSha256 && !asset.thumbnailSha256->isEmpty()) thumbnails.insert(*asset.thumbnailSha256);
    }
}

void TemplateImageNames::add(const FormNote& note) {
    display.unite(note.referencedDisplayAssetSha256s());
    thumbnails.unite(note.referencedThumbnailAssetSha256s());
}

Result<Unit, ImageAssetError> cleanupOrphanedFormNoteImages(FormTemplateRepository& templates,
                                                           const ImageAssetStore& noteImages,
                                                           const TemplateImageNames& alsoKept) {
    const auto live = templates.getAllIncludingArchived();
    if (live.isFailure()) return Success(Unit{});
    TemplateImageNames named = alsoKept;
    for (const FormTemplate& formTemplate : live.value()) named.add(formTemplate.formNote);
    return noteImages.cleanupUnreferencedAssets(named.display, named.thumbnails);
}

}  // namespace sk
