#pragma once

// What the fill benchmarks stand on: the provider container over a store's data layer with the
// benchmark's clock, ids and timers, and a class "c1" ("5 Amanah") of students named
// "Student number 1", "Student number 2", ... in that order.

#include "core/ids/uuid_source.h"
#include "core/time/clock.h"
#include "core/time/timer_source.h"
#include "data/data_layer.h"
#include "domain/entities/class_group.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/kit/provider_container.h"
#include "state/providers/service_providers.h"

#include <QList>
#include <QString>

#include <cstdlib>
#include <memory>
#include <vector>

namespace sk::bench {

inline std::unique_ptr<ProviderContainer> fillBenchProviders(DataLayer& layer, const Clock& clock, UuidSource& ids,
                                                             TimerSource& timers) {
    return std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
        dataLayerProvider.overrideWith(layer), clockProvider.overrideWith(clock), uuidSourceProvider.overrideWith(ids),
        timerSourceProvider.overrideWith(timers)});
}

// The class and its students as stored; with `numberedCodes` each student's code is its number.
inline QList<Student> createFillBenchClass(ProviderContainer& providers, int students, bool numberedCodes = false) {
    if (providers.read(classGroupServiceProvider).createClassGroup({.name = "5 Amanah", .id = "c1"}).isFailure())
        std::abort();
    QList<Student> created;
    for (int index = 0; index < students; ++index) {
        CreateStudentInput input{.classGroupId = "c1", .displayName = QStringLiteral("Student number %1").arg(index + 1)};
        if (numberedCodes) input.studentCode = QString::number(index + 1);
        const auto student = providers.read(studentServiceProvider).createStudent(input);
        if (student.isFailure()) std::abort();
        created.append(student.value());
    }
    return created;
}

}  // namespace sk::bench
