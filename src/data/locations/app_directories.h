#pragma once

#include "data/locations/platform_directories.h"
#include "domain/common/result.h"

#include <QLatin1String>
#include <QString>

namespace sk {

// Why no folder could serve for the program's data; the message names the folder and the reason.
struct AppDirectoryError {
    QString message;
    bool operator==(const AppDirectoryError&) const = default;
};

QString toText(const AppDirectoryError& error);

// Sub-folders of the application data directory that the attachment store and the image
// assets keep their files in, and the one deleted files wait in for their removal (DataFolderTrash).
namespace app_data_folder {
inline constexpr QLatin1String attachments("attachments");
inline constexpr QLatin1String trash("trash");
inline constexpr QLatin1String thumbnails("thumbnails");
inline constexpr QLatin1String customHeaderAssets("custom_header_assets");
inline constexpr QLatin1String formNoteAssets("form_note_assets");
}  // namespace app_data_folder

// Where everything the program stores on the device lives: the folder "vaso_ledger" in the
// per-user application support folder, and the move of store files that earlier builds left in
// the documents folder. Holds no state but the platform it asks: every call works its answer
// out again, so calls may repeat and overlap. Synchronous; meant for start-up, before the box
// store opens. Paths are absolute and use "/" as separator.
class AppDirectories {
public:
    // `platform` must outlive this object.
    explicit AppDirectories(const PlatformDirectories& platform) : platform_(platform) {}

    // The application data directory, created with its parents when missing. When the platform
    // has no application support folder, the first usable of $APPDATA, $LOCALAPPDATA, the
    // temporary folder and the current folder is the base instead. Fails when no base is usable
    // or the directory cannot be created; start-up cannot go on without it.
    Result<QString, AppDirectoryError> getAppDataDirectory() const;

    // `name` inside the application data directory, created when missing. `name` is one folder
    // name (no separators, not "." or ".."); anything else fails.
    Result<QString, AppDirectoryError> getAppDataSubdirectory(const QString& name) const;

    // The program's own folder in the system temporary folder, one per user,
    // "vaso_ledger_temp-<user id>" (programTemporaryFolder: made with mode 0700, refused when it
    // is a link or not the user's): its temporary files go there, so that measuring or clearing
    // them never touches other programs' or other users' files. Not "vaso_ledger", which is the
    // data directory itself when the temporary folder is the base. Empty when the platform has no
    // temporary folder or the folder is refused: nothing may be written there then.
    QString getAppTemporaryDirectory() const;

    // Moves each "*.borv" and "*.lock" file directly in the legacy folder (the documents folder)
    // into the application data directory, logging "migrated <name> to <path>" for each. A file
    // the data directory already holds is never replaced: the legacy one is renamed aside in
    // its folder (to "<name>.legacy", or "<name>.legacy-<n>" when that is taken) with a warning,
    // so that no store file is left to move again. A file that cannot be moved is logged and
    // skipped; it is tried again at the next start. Fails when a directory cannot be found or
    // the legacy folder cannot be listed.
    Result<Unit, AppDirectoryError> migrateLegacyBorvData() const;

    // True when the legacy folder is missing or holds no "*.borv" or "*.lock" file directly.
    // Fails when the legacy folder cannot be found or listed.
    Result<bool, AppDirectoryError> verifyNoLegacyBorvFiles() const;

private:
    Result<QString, AppDirectoryError> getBaseDirectory() const;
    Result<QString, AppDirectoryError> fallbackBaseDirectory() const;
    QString directoryFromEnvironment(const char* name) const;
    Result<QString, AppDirectoryError> legacyBorvDirectory() const;

    const PlatformDirectories& platform_;
};

}  // namespace sk
