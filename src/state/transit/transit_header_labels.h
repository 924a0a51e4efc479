#pragma once

#include "domain/entities/transit/transit_table.h"

#include <QMap>
#include <QString>

#include <utility>
#include <vector>

namespace sk {

// The transit grid's six header labels. Their defaults follow the table's own language; a
// teacher's renamed label is kept on the device in the table's `headerOverrides`, and the labels
// typed on the editor since it opened are its screen overrides (a key with text; none removes).
inline const QString kTransitHeaderNo = QStringLiteral("header.no");
inline const QString kTransitHeaderName = QStringLiteral("header.name");
inline const QString kTransitHeaderTheme = QStringLiteral("header.theme");
inline const QString kTransitHeaderTp = QStringLiteral("header.tp");
inline const QString kTransitHeaderStandardLesson = QStringLiteral("header.standard_pembelajaran");
inline const QString kTransitHeaderDate = QStringLiteral("header.tarik_left");

// "No." / "Bil.", "Name" / "Nama", "THEME" / "TEMA", "ML" / "TP", "STANDARD LESSON" /
// "STANDARD PEMBELAJARAN", "DATE" / "TARIKH"; empty for another key.
QString defaultTransitHeaderLabel(const QString& key, TransitTableLanguage language);

// The labels the exports print, in the order no, name, theme, tp, standard lesson, date: the
// stored override, else the screen's, else the default.
std::vector<std::pair<QString, QString>> resolvedHeaderLabels(const TransitTable& table,
                                                              const QMap<QString, QString>& screenOverrides);

// The label a header cell shows: the screen's override, else the stored one, else the default.
QString shownHeaderLabel(const TransitTable& table, const QMap<QString, QString>& screenOverrides, const QString& key);

// What to store: the stored overrides with the screen's over them, normalised.
QMap<QString, QString> resolvedHeaderOverrides(const TransitTable& table, const QMap<QString, QString>& screenOverrides);

// The screen overrides after a commit of `text` for `key`: set when it is not blank after
// trimming, removed when it is.
QMap<QString, QString> headerOverridesAfterCommit(QMap<QString, QString> screenOverrides, const QString& key,
                                                  const QString& text);

// The subject cell's text: the subject name, or "STUDENT GROWTH RECORD" / "REKOD PERKEMBANGAN
// MURID" when it has no characters at all.
QString transitSubjectCellText(const TransitTable& table);

}  // namespace sk
