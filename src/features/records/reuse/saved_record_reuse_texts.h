#pragma once

#include <QCoreApplication>

namespace sk {

// The translation context of the reuse flow's texts: SavedRecordReuseTexts::tr("...").
class SavedRecordReuseTexts {
    Q_DECLARE_TR_FUNCTIONS(SavedRecordReuseTexts)
};

}  // namespace sk
