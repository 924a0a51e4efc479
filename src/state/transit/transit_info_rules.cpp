/*
 * Holds the rules behind the transit editor's info drawer, metadata dialog and star-choice dialog
 * as functions without state: they take the table and the typed text and return what to show or to
 * store. For the export subject and class an absent value means "follow the default", while a
 * present but empty one is a label of its own. These labels make a round trip:
 * exportMetadataAfterCommit normalises the typed text for storage, and transitExportFieldTexts
 * reads the stored value back over the default. Column names come from resolvedHeaderLabels both
 * for the exports and for the star-choice dialog, so the two agree.
 */
#include "state/transit/transit_info_rules.h"

#include "domain/common/unicode_text.h"
#include "domain/entities/transit/transit_star_choices.h"
#include "domain/schema/class_selector/star_choices.h"
#include "domain/text/date_pattern_format.h"
#include "domain/text/default_formatting_locale.h"
#include "state/transit/transit_header_labels.h"

#include <QSet>
#include <QUrl>

namespace sk {
namespace {

QString summaryTime(const Timestamp& time) {
    return formatWithLocaleFallback(time.toLocal(), QStringLiteral("d MMM y, h:mm a"), defaultFormattingLocale());
}

// Searches the pairs in order and returns a copy of the label; a key that is not among them gives
// an empty text.
QString headerLabel(const std::vector<std::pair<QString, QString>>& labels, const QString& key) {
    for (const auto& [each, label] : labels)
        if (each == key) return label;
    return {};
}

}  // namespace

// --- The info drawer's export labels

std::optional<QString> normalizeTeacherName(const QString& text) {
    const QString trimmed = trimUnicode(text);
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

std::optional<QString> normalizeExportLabel(const QString& text, const QString& defaultText) {
    const QString trimmed = trimUnicode(text);
    // With the default "Sains", typing " Sains " gives none, so the label goes on following the
    // subject if that is renamed later. Clearing the field gives a present empty text, which
    // transitExportFieldTexts shows as empty instead of falling back to "Sains".
    if (trimmed == trimUnicode(defaultText)) return std::nullopt;
    return trimmed;
}

const QString& TransitExportFieldTexts::of(TransitExportLabel label) const {
    switch (label) {
        case TransitExportLabel::teacher: return teacher;
        case TransitExportLabel::subject: return subject;
        case TransitExportLabel::className: break;
    }
    // The className case leaves the switch by break and ends here, so each path returns a
    // reference to a member, even for a value outside the enum. The reference is valid only as
    // long as this object.
    return className;
}

TransitExportFieldTexts transitExportFieldTexts(const TransitTable& table, const QString& className) {
    return {table.exportTeacherName.value_or(QString()), table.exportSubjectName.value_or(table.subjectName),
            table.exportClassName.value_or(className)};
}

TransitExportMetadata exportMetadataAfterCommit(const TransitTable& table, const QString& className,
                                                TransitExportLabel label, const QString& text) {
    // The members are filled by position: class, subject, teacher. Starting from the stored values
    // is what keeps the two labels this commit does not name.
    TransitExportMetadata metadata{table.exportClassName, table.exportSubjectName, table.exportTeacherName};
    switch (label) {
        case TransitExportLabel::teacher: metadata.exportTeacherName = normalizeTeacherName(text); break;
        case TransitExportLabel::subject: metadata.exportSubjectName = normalizeExportLabel(text, table.subjectName); break;
        case TransitExportLabel::className: metadata.exportClassName = normalizeExportLabel(text, className); break;
    }
    return metadata;
}

// --- The info drawer's summary

QString resolvedTransitTemplateName(const TransitTable& table, const QString& fallback) {
    return transitTableListName(table).value_or(fallback);
}

QList<TransitInfoSummaryRow> transitInfoSummaryRows(const TransitTable& table, const QString& className,
                                                    const QString& fallbackName) {
    // A row carries its content in one of two places: formColor leaves the text empty and passes
    // the colour, the others pass text and leave the colour unset. The list order is the order of
    // display.
    return {
        {TransitInfoRow::formName, trimUnicode(resolvedTransitTemplateName(table, fallbackName)), std::nullopt},
        {TransitInfoRow::code, trimUnicode(table.tableCode), std::nullopt},
        {TransitInfoRow::description, trimUnicode(table.description.value_or(QString())), std::nullopt},
        {TransitInfoRow::formColor, QString(), table.codeColorValue},
        {TransitInfoRow::className, trimUnicode(className), std::nullopt},
        {TransitInfoRow::tableType, QStringLiteral("Borang Transit"), std::nullopt},
        {TransitInfoRow::created, summaryTime(table.createdAt), std::nullopt},
        {TransitInfoRow::updated, summaryTime(table.updatedAt), std::nullopt},
    };
}

bool transitExportActionsEnabled(const AsyncValue<std::vector<Student>>& students) {
    // hasData() is asked first, so data() is read only once there is something to read.
    return students.hasData() && !students.data().empty();
}

TransitTableExportInput transitTableExportInput(const TransitTable& table, const QString& className,
                                                const QMap<QString, QString>& screenHeaderOverrides,
                                                const std::optional<TransitSheet>& sheet,
                                                const std::vector<Student>& students) {
    TransitTableExportInput input;
    input.className = className;
    for (const auto& [key, label] : resolvedHeaderLabels(table, screenHeaderOverrides)) input.headerLabels.insert(key, label);
    input.sheet = sheet;
    input.students = QList<Student>(students.cbegin(), students.cend());
    input.table = table;
    return input;
}

QString transitTableEditorRoute(const QString& tableId) {
    // The encoding keeps the id within one path segment: "a/b" becomes "a%2Fb". Its result is
    // plain ASCII, so fromLatin1 loses nothing.
    return QStringLiteral("/forms/table/") + QString::fromLatin1(QUrl::toPercentEncoding(tableId));
}

// --- The metadata dialog

bool transitFormNameMissing(const QString& name) { return trimUnicode(name).isEmpty(); }

std::optional<ShortCodeProblem> transitFormCodeProblem(const QString& code) {
    const std::optional<QString> normalized = normalizeShortCode(code);
    if (!normalized) return std::nullopt;
    // The check sees the normalised code, the same form that transitFormMetadataResult stores, so
    // typing in lower case is not a problem in itself.
    return shortCodeProblem(*normalized);
}

TransitFormMetadata transitFormMetadataResult(const QString& name, const QString& code, const QString& description,
                                              const QColor& color) {
    TransitFormMetadata metadata;
    metadata.templateName = trimUnicode(name);
    metadata.tableCode = normalizeShortCode(code).value_or(QString());
    if (const QString trimmed = trimUnicode(description); !trimmed.isEmpty()) metadata.description = trimmed;
    // rgba() is an unsigned 32-bit value, so widening it to 64 bits keeps it positive: opaque red,
    // 0xFFFF0000, is stored as 4294901760. An invalid colour leaves the member unset.
    if (color.isValid()) metadata.codeColorValue = static_cast<std::int64_t>(color.rgba());
    return metadata;
}

// --- The star-choice settings dialog

TransitChoiceSectionLabels transitChoiceSectionLabels(const TransitTable& table,
                                                      const QMap<QString, QString>& screenHeaderOverrides) {
    const auto labels = resolvedHeaderLabels(table, screenHeaderOverrides);
    return {headerLabel(labels, kTransitHeaderTheme), headerLabel(labels, kTransitHeaderTp)};
}

QString transitChoiceSectionTitle(const QString& label, bool malayTexts) {
    return malayTexts ? QStringLiteral("Lajur ") + label : label + QStringLiteral(" Columns");
}

ClassSelectorFieldConfig transitStarChoiceFieldConfig(const QString& title, const Json& settings) {
    // The defaults are what the dialog wants: nothing exported or required, no student ids or
    // pictures, notes without images, the records compiler off, empty column labels.
    ClassSelectorFieldConfig config;
    config.type = ClassSelectorFieldType::starChoices;
    config.label = title;
    config.settings = settings;
    return config;
}

ClassSelectorFieldConfig transitSubtopicChoiceConfig(const TransitTable& table, const QString& title) {
    // The normalisation of the subtopic set also takes the table's language; that of the TP set
    // works from its settings alone.
    return transitStarChoiceFieldConfig(
        title, normalizeTransitSubtopicStarChoiceSettings(table.subtopicStarChoiceSettings, table.tableLanguage));
}

ClassSelectorFieldConfig transitTpChoiceConfig(const TransitTable& table, const QString& title) {
    return transitStarChoiceFieldConfig(title, normalizeTransitTpStarChoiceSettings(table.tpStarChoiceSettings));
}

bool transitStarChoiceSymbolsClash(const Json& settings) {
    QSet<QString> seen;
    for (const ClassSelectorStarChoiceOption& option : classSelectorStarChoiceOptionsFromSettings(settings)) {
        // Trimming comes before the comparison, so "A" and " A" clash, and so do two options whose
        // symbols are both blank. Case still counts: "a" and "A" are different symbols.
        const QString symbol = trimUnicode(option.symbol);
        if (seen.contains(symbol)) return true;
        seen.insert(symbol);
    }
    return false;
}

}  // namespace sk
