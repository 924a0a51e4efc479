/*
 * Keeps two maps over the link box, from record entry to box keys and from key back to record
 * entry, so one entry's links are visited without reading the rest. A visit compares revisions
 * first and refills both maps if the box has moved on. A writer takes the revision, writes, then
 * reports its changes, which are applied in place when that one write explains the whole step.
 */
#include "data/repositories/borv_attachment_links_by_record_entry.h"

#include "core/logging/log.h"
#include "data/common/box_key.h"
#include "data/common/liveness.h"

namespace sk {

void AttachmentLinksByRecordEntry::rebuildIfStale(const RepositoryOperation& where) {
    if (current_ && revision_ == box_->revision()) return;
    keysByRecordEntry_.clear();
    recordEntryByKey_.clear();
    // The keys of the frames, not the ids the records hold: a record is found again by its key.
    for (const borv::FramePtr& frame : box_->frames()) {
        try {
            const std::shared_ptr<AttachmentLinkModel> stored = box_->read(frame);
            if (isLive(stored)) place(frame->key, stored->recordEntryId);
        } catch (...) {
            log(where.repository + "." + where.operation + " skipped the unreadable record " +
                    QString::fromStdString(frame->key.toString()) + ": " + currentExceptionText(),
                where.logComponent(), LogLevel::warning);
        }
    }
    // Set after the loop, so a throw while listing the frames leaves the half-filled maps marked
    // stale.
    revision_ = box_->revision();
    current_ = true;
}

void AttachmentLinksByRecordEntry::place(const borv::Key& key, const std::optional<QString>& liveRecordEntryId) {
    // The key leaves its earlier entry first: a link moved from entry A to B would otherwise stay
    // listed under both.
    if (const auto known = recordEntryByKey_.find(key); known != recordEntryByKey_.end()) {
        const auto keys = keysByRecordEntry_.find(known->second);
        if (keys != keysByRecordEntry_.end()) {
            keys->erase(key);
            if (keys->empty()) keysByRecordEntry_.erase(keys);
        }
        recordEntryByKey_.erase(known);
    }
    if (!liveRecordEntryId) return;
    keysByRecordEntry_[*liveRecordEntryId].insert(key);
    recordEntryByKey_.emplace(key, *liveRecordEntryId);
}

void AttachmentLinksByRecordEntry::forEachLiveRecordOf(
    const QString& recordEntryId, const RepositoryOperation& where,
    const std::function<void(const std::shared_ptr<AttachmentLinkModel>&)>& visit) {
    rebuildIfStale(where);
    const auto keys = keysByRecordEntry_.constFind(recordEntryId);
    if (keys == keysByRecordEntry_.constEnd()) return;
    // A copy: `visit` may be a step of a write that changes this.
    const std::vector<borv::Key> listed(keys->begin(), keys->end());
    for (const borv::Key& key : listed) {
        try {
            const std::shared_ptr<AttachmentLinkModel> stored = box_->read(key);
            // Checked again after the read, since an earlier `visit` in this loop may have deleted
            // the link or moved it to another entry.
            if (isLive(stored) && stored->recordEntryId == recordEntryId) visit(stored);
        } catch (...) {
            log(where.repository + "." + where.operation + " skipped the unreadable record " +
                    QString::fromStdString(key.toString()) + ": " + currentExceptionText(),
                where.logComponent(), LogLevel::warning);
        }
    }
}

void AttachmentLinksByRecordEntry::noteWritten(std::uint64_t revisionBefore, const std::vector<Change>& changes) {
    if (!current_ || revision_ != revisionBefore) {
        current_ = false;
        return;
    }
    const std::uint64_t now = box_->revision();
    if (now == revisionBefore && changes.empty()) return;
    // One write is one step of the revision; anything more was a change this did not see.
    if (now != revisionBefore + 1) {
        // With `revisionBefore` 7, a revision of 8 is applied below, while 9 drops the maps, and
        // so does 7 with changes listed.
        current_ = false;
        return;
    }
    for (const Change& change : changes) place(boxKey(change.id), change.liveRecordEntryId);
    revision_ = now;
}

}  // namespace sk
