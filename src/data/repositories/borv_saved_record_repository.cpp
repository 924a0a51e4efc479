/*
 * Serves saved records out of one box: reads go through a shared SavedRecordReads, which decodes
 * and maps, while writes go through entities_. A write hands its stored record back to the reads,
 * so the next list need not decode it again. Each read picks records by a filter over deletion and
 * archiving, plus an optional predicate. The streams listen to changes of the box and hold the
 * shared reads rather than the repository, and the list streams other than the archived one also
 * keep what they last handed out, to replace only the stretch that changed.
 */
#include "data/repositories/borv_saved_record_repository.h"

#include "data/common/box_change_source.h"
#include "data/mappers/saved_record_mapper.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace sk {

namespace {

const QString kSavedRecordRepositoryName = QStringLiteral("BorvSavedRecordRepository");
constexpr auto kArchivedStatusIndex = SavedRecordReads::kArchivedStatusIndex;
// The stored model carries the status as a bare integer, so this stops the build if the enum's
// order ever moves away from the index that the reads and filters compare with.
static_assert(kArchivedStatusIndex == static_cast<std::int64_t>(RecordStatus::archived));

// The last entry is the link from writes to reads: it captures the shared pointer by value, so the
// mapping keeps the reads alive for as long as it exists itself.
EntityMapping<SavedRecordModel, SavedRecord> savedRecordMapping(const std::shared_ptr<SavedRecordReads>& reads) {
    return {
        &SavedRecordEntityMapper::toModel,
        &SavedRecordModelMapper::toEntity,
        [](const SavedRecordModel& model) { return model.statusIndex == kArchivedStatusIndex; },
        {},  // the lists come newest first from SavedRecordReads
        [reads](const std::shared_ptr<SavedRecordModel>& stored, const SavedRecord&) { reads->written(stored); },
    };
}

// Judged on the stored model alone. Deletion is tested before the status, so an archived record
// that was then deleted passes only under `all`, while an archived one not deleted passes under
// `all` and `live` but not under `liveNotArchived`.
bool passes(const SavedRecordModel& stored, RecordFilter filter) {
    if (filter == RecordFilter::all) return true;
    if (stored.deletedAt.has_value()) return false;
    return filter == RecordFilter::live || stored.statusIndex != kArchivedStatusIndex;
}

// An empty `keep` accepts every record that passes the filter. The order is that of `all`, newest
// first, and the list shares the mapped records instead of copying them.
SavedRecordList selected(SavedRecordReads& reads, RecordFilter filter, const QString& operationName,
                         const std::function<bool(const SavedRecord&)>& keep) {
    const auto all = reads.all(operationName);
    SavedRecordList records;
    records.reserve(all->size());
    for (const SavedRecordReads::Listed& listed : *all) {
        if (passes(*listed.stored, filter) && (!keep || keep(*listed.record))) records.push_back(listed.record);
    }
    return records;
}

// What a stream handed out last, brought up to date from the list of every record by the
// records the two do not share at their start and end: after a save the new list shares the
// last one's slots with the new record before them, and the records themselves are looked at
// only where the list changed.
class StreamedSelection {
public:
    StreamedSelection(RecordFilter filter, std::function<bool(const SavedRecord&)> keep)
        : filter_(filter), keep_(std::move(keep)) {}

