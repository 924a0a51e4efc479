/*
 * Makes statistics blocks that recount themselves: the returned builder creates a block and ties
 * one recount to the fill's changes and to the students' news.
 */
#include "features/fill/statistics/fill_statistics_builder.h"

#include "features/fill/statistics/statistics_field_block.h"
#include "state/fill/inline_fill_controller.h"

namespace sk {

std::function<QWidget*(const FormField&, int ordinal)> fillStatisticsBuilder(
    InlineFillController& fill, std::function<QList<Student>()> students, StudentsFollower followStudents) {
    return [&fill, students = std::move(students), followStudents](const FormField& field, int ordinal) -> QWidget* {
        auto* block = new StatisticsFieldBlock(field, StatisticsFieldBlock::inputsOfFill(fill.state(), students()), ordinal);
        // Holds its own copy of students, since the builder's copy must serve further blocks.
        const auto recount = [block, &fill, students] {
            block->setInputs(StatisticsFieldBlock::inputsOfFill(fill.state(), students()));
        };
        // With the block as context the connection ends when the block is destroyed.
        QObject::connect(&fill, &InlineFillController::changed, block, recount);
        if (followStudents) followStudents(block, recount);
        return block;
    };
}

}  // namespace sk
