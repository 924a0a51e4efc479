/*
 * Gives the starting text of a field from its label. The label is reduced to capitals and digits,
 * looked up in a fixed table of Malay and English spellings, and the kind found there selects the
 * part of the context that answers. No value means the label is unknown, while an empty string
 * means it is known but there is nothing to fill in.
 */
#include "application/transit/full_form/transit_full_form_autofill.h"

#include "application/transit/transit_sheet_keys.h"

#include <QStringList>

namespace sk {
namespace {

enum class AutofillKind { teacher, subject, className, date, time, lessonStandard, topic, total, attendance };

struct AutofillLabels {
    AutofillKind kind;
    QStringList labels;
};

// Entries are compared with the output of normalizeAutofillLabel, so they must be written in that
// form: one with a space or a small letter would never match. The table is built once, on the
// first call.
const QList<AutofillLabels>& autofillTable() {
    static const QList<AutofillLabels> table{
        {AutofillKind::teacher,
         {"NAMAGURU", "TEACHER", "TEACHERNAME", "GURU", "GURUMATAPELAJARAN", "NAMAGURUMATAPELAJARAN"}},
        {AutofillKind::subject, {"SUBJEK", "MATAPELAJARAN", "NAMASUBJEK", "SUBJECT", "SUBJECTNAME"}},
        {AutofillKind::className, {"KELAS", "NAMAKELAS", "KELASTINGKATAN", "TINGKATAN", "CLASS", "CLASSNAME"}},
        {AutofillKind::date, {"TARIKH", "TARIKHPDP", "DATE", "LESSONDATE"}},
        {AutofillKind::time, {"MASA", "MASAPDP", "TIME", "LESSONTIME"}},
        {AutofillKind::lessonStandard, {"STANDARDPEMBELAJARAN", "STANDARDLESSON", "LESSONSTANDARD", "SUBTOPIK"}},
        {AutofillKind::topic, {"TAJUK", "TOPIC"}},
        {AutofillKind::total, {"JUMLAHMURID", "TOTALSTUDENTS"}},
        {AutofillKind::attendance, {"KEHADIRAN", "ATTENDANCE"}},
    };
    return table;
}

// The column's meta value as text; none when the sheet does not have the key.
std::optional<QString> metaValue(const TransitAutofillContext& context, const QString& name) {
    // The pointer may be null and the optional behind it may be empty; both mean there is no sheet
    // to read.
    if (!context.sheet || !*context.sheet) return std::nullopt;
    const Json& shared = (*context.sheet)->subtopicSharedFormValues;
    const std::string key = subtopicFullFormMetaStorageKey(context.columnId, name).toStdString();
    if (!shared.is_object() || !shared.contains(key)) return std::nullopt;
    const Json& value = shared.at(key);
    // Text is returned without JSON quotes and null as an empty string. Other values come back as
    // their JSON text, so a stored 7 reads "7".
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_null()) return QString();
    return QString::fromStdString(value.dump());
}

}  // namespace

QString normalizeAutofillLabel(const QString& label) {
    QString normalized;
    for (const QChar c : label.toUpper()) {
        const char16_t u = c.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')) normalized.append(c);
    }
    return normalized;
}

std::optional<QString> autofillValueForLabel(const QString& label, const TransitAutofillContext& context) {
    const QString normalized = normalizeAutofillLabel(label);
    for (const AutofillLabels& row : autofillTable()) {
        // The whole label has to match: "Tarikh / Masa" becomes "TARIKHMASA", which is in no row.
        if (!row.labels.contains(normalized)) continue;
        switch (row.kind) {
            case AutofillKind::teacher:
                return context.teacher;
            case AutofillKind::subject:
                return context.subject;
            case AutofillKind::className:
                return context.className;
            case AutofillKind::date:
                if (auto stored = metaValue(context, kTransitDateMetaKey)) return stored;
                return context.subtopic ? context.subtopic->tarikDate.value_or(QString()) : QString();
            case AutofillKind::time:
                // Unlike the date, the time has no second source in the subtopic, so a missing key
                // gives an empty text.
                return metaValue(context, kTransitClockMetaKey).value_or(QString());
            case AutofillKind::lessonStandard:
                return context.subtopic ? context.subtopic->label : QString();
            case AutofillKind::topic:
                return QString();
            case AutofillKind::total:
                return QString::number(context.activeCount);
            case AutofillKind::attendance:
                return QString::number(context.presentCount);
        }
    }
    // Reached only when no row matched, since every kind returns from the switch.
    return std::nullopt;
}

}  // namespace sk
