#pragma once

#include "state/archive/archive_bulk_export_controller.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>

namespace sk {

// The texts of the archive tools' pages that are worked out from values, in the installed language.
class ArchiveTexts {
    Q_DECLARE_TR_FUNCTIONS(ArchiveTexts)
public:
    // "12 fields" under a form's title.
    static QString fieldCount(qsizetype count);
    // What the bulk export says when it is done or failed unexpectedly.
    static ArchiveBulkExportTexts bulkExport();
};

}  // namespace sk
