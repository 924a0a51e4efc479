#pragma once

#include <QCoreApplication>
#include <QString>

namespace sk {

// The texts of a transit column's full form that its other pages do not have.
class TransitFullFormTexts {
    Q_DECLARE_TR_FUNCTIONS(TransitFullFormTexts)
public:
    static QString cancel() { return tr("Cancel"); }
    static QString exportForm() { return tr("Export"); }
    static QString saveRecord() { return tr("Save Record"); }
    // The same in both languages.
    static QString subtopicDefaultsFailed() { return QStringLiteral("Failed to save subtopic defaults."); }
};

}  // namespace sk
