#pragma once

#include <QCoreApplication>
#include <QString>

namespace sk {

// The home notes page's texts, in the installed language.
class HomeNotesTexts {
    Q_DECLARE_TR_FUNCTIONS(HomeNotesTexts)
public:
    static QString title();
    static QString line();
    static QString hint();
    static QString addNote();
    // "No completed", "1 completed", "5 completed"; Malay "Tiada selesai", "1 selesai", "5 selesai".
    static QString completedCount(int count);
    static QString clearCompleted();
    static QString editNote();
    static QString deleteNote();
    static QString moreActions();
    static QString addFailed();
    static QString updateFailed();
    // The same text in both languages.
    static QString editFailed() { return QStringLiteral("Unable to edit note."); }
    static QString deleteFailed();
    static QString clearFailed();
};

}  // namespace sk
