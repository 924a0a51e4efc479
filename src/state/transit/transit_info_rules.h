#pragma once

#include "application/transit/export/transit_table_export_input.h"
#include "application/transit/transit_table_service.h"
#include "domain/entities/class_group.h"
#include "domain/entities/transit/transit_table.h"
#include "domain/schema/class_selector/class_selector_config.h"
#include "domain/schema/short_code.h"
#include "state/providers/kit/async_value.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace sk {

// --- The info drawer's export labels

// The three labels the exports print over the table's own names.
enum class TransitExportLabel { teacher, subject, className };

// The typed teacher name trimmed; none when nothing is left.
std::optional<QString> normalizeTeacherName(const QString& text);

// A label typed over its default (the subject name, the class name): none when the two are equal
// or both empty once trimmed, else the trimmed text, so an emptied field over a default that is
// not empty stores an empty label.
std::optional<QString> normalizeExportLabel(const QString& text, const QString& defaultText);

// What the three export fields show while they do not have the focus: the stored teacher name or
// nothing; the stored export subject, else the subject name; the stored export class, else the
// class name.
struct TransitExportFieldTexts {
    QString teacher;
    QString subject;
    QString className;

    const QString& of(TransitExportLabel label) const;
    bool operator==(const TransitExportFieldTexts&) const = default;
};
TransitExportFieldTexts transitExportFieldTexts(const TransitTable& table, const QString& className);

// What a commit of `text` in one field stores: that label normalised, the other two as stored.
TransitExportMetadata exportMetadataAfterCommit(const TransitTable& table, const QString& className,
                                                TransitExportLabel label, const QString& text);

// --- The info drawer's summary

// The rows of "Basic Information", in the order shown.
enum class TransitInfoRow { formName, code, description, formColor, className, tableType, created, updated };

// One row's value: its text, empty when the row is not filled; the form colour as ARGB32 instead.
struct TransitInfoSummaryRow {
    TransitInfoRow row;
    QString value;
    std::optional<std::int64_t> color;

    bool operator==(const TransitInfoSummaryRow&) const = default;
};

// The name the editor calls the table by: the trimmed template name, else the trimmed subject,
// else `fallback`.
QString resolvedTransitTemplateName(const TransitTable& table, const QString& fallback);

// The eight rows: the resolved name, the code, the description and the class name trimmed, the
// colour, "Borang Transit" as the table type, and the created and updated times in local time as
// "d MMM y, h:mm a".
QList<TransitInfoSummaryRow> transitInfoSummaryRows(const TransitTable& table, const QString& className,
                                                    const QString& fallbackName);

// "Export" and "PDF Preview" need the students: loaded, and at least one.
bool transitExportActionsEnabled(const AsyncValue<std::vector<Student>>& students);

// What the export sheets are given: the class name, the labels the exports print, the sheet and
// the students.
TransitTableExportInput transitTableExportInput(const TransitTable& table, const QString& className,
                                                const QMap<QString, QString>& screenHeaderOverrides,
                                                const std::optional<TransitSheet>& sheet,
                                                const std::vector<Student>& students);

// The copy's editor: "/forms/table/" and the percent-encoded id.
QString transitTableEditorRoute(const QString& tableId);

// --- The metadata dialog

// The name is blank once trimmed.
bool transitFormNameMissing(const QString& name);
// What is wrong with the typed code, trimmed and upper-cased; none for an empty or good code.
std::optional<ShortCodeProblem> transitFormCodeProblem(const QString& code);
// The dialog's result: the name trimmed, the code trimmed and upper-cased, the description
// trimmed or none when empty, the colour's ARGB32 or none.
TransitFormMetadata transitFormMetadataResult(const QString& name, const QString& code, const QString& description,
                                              const QColor& color);

// --- The star-choice settings dialog

// The labels naming its two sections: the resolved "header.theme" and "header.tp".
struct TransitChoiceSectionLabels {
    QString theme;
    QString tp;

    bool operator==(const TransitChoiceSectionLabels&) const = default;
};
TransitChoiceSectionLabels transitChoiceSectionLabels(const TransitTable& table,
                                                      const QMap<QString, QString>& screenHeaderOverrides);
// "Lajur " and the label with the Malay texts, else the label and " Columns".
QString transitChoiceSectionTitle(const QString& label, bool malayTexts);

// The star-choices configuration one section edits: its title as label, notes allowed, everything
// else off, and a copy of the settings.
ClassSelectorFieldConfig transitStarChoiceFieldConfig(const QString& title, const Json& settings);
// The two sets the dialog opens with: the table's, normalised (the defaults when it has none).
ClassSelectorFieldConfig transitSubtopicChoiceConfig(const TransitTable& table, const QString& title);
ClassSelectorFieldConfig transitTpChoiceConfig(const TransitTable& table, const QString& title);

// Two options of the settings share a symbol, compared trimmed: stored values would then resolve
// to the first and the migration would rewrite cells into the other.
bool transitStarChoiceSymbolsClash(const Json& settings);

}  // namespace sk
