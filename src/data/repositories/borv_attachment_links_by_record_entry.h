#pragma once

#include "borvstore/box/box.h"
#include "borvstore/box/key_comparator.h"
#include "data/common/repository_guard.h"
#include "data/models/attachment_link_model.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace sk {

// Which live links each record entry has, by box key, so that what one record entry asks of the
// link box (its links, a field's links, the bulk changes of one entry) reads that entry's records
// and not every stored link. Worked out from the box at its first use and kept while the box's
// revision stays where this left it: the link repository notes its own writes here as it makes
// them, and any other change of the box (another repository object over it, a write undone after a
// failed append) makes the next use work it out afresh, so a stale answer is never given. A record
// that cannot be read is left out, as every list of the repository leaves it out. Main thread only.
class AttachmentLinksByRecordEntry {
public:
    explicit AttachmentLinksByRecordEntry(std::shared_ptr<borv::Box<AttachmentLinkModel>> box)
        : box_(std::move(box)) {}

    // What one write did to a link: it is live under that record entry, or (none) it is not live.
    struct Change {
        QString id;
        std::optional<QString> liveRecordEntryId;
    };

    // The box's revision now (0 for a closed box, on which every write fails); taken just before
    // a write and handed to noteWritten after it.
    std::uint64_t revision() const { return box_->isOpen() ? box_->revision() : 0; }

    // Calls `visit` with each live stored record of the record entry, in key order. A record that
    // cannot be read, or that `visit` throws for, is passed over with a warning, as
    // forEachReadableRecord does.
    void forEachLiveRecordOf(const QString& recordEntryId, const RepositoryOperation& where,
                             const std::function<void(const std::shared_ptr<AttachmentLinkModel>&)>& visit);

    // After a write that succeeded, begun at `revisionBefore`: the links it stored. Brings this up
    // to date in place when the write was the box's only change since this was last current;
    // otherwise the next use works it out again.
    void noteWritten(std::uint64_t revisionBefore, const std::vector<Change>& changes);

    // The next use works it out again (after the box was cleared).
    void forget() { current_ = false; }

private:
    void rebuildIfStale(const RepositoryOperation& where);
    void place(const borv::Key& key, const std::optional<QString>& liveRecordEntryId);

    std::shared_ptr<borv::Box<AttachmentLinkModel>> box_;
    bool current_ = false;
    std::uint64_t revision_ = 0;
    QHash<QString, std::set<borv::Key, borv::KeyLess>> keysByRecordEntry_;
    std::map<borv::Key, QString, borv::KeyLess> recordEntryByKey_;
};

}  // namespace sk
