#pragma once

#include "domain/common/result.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

namespace sk {

// Hands a finished export to the desktop's way of sharing a file. Its form lives with the widgets
// and is handed in when the program starts. Main thread only.
class ExportShareSheet {
public:
    virtual ~ExportShareSheet() = default;

    // Shares the bytes as a file named `fileName` (already a safe file name). True when shared,
    // false when the teacher dismissed it; a failure says why it could not be offered.
    virtual QCoro::Task<Result<bool, QString>> shareFile(QString fileName, QByteArray bytes) = 0;
};

}  // namespace sk
