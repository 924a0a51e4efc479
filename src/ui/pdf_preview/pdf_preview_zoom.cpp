/*
 * Works out the zoom arithmetic of the PDF preview and the name its content is known by. The
 * functions keep no state; the caller passes the current zoom and applies the result.
 */
#include "ui/pdf_preview/pdf_preview_zoom.h"

#include <QCryptographicHash>

#include <algorithm>

namespace sk {
namespace {

// Tolerance for rounding: 0.9995 counts as 1.0, so zooming in from it gives 1.25.
constexpr double kEdge = 0.001;

}  // namespace

double pdfPreviewZoomStep(int index) {
    return kPdfPreviewZoomSteps[static_cast<std::size_t>(std::clamp(index, 0, int(kPdfPreviewZoomSteps.size()) - 1))];
}

// A fit of 2.0 at step index 8 gives 8.0, which is cut to 4.0.
double pdfPreviewInitialZoom(double fitZoom, int initialStepIndex) {
    return std::clamp(fitZoom * pdfPreviewZoomStep(initialStepIndex), kPdfPreviewMinZoom, kPdfPreviewMaxZoom);
}

bool pdfPreviewCanZoomIn(bool ready, double zoom) { return ready && zoom < kPdfPreviewMaxZoom - kEdge; }
bool pdfPreviewCanZoomOut(bool ready, double zoom) { return ready && zoom > kPdfPreviewMinZoom + kEdge; }

double pdfPreviewZoomedIn(double zoom) {
    for (const double step : kPdfPreviewZoomSteps)
        if (step > zoom + kEdge) return step;
    return kPdfPreviewMaxZoom;
}

double pdfPreviewZoomedOut(double zoom) {
    // Searched from the largest down, so the first match is the nearest: 1.1 gives 1.0.
    for (auto it = kPdfPreviewZoomSteps.rbegin(); it != kPdfPreviewZoomSteps.rend(); ++it)
        if (*it < zoom - kEdge) return *it;
    return kPdfPreviewMinZoom;
}

QString pdfPreviewSourceName(const QByteArray& bytes) {
    return QStringLiteral("pdf-preview-") +
           QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

}  // namespace sk
