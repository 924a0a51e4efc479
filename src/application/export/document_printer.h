#pragma once

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

namespace sk {

// Prints a finished PDF through the desktop's print dialog. Only the window toolkit can show it,
// so its form over Qt Print Support lives with the widgets and the program hands it in when it
// starts. Main thread only.
class DocumentPrinter {
public:
    virtual ~DocumentPrinter() = default;

    // Opens the print dialog for the document named `documentName` ("Attendance-2025-03-04-...pdf")
    // and prints every page of `pdf` as it is, whatever paper the dialog chose (A4 until the
    // teacher picks another). True when it was printed, false when the dialog was closed.
    virtual QCoro::Task<bool> printPdf(QString documentName, QByteArray pdf) = 0;
};

}  // namespace sk
