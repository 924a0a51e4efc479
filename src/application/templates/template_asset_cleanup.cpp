#include "application/templates/template_asset_cleanup.h"

namespace sk {

Result<Unit, ImageAssetError> cleanupOrphanedCustomHeaderImages(FormTemplateRepository& templates,
                                                               const ImageAssetStore& headerImages) {
    const auto live = templates.getAllIncludingArchived();
    if (live.isFailure()) return Success(Unit{});
    QSet<QString> display;
    QSet<QString> thumbnails;
    for (const FormTemplate& formTemplate : live.value()) {
        for (const HeaderImageAsset& asset : formTemplate.customHeaderSettings.imageAssets()) {
            display.insert(asset.sha256);
            if (asset.thumbnailSha256 && !asset.thumbnailSha256->isEmpty()) thumbnails.insert(*asset.thumbnailSha256);
        }
    }
    return headerImages.cleanupUnreferencedAssets(display, thumbnails);
}

void FormNoteImageNames::add(const FormNote& note) {
    display.unite(note.referencedDisplayAssetSha256s());
    thumbnails.unite(note.referencedThumbnailAssetSha256s());
}

Result<Unit, ImageAssetError> cleanupOrphanedFormNoteImages(FormTemplateRepository& templates,
                                                           const ImageAssetStore& noteImages,
                                                           const FormNoteImageNames& alsoKept) {
    const auto live = templates.getAllIncludingArchived();
    if (live.isFailure()) return Success(Unit{});
    FormNoteImageNames named = alsoKept;
    for (const FormTemplate& formTemplate : live.value()) named.add(formTemplate.formNote);
    return noteImages.cleanupUnreferencedAssets(named.display, named.thumbnails);
}

}  // namespace sk
