#pragma once

#include "application/export/document_printer.h"

class QWidget;

namespace sk {

class DesktopSeam;

// Prints through Qt Print Support in the document module: the desktop's print dialog (shown
// through the desktop seam, so tests answer it), then each page of the PDF rendered by Qt PDF in a
// worker and drawn onto the chosen printer's page, fitted with its proportions kept. The dialog
// belongs to the active window. Without the module nothing is printed. Main thread only.
class QtDocumentPrinter final : public DocumentPrinter {
public:
    // `desktop` must outlive the printer.
    explicit QtDocumentPrinter(DesktopSeam& desktop) : desktop_(desktop) {}

    QCoro::Task<bool> printPdf(QString documentName, QByteArray pdf) override;

private:
    DesktopSeam& desktop_;
};

}  // namespace sk
