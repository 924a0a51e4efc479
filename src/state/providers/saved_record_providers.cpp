/*
 * Turns the saved-record service's watches and lookups into providers that log what they do. Most
 * list streams go through two helpers that log a starting line, listen to one watch of the service
 * and count each list. The student history is worked out here instead, by filtering and sorting
 * the list of active records. Single fetches log their errors and answer with none or an empty
 * list, so screens see data and not a failure.
 */
#include "state/providers/saved_record_providers.h"

#include "state/providers/data_provider_logs.h"
#include "state/providers/record_service_providers.h"
#include "state/providers/service_providers.h"

#include <algorithm>

namespace sk {
namespace {

using namespace provider_logs;
using Records = SavedRecordList;

// A stream of the saved-record service, started with "<who> starting..." and counted per list.
template <class Watch>
StreamProvider<Records> countedRecords(const char* name, Watch watch) {
    // The name is captured as a bare pointer, so callers must pass text that outlives the
    // provider, such as a string literal. The lambda runs when the stream starts, and watching the
    // service there ties the stream to it.
    return {QString::fromLatin1(name), [name, watch](Ref& ref) {
                const QString who = QString::fromLatin1(name);
                logLine(who + " starting...");
                return countedEach(listenTo(watch(ref.watch(savedRecordServiceProvider))), who, "records");
            }};
}

// The same for one key of a family.
template <class Watch>
ProviderFamily<QString, StreamProvider<Records>> countedRecordsBy(const char* name, Watch watch) {
    // The key becomes part of each log line, so that the streams of one family can be told apart:
    // key "c1" of savedRecordsByClassStreamProvider logs as
    // "savedRecordsByClassStreamProvider(c1)".
    return {QString::fromLatin1(name), [name, watch](Ref& ref, const QString& key) {
                const QString who = QString::fromLatin1(name) + "(" + key + ")";
                logLine(who + " starting...");
                return countedEach(listenTo(watch(ref.watch(savedRecordServiceProvider), key)), who,
                                   "records");
            }};
}

// Compares with the students frozen into the record, not with the live ones. The search stops at
// the first match, and a record without students names nobody.
bool namesStudent(const SavedRecord& record, const QString& studentId) {
    return std::any_of(record.students.cbegin(), record.students.cend(),
                       [&](const StudentSnapshot& student) { return student.id == studentId; });
}

// The records that are not deleted and name the student, latest save first.
Records historyOf(const QString& studentId, const Records& records) {
    // Gathers shared pointers, so the records themselves are not copied however long the history
    // is.
    Records::Records history;
    std::copy_if(records.cbegin(), records.cend(), std::back_inserter(history), [&](const SharedSavedRecord& record) {
        // Only deletion is tested here. Archived records have to be left out by the list that is
        // passed in, as watchAllSavedRecords() without its flag does.
        return !record->deletedAt && namesStudent(*record, studentId);
    });
    // A stable sort keeps records with the same save time in the order they came in. With A saved
    // at 9:00, B at 10:00 and C at 9:00, the history is B, A, C, and repeated emissions do not
    // swap A and C.
    std::stable_sort(history.begin(), history.end(), [](const SharedSavedRecord& a, const SharedSavedRecord& b) {
        return a->savedAt > b->savedAt;
    });
    return history;
}

// Writes the error at the severe level and returns; the caller still has to choose what to answer.
void logFailure(const QString& who, SavedRecordError error) {
    log(who + ": error " + toText(error), kDataProvidersLog, LogLevel::severe);
}

}  // namespace

const StreamProvider<Records> allSavedRecordsStreamProvider =
    countedRecords("allSavedRecordsStreamProvider",
                   [](SavedRecordService& records) { return records.watchAllSavedRecords(); });

// Makes the same query as the provider above but is a provider of its own, so it starts and logs
// separately.
const StreamProvider<Records> savedRecordsStreamProvider = countedRecords(
    "savedRecordsStreamProvider", [](SavedRecordService& records) { return records.watchAllSavedRecords(); });

const StreamProvider<Records> importedSavedRecordsStreamProvider = countedRecords(
    "importedSavedRecordsStreamProvider",
    [](SavedRecordService& records) { return records.watchSavedRecordsBySource(RecordSource::import_); });

const StreamProvider<Records> manualSavedRecordsStreamProvider = countedRecords(
    "manualSavedRecordsStreamProvider",
    [](SavedRecordService& records) { return records.watchSavedRecordsBySource(RecordSource::manual); });

// The argument true asks the service to include archived records; the active lists leave it out.
const StreamProvider<Records> allSavedRecordsIncludingArchivedStreamProvider =
    countedRecords("allSavedRecordsIncludingArchivedStreamProvider",
                   [](SavedRecordService& records) { return records.watchAllSavedRecords(true); });

const StreamProvider<Records> manualSavedRecordsIncludingArchivedStreamProvider =
    countedRecords("manualSavedRecordsIncludingArchivedStreamProvider", [](SavedRecordService& records) {
        return records.watchSavedRecordsBySource(RecordSource::manual, true);
    });

const StreamProvider<Records> archivedSavedRecordsStreamProvider(
    "archivedSavedRecordsStreamProvider", [](Ref& ref) {
        logLine("archivedSavedRecordsStreamProvider starting...");
        return listenTo(ref.watch(savedRecordServiceProvider).watchArchivedSavedRecords());
    });

const ProviderFamily<QString, StreamProvider<Records>> savedRecordsByClassStreamProvider = countedRecordsBy(
    "savedRecordsByClassStreamProvider", [](SavedRecordService& records, const QString& classId) {
        return records.watchSavedRecordsByClass(classId);
    });

const ProviderFamily<QString, StreamProvider<Records>> savedRecordsByTemplateStreamProvider =
    countedRecordsBy("savedRecordsByTemplateStreamProvider",
                     [](SavedRecordService& records, const QString& templateId) {
                         return records.watchSavedRecordsByTemplate(templateId);
                     });

// Not made with countedRecordsBy, because the number logged has to be that of the filtered
// history. If 40 records are active and 3 of them name the student, the line reads "emitted 3
// records".
const ProviderFamily<QString, StreamProvider<Records>> savedRecordsByStudentStreamProvider(
    "savedRecordsByStudentStreamProvider", [](Ref& ref, const QString& studentId) {
        const QString who = "savedRecordsByStudentStreamProvider(" + studentId + ")";
        logLine(who + " starting...");
        // The mapping runs at each later emission, after this function has returned, so it
        // captures the name and the id by value.
        return mapEach(listenTo(ref.watch(savedRecordServiceProvider).watchAllSavedRecords()),
                       [who, studentId](const Records& records) {
                           Records history = historyOf(studentId, records);
                           logLine(who + ": emitted " + count(history.size()) + " records");
                           return history;
                       });
    });

const ProviderFamily<QString, StreamProvider<std::optional<SavedRecord>>> savedRecordStreamProvider(
    "savedRecordStreamProvider", [](Ref& ref, const QString& recordId) {
        const QString who = "savedRecordStreamProvider(" + recordId + ")";
        logLine(who + " starting...");
        return mapEach(listenTo(ref.watch(savedRecordServiceProvider).watchSavedRecord(recordId)),
                       [who](const std::optional<SavedRecord>& found) {
                           // None is a normal value of this stream, logged as "null"; the stream
                           // goes on and can emit a record later.
                           logLine(who + ": emitted " + (found ? "record" : "null"));
                           return found;
                       });
    });

const ProviderFamily<QString, FutureProvider<std::optional<SavedRecord>>> savedRecordProvider =
    fetchedById("savedRecordProvider", savedRecordServiceProvider, &SavedRecordService::getSavedRecord, true);

// Tries the cheap answer first, the size kept on the record, and measures the package only without
// one. A record that keeps 2048 answers 2048 with no measuring; one without a size goes through
// refreshVasoRecFileSize.
const ProviderFamily<QString, FutureProvider<std::optional<std::int64_t>>> savedRecordVasoRecFileSizeProvider(
    "savedRecordVasoRecFileSizeProvider",
    [](Ref& ref, const QString& recordId) -> std::optional<std::int64_t> {
        const QString who = "savedRecordVasoRecFileSizeProvider(" + recordId + ")";
        logLine(who + " fetching...");
        SavedRecordService& records = ref.watch(savedRecordServiceProvider);
        const auto stored = records.getSavedRecord(recordId);
        // The failure is logged but does not end the fetch, which goes on to the measurement
        // below.
        if (stored.isFailure()) logFailure(who, stored.error());
        // Success is tested first because a failed result has no value to look into. The optional
        // is tested, not the number, so a kept size of 0 also counts as known.
        if (stored.isSuccess() && stored.value().vasoRecFileSizeBytes) {
            logLine(who + ": using cached size");
            return stored.value().vasoRecFileSizeBytes;
        }
        // A failed lookup still gets one measurement: the record may have come back meanwhile.
        const auto refreshed = records.refreshVasoRecFileSize(recordId);
        // When the lookup and the measurement both fail, two error lines are logged, and the
        // reader gets none instead of an error.
        if (refreshed.isFailure()) {
            logFailure(who, refreshed.error());
            return std::nullopt;
        }
        logLine(who + ": refreshed size");
        // Passes on what the refreshed record holds, which is again an optional, so success here
        // does not by itself promise a number.
        return refreshed.value().vasoRecFileSizeBytes;
    });

const ProviderFamily<FieldAttachmentsKey, FutureProvider<std::vector<AttachmentWithBlob>>>
    fieldAttachmentsWithBlobsProvider(
        "fieldAttachmentsWithBlobsProvider", [](Ref& ref, const FieldAttachmentsKey& key) {
            // The key is a pair with the field id first and the record entry id second. Both are
            // plain strings, so swapping them would compile and look up the wrong thing; the log
            // line below prints them the other way round.
            const QString& fieldId = key.first;
            const QString& recordEntryId = key.second;
            logLine("fieldAttachmentsWithBlobsProvider(" + recordEntryId + ", " + fieldId + ") fetching...");
            // The name without the ids, used for the outcome lines; only the fetching line above
            // carries the key.
            const QString who = QStringLiteral("fieldAttachmentsWithBlobsProvider");
            // The empty braces are the answer when the attachments cannot be read. The callback
            // gets the list that was found, to log its count.
            return answerOr(
                who, ref.watch(attachmentServiceProvider).getAttachmentsForField(fieldId, recordEntryId), {},
                [&who](const auto& found) {
                    logLine(who + ": fetched " + count(found.size()) + " attachments");
                });
        });

}  // namespace sk
