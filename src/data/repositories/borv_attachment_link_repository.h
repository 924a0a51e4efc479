#pragma once

#include "borvstore/borv.h"
#include "core/time/clock.h"
#include "data/common/entity_box.h"
#include "data/models/attachment_link_model.h"
#include "data/repositories/attachment_link_repository.h"
#include "data/repositories/borv_attachment_links_by_record_entry.h"

#include <functional>
#include <memory>

namespace sk {

// Links in the box "attachmentLinks", keyed by id. Caught errors are answered with `storageError`
// and not logged. The bulk operations (reorder, reassign, the bulk deletes, createMany) first
// collect what they change and then store it in one write, so a failure leaves them undone
// rather than half done. What concerns one record entry (its links, a field's links, the bulk
// changes of one entry) reads only that entry's links, through an index of the live links by
// record entry (AttachmentLinksByRecordEntry); getAll and getBySha256 read every link.
class BorvAttachmentLinkRepository final : public AttachmentLinkRepository {
public:
    static constexpr const char* kBoxName = "attachmentLinks";

    // Opens the box; throws StoreFailure when it cannot. The clock must outlive the repository.
    static std::unique_ptr<BorvAttachmentLinkRepository> open(borv::BorvImpl& store, const Clock& clock);

    Result<AttachmentLink, RepositoryError> create(const AttachmentLink& link) override;
    Result<std::vector<AttachmentLink>, RepositoryError> createMany(
        const std::vector<AttachmentLink>& links) override;
    Result<AttachmentLink, RepositoryError> update(const AttachmentLink& link) override;
    Result<AttachmentLink, RepositoryError> getById(const QString& id) override;
    Result<std::vector<AttachmentLink>, RepositoryError> getAll() override;
    Result<std::vector<AttachmentLink>, RepositoryError> getBySha256(const QString& sha256) override;
    Result<std::vector<AttachmentLink>, RepositoryError> getByRecordEntry(
        const QString& recordEntryId) override;
    Result<std::vector<AttachmentLink>, RepositoryError> getByRecordEntryAndField(
        const QString& recordEntryId, const QString& fieldId) override;
    WatchStream<std::vector<AttachmentLink>> watchByRecordEntryAndField(const QString& recordEntryId,
                                                                        const QString& fieldId) override;
    Result<Unit, RepositoryError> reorder(const QString& recordEntryId, const QString& fieldId,
                                          const QStringList& orderedIds) override;
    Result<int, RepositoryError> reassignRecordEntry(const QString& fromRecordEntryId,
                                                     const QString& toRecordEntryId) override;
    Result<Unit, RepositoryError> deleteById(const QString& id) override;
    Result<int, RepositoryError> deleteByRecordEntry(const QString& recordEntryId) override;
    Result<int, RepositoryError> deleteByRecordEntryAndField(const QString& recordEntryId,
                                                             const QString& fieldId) override;
    Result<Unit, RepositoryError> clearAll() override;

private:
    using Links = EntityBox<AttachmentLinkModel, AttachmentLink>;
    using Keep = std::function<bool(const AttachmentLink&)>;
    using Matches = std::function<bool(const AttachmentLinkModel&)>;
    using Rewrite = std::function<std::shared_ptr<AttachmentLinkModel>(const AttachmentLinkModel&)>;

    BorvAttachmentLinkRepository(std::shared_ptr<borv::Box<AttachmentLinkModel>> box, const Clock& clock);

    // The live links `keep` accepts (all when empty), sorted in the link order or in key order.
    Result<std::vector<AttachmentLink>, RepositoryError> query(const char* operationName, const Keep& keep,
                                                               bool sorted) const;
    // The live links of the record entry that `keep` accepts (all when empty), in the link order.
    Result<std::vector<AttachmentLink>, RepositoryError> queryRecordEntry(const char* operationName,
                                                                          const QString& recordEntryId,
                                                                          const Keep& keep) const;
    // Stores the rewrite of every live link of the record entry that matches, in one write;
    // answers how many.
    Result<int, RepositoryError> rewriteMatching(const char* operationName, const QString& recordEntryId,
                                                 const Matches& matches, const Rewrite& rewrite);
    Result<int, RepositoryError> softDeleteMatching(const char* operationName, const QString& recordEntryId,
                                                    const Matches& matches);
    // A write of one link through the entity box, noted in the index when it succeeded.
    template <class Write>
    auto writeOne(const QString& id, const std::optional<QString>& liveRecordEntryId, Write&& write);

    Links links_;
    // Shared with the watch streams, which may outlive the repository.
    std::shared_ptr<AttachmentLinksByRecordEntry> byRecordEntry_;
};

}  // namespace sk
