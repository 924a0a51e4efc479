/*
 * Stores the links between attachments and record entries, and keeps an index of the live links by
 * record entry in step with the box. Single writes go through the entity box by way of writeOne;
 * bulk writes gather changed copies in a WriteSet and store them together. Both take the index's
 * revision before the write and note the change only after it has succeeded, so a new write path
 * has to keep that order. Reads for one record entry go through the index, while getAll and
 * getBySha256 filter the full list of live links.
 */
#include "data/repositories/borv_attachment_link_repository.h"

#include "data/common/box_change_source.h"
#include "data/common/liveness.h"
#include "data/mappers/attachment_link_mapper.h"
#include "domain/common/digest.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace sk {

namespace {

const QString kBorvAttachmentLinkRepositoryLog = QStringLiteral("BorvAttachmentLinkRepository");

EntityMapping<AttachmentLinkModel, AttachmentLink> linkMapping() {
    return {
        &AttachmentLinkEntityMapper::toModel,
        &AttachmentLinkModelMapper::toEntity,
        {},  // links have no archive flag
        {},  // box order; each query sorts for itself
    };
}

// Lower order first, then the older link; links equal in both keep their former sequence. As
// (order, createdAt), the links (1, 5), (0, 9), (1, 3) become (0, 9), (1, 3), (1, 5).
void sortInLinkOrder(std::vector<AttachmentLink>& links) {
    std::stable_sort(links.begin(), links.end(), [](const AttachmentLink& a, const AttachmentLink& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.createdAt < b.createdAt;
    });
}

// The records one operation stores, in a single multi-key write. A later record of an id takes
// the place of the earlier one, so each key is written once.
class WriteSet {
public:
    // try_emplace offers the position the next entry would get, and it is kept only when the id is
    // new. Putting a, b and then a newer a leaves two entries, the newer a in first place and b in
    // second.
    void put(std::shared_ptr<AttachmentLinkModel> record) {
        const auto [found, inserted] = positions_.try_emplace(record->id, entries_.size());
        if (inserted) {
            // std::move is only a cast, so the id can still be read here while the key is built.
            entries_.emplace_back(boxKey(record->id), std::move(record));
        } else {
            entries_[found->second].second = std::move(record);
        }
    }
    int size() const { return static_cast<int>(entries_.size()); }

    // Writes the records and notes them in the index.
    void writeTo(borv::Box<AttachmentLinkModel>& box, AttachmentLinksByRecordEntry& index) {
        // With nothing to store, neither the box nor the index is touched.
        if (entries_.empty()) return;
        std::vector<AttachmentLinksByRecordEntry::Change> changes;
        changes.reserve(entries_.size());
        for (const auto& [key, record] : entries_) {
            // A deleted record is noted with no record entry, which is how the index learns that
            // it is no longer live. The list is built before the write because the write gives the
            // entries away.
            changes.push_back({record->id, record->deletedAt ? std::nullopt : std::optional<QString>(record->recordEntryId)});
        }
        const std::uint64_t before = index.revision();
        // The entries are moved out, so a set can be written only once. A failed write throws
        // here, and the index is then told nothing.
        requireOk(box.putAll(std::move(entries_)));
        index.noteWritten(before, changes);
    }

private:
    // Maps an id to its position in entries_. Entries are only appended or replaced in place, so a
    // position stays right until the write.
    std::unordered_map<QString, std::size_t> positions_;
    std::vector<std::pair<borv::Key, std::shared_ptr<AttachmentLinkModel>>> entries_;
};

// The live links that pass the filter, in the link order or (unsorted) in key order. Unguarded.
std::vector<AttachmentLink> selectLinks(const EntityBox<AttachmentLinkModel, AttachmentLink>& links,
                                        const char* operationName,
                                        const std::function<bool(const AttachmentLink&)>& keep, bool sorted) {
    auto result = links.readList(RecordFilter::live, QString::fromLatin1(operationName));
    // An empty filter means that all links stay; it has to be tested first, because calling an
    // empty std::function throws.
    if (keep) std::erase_if(result, [&](const AttachmentLink& link) { return !keep(link); });
    if (sorted) sortInLinkOrder(result);
    return result;
}

// The live links of one record entry that pass the filter, in the link order. Unguarded.
std::vector<AttachmentLink> selectLinksOf(const EntityBox<AttachmentLinkModel, AttachmentLink>& links,
                                          AttachmentLinksByRecordEntry& index, const char* operationName,
                                          const QString& recordEntryId,
                                          const std::function<bool(const AttachmentLink&)>& keep) {
    std::vector<AttachmentLink> result;
    index.forEachLiveRecordOf(recordEntryId, links.operation(operationName),
                              [&](const std::shared_ptr<AttachmentLinkModel>& stored) {
                                  // The filter is given the mapped entity, not the stored model,
                                  // so the same filters serve here and in the full scan.
                                  AttachmentLink link = links.toEntity(*stored);
                                  if (!keep || keep(link)) result.push_back(std::move(link));
                              });
    sortInLinkOrder(result);
    return result;
}

// The field id is captured by value because the watch stream keeps the filter long after the call
// that made it.
std::function<bool(const AttachmentLink&)> ofField(const QString& fieldId) {
    return [fieldId](const AttachmentLink& link) { return link.fieldId == fieldId; };
}

AttachmentLinksByRecordEntry::Change changeOf(const AttachmentLink& link) {
    return {link.id, link.deletedAt ? std::nullopt : std::optional<QString>(link.recordEntryId)};
}

}  // namespace