    // Narrows the change down from both ends, then replaces what lies between. With [C, B, A]
    // handed out and [D, C, B, A] now, the first loop stops at D at once, the second matches A, B
    // and C, and D alone is inserted at the front. This relies on `keep` answering the same for
    // the same record each time.
    SavedRecordList next(SavedRecordReads& reads, const QString& operationName) {
        const auto all = reads.all(operationName);
        // Nothing to compare with on the first call, so the whole list is filtered once. An empty
        // selection is remembered too, and later calls compare against it.
        if (!handedOut_) {
            handedOut_ = SavedRecordList(selectedFrom(*all, 0, all->size()));
            return *handedOut_;
        }
        const SavedRecordList& before = *handedOut_;
        // The same record (by its pointer, which `before` keeps from being reused) passed before
        // and passes now, so each end of `all` answers as `before` does where the two match.
        std::size_t from = 0;
        std::size_t kept = 0;
        // `from` runs over every record, `kept` over the handed out ones, so `from` may run ahead
        // past records the filter rejects. The pointers are compared first, which spares a
        // matching record the filter and the predicate.
        while (from < all->size() && kept < before.size()) {
            if ((*all)[from].record == before[kept]) {
                ++kept;
            } else if (accepts((*all)[from])) {
                // An accepted record that is not the one handed out at this place is new or
                // changed, so the shared start ends here. A rejected one is merely stepped over.
                break;
            }
            ++from;
        }
        std::size_t to = all->size();
        std::size_t keptTo = before.size();
        // Stopping at `from` and `kept` keeps the two ends from overlapping, so no record is
        // counted in both. If B of [C, B, A] is replaced by an archived copy under
        // `liveNotArchived`, the first loop steps over the copy and stops at A, the second matches
        // A, and only the old B is left to drop.
        while (to > from && keptTo > kept) {
            if ((*all)[to - 1].record == before[keptTo - 1]) {
                --keptTo;
            } else if (accepts((*all)[to - 1])) {
                break;
            }
            --to;
        }
        const SavedRecordList::Records between = selectedFrom(*all, from, to);
        // Both conditions are needed: an empty `between` with kept below keptTo means records went
        // away, as after a deletion.
        if (kept == keptTo && between.empty()) return before;
        // A new newest record takes a free slot before the list handed out last, shared with it.
        SavedRecordList next = before;
        // Covers all three cases: an empty old range inserts, an empty `between` removes, and
        // otherwise the changed stretch is swapped for the new one.
        next.replace(next.begin() + std::ptrdiff_t(kept), next.begin() + std::ptrdiff_t(keptTo), between);
        handedOut_ = next;
        return next;
    }

private:
    bool accepts(const SavedRecordReads::Listed& listed) const {
        return passes(*listed.stored, filter_) && (!keep_ || keep_(*listed.record));
    }
    SavedRecordList::Records selectedFrom(const SavedRecordReads::List& all, std::size_t from, std::size_t to) const {
        SavedRecordList::Records records;
        for (std::size_t at = from; at < to; ++at)
            if (accepts(all[at])) records.push_back(all[at].record);
        return records;
    }

    RecordFilter filter_;
    std::function<bool(const SavedRecord&)> keep_;
    std::optional<SavedRecordList> handedOut_;
};

}  // namespace

std::unique_ptr<BorvSavedRecordRepository> BorvSavedRecordRepository::open(borv::BorvImpl& store,
                                                                           const Clock& clock) {
    auto box = requireOk(store.openBox<SavedRecordModel>(kBoxName));
    return std::unique_ptr<BorvSavedRecordRepository>(new BorvSavedRecordRepository(std::move(box), clock));
}

// The reads must be initialised before entities_, since the mapping copies reads_ and the box is
// moved from in the second initialiser. Members are initialised in the order the class declares
// them, not the order written here, so that declaration order must stay.
BorvSavedRecordRepository::BorvSavedRecordRepository(std::shared_ptr<borv::Box<SavedRecordModel>> box,
                                                     const Clock& clock)
    : reads_(std::make_shared<SavedRecordReads>(box, kSavedRecordRepositoryName)),
      entities_(std::move(box), kSavedRecordRepositoryName, savedRecordMapping(reads_), clock) {}

Result<SavedRecord, RepositoryError> BorvSavedRecordRepository::create(const SavedRecord& record) {
    return entities_.create(record);
}

Result<SavedRecord, RepositoryError> BorvSavedRecordRepository::update(const SavedRecord& record) {
    return entities_.update(record);
}

