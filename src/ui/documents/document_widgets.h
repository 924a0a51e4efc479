#pragma once

#include "ui/documents/paper_printer.h"
#include "ui/documents/pdf_pages_view.h"
#include "ui/statistics/statistics_chart_drawing.h"

#include <QString>

#include <memory>

class QWidget;

namespace sk {

// The widgets that need Qt PDF, Qt Charts or Qt Print Support, made by the document module
// (application/documents/document_module.h) so that the program maps those libraries only once a
// screen first needs one of them. Main thread.
class DocumentWidgets {
public:
    // The pages view with `pageMargin` pixels around and between the pages.
    virtual std::unique_ptr<PdfPagesView> makePdfPagesView(int pageMargin, QWidget* parent) const = 0;
    // A printer set to A4 with the document's name, its dialog belonging to `dialogParent`.
    virtual std::unique_ptr<PaperPrinter> makePaperPrinter(const QString& documentName, QWidget* dialogParent) const = 0;
    virtual QWidget* makeBarChart(const StatisticsBarChartDrawing& drawing, QWidget* parent) const = 0;
    virtual QWidget* makeRingChart(const StatisticsRingChartDrawing& drawing, QWidget* parent) const = 0;

protected:
    ~DocumentWidgets() = default;
};

// The document module's widgets; null when the module is missing (the module's loader logs it).
const DocumentWidgets* documentWidgets();

}  // namespace sk
