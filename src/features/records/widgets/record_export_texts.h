#pragma once

#include "application/export/export_format.h"

#include <QCoreApplication>
#include <QString>

namespace sk {

// The texts of the record export sheet that are worked out from values or asked for by name, in
// the installed language.
class RecordExportTexts {
    Q_DECLARE_TR_FUNCTIONS(RecordExportTexts)
public:
    // "1 record" / "3 records", "1 student" / "40 students", "1 template" / "3 templates"; the
    // count 0 takes the plural form.
    static QString recordCount(qsizetype count);
    static QString studentCount(qsizetype count);
    static QString templateCount(qsizetype count);

    static QString formatTitle(ExportFormat format);
    static QString formatDescription(ExportFormat format);

    // "Saved to: " + the path.
    static QString savedTo(const QString& path);
    // The number of warnings and " warning(s)", in English in both languages.
    static QString warningCount(qsizetype count);
    // The error card's title, and the message of a failure that says nothing a teacher can use.
    static QString unexpectedError();
};

}  // namespace sk
