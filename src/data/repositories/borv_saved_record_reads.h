#pragma once

#include "borvstore/box/box.h"
#include "data/models/saved_record_model.h"
#include "data/repositories/borv_saved_record_decoding.h"
#include "domain/entities/saved_record_list.h"
#include "domain/entities/saved_record.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace sk {

// The saved records of the box as the repository hands them out, each decoded and mapped at most
// once while the box holds it unchanged, so that lists, streams and lookups over the same records
// share one read. The list of every readable record, newest first, is worked out again only after
// the box changed. A record that cannot be read (or mapped) is left out of the list with a
// warning, each time the list is worked out, and stays in the box untouched. After a few writes to
// a box whose records all read, the list is brought up to date by the keys they changed alone. The records the box
// has not read yet when a stream first asks are decoded and mapped by background workers in runs, so
// that the window goes on answering meanwhile; a list that cannot wait for them has many unread
// records decoded and mapped on several threads while it waits. Held by the repository and by its
// streams; main thread only.
class SavedRecordReads : public std::enable_shared_from_this<SavedRecordReads> {
public:
    struct Listed {
        std::shared_ptr<const SavedRecordModel> stored;
        std::shared_ptr<const SavedRecord> record;
    };
    using List = std::vector<Listed>;

    SavedRecordReads(std::shared_ptr<borv::Box<SavedRecordModel>> box, QString repositoryName);
    // Stops the background workers, waiting for the records they are at, and waits for a list's
    // workers still finishing a record.
    ~SavedRecordReads();
    SavedRecordReads(const SavedRecordReads&) = delete;
    SavedRecordReads& operator=(const SavedRecordReads&) = delete;

    // Calls `ready` once the records the box held unread when the workers started have been
    // decoded and mapped by background workers, so that the lists that follow decode none of them
    // on this thread and the next list of every record only gathers them: later, through the
    // event loop, while the workers run (the first call starts them at once, so that they decode
    // while the window that asked is built and paints), at once when they are done or the box
    // holds no unread record. A list asked for while they run gathers from them as they are
    // done, decoding the runs no worker has taken yet. A record they cannot read is left to the
    // lists, which tell of it.
    void whenDecoded(std::function<void()> ready);

    // whenDecoded for the live archived records alone: the workers look only at the start of
    // each unread record and decode it whole when it is live and archived (or its start cannot
    // tell), so that `archived` then decodes none of them on this thread. Workers already under
    // way are waited for instead.
    void whenArchivedDecoded(std::function<void()> ready);

    // Every readable record, newest first by `savedAt` (records saved at the same instant in box
    // order). `operationName` names the operation in the warnings about unreadable records.
    std::shared_ptr<const List> all(const QString& operationName);
    // The records of `all` that `keep` accepts, in the same order, handed to `visit` at most
    // `batchSize` at a time until it answers false. Unless the list of `all` is at hand, each
    // record is read for its batch alone and let go after it (neither the box nor this keeps it),
    // so that going through every record holds one batch of them: the order comes from reading
    // each record once before, keeping only its save time and frame. A record that cannot be read is
    // left out as by `all`.
    void inBatches(const std::function<bool(const SavedRecordModel&)>& keep, std::size_t batchSize,
                   const std::function<bool(const SavedRecordList&)>& visit, const QString& operationName);
    // The records of `all` that are live (not deleted) and archived, in the same order, without
    // decoding the records the workers found to be otherwise.
    std::shared_ptr<const List> archived(const QString& operationName);
    // The status index of an archived record (draft, complete, archived).
    static constexpr std::int64_t kArchivedStatusIndex = 2;
    // The record under the id, or none when nothing is stored there; throws when it cannot be read
    // or mapped.
    std::optional<Listed> find(const QString& id);
    // Keeps the stored record just written until the next list, when a list is to be brought up
    // to date by the keys changed, so that the box hands that very record to it instead of
    // decoding it again from its file: a save's record reaches an open page's stream without being
    // read back. Only a burst of a few writes is kept: past those the whole box is listed again
    // anyway.
    void written(std::shared_ptr<const SavedRecordModel> stored);

private:
    struct Background;

    void startBackground(SavedRecordJob job);
    void startBackgroundLater();
    // Takes over what the workers decoded, once they are done (waiting for them, and decoding the
    // runs none of them took), and tells the waiting: the live archived records adopted, the runs
    // of every record kept for the next list to gather from.
    void takeBackground();
    // takeBackground, and the runs of every record adopted, for a read other than the whole list.
    void takeDecoded();
    // The runs' values given back to the box and their records kept mapped; the records passed
    // over noted.
    void adopt(SavedRecordRuns& runs);
    // The records the box holds unread, being decoded and mapped by workers in runs; none when
    // they are too few to share out, which the list then reads itself. A record that cannot be
    // read is left out for the list to tell of.
    std::unique_ptr<SavedRecordRuns> dealUnread() const;
    // The record mapped before when the box still holds that very stored record, else mapped now.
    Listed listedOf(const QString& id, const std::shared_ptr<SavedRecordModel>& stored);
    // Every readable record, listed from the whole box.
    std::shared_ptr<List> listed(const QString& operationName);
    // The list before with what the box now holds under each key, or none when that cannot be
    // told by the keys alone (a key that is not an id, a record that cannot be read). The list
    // before is changed in place when nothing else holds it, else copied first.
    std::shared_ptr<List> updated(std::shared_ptr<List> before, const std::vector<borv::Key>& keys);

    std::shared_ptr<borv::Box<SavedRecordModel>> box_;
    QString repositoryName_;
    // The records mapped, by id, while the box holds that very record: mapped_, or every record
    // of all_ while mappedAreAll_. A list of the whole box leaves the index to be made from it at
    // its first use, so that a list asked for once costs no hashing of every id.
    std::unordered_map<QString, Listed>& mapped();
    std::unordered_map<QString, Listed> mapped_;
    bool mappedAreAll_ = false;
    std::vector<std::shared_ptr<const SavedRecordModel>> written_;  // since the last list
    std::shared_ptr<List> all_;  // handed out as const: changed only while nothing else holds it
    std::optional<std::uint64_t> allRevision_;
    bool allComplete_ = false;  // all_ holds every record of the box
    std::unique_ptr<Background> background_;  // while the workers run or their result is not taken
    std::unique_ptr<SavedRecordRuns> decoded_;  // every record unread, decoded in the background, not yet listed
    // The last list's runs, every one done, while a worker may still be finishing a record
    // another thread kept; let go once their workers are done, and waited for at the latest here.
    std::unique_ptr<SavedRecordRuns> finishing_;
    std::vector<std::function<void()>> startingLater_;  // waiting for the workers to be started
    bool backgroundDone_ = false;   // workers decoded every record unread when they started
    bool archivedDone_ = false;     // workers decoded the live archived ones at least
    // Unread records whose start a worker found not live and archived; only live frames stay.
    std::unordered_set<borv::FramePtr> passedOver_;
    std::shared_ptr<const List> archived_;
    std::optional<std::uint64_t> archivedRevision_;
};

}  // namespace sk
