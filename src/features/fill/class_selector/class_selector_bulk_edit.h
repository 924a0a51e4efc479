#pragma once

#include "domain/common/json.h"
#include "domain/schema/class_selector/class_selector_config.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace sk {

// One answer set for many rows at once (the students a class selector table shows, or the items
// of a fields list), apart from its dialogs: where the dialog starts, who has answered, and what
// each outcome writes. Pure; the fill block and the builder preview both plan through it.

// The rows a bulk edit works on: their ids in the order shown, and each one's answer now.
struct ClassSelectorBulkRows {
    QStringList ids;
    QList<Json> answers;  // one per id, in the same order
};

// How "Apply" treats rows that have answered, when some have.
enum class ClassSelectorBulkApplyMode { onlyUnanswered, overwriteAll };

// What one outcome writes: the same value, each target its own copy, in one write.
struct ClassSelectorBulkWrite {
    QStringList targets;  // in the order shown
    Json value;
    bool operator==(const ClassSelectorBulkWrite&) const = default;
};

// The dialog's starting value: the rows' common answer when they all hold equal answers (lists
// element by element; none when every row holds none); otherwise, and for no rows, the
// configuration's default, or the slot type's empty answer when it has none.
Json initialClassSelectorBulkValue(const ClassSelectorFieldConfig& config, const ClassSelectorBulkRows& rows);

// The rows that have answered (hasClassSelectorStudentAnswer), in the order shown. "Apply" asks
// how to treat them when there are any.
QStringList answeredClassSelectorBulkRows(const ClassSelectorFieldConfig& config, const ClassSelectorBulkRows& rows);

// "Clear": the slot type's empty answer (false, "", [] or none) to every row, answered or not.
ClassSelectorBulkWrite clearedClassSelectorBulkWrite(const ClassSelectorFieldConfig& config,
                                                     const ClassSelectorBulkRows& rows);

// "Apply": the value to every row, or with onlyUnanswered to the rows not in `answered` (maybe
// none at all).
ClassSelectorBulkWrite appliedClassSelectorBulkWrite(const ClassSelectorBulkRows& rows, const QStringList& answered,
                                                     const Json& value, ClassSelectorBulkApplyMode mode);

// What a log line may say of a bulk value: its kind, and for a list how many entries it holds
// ("string", "number", "boolean", "null", "list of 2"); never the answer itself.
QString classSelectorBulkValueKind(const Json& value);

}  // namespace sk
