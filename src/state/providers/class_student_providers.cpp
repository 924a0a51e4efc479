/*
 * Turns one-off fetches and live watches of the services into providers, keyed by class id,
 * student id or image hash except for the class list. Fetches pass through answerOr, so a reader
 * of the class list or the student count sees a failure as an empty list or a zero, and only the
 * log tells the difference. The student count rests on the student stream and turns to the service
 * only while that stream has no list.
 */
#include "state/providers/class_student_providers.h"

#include "state/providers/data_provider_logs.h"
#include "state/providers/picture_bytes.h"
#include "state/providers/service_providers.h"

namespace sk {
namespace {

using namespace provider_logs;

}  // namespace

const FutureProvider<std::vector<ClassGroup>> classGroupsProvider("classGroupsProvider", [](Ref& ref) {
    logLine("classGroupsProvider fetching...");
    return answerOr("classGroupsProvider", ref.watch(classGroupServiceProvider).getAllClassGroups(), {},
                    [](const auto& list) { logLine("classGroupsProvider: fetched " + count(list.size()) + " groups"); });
});

const ProviderFamily<QString, StreamProvider<std::vector<Student>>> studentsStreamProvider(
    "studentsStreamProvider", [](Ref& ref, const QString& classId) {
        const QString who = "studentsStreamProvider(" + classId + ")";
        logLine(who + " starting...");
        // Logging sits in the stream itself: for class c1 with 30 students each delivery writes
        // "studentsStreamProvider(c1): emitted 30 students" and passes the list on unchanged.
        return countedEach(listenTo(ref.watch(studentServiceProvider).watchStudentsByClassGroup(classId)), who,
                           "students");
    });

const ProviderFamily<QString, FutureProvider<std::int64_t>> studentCountProvider(
    "studentCountProvider", [](Ref& ref, const QString& classId) -> std::int64_t {
        const QString who = "studentCountProvider(" + classId + ")";
        logLine(who + " fetching...");
        // Watched rather than read once, so a new list makes the count build again. With a list of
        // 28 the answer is 28 and the service is not asked.
        const AsyncValue<std::vector<Student>>& students = ref.watch(studentsStreamProvider(classId)).value();
        if (students.hasData()) {
            logLine(who + ": count=" + count(students.data().size()) + " (from stream)");
            return static_cast<std::int64_t>(students.data().size());
        }
        // Reached when the stream has no data, such as before its first list. The lambda may
        // borrow `who` because answerOr calls it before returning.
        return answerOr(who, ref.watch(studentServiceProvider).getStudentCount(classId), std::int64_t{0},
                        [&who](std::int64_t n) { logLine(who + ": count=" + QString::number(n) + " (from service)"); });
    });

const ProviderFamily<QString, FutureProvider<std::optional<QByteArray>>> studentAvatarBytesProvider(
    "studentAvatarBytesProvider", [](Ref& ref, const QString& sha256) -> std::optional<QByteArray> {
        // Leaves before anything is watched, so the entry for "no avatar" depends on no service.
        if (sha256.isEmpty()) return std::nullopt;
        AttachmentService& attachments = ref.watch(attachmentServiceProvider);
        return avatarPictureBytes(attachments, ref.watch(attachmentBlobRepositoryProvider), sha256);
    });

const ProviderFamily<QString, StreamProvider<std::vector<ActivityLogEntry>>> activityLogEntriesForClassProvider(
    "activityLogEntriesForClassProvider", [](Ref& ref, const QString& classId) {
        return listenTo(ref.watch(activityLogServiceProvider).watchEntriesForClass(classId));
    });

const ProviderFamily<QString, StreamProvider<std::vector<ActivityLogEntry>>> activityLogEntriesForStudentProvider(
    "activityLogEntriesForStudentProvider", [](Ref& ref, const QString& studentId) {
        return listenTo(ref.watch(activityLogServiceProvider).watchEntriesForStudent(studentId));
    });

}  // namespace sk
