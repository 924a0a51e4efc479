/*
 * Works out the text of the transit grid's header cells from three sources: the labels typed on
 * the screen, the ones stored with the table, and the defaults of the table's language. An empty
 * text at one source sends the search on to the next. The two lookups try the sources in a
 * different order, so a cell can show a label that the exports do not print yet. The functions
 * keep no state: a commit gives back a new screen map, and merging that over the stored overrides
 * gives the map to store.
 */
#include "state/transit/transit_header_labels.h"

#include "domain/common/unicode_text.h"

namespace sk {
namespace {

bool english(TransitTableLanguage language) { return language == TransitTableLanguage::english; }

const QString* const kResolvedOrder[] = {&kTransitHeaderNo,  &kTransitHeaderName,           &kTransitHeaderTheme,
                                         &kTransitHeaderTp, &kTransitHeaderStandardLesson, &kTransitHeaderDate};

}  // namespace

QString defaultTransitHeaderLabel(const QString& key, TransitTableLanguage language) {
    const bool en = english(language);
    if (key == kTransitHeaderNo) return en ? QStringLiteral("No.") : QStringLiteral("Bil.");
    if (key == kTransitHeaderName) return en ? QStringLiteral("Name") : QStringLiteral("Nama");
    if (key == kTransitHeaderTheme) return en ? QStringLiteral("THEME") : QStringLiteral("TEMA");
    if (key == kTransitHeaderTp) return en ? QStringLiteral("ML") : QStringLiteral("TP");
    if (key == kTransitHeaderStandardLesson) return TransitTableLanguageLabels::standardLessonHeader(language);
    if (key == kTransitHeaderDate) return TransitTableLanguageLabels::dateHeader(language);
    return {};
}

std::vector<std::pair<QString, QString>> resolvedHeaderLabels(const TransitTable& table,
                                                              const QMap<QString, QString>& screenOverrides) {
    const QMap<QString, QString> stored = normalizeTransitHeaderOverrides(table.headerOverrides);
    std::vector<std::pair<QString, QString>> labels;
    // The stored text is tried first here, the screen's first in shownHeaderLabel. With "Nama
    // Murid" stored and "Pupil" typed but not stored, the export prints "Nama Murid" while the
    // cell shows "Pupil".
    for (const QString* key : kResolvedOrder) {
        QString label = stored.value(*key);
        if (label.isEmpty()) label = screenOverrides.value(*key);
        if (label.isEmpty()) label = defaultTransitHeaderLabel(*key, table.tableLanguage);
        labels.emplace_back(*key, label);
    }
    return labels;
}

QString shownHeaderLabel(const TransitTable& table, const QMap<QString, QString>& screenOverrides, const QString& key) {
    QString label = screenOverrides.value(key);
    if (label.isEmpty()) label = normalizeTransitHeaderOverrides(table.headerOverrides).value(key);
    return label.isEmpty() ? defaultTransitHeaderLabel(key, table.tableLanguage) : label;
}

QMap<QString, QString> resolvedHeaderOverrides(const TransitTable& table, const QMap<QString, QString>& screenOverrides) {
    QMap<QString, QString> merged = table.headerOverrides;
    // This insert replaces the values of equal keys, so the screen's map has to go in second for
    // its labels to win.
    merged.insert(screenOverrides);
    return normalizeTransitHeaderOverrides(merged);
}

QMap<QString, QString> headerOverridesAfterCommit(QMap<QString, QString> screenOverrides, const QString& key,
                                                  const QString& text) {
    const QString trimmed = trimUnicode(text);
    if (trimmed.isEmpty()) screenOverrides.remove(key);
    else screenOverrides.insert(key, trimmed);
    return screenOverrides;
}

QString transitSubjectCellText(const TransitTable& table) {
    // The name is not trimmed for this test, so one made of spaces is shown as it is.
    if (!table.subjectName.isEmpty()) return table.subjectName;
    return TransitTableLanguageLabels::recordTitle(table.tableLanguage);
}

}  // namespace sk
