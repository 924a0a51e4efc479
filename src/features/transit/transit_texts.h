#pragma once

#include <QCoreApplication>
#include <QString>

namespace sk {

// The texts of the transit table pages that code names, in the installed language.
class TransitTexts {
    Q_DECLARE_TR_FUNCTIONS(TransitTexts)
public:
    static QString failedToCreateTable() { return tr("Failed to create table. Try again."); }
    static QString somethingWentWrong() { return tr("Something went wrong. Please try again."); }
    static QString transitForm() { return tr("Transit Form"); }
    static QString loading() { return tr("Loading..."); }
    static QString failedToLoadTable() { return tr("Failed to load transit table."); }
    static QString tableNotFound() { return tr("Transit table not found."); }
    static QString noStudents() { return tr("No students in this class."); }
    static QString failedToLoadStudents() { return tr("Failed to load students."); }
    static QString addTopicTab() { return tr("Add topic tab"); }
    static QString failedToCreateTopicTab() { return tr("Failed to create the topic tab."); }
    static QString failedToUpdateSubject() { return tr("Failed to update subject. Try again."); }
    static QString cancel() { return tr("Cancel"); }
    static QString deleteAction() { return tr("Delete"); }
    static QString info() { return tr("Info"); }
};

}  // namespace sk
