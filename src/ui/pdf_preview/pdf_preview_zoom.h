#pragma once

#include <QByteArray>
#include <QString>

#include <array>

namespace sk {

// The zoom steps of the PDF preview, smallest first; the first and last are its zoom limits.
inline constexpr std::array<double, 9> kPdfPreviewZoomSteps{0.4, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
inline constexpr double kPdfPreviewMinZoom = kPdfPreviewZoomSteps.front();
inline constexpr double kPdfPreviewMaxZoom = kPdfPreviewZoomSteps.back();

// The step at the index, the index clamped to the steps (12 gives 4.0, -1 gives 0.4).
double pdfPreviewZoomStep(int index);

// The zoom a new document opens at: the zoom that fits a page's width into the view times the step at
// the index, kept within the limits.
double pdfPreviewInitialZoom(double fitZoom, int initialStepIndex);

// Whether the buttons may zoom further: only once the document is ready, and only while the
// zoom is more than 0.001 inside the limit.
bool pdfPreviewCanZoomIn(bool ready, double zoom);
bool pdfPreviewCanZoomOut(bool ready, double zoom);

// The next step above (below) the zoom, or the limit when none is left.
double pdfPreviewZoomedIn(double zoom);
double pdfPreviewZoomedOut(double zoom);

// The document's name for the viewer: "pdf-preview-" and the lower-case hexadecimal SHA-1 of the
// bytes, so the same content always has the same name.
QString pdfPreviewSourceName(const QByteArray& bytes);

}  // namespace sk
