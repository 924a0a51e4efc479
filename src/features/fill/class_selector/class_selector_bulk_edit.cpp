/*
 * Works out the value and the target rows of a bulk edit on one column, and leaves the writing to
 * the caller. The chosen rows give the starting value; the list of rows already answered then
 * tells appliedClassSelectorBulkWrite which ones to pass over. Ids and answers are matched by
 * position.
 */
#include "features/fill/class_selector/class_selector_bulk_edit.h"

#include "domain/schema/class_selector/class_selector_values.h"
#include "domain/text/class_selector_value_text.h"

namespace sk {
namespace {

Json defaultBulkValue(const ClassSelectorFieldConfig& config) {
    const Json configured = config.defaultValue();
    return configured.is_null() ? emptyClassSelectorValueFor(config.type) : configured;
}

}  // namespace

// Answers 3, 3 start the edit at 3, whereas 3, 4 or no rows start it at the default.
Json initialClassSelectorBulkValue(const ClassSelectorFieldConfig& config, const ClassSelectorBulkRows& rows) {
    if (rows.answers.isEmpty()) return defaultBulkValue(config);
    const Json& common = rows.answers.first();
    for (const Json& answer : rows.answers) {
        // JSON equality compares lists element by element, in order.
        if (answer != common) return defaultBulkValue(config);
    }
    return common;
}

QStringList answeredClassSelectorBulkRows(const ClassSelectorFieldConfig& config, const ClassSelectorBulkRows& rows) {
    QStringList answered;
    // Stops at the shorter list, so an id without an answer counts as unanswered.
    for (qsizetype at = 0; at < rows.ids.size() && at < rows.answers.size(); ++at) {
        if (hasClassSelectorStudentAnswer(config, rows.answers.at(at))) answered << rows.ids.at(at);
    }
    return answered;
}

ClassSelectorBulkWrite clearedClassSelectorBulkWrite(const ClassSelectorFieldConfig& config,
                                                     const ClassSelectorBulkRows& rows) {
    return {rows.ids, emptyClassSelectorValueFor(config.type)};
}

ClassSelectorBulkWrite appliedClassSelectorBulkWrite(const ClassSelectorBulkRows& rows, const QStringList& answered,
                                                     const Json& value, ClassSelectorBulkApplyMode mode) {
    // Overwriting ignores answered; otherwise ids a, b, c with b answered leave a and c.
    if (mode == ClassSelectorBulkApplyMode::overwriteAll) return {rows.ids, value};
    QStringList targets;
    for (const QString& id : rows.ids) {
        if (!answered.contains(id)) targets << id;
    }
    return {targets, value};
}

// An array of two gives "list of 2"; whole and decimal numbers both give "number".
QString classSelectorBulkValueKind(const Json& value) {
    if (value.is_array()) return QStringLiteral("list of %1").arg(value.size());
    if (value.is_number()) return QStringLiteral("number");
    return QString::fromLatin1(value.type_name());
}

}  // namespace sk
