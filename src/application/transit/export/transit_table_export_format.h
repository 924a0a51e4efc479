#pragma once

#include <QString>

namespace sk {

// The files a whole transit table is exported as, in the order the export sheet offers them.
enum class TransitTableExportFormat { kfrm, pdf, xlsx };

// ".kfrm", ".pdf", ".xlsx": the file's extension, with its dot.
QString transitTableExportExtension(TransitTableExportFormat format);
// "kfrm", "pdf", "xlsx": the only extension the save dialog allows.
QString transitTableExportFilter(TransitTableExportFormat format);

}  // namespace sk
