#pragma once

#include "domain/entities/app_state/activity_log_state.h"
#include "domain/entities/class_group.h"
#include "state/providers/kit/future_provider.h"
#include "state/providers/kit/provider_family.h"
#include "state/providers/kit/stream_provider.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace sk {

// What the class and student screens show, live from the class, student and activity log
// services. Lines go under "DataProviders".

// The classes that are not archived, fetched once until invalidated; empty when they cannot be read.
extern const FutureProvider<std::vector<ClassGroup>> classGroupsProvider;

// Keyed by class id: its live students, pinned first, then active, then inactive, by sort order.
extern const ProviderFamily<QString, StreamProvider<std::vector<Student>>> studentsStreamProvider;
// Keyed by class id: the number of its students, from the followed list when it is there (worked
// out again at each new list), else asked of the service; 0 when that fails.
extern const ProviderFamily<QString, FutureProvider<std::int64_t>> studentCountProvider;
// Keyed by an avatar's image hash (empty: no avatar): the thumbnail's bytes, else the image's;
// none when neither can be read.
extern const ProviderFamily<QString, FutureProvider<std::optional<QByteArray>>> studentAvatarBytesProvider;

// Keyed by class id: the entries of the class and its students, newest first.
extern const ProviderFamily<QString, StreamProvider<std::vector<ActivityLogEntry>>> activityLogEntriesForClassProvider;
// Keyed by student id: the entries that name the student, newest first.
extern const ProviderFamily<QString, StreamProvider<std::vector<ActivityLogEntry>>>
    activityLogEntriesForStudentProvider;

}  // namespace sk
