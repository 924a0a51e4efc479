/*
 * Turns the raw answers of a set of rows into counts per answer the source offers, plus the
 * numbers that averages and extremes are taken from. tallyStatisticsAnswers decides for each row
 * whether it is filled, normalises the answer of a filled row and hands it to countAnswer, which
 * picks a key by field type. Counter owns the tally, lists the source's answers at zero before the
 * first row arrives, and gives the result up by move at the end.
 */
#include "application/statistics/statistics_answer_tally.h"

#include "domain/common/json_reader.h"
#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"
#include "domain/schema/class_selector/class_selector_values.h"
#include "domain/text/class_selector_value_text.h"

#include <QSet>

namespace sk {
namespace {

using Type = ClassSelectorFieldType;

bool touchedFor(const StatisticsRecordRows& rows, const QString& rowId, const QString& sourceFieldId) {
    // A row or field without a recorded state counts as untouched.
    const FieldInputStates* states = rows.inputStatesByRowId.find(rowId);
    if (!states) return false;
    const StudentFieldInputState* state = states->find(sourceFieldId);
    return state && state->touched;
}

class Counter {
public:
    explicit Counter(const ClassSelectorFieldConfig& source) {
        // Answers start at 0 in source order, so one that no row gives still appears in the tally.
        for (const StatisticsSourceOption& option : statisticsSourceOptionsForConfig(source))
            tally_.answers.append(StatisticsAnswerCount{option, 0});
    }

    // Counts the answer under the first countable answer with the key, if any; with
    // `withNumber`, that answer's number goes to the numeric values too.
    void count(const QString& key, bool withNumber) {
        for (StatisticsAnswerCount& each : tally_.answers) {
            if (each.answer.key != key) continue;
            ++each.count;
            if (withNumber && each.answer.numericValue)
                tally_.numericValues.append(*each.answer.numericValue);
            return;
        }
    }

    StatisticsAnswerTally& tally() { return tally_; }

private:
    StatisticsAnswerTally tally_;
};

void countAnswer(Counter& counter, Type type, const Json& answer) {
    switch (type) {
        case Type::attendance:
            // Anything but a real true, a null included, counts as false, so a filled row takes
            // one of the two keys.
            counter.count(
                answer.is_boolean() && answer.get<bool>() ? QStringLiteral("true") : QStringLiteral("false"),
                true);
            return;
        case Type::dropdown:
        case Type::starChoices:
            if (!answer.is_null()) counter.count(textForm(answer), true);
            return;
        case Type::slider:
            if (const std::optional<double> number = asDouble(answer)) {
                // The number is added by the next line instead, so a value off the steps still
                // reaches the averages and one on a step is not added twice.
                counter.count(statisticsSliderValueText(*number), false);
                counter.tally().numericValues.append(*number);
            }
            return;
        case Type::multiCheckbox: {
            if (!answer.is_array()) return;
            QSet<QString> seen;
            for (const Json& item : answer) {
                const QString key = textForm(item);
                // A stored list of a, b, a adds one to a and one to b.
                if (seen.contains(key)) continue;
                seen.insert(key);
                counter.count(key, false);
            }
            return;
        }
        case Type::numeric:
        case Type::text:
            return;
    }
}

}  // namespace

StatisticsAnswerTally tallyStatisticsAnswers(const ClassSelectorFieldConfig& source,
                                             const QString& sourceFieldId, const StatisticsRecordRows& rows) {
    Counter counter(source);
    const Json fallback = normalizeClassSelectorDefaultValue(
        source.type, jsonMember(source.settings, "defaultValue"), source.settings);
    for (const QString& rowId : rows.rowIds) {
        const Json& raw = jsonMember(jsonMember(rows.valuesByRowId, rowId.toUtf8().constData()), "field");
        // Tests the raw value, before normalisation can bring in the default.
        if (!hasClassSelectorStudentAnswer(source, raw, touchedFor(rows, rowId, sourceFieldId))) {
            ++counter.tally().notFilledCount;
            continue;
        }
        countAnswer(counter, source.type,
                    normalizeClassSelectorInputValue(source.type, raw, fallback, source.settings));
        // Rises even when no key matched, so the counts need not add up to filledCount.
        ++counter.tally().filledCount;
    }
    return std::move(counter.tally());
}

}  // namespace sk
