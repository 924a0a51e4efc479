#pragma once

#include "application/assets/image_asset_store.h"

#include <QString>

namespace sk {

using StoredFormNoteImage = StoredImageAsset;

// The images inside form notes, in "form_note_assets" under the data folder. Callers prepare
// the pictures themselves (AttachmentProcessingService) and store them with storePreparedImage;
// clearAll empties the store when the teacher deletes all forms.
class FormNoteAssetService : public ImageAssetStore {
public:
    explicit FormNoteAssetService(const QString& appDataDirectory);
};

}  // namespace sk
