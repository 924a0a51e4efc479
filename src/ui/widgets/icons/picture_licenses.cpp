/*
 * Turns the licence note among the program's assets into one entry for the licence list; a note
 * that cannot be opened gives a warning and an empty list.
 */
#include "ui/widgets/icons/picture_licenses.h"

#include "core/logging/log.h"
#include "ui/widgets/assets/asset_locator.h"

#include <QFile>

namespace sk {

std::vector<LicenseEntry> programPictureLicenses() {
    QFile note(locateAsset(kPictureLicenseAsset));
    if (!note.open(QIODevice::ReadOnly)) {
        log(QStringLiteral("picture licence note missing path=") + kPictureLicenseAsset, QStringLiteral("Icons"),
            LogLevel::warning);
        return {};
    }
    return {LicenseEntry{{QStringLiteral("Sheet Keeper pictures"), QStringLiteral("Material Icons")},
                         licenseParagraphs(QString::fromUtf8(note.readAll()))}};
}

}  // namespace sk
