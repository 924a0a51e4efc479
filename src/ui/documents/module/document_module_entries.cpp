// The document module's two entries, resolved by name when the program first needs them
// (application/documents/document_module.h). Everything else of the module stays hidden.

#include "ui/documents/document_widgets.h"
#include "ui/documents/module/qt_paper_printer.h"
#include "ui/documents/module/qt_pdf_pages_view.h"
#include "ui/documents/module/qt_pdf_reader.h"
#include "ui/documents/module/qt_statistics_charts.h"

namespace sk {
namespace {

// Connects the DocumentWidgets interface to the Qt classes, so callers need no Qt PDF, Charts or
// Print Support headers. It holds no state, which lets one const instance serve every call.
class QtDocumentWidgets final : public DocumentWidgets {
public:
    std::unique_ptr<PdfPagesView> makePdfPagesView(int pageMargin, QWidget* parent) const override {
        return std::make_unique<QtPdfPagesView>(pageMargin, parent);
    }
    std::unique_ptr<PaperPrinter> makePaperPrinter(const QString& documentName, QWidget* dialogParent) const override {
        return std::make_unique<QtPaperPrinter>(documentName, dialogParent);
    }
    QWidget* makeBarChart(const StatisticsBarChartDrawing& drawing, QWidget* parent) const override {
        return makeQtBarChart(drawing, parent);
    }
    QWidget* makeRingChart(const StatisticsRingChartDrawing& drawing, QWidget* parent) const override {
        return makeQtRingChart(drawing, parent);
    }
};

}  // namespace
}  // namespace sk

extern "C" {

// C linkage keeps the name unmangled for the lookup by name, so renaming it breaks that lookup at
// run time and not at link time. The reader is built on the first call and stays owned by the
// module.
__attribute__((visibility("default"))) const sk::PdfReader* sk_pdf_reader() {
    static const sk::QtPdfReader reader;
    return &reader;
}

// The name must match the string that documentWidgets() asks for. Callers borrow the pointer and
// must not delete it.
__attribute__((visibility("default"))) const sk::DocumentWidgets* sk_document_widgets() {
    static const sk::QtDocumentWidgets widgets;
    return &widgets;
}

}  // extern "C"