std::unique_ptr<BorvAttachmentLinkRepository> BorvAttachmentLinkRepository::open(borv::BorvImpl& store,
                                                                                 const Clock& clock) {
    auto box = requireOk(store.openBox<AttachmentLinkModel>(kBoxName));
    return std::unique_ptr<BorvAttachmentLinkRepository>(
        new BorvAttachmentLinkRepository(std::move(box), clock));
}

// The box is copied into both members rather than moved, since the entity box and the index must
// work on the same one.
BorvAttachmentLinkRepository::BorvAttachmentLinkRepository(
    std::shared_ptr<borv::Box<AttachmentLinkModel>> box, const Clock& clock)
    : links_(box, kBorvAttachmentLinkRepositoryLog, linkMapping(), clock, /*logsCaughtErrors=*/false),
      byRecordEntry_(std::make_shared<AttachmentLinksByRecordEntry>(box)) {}

// The write runs between reading the revision and noting the change, and its result is passed on
// untouched. As the return type is deduced, this definition has to stand above its callers.
template <class Write>
auto BorvAttachmentLinkRepository::writeOne(const QString& id, const std::optional<QString>& liveRecordEntryId,
                                            Write&& write) {
    const std::uint64_t before = byRecordEntry_->revision();
    auto written = write();
    if (written.isSuccess()) byRecordEntry_->noteWritten(before, {{id, liveRecordEntryId}});
    return written;
}

Result<AttachmentLink, RepositoryError> BorvAttachmentLinkRepository::create(const AttachmentLink& link) {
    const auto change = changeOf(link);
    return writeOne(change.id, change.liveRecordEntryId, [&] { return links_.create(link); });
}

Result<std::vector<AttachmentLink>, RepositoryError> BorvAttachmentLinkRepository::createMany(
    const std::vector<AttachmentLink>& links) {
    return guardRepository<std::vector<AttachmentLink>>(links_.operation("createMany"), [&] {
        // Liveness is judged by what was stored before this call, never by the set being built.
        WriteSet writes;
        for (const AttachmentLink& link : links) {
            // An id that is already live is skipped without an error, and of a repeated new id the
            // last link wins. With a stored and live, the list a, b, b2 (b2 having the id of b)
            // stores only b2, yet the answer holds all three links as given.
            if (!links_.isLiveId(link.id)) writes.put(AttachmentLinkEntityMapper::toModel(link));
        }
        writes.writeTo(*links_.box(), *byRecordEntry_);
        return links;
    });
}

Result<AttachmentLink, RepositoryError> BorvAttachmentLinkRepository::update(const AttachmentLink& link) {
    const auto change = changeOf(link);
    return writeOne(change.id, change.liveRecordEntryId, [&] { return links_.update(link); });
}

Result<AttachmentLink, RepositoryError> BorvAttachmentLinkRepository::getById(const QString& id) {
    return links_.getById(id);
}

Result<std::vector<AttachmentLink>, RepositoryError> BorvAttachmentLinkRepository::query(
    const char* operationName, const Keep& keep, bool sorted) const {
    return guardRepository<std::vector<AttachmentLink>>(
        links_.operation(operationName), [&] { return selectLinks(links_, operationName, keep, sorted); });
}

Result<std::vector<AttachmentLink>, RepositoryError> BorvAttachmentLinkRepository::getAll() {
    return query("getAll", {}, /*sorted=*/true);
}

Result<std::vector<AttachmentLink>, RepositoryError> BorvAttachmentLinkRepository::getBySha256(
    const QString& sha256) {
    // A malformed hash can match nothing, so it answers an empty list without reading the box; it
    // is not an error.
    if (!isSha256Hex(sha256)) return Success(std::vector<AttachmentLink>{});
    return query(
        "getBySha256", [&](const AttachmentLink& link) { return link.sha256 == sha256; }, /*sorted=*/false);
}

Result<std::vector<AttachmentLink>, RepositoryError> BorvAttachmentLinkRepository::queryRecordEntry(
    const char* operationName, const QString& recordEntryId, const Keep& keep) const {
    return guardRepository<std::vector<AttachmentLink>>(links_.operation(operationName), [&] {
        return selectLinksOf(links_, *byRecordEntry_, operationName, recordEntryId, keep);
    });
}

Result<std::vector<AttachmentLink>, RepositoryError> BorvAttachmentLinkRepository::getByRecordEntry(
    const QString& recordEntryId) {
    return queryRecordEntry("getByRecordEntry", recordEntryId, {});
}

