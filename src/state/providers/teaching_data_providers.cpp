#include "state/providers/teaching_data_providers.h"

#include "core/logging/log.h"
#include "state/providers/infrastructure_providers.h"

namespace sk {
namespace {

void logLine(const QString& line) { log(line, kDataProvidersLog); }

QString count(std::size_t n) { return QString::number(n); }

// A failed fetch is logged as "<who>: error <error>" and gives `fallback`; a success is told to
// `onSuccess` (for its log line) and given as it is.
template <class T, class OnSuccess>
T answerOr(const QString& who, Result<T, RepositoryError> result, T fallback, OnSuccess onSuccess) {
    if (result.isFailure()) {
        log(who + ": error " + toText(result.error()), kDataProvidersLog, LogLevel::severe);
        return fallback;
    }
    onSuccess(result.value());
    return std::move(result.value());
}

template <class T>
std::optional<T> itemOrNone(const QString& who, Result<T, RepositoryError> result, bool logFound) {
    if (result.isFailure()) {
        log(who + ": error " + toText(result.error()), kDataProvidersLog, LogLevel::severe);
        return std::nullopt;
    }
    if (logFound) logLine(who + ": found");
    return std::move(result.value());
}

// The stream with "<who>: emitted <n> <noun>" logged for each list it delivers.
template <class T>
StreamSource<std::vector<T>> countedEach(StreamSource<std::vector<T>> source, QString who, QString noun) {
    return mapEach(std::move(source), [who = std::move(who), noun = std::move(noun)](const std::vector<T>& list) {
        logLine(who + ": emitted " + count(list.size()) + " " + noun);
        return list;
    });
}

std::vector<AttachmentWithBlob> withBlobs(const std::vector<AttachmentLink>& links, AttachmentBlobRepository& blobs) {
    std::vector<AttachmentWithBlob> found;
    for (const AttachmentLink& link : links) {
        auto blob = blobs.getBySha256(link.sha256);
        if (blob.isSuccess()) found.push_back({link, std::move(blob.value())});
    }
    return found;
}

// A family that fetches one item by id from a repository: "<name>(<id>) fetching...", then
// "<name>(<id>): found" where `logFound` asks for it, or none with the error logged.
template <class T, class Repository>
ProviderFamily<QString, FutureProvider<std::optional<T>>> fetchedById(
    const char* name, const Provider<Repository>& repository,
    Result<T, RepositoryError> (Repository::*getById)(const QString&), bool logFound) {
    return {QString::fromLatin1(name), [name, &repository, getById, logFound](Ref& ref, const QString& id) {
                const QString who = QString::fromLatin1(name) + "(" + id + ")";
                logLine(who + " fetching...");
                return itemOrNone(who, (ref.watch(repository).*getById)(id), logFound);
            }};
}

}  // namespace

const StreamProvider<std::vector<FormTemplate>> formTemplatesStreamProvider(
    "formTemplatesStreamProvider", [](Ref& ref) {
        logLine("formTemplatesStreamProvider starting...");
        return countedEach(listenTo(ref.watch(formTemplateRepositoryProvider).watchAll()),
                           "formTemplatesStreamProvider", "templates");
    });

const FutureProvider<std::vector<FormTemplate>> formTemplatesProvider("formTemplatesProvider", [](Ref& ref) {
    logLine("formTemplatesProvider fetching...");
    return answerOr("formTemplatesProvider", ref.watch(formTemplateRepositoryProvider).getAll(), {},
                    [](const auto& list) { logLine("formTemplatesProvider: fetched " + count(list.size()) + " templates"); });
});

const ProviderFamily<QString, StreamProvider<std::optional<FormTemplate>>> formTemplateStreamProvider(
    "formTemplateStreamProvider", [](Ref& ref, const QString& id) {
        const QString who = "formTemplateStreamProvider(" + id + ")";
        logLine(who + " starting...");
        return mapEach(listenTo(ref.watch(formTemplateRepositoryProvider).watchById(id)),
                       [who](const std::optional<FormTemplate>& found) {
                           logLine(who + ": emitted " + (found ? "template" : "null"));
                           return found;
                       });
    });

const ProviderFamily<QString, FutureProvider<std::optional<FormTemplate>>> formTemplateProvider =
    fetchedById("formTemplateProvider", formTemplateRepositoryProvider, &FormTemplateRepository::getById, true);

const StreamProvider<std::vector<ClassGroup>> classGroupsStreamProvider("classGroupsStreamProvider", [](Ref& ref) {
    logLine("classGroupsStreamProvider starting...");
    return countedEach(listenTo(ref.watch(classGroupRepositoryProvider).watchAll()), "classGroupsStreamProvider",
                       "groups");
});

const ProviderFamily<QString, FutureProvider<std::optional<ClassGroup>>> classGroupProvider =
    fetchedById("classGroupProvider", classGroupRepositoryProvider, &ClassGroupRepository::getById, true);

const ProviderFamily<QString, FutureProvider<std::optional<Student>>> studentProvider =
    fetchedById("studentProvider", studentRepositoryProvider, &StudentRepository::getById, true);

const StreamProvider<std::vector<Group>> groupsStreamProvider("groupsStreamProvider", [](Ref& ref) {
    logLine("groupsStreamProvider starting...");
    return listenTo(ref.watch(groupRepositoryProvider).watchAll());
});

const FutureProvider<std::vector<Group>> groupsProvider("groupsProvider", [](Ref& ref) {
    logLine("groupsProvider fetching...");
    return answerOr("groupsProvider", ref.watch(groupRepositoryProvider).getAll(), {}, [](const auto&) {});
});

const ProviderFamily<QString, StreamProvider<std::optional<Group>>> groupStreamProvider(
    "groupStreamProvider", [](Ref& ref, const QString& id) {
        logLine("groupStreamProvider(" + id + ") starting...");
        return listenTo(ref.watch(groupRepositoryProvider).watchById(id));
    });

const ProviderFamily<QString, FutureProvider<std::optional<Group>>> groupProvider =
    fetchedById("groupProvider", groupRepositoryProvider, &GroupRepository::getById, false);

const FutureProvider<std::vector<SavedRecord>> savedRecordsProvider("savedRecordsProvider", [](Ref& ref) {
    logLine("savedRecordsProvider fetching...");
    return answerOr("savedRecordsProvider", ref.watch(savedRecordRepositoryProvider).getAll(), {},
                    [](const auto& list) { logLine("savedRecordsProvider: fetched " + count(list.size()) + " records"); });
});

const ProviderFamily<FieldAttachmentsKey, StreamProvider<std::vector<AttachmentWithBlob>>>
    fieldAttachmentsWithBlobsStreamProvider(
        "fieldAttachmentsWithBlobsStreamProvider", [](Ref& ref, const FieldAttachmentsKey& key) {
            const QString fieldId = key.first;
            const QString recordEntryId = key.second;
            logLine("fieldAttachmentsWithBlobsStreamProvider(" + recordEntryId + ", " + fieldId + ") starting...");
            AttachmentLinkRepository& links = ref.watch(attachmentLinkRepositoryProvider);
            AttachmentBlobRepository& blobs = ref.watch(attachmentBlobRepositoryProvider);
            // Each change of the links is answered by a fresh read, not by the event's own list.
            return mapEach(listenTo(links.watchByRecordEntryAndField(recordEntryId, fieldId)),
                           [&links, &blobs, fieldId, recordEntryId](const std::vector<AttachmentLink>&) {
                               const QString who = QStringLiteral("fieldAttachmentsWithBlobsStreamProvider");
                               auto read = links.getByRecordEntryAndField(recordEntryId, fieldId);
                               if (read.isFailure()) {
                                   log(who + ": error " + toText(read.error()), kDataProvidersLog, LogLevel::severe);
                                   return std::vector<AttachmentWithBlob>{};
                               }
                               auto found = withBlobs(read.value(), blobs);
                               logLine(who + ": emitted " + count(found.size()) + " attachments");
                               return found;
                           });
        });

}  // namespace sk
