#pragma once

#include "application/statistics/class_selector_statistics_service.h"
#include "application/statistics/statistics_field_build.h"
#include "domain/entities/class_group.h"
#include "domain/entities/form_field.h"
#include "domain/entities/saved_record.h"
#include "state/fill/inline_fill_state.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

namespace sk {

class StatisticsFieldCard;

// The view of a statistics field wherever a form is shown: it counts the answers of the field's
// source (a class selector's students, or a fields list's rows) with the statistics service and
// shows them in a statistics field card. It keeps nothing but its inputs: a change of them (the
// answers, the students, the field) counts again, a repaint does not. Every count writes one
// log line under "statistics.field_block".
//
// The card's title is the title override when one is given (even a blank one), else the field's
// trimmed label, else "Statistics".
class StatisticsFieldBlock final : public QWidget {
    Q_OBJECT

public:
    StatisticsFieldBlock(FormField field, StatisticsFieldInputs inputs, int ordinal,
                         std::optional<QString> titleOverride = std::nullopt, QWidget* parent = nullptr);

    // The fill's inputs: its template's fields, the given students that are active (in their
    // order), and its answers, input states and common values.
    static StatisticsFieldInputs inputsOfFill(const InlineFillState& fill, const QList<Student>& students);
    // A saved record's inputs: the fields of its template rebuilt from the snapshot, the given
    // students in order, and the record's answers, input states and common values.
    static StatisticsFieldInputs inputsOfRecord(const SavedRecord& record, const QList<StudentSnapshot>& students);

    // Counts again only when the inputs differ from the last ones.
    void setInputs(StatisticsFieldInputs inputs);
    void setField(FormField field);

    const StatisticsFieldBuild& lastBuild() const { return build_; }
    StatisticsFieldCard* card() const { return card_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void showCard();

    ClassSelectorStatisticsService service_;
    FormField field_;
    StatisticsFieldInputs inputs_;
    int ordinal_;
    std::optional<QString> titleOverride_;
    StatisticsFieldBuild build_;
    StatisticsFieldCard* card_ = nullptr;
};

}  // namespace sk
