/*
 * Names the printer and sets it to A4 before building the print dialog on it, so the dialog starts
 * from those settings.
 */
#include "ui/documents/module/qt_paper_printer.h"

#include <QPageSize>

namespace sk {

QtPaperPrinter::QtPaperPrinter(const QString& documentName, QWidget* dialogParent)
    : printer_(QPrinter::HighResolution) {
    printer_.setDocName(documentName);
    printer_.setPageSize(QPageSize(QPageSize::A4));
    dialog_.emplace(&printer_, dialogParent);
    dialog_->setWindowTitle(documentName);
}

}  // namespace sk
