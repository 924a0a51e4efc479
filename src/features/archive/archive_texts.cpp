#include "features/archive/archive_texts.h"

namespace sk {

QString ArchiveTexts::fieldCount(qsizetype count) {
    //: Under an archived form's title; %1 counts its fields.
    return tr("%1 fields").arg(count);
}

}  // namespace sk
