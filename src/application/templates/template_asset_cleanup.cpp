/*
 * Removes image files that nothing refers to any more. The names in use are gathered from the
 * templates and, when given, the saved records' snapshots; names the caller wants spared are
 * added, and the image store removes the rest. Header and note images share this path and differ
 * just in which member of an owner is read. When the owners cannot be read, no file is touched.
 */
#include "application/templates/template_asset_cleanup.h"

#include "data/repositories/saved_record_repository.h"

namespace sk {
namespace {

// The names every owner gives through `add`; none when the templates or the records cannot be read.
template <class AddNames>
std::optional<TemplateImageNames> namesOfOwners(const TemplateImageOwners& owners, AddNames add) {
    const auto templates = owners.templates.getAllIncludingDeleted();
    // None is not the same as an empty set: an empty set says that no image is named, and would
    // let the clean-up remove them all.
    if (templates.isFailure()) return std::nullopt;
    TemplateImageNames named;
    for (const FormTemplate& formTemplate : templates.value()) add(named, formTemplate);
    if (owners.records) {
        const auto records = owners.records->getAllIncludingDeleted();
        if (records.isFailure()) return std::nullopt;
        // A snapshot is read through the same `add` as a template, so it must have the same header
        // and note members.
        for (const auto& record : records.value()) add(named, record->templateSnapshot);
    }
    return named;
}

Result<Unit, ImageAssetError> removeUnnamed(const std::optional<TemplateImageNames>& named,
                                            const ImageAssetStore& store, const TemplateImageNames& alsoKept) {
    // Unknown names count as success with nothing removed, so an unreadable repository is not
    // reported as an image error.
    if (!named) return Success(Unit{});
    TemplateImageNames kept = *named;
    // If owners name A and B and the caller keeps C, then A, B and C stay and a file D goes.
    kept.display.unite(alsoKept.display);
    kept.thumbnails.unite(alsoKept.thumbnails);
    return store.cleanupUnreferencedAssets(kept.display, kept.thumbnails);
}

}  // namespace

void TemplateImageNames::add(const CustomHeaderSettings& header) {
    for (const HeaderImageAsset& asset : header.imageAssets()) {
        display.insert(asset.sha256);
        // The thumbnail is optional, and an empty name is not added as if it were a file.
        if (asset.thumbnailSha256 && !asset.thumbnailSha256->isEmpty()) thumbnails.insert(*asset.thumbnailSha256);
    }
}

void TemplateImageNames::add(const FormNote& note) {
    display.unite(note.referencedDisplayAssetSha256s());
    thumbnails.unite(note.referencedThumbnailAssetSha256s());
}

std::optional<TemplateImageNames> TemplateImageOwners::customHeaderImages() const {
    return namesOfOwners(*this, [](TemplateImageNames& named, const auto& owner) { named.add(owner.customHeaderSettings); });
}

std::optional<TemplateImageNames> TemplateImageOwners::formNoteImages() const {
    return namesOfOwners(*this, [](TemplateImageNames& named, const auto& owner) { named.add(owner.formNote); });
}

Result<Unit, ImageAssetError> cleanupOrphanedCustomHeaderImages(const TemplateImageOwners& owners,
                                                               const ImageAssetStore& headerImages,
                                                               const TemplateImageNames& alsoKept) {
    return removeUnnamed(owners.customHeaderImages(), headerImages, alsoKept);
}

Result<Unit, ImageAssetError> cleanupOrphanedFormNoteImages(const TemplateImageOwners& owners,
                                                           const ImageAssetStore& noteImages,
                                                           const TemplateImageNames& alsoKept) {
    return removeUnnamed(owners.formNoteImages(), noteImages, alsoKept);
}

}  // namespace sk
