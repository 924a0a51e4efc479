#pragma once

#include "data/locations/app_directories.h"
#include "state/providers/kit/provider_container.h"
#include "ui/statistics/statistics_chart_card_capture.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/platform/desktop_export_save_dialog.h"
#include "ui/widgets/platform/desktop_share_sheet.h"
#include "ui/widgets/platform/qt_document_printer.h"
#include "ui/widgets/platform/qt_image_caches.h"

#include <vector>

namespace sk {

// The desktop's forms of what only the window toolkit can do: for the exports, ask where a file
// goes, print, share, draw a chart (the fill screen's chart card, off screen); for clearing the
// cache, drop the pictures kept in memory. The program and
// the start-up test put the same ones in the container. `desktop` must outlive them, and they the
// container. `openUrl` opens the share
// folder and the e-mail of a share (the desktop's own opener unless a test answers it).
class DesktopPlatformForms {
public:
    DesktopPlatformForms(DesktopSeam& desktop, const AppDirectories& directories,
                         DesktopShareSheet::UrlOpener openUrl = {});

    // The overrides of the providers that stand for them.
    std::vector<ProviderOverride> overrides();

private:
    DesktopExportSaveDialog saveDialog_;
    QtDocumentPrinter printer_;
    DesktopShareSheet shareSheet_;
    StatisticsChartCardCapture chartCapture_;
    QtImageCaches imageCaches_;
};

}  // namespace sk
