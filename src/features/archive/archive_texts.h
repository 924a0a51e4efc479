#pragma once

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
};

}  // namespace sk
