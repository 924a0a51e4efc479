/*
 * Supplies the forms library's wording through static functions that look up the translation at
 * the moment of the call. A returned string keeps its language, so a screen has to ask again after
 * a language change.
 */
#pragma once

#include <QCoreApplication>
#include <QString>

namespace sk {

// The texts of the forms library ("/forms"), in the installed language.
class FormsLibraryTexts {
    // Gives this plain class its own tr(), with the class name as the translation context;
    // renaming the class would detach the existing translations.
    Q_DECLARE_TR_FUNCTIONS(FormsLibraryTexts)
public:
    static QString searchHint() { return tr("Search forms..."); }
    static QString errorLoading() { return tr("Error loading forms"); }
    static QString retry() { return tr("Retry"); }
    static QString noFormsYet() { return tr("No forms yet"); }
    static QString createFirstForm() { return tr("Create your first form template to start recording data."); }
    static QString createTableForm() { return tr("Create Table Form"); }
    static QString noFormsFound() { return tr("No forms found"); }
    static QString tryDifferentSearch() { return tr("Try a different search term."); }
    static QString missingRecordType() { return tr("Missing Record Type dependency"); }
    static QString tableFormBadge() { return tr("Table Form"); }
    static QString changesSaved() { return tr("Changes saved"); }
    // "7 fields" / "7 medan".
    static QString fieldCount(qsizetype count) { return QString::number(count) + tr(" fields"); }
    // "1 topic tab", "3 topic tabs": English in both languages.
    static QString topicTabs(qsizetype count) {
        // Built without tr(), so no translation applies; a count of 0 takes the plural.
        return QString::number(count) + QStringLiteral(" topic ") +
               (count == 1 ? QStringLiteral("tab") : QStringLiteral("tabs"));
    }
};

}  // namespace sk