Result<SavedRecord, RepositoryError> BorvSavedRecordRepository::find(const QString& id, bool includingDeleted,
                                                                     const char* operationName) {
    // The lookup runs inside the guard because reads_->find throws when the stored record cannot
    // be read or mapped.
    return guardRepository<SavedRecord>(entities_.operation(operationName), [&]() -> Result<SavedRecord, RepositoryError> {
        const auto found = reads_->find(id);
        // A deleted record is answered with the same notFound as a missing one, unless the caller
        // asked for deleted ones.
        if (!found || (!includingDeleted && found->stored->deletedAt))
            return Failure(keyedError(RepositoryError::notFound, id));
        return Success(*found->record);
    });
}

Result<SavedRecord, RepositoryError> BorvSavedRecordRepository::getById(const QString& id) {
    return find(id, false, "getById");
}

Result<SavedRecord, RepositoryError> BorvSavedRecordRepository::getByIdIncludingDeleted(const QString& id) {
    return find(id, true, "getByIdIncludingDeleted");
}

Result<SavedRecordList, RepositoryError> BorvSavedRecordRepository::list(RecordFilter filter,
                                                                         const char* operationName) {
    return guardRepository<SavedRecordList>(entities_.operation(operationName), [&] {
        return selected(*reads_, filter, QString::fromLatin1(operationName), {});
    });
}

Result<SavedRecordList, RepositoryError> BorvSavedRecordRepository::getAll() {
    return list(RecordFilter::liveNotArchived, "getAll");
}

Result<SavedRecordList, RepositoryError> BorvSavedRecordRepository::getAllIncludingArchived() {
    return list(RecordFilter::live, "getAllIncludingArchived");
}

Result<SavedRecordList, RepositoryError> BorvSavedRecordRepository::getAllIncludingDeleted() {
    return list(RecordFilter::all, "getAllIncludingDeleted");
}

// Archived records are visited in either case; the flag adds only the deleted ones. A visit that
// answers false ends the reading early, and that still counts as success.
Result<Unit, RepositoryError> BorvSavedRecordRepository::visitInBatches(
    bool includingDeleted, std::size_t batchSize, const std::function<bool(const SavedRecordList&)>& visit) {
    const RecordFilter filter = includingDeleted ? RecordFilter::all : RecordFilter::live;
    const char* const operationName = includingDeleted ? "getAllIncludingDeleted" : "getAllIncludingArchived";
    return guardRepository<Unit>(entities_.operation(operationName), [&] {
        reads_->inBatches([filter](const SavedRecordModel& stored) { return passes(stored, filter); }, batchSize, visit,
                          QString::fromLatin1(operationName));
        return Unit{};
    });
}

// Unlike the other entity stores, a deleted record may be deleted again: sync replays deletions,
// and the later stamp wins.
Result<Unit, RepositoryError> BorvSavedRecordRepository::deleteById(const QString& id) {
    return guardRepository<Unit>(entities_.operation("delete"), [&]() -> Result<Unit, RepositoryError> {
        const auto stored = entities_.record(id);
        if (!stored) return Failure(keyedError(RepositoryError::notFound, id));
        // The record is written back under its id with a deletion stamp instead of being removed,
        // so the reads that include deleted records still find it.
        entities_.put(id, softDeletedCopy(*stored, entities_.clock().now()));
        return Success(Unit{});
    });
}

// Goes through getById, so a deleted record cannot change its status: the caller gets notFound and
// nothing is written. The change is made on a copy and stored by the ordinary update.
Result<SavedRecord, RepositoryError> BorvSavedRecordRepository::withStatus(const QString& id,
                                                                           RecordStatus status) {
    auto current = getById(id);
    if (current.isFailure()) return current;
    SavedRecord copy = current.value();
    copy.status = status;
    return update(copy);
}

Result<SavedRecord, RepositoryError> BorvSavedRecordRepository::archive(const QString& id) {
    return withStatus(id, RecordStatus::archived);
}

// The status held before archiving is not remembered, so a draft that was archived comes back as
// complete.
Result<SavedRecord, RepositoryError> BorvSavedRecordRepository::unarchive(const QString& id) {
    return withStatus(id, RecordStatus::complete);
}

