#include "features/archive/archive_texts.h"

namespace sk {

QString ArchiveTexts::fieldCount(qsizetype count) {
    //: Under an archived form's title; %1 counts its fields.
    return tr("%1 fields").arg(count);
}

ArchiveBulkExportTexts ArchiveTexts::bulkExport() {
    return {tr("Export completed."), tr("Unable to export this archive right now.")};
}

}  // namespace sk
