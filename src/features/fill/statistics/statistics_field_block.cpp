/*
 * Counts a statistics field's answers and shows the result as a card. New inputs or a new field go
 * through rebuild, which counts and logs, then showCard, which swaps the card; a language change
 * goes to showCard alone and reuses the kept build. The two static functions turn a running fill
 * or a saved record into the same kind of inputs.
 */
#include "features/fill/statistics/statistics_field_block.h"

#include "core/logging/log.h"
#include "ui/statistics/statistics_field_card.h"
#include "ui/statistics/statistics_field_labels.h"

#include <QEvent>
#include <QVBoxLayout>

namespace sk {

StatisticsFieldBlock::StatisticsFieldBlock(FormField field, StatisticsFieldInputs inputs, int ordinal,
                                           std::optional<QString> titleOverride, QWidget* parent)
    : QWidget(parent),
      field_(std::move(field)),
      inputs_(std::move(inputs)),
      ordinal_(ordinal),
      titleOverride_(std::move(titleOverride)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Needs the layout set above, because showCard adds the card to layout().
    rebuild();
}

StatisticsFieldInputs StatisticsFieldBlock::inputsOfFill(const InlineFillState& fill, const QList<Student>& students) {
    StatisticsFieldInputs inputs{fill.formTemplate.fields, {}, fill.studentValues, fill.studentInputStates,
                                 fill.commonValues};
    // An inactive student's id is left out, though the answers and input states above are passed
    // on whole.
    for (const Student& student : students) {
        if (student.isActive) inputs.studentIds.append(student.id);
    }
    return inputs;
}

StatisticsFieldInputs StatisticsFieldBlock::inputsOfRecord(const SavedRecord& record,
                                                           const QList<StudentSnapshot>& students) {
    StatisticsFieldInputs inputs{statisticsTemplateOfRecord(record).fields, {}, record.valuesByStudentId,
                                 record.inputStatesByStudentId, record.commonValues};
    // Unlike in a fill, no student is left out here.
    for (const StudentSnapshot& student : students) inputs.studentIds.append(student.id);
    return inputs;
}

void StatisticsFieldBlock::setInputs(StatisticsFieldInputs inputs) {
    // Equal inputs keep the present card and write no log line.
    if (inputs == inputs_) return;
    inputs_ = std::move(inputs);
    rebuild();
}

void StatisticsFieldBlock::setField(FormField field) {
    if (field == field_) return;
    field_ = std::move(field);
    rebuild();
}

void StatisticsFieldBlock::rebuild() {
    build_ = buildStatisticsField(service_, field_, inputs_);
    log(build_.logLine(field_.id), QStringLiteral("statistics.field_block"));
    showCard();
}

void StatisticsFieldBlock::showCard() {
    // On the first call card_ is null and delete does nothing; later it takes the old card out of
    // the layout before the new one goes in.
    delete card_;
    card_ = new StatisticsFieldCard(StatisticsFieldCard::Head::of(field_, ordinal_, titleOverride_), build_.model,
                                    StatisticsFieldLabels::fromConfig(build_.config), this);
    layout()->addWidget(card_);
}

void StatisticsFieldBlock::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The labels are in the language; the counts stay.
    if (event->type() == QEvent::LanguageChange && card_) showCard();
}

}  // namespace sk
