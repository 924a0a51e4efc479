/*
 * Gives the panels their wording, translated by tr() at the moment of each call. Nothing is kept,
 * so a text fetched before a change of language stays in the old one until the panel asks again.
 * The English text together with the class name is the key into the translations: rewording a
 * string here also means updating its entry there. Functions with the same English text share one
 * translation.
 */
#include "ui/panels/secondary_panel_texts.h"

namespace sk {

// Compares the exact key, case included, and writes each label out inside tr(), since the
// translation tools collect only literal texts. A key not listed, the empty one too, comes back
// unchanged and would be shown as it is.
QString SecondaryPanelTexts::fixedEntryLabel(const QString& key) {
    if (key == QLatin1String("home")) return tr("Homepage");
    if (key == QLatin1String("home_images")) return tr("Home Images");
    if (key == QLatin1String("home_notes")) return tr("Home Notes");
    if (key == QLatin1String("settings_general") || key == QLatin1String("account_general")) return tr("General");
    if (key == QLatin1String("settings_theme")) return tr("Theme");
    if (key == QLatin1String("settings_language")) return tr("Language");
    if (key == QLatin1String("settings_data")) return tr("Data Management");
    if (key == QLatin1String("settings_sync")) return tr("Sync");
    if (key == QLatin1String("settings_problem_report")) return tr("Problem Report");
    if (key == QLatin1String("settings_usage")) return tr("Usage");
    if (key == QLatin1String("account_achievements")) return tr("Achievements");
    if (key == QLatin1String("settings_app_info")) return tr("App Info");
    return key;
}

QString SecondaryPanelTexts::homeHeading() { return tr("Home"); }
QString SecondaryPanelTexts::settingsHeading() { return tr("Settings"); }
QString SecondaryPanelTexts::accountHeading() { return tr("Account"); }
QString SecondaryPanelTexts::homepageNote() { return tr("Homepage"); }

QString SecondaryPanelTexts::formsHeading() { return tr("Forms"); }
QString SecondaryPanelTexts::allForms() { return tr("All Forms"); }
QString SecondaryPanelTexts::createTableForm() { return tr("Create New Table Form"); }
QString SecondaryPanelTexts::createForm() { return tr("Create New Form"); }
QString SecondaryPanelTexts::transitForm() { return tr("Transit Form"); }
QString SecondaryPanelTexts::formsLoadFailed() { return tr("Error loading forms"); }
QString SecondaryPanelTexts::formsEmpty() { return tr("Create your first form template to start recording data."); }

QString SecondaryPanelTexts::shopHeading() { return tr("Forms Shop"); }
QString SecondaryPanelTexts::proShop() { return tr("Pro Shop"); }
QString SecondaryPanelTexts::templatesLoadFailed() { return tr("Unable to load templates"); }
QString SecondaryPanelTexts::templatesLoadFailedDetail() { return tr("Unable to load templates right now."); }
QString SecondaryPanelTexts::noStarterTemplates() { return tr("No starter templates in this pack"); }

QString SecondaryPanelTexts::classesHeading() { return tr("Classes"); }
QString SecondaryPanelTexts::allClasses() { return tr("All Classes"); }
QString SecondaryPanelTexts::createClass() { return tr("Create New Class"); }
QString SecondaryPanelTexts::classesLoadFailed() { return tr("Error loading classes"); }
QString SecondaryPanelTexts::classesEmpty() { return tr("Create your first class to start managing students and records."); }
// The wording is chosen here, not by tr()'s own plural handling, so each form is a separate text
// to translate: 0 gives "No students", 1 "1 student", 2 "2 students". The number goes in after the
// lookup, so a translation has to keep the %1.
QString SecondaryPanelTexts::studentCount(std::int64_t count) {
    if (count == 0) return tr("No students");
    if (count == 1) return tr("1 student");
    return tr("%1 students").arg(count);
}

QString SecondaryPanelTexts::groupsHeading() { return tr("Groups"); }
QString SecondaryPanelTexts::allGroups() { return tr("All Groups"); }
QString SecondaryPanelTexts::createGroup() { return tr("Create New Group"); }
QString SecondaryPanelTexts::groupsLoadFailed() { return tr("Error loading groups"); }
QString SecondaryPanelTexts::groupsEmpty() {
    return tr("Create a reusable list like Teachers, Subjects, or Rooms and link it to dropdown fields.");
}
QString SecondaryPanelTexts::groupEntryCount(std::int64_t count) {
    if (count == 0) return tr("No items");
    if (count == 1) return tr("1 item");
    return tr("%1 items").arg(count);
}

QString SecondaryPanelTexts::recordsHeading() { return tr("Records"); }
// The same source text as homeHeading(), so both change together in a translation.
QString SecondaryPanelTexts::recordsHome() { return tr("Home"); }
QString SecondaryPanelTexts::savedRecords() { return tr("Saved Records"); }
QString SecondaryPanelTexts::importedRecords() { return tr("Imported Records"); }
// Zero has no wording of its own here: it reads "0 records".
QString SecondaryPanelTexts::recordCount(std::int64_t count) {
    if (count == 1) return tr("1 record");
    return tr("%1 records").arg(count);
}

QString SecondaryPanelTexts::archived() { return tr("Archived"); }
// Shares its two texts with groupEntryCount(), but an empty archive reads "0 items" where an empty
// group reads "No items".
QString SecondaryPanelTexts::archivedCount(std::int64_t count) {
    if (count == 1) return tr("1 item");
    return tr("%1 items").arg(count);
}
// `export` alone is a C++ keyword and cannot name a function.
QString SecondaryPanelTexts::exportLabel() { return tr("Export"); }

}  // namespace sk