Result<std::vector<AttachmentLink>, RepositoryError> BorvAttachmentLinkRepository::getByRecordEntryAndField(
    const QString& recordEntryId, const QString& fieldId) {
    return queryRecordEntry("getByRecordEntryAndField", recordEntryId, ofField(fieldId));
}

WatchStream<std::vector<AttachmentLink>> BorvAttachmentLinkRepository::watchByRecordEntryAndField(
    const QString& recordEntryId, const QString& fieldId) {
    // The change source is given only the box, so the narrowing to entry and field happens in the
    // read. The reader captures its own copies and no pointer to the repository.
    return WatchStream<std::vector<AttachmentLink>>(
        boxChanges(links_.box()),
        [links = links_, index = byRecordEntry_, recordEntryId, keep = ofField(fieldId)] {
            return selectLinksOf(links, *index, "watchByRecordEntryAndField", recordEntryId, keep);
        });
}

Result<Unit, RepositoryError> BorvAttachmentLinkRepository::reorder(const QString& recordEntryId,
                                                                    const QString& fieldId,
                                                                    const QStringList& orderedIds) {
    return guardRepository<Unit>(links_.operation("reorder"), [&] {
        WriteSet writes;
        // The position counts skipped ids too, so gaps can appear: for a, x, b with x belonging to
        // another field, a gets 0 and b gets 2. An id listed twice takes its later position, and
        // links that are not listed keep their old order.
        for (qsizetype position = 0; position < orderedIds.size(); ++position) {
            const auto stored = links_.record(orderedIds[position]);
            if (!isLive(stored) || stored->recordEntryId != recordEntryId || stored->fieldId != fieldId)
                continue;
            // The change is made on a copy, so the stored record stays as it was if the write
            // fails.
            auto moved = std::make_shared<AttachmentLinkModel>(*stored);
            moved->order = position;
            writes.put(std::move(moved));
        }
        writes.writeTo(*links_.box(), *byRecordEntry_);
        return Unit{};
    });
}

Result<int, RepositoryError> BorvAttachmentLinkRepository::rewriteMatching(const char* operationName,
                                                                           const QString& recordEntryId,
                                                                           const Matches& matches,
                                                                           const Rewrite& rewrite) {
    return guardRepository<int>(links_.operation(operationName), [&] {
        // Collected in full before anything is written.
        WriteSet writes;
        // The callback only fills the set, so the index is not changed while it is being walked.
        byRecordEntry_->forEachLiveRecordOf(recordEntryId, links_.operation(operationName),
                                            [&](const std::shared_ptr<AttachmentLinkModel>& stored) {
                                                if (matches(*stored)) writes.put(rewrite(*stored));
                                            });
        // Taken before the write, which moves the entries out of the set.
        const int count = writes.size();
        writes.writeTo(*links_.box(), *byRecordEntry_);
        return count;
    });
}

Result<int, RepositoryError> BorvAttachmentLinkRepository::reassignRecordEntry(
    const QString& fromRecordEntryId, const QString& toRecordEntryId) {
    // Ids, fields and order values are kept, so the moved links may share order values with links
    // the target already has; creation time then decides between them. Moving an entry's links to
    // the same entry still rewrites and counts them.
    return rewriteMatching(
        "reassignRecordEntry", fromRecordEntryId, [](const AttachmentLinkModel&) { return true; },
        [&](const AttachmentLinkModel& link) {
            auto moved = std::make_shared<AttachmentLinkModel>(link);
            moved->recordEntryId = toRecordEntryId;
            return moved;
        });
}

Result<Unit, RepositoryError> BorvAttachmentLinkRepository::deleteById(const QString& id) {
    // No record entry is passed, because a deleted link is live under none.
    return writeOne(id, std::nullopt, [&] { return links_.softDelete(id); });
}

Result<int, RepositoryError> BorvAttachmentLinkRepository::deleteByRecordEntry(const QString& recordEntryId) {
    return softDeleteMatching("deleteByRecordEntry", recordEntryId, [](const AttachmentLinkModel&) { return true; });
}

Result<int, RepositoryError> BorvAttachmentLinkRepository::deleteByRecordEntryAndField(
    const QString& recordEntryId, const QString& fieldId) {
    // The field is compared on the stored model, before any copy is made, so links of other fields
    // are neither rewritten nor counted.
    return softDeleteMatching("deleteByRecordEntryAndField", recordEntryId,
                              [&](const AttachmentLinkModel& link) { return link.fieldId == fieldId; });
}

// One time for the whole call, so that every link it deletes carries the same stamp.
Result<int, RepositoryError> BorvAttachmentLinkRepository::softDeleteMatching(const char* operationName,
                                                                              const QString& recordEntryId,
                                                                              const Matches& matches) {
    const Timestamp now = links_.clock().now();
    return rewriteMatching(operationName, recordEntryId, matches,
                           [now](const AttachmentLinkModel& link) { return softDeletedCopy(link, now); });
}

Result<Unit, RepositoryError> BorvAttachmentLinkRepository::clearAll() {
    // Comes before the clear and does not depend on its outcome, unlike the other writes, which
    // tell the index only after success.
    byRecordEntry_->forget();
    return links_.clearAll();
}

}  // namespace sk
