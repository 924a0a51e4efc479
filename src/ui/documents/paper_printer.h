#pragma once

class QDialog;
class QPagedPaintDevice;

namespace sk {

// A printer of the desktop with its print dialog, made by the document module. The dialog
// chooses the printer and its settings; once it is accepted, pages are painted onto `paper()`,
// whose page starts afresh with each QPagedPaintDevice::newPage. Main thread.
class PaperPrinter {
public:
    virtual ~PaperPrinter() = default;

    virtual QDialog& dialog() = 0;
    virtual QPagedPaintDevice& paper() = 0;
    // The printer's dots per inch, in which its page layout is given in pixels.
    virtual int resolution() const = 0;
};

}  // namespace sk
