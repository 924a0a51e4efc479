/*
 * Places the inherited image store in its own folder directly under the data folder.
 */
#include "application/assets/form_note_asset_service.h"

#include "data/locations/app_directories.h"

namespace sk {

FormNoteAssetService::FormNoteAssetService(const QString& appDataDirectory)
    : ImageAssetStore(appDataDirectory + QLatin1Char('/') + app_data_folder::formNoteAssets) {}

}  // namespace sk