// The callback captures the reads, the name and the selection but not `this`, so it does not
// depend on the repository's lifetime. The selection sits behind a shared pointer because it
// changes from call to call, and copies of the callback must go on from the same last list.
WatchStream<SavedRecordList> BorvSavedRecordRepository::watchList(
    RecordFilter filter, const char* operationName, std::function<bool(const SavedRecord&)> keep) const {
    WatchStream<SavedRecordList> stream(
        boxChanges(entities_.box()),
        [reads = reads_, name = QString::fromLatin1(operationName),
         selection = std::make_shared<StreamedSelection>(filter, std::move(keep))] { return selection->next(*reads, name); });
    stream.firstWhen([reads = reads_](std::function<void()> ready) { reads->whenDecoded(std::move(ready)); });
    return stream;
}

// Asks for the archived records alone, which lets the reads pass over the others without decoding
// them, and so waits on whenArchivedDecoded instead of whenDecoded. The list is gathered anew on
// each call.
WatchStream<SavedRecordList> BorvSavedRecordRepository::watchArchived() {
    WatchStream<SavedRecordList> stream(boxChanges(entities_.box()), [reads = reads_] {
        const auto archived = reads->archived(QStringLiteral("watchArchived"));
        SavedRecordList records;
        records.reserve(archived->size());
        for (const SavedRecordReads::Listed& listed : *archived) records.push_back(listed.record);
        return records;
    });
    stream.firstWhen([reads = reads_](std::function<void()> ready) { reads->whenArchivedDecoded(std::move(ready)); });
    return stream;
}

WatchStream<SavedRecordList> BorvSavedRecordRepository::watchAll() {
    return watchList(RecordFilter::liveNotArchived, "watchAll");
}

WatchStream<SavedRecordList> BorvSavedRecordRepository::watchAllIncludingArchived() {
    return watchList(RecordFilter::live, "watchAllIncludingArchived");
}

WatchStream<SavedRecordList> BorvSavedRecordRepository::watchBySource(RecordSource source) {
    return watchList(RecordFilter::liveNotArchived, "watchBySource",
                     [source](const SavedRecord& record) { return record.source == source; });
}

// The id is captured by value, as the predicate is kept by the stream and runs long after this
// call has returned.
WatchStream<SavedRecordList> BorvSavedRecordRepository::watchByClassRef(const QString& classId) {
    return watchList(RecordFilter::liveNotArchived, "watchByClassRef",
                     [classId](const SavedRecord& record) { return record.classRefId == classId; });
}

WatchStream<SavedRecordList> BorvSavedRecordRepository::watchByTemplateRef(
    const QString& templateId) {
    return watchList(RecordFilter::liveNotArchived, "watchByTemplateRef", [templateId](const SavedRecord& record) {
        return record.templateRefId == templateId;
    });
}

WatchStream<SavedRecordList> BorvSavedRecordRepository::watchBySourceIncludingArchived(RecordSource source) {
    return watchList(RecordFilter::live, "watchBySourceIncludingArchived",
                     [source](const SavedRecord& record) { return record.source == source; });
}

// Listens to the one key instead of the whole box, and looks the record up singly, so no list is
// worked out for it. A missing record and a deleted one both come out as an empty optional, so a
// deletion reaches the watcher as a value.
WatchStream<std::optional<SavedRecord>> BorvSavedRecordRepository::watchById(const QString& id) {
    return WatchStream<std::optional<SavedRecord>>(boxKeyChanges(entities_.box(), boxKey(id)),
                                                   [reads = reads_, id]() -> std::optional<SavedRecord> {
                                                       const auto found = reads->find(id);
                                                       if (!found || found->stored->deletedAt) return std::nullopt;
                                                       return *found->record;
                                                   });
}

Result<Unit, RepositoryError> BorvSavedRecordRepository::clearAll() { return entities_.clearAll(); }

}  // namespace sk
