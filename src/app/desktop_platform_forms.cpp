#include "app/desktop_platform_forms.h"

#include "state/providers/export_providers.h"
#include "state/providers/maintenance_providers.h"

#include <QDir>

namespace sk {

namespace {

// Shared exports wait in the program's own temporary folder, where clearing them touches nothing
// else; none without a temporary folder.
QString shareFolderOf(const AppDirectories& directories) {
    const QString temporary = directories.getAppTemporaryDirectory();
    return temporary.isEmpty() ? QString() : QDir(temporary).filePath(QStringLiteral("share"));
}

}  // namespace

DesktopPlatformForms::DesktopPlatformForms(DesktopSeam& desktop, const AppDirectories& directories,
                                           DesktopShareSheet::UrlOpener openUrl)
    : saveDialog_(desktop), printer_(desktop), shareSheet_(desktop, shareFolderOf(directories), std::move(openUrl)) {}

std::vector<ProviderOverride> DesktopPlatformForms::overrides() {
    return {exportSaveDialogProvider.overrideWith(saveDialog_),
            documentPrinterProvider.overrideWith(printer_),
            exportShareSheetProvider.overrideWith(shareSheet_),
            statisticsChartCaptureProvider.overrideWith(chartCapture_),
            toolkitImageCachesProvider.overrideWith(imageCaches_)};
}

}  // namespace sk
