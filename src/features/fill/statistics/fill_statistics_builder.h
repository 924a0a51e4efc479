#pragma once

#include "domain/entities/class_group.h"
#include "domain/entities/form_field.h"

#include <QList>

#include <functional>

class QObject;
class QWidget;

namespace sk {

class InlineFillController;

// The form body's statistics builder for the fill: a statistics field block over the fill's
// state and the chosen class's students, counted again whenever the fill state changes (so the
// charts follow each answer as it is typed) and, when `followStudents` is given, whenever it calls
// the recount it is handed for a block (the students finished loading; `context` is the block).
// Both must outlive the blocks; `students` answers the chosen class's students in their order
// (none before a class is chosen).
using StudentsFollower = std::function<void(QObject* context, std::function<void()> recount)>;
std::function<QWidget*(const FormField&, int ordinal)> fillStatisticsBuilder(
    InlineFillController& fill, std::function<QList<Student>()> students, StudentsFollower followStudents = {});

}  // namespace sk
