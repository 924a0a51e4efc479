/*
 * Makes up sample rows with fixed, repeatable answers, so the same source gives the same preview
 * each time. statisticsPreviewRows loops over the students and asks sampleAnswer for a value by
 * field type and student index. Choice and slider answers are taken from the options the source
 * itself offers.
 */
#include "application/statistics/statistics_preview_rows.h"

#include "domain/common/unicode_text.h"
#include "domain/schema/class_selector/star_choices.h"
#include "domain/schema/statistics/statistics_sources.h"

namespace sk {
namespace {

using Type = ClassSelectorFieldType;

constexpr int kSampleStudents = 6;
constexpr int kAnsweringStudents = 5;

// The item at the index, counting round the list; none for an empty list.
template <typename Item>
const Item* roundRobin(const QList<Item>& items, int index) {
    // The empty check comes first because a remainder by zero is undefined. The result points into
    // the list, so the list must outlive it; with three items, index 4 gives item 1.
    return items.isEmpty() ? nullptr : &items[index % items.size()];
}

Json multiCheckboxSample(const ClassSelectorFieldConfig& source, int index) {
    QStringList choices;
    for (const StatisticsSourceOption& option : statisticsSourceOptionsForConfig(source)) {
        if (!trimUnicode(option.key).isEmpty()) choices.append(option.key);
    }
    Json answer = Json::array();
    // Returns before the remainder below would divide by zero.
    if (choices.isEmpty()) return answer;
    // With three choices, students 0 to 4 tick 1, 2, 3, 1 and 2 of them.
    for (qsizetype i = 0; i <= index % choices.size(); ++i) answer.push_back(toJson(choices[i]));
    return answer;
}

Json sampleAnswer(const ClassSelectorFieldConfig& source, int index) {
    switch (source.type) {
        case Type::attendance:
            // Students 0, 2 and 4 are present, 1 and 3 absent.
            return index % 2 == 0;
        case Type::dropdown: {
            const auto choices = statisticsSourceOptionsForConfig(source);
            const StatisticsSourceOption* choice = roundRobin(choices, index);
            return choice ? toJson(choice->key) : Json();
        }
        case Type::starChoices: {
            const auto options = classSelectorStarChoiceOptionsFromSettings(source.settings);
            const ClassSelectorStarChoiceOption* option = roundRobin(options, index);
            return option ? toJson(option->id) : Json();
        }
        case Type::slider: {
            const auto steps = statisticsSourceOptionsForConfig(source);
            const StatisticsSourceOption* step = roundRobin(steps, index);
            return step && step->numericValue ? Json(*step->numericValue) : Json();
        }
        case Type::multiCheckbox:
            return multiCheckboxSample(source, index);
        case Type::numeric:
        case Type::text:
            break;
    }
    return Json();
}

}  // namespace

StatisticsRecordRows statisticsPreviewRows(const ClassSelectorFieldConfig& source) {
    StatisticsRecordRows rows;
    for (int i = 0; i < kSampleStudents; ++i) {
        const QString id = QStringLiteral("preview-student-") + QString::number(i);
        rows.rowIds.append(id);
        Json values = Json::object();
        if (i < kAnsweringStudents) {
            Json answer = sampleAnswer(source, i);
            // A null answer leaves the row without the key, while an empty list is stored.
            if (!answer.is_null()) values["field"] = std::move(answer);
        }
        rows.valuesByRowId[id.toStdString()] = std::move(values);
    }
    return rows;
}

}  // namespace sk
