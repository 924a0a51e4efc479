#pragma once

#include <QCoreApplication>
#include <QString>

#include <cstdint>

namespace sk {

// The texts of the secondary panels, in the installed language. Texts that read the same in both
// languages ("Import", "Inactive", "TP", "<n> forms") are written where they are shown.
class SecondaryPanelTexts {
    Q_DECLARE_TR_FUNCTIONS(SecondaryPanelTexts)
public:
    // The label of a fixed entry of the home, settings and account panels, by its key.
    static QString fixedEntryLabel(const QString& key);

    static QString homeHeading();
    static QString settingsHeading();
    static QString accountHeading();
    static QString homepageNote();

    static QString formsHeading();
    static QString allForms();
    static QString createTableForm();
    static QString createForm();
    static QString transitForm();
    static QString formsLoadFailed();
    static QString formsEmpty();

    static QString shopHeading();
    static QString proShop();
    static QString templatesLoadFailed();
    static QString templatesLoadFailedDetail();
    static QString noStarterTemplates();

    static QString classesHeading();
    static QString allClasses();
    static QString createClass();
    static QString classesLoadFailed();
    static QString classesEmpty();
    static QString studentCount(std::int64_t count);

    static QString groupsHeading();
    static QString allGroups();
    static QString createGroup();
    static QString groupsLoadFailed();
    static QString groupsEmpty();
    static QString groupEntryCount(std::int64_t count);

    static QString recordsHeading();
    static QString recordsHome();
    static QString savedRecords();
    static QString importedRecords();
    static QString recordCount(std::int64_t count);

    static QString archived();
    static QString archivedCount(std::int64_t count);
    static QString exportLabel();
};

}  // namespace sk
