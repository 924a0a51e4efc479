#pragma once

#include "ui/documents/paper_printer.h"

#include <QPrintDialog>
#include <QPrinter>

#include <optional>

namespace sk {

// A high-resolution QPrinter set to A4, and the QPrintDialog that chooses it.
class QtPaperPrinter final : public PaperPrinter {
public:
    QtPaperPrinter(const QString& documentName, QWidget* dialogParent);

    QDialog& dialog() override { return *dialog_; }
    QPagedPaintDevice& paper() override { return printer_; }
    int resolution() const override { return printer_.resolution(); }

private:
    QPrinter printer_;
    // Made once the printer is set up, as it reads the printer's settings.
    std::optional<QPrintDialog> dialog_;
};

}  // namespace sk
