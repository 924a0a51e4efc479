#pragma once

#include "borvstore/box/unread_values.h"
#include "domain/entities/saved_record.h"

#include <QFuture>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace sk {

// A saved record decoded and mapped off the box's thread, for the box's thread to take over.
struct DecodedSavedRecord {
    std::size_t entry;  // of its run's entries
    borv::Value value;
    std::shared_ptr<const SavedRecord> record;  // null when the value could not be mapped
    bool passedOver = false;  // not decoded: its start tells it is not live and archived
};

// What a worker decodes: every unread record, or the live archived ones alone (and those whose
// start cannot tell).
enum class SavedRecordJob { every, archived };

// The record of `unread`'s entry decoded and mapped on this thread, or none when it cannot be
// decoded; one that cannot be mapped has no record. The lists read both again and tell of them.
std::optional<DecodedSavedRecord> decodeSavedRecord(borv::UnreadValues& unread, std::size_t entry,
                                                    SavedRecordJob job);

// The unread records of a box dealt in runs, in key order, to a worker for each of the processor's
// threads, up to sixteen (the calling thread among them), that decode and map them while the
// calling thread gathers a list from them, or, in the background, to up to seven workers while the
// calling thread goes on with its events.
// That thread waits for a run only when it gets to it, and decodes a run no worker has taken yet
// itself rather than wait, so that it never waits for workers the pool cannot start. The records
// of a run are taken one at a time by whoever decodes it: a thread that finds every run taken
// takes the records left of the runs under way, the one it waits for first, and then decodes
// again the records of that run that workers are still at long after a record's time, so that on
// a busy machine it does not wait for a worker the system stopped in the middle of its run. The
// runs read through a reader of their own, so that the box goes on being used while workers read
// alongside it: in the background, and after a list while a stopped worker finishes a record that
// was decoded again.
class SavedRecordRuns {
public:
    enum class Workers { besideTheCaller, inTheBackground };

    // The records a box held unread (BoxBaseImpl::unreadValuesInRuns), being decoded for `job`
    // from now on.
    explicit SavedRecordRuns(std::vector<borv::UnreadValues> runs, Workers workers = Workers::besideTheCaller,
                             SavedRecordJob job = SavedRecordJob::every);
    // Stops the workers, waiting for the runs they are at: also when a list ends early.
    ~SavedRecordRuns();
    SavedRecordRuns(const SavedRecordRuns&) = delete;
    SavedRecordRuns& operator=(const SavedRecordRuns&) = delete;

    const std::vector<borv::UnreadValues>& runs() const { return runs_; }
    // Finds each run's frames among the box's live frames in key order, as the box gives them at
    // the revision the runs were dealt at, on the box's thread while the workers decode: for
    // frame(), once the box may change.
    void findFrames(const std::vector<borv::FramePtr>& live);
    // The frame of the run's entry, once found; null when the box did not list it.
    const borv::FramePtr& frame(std::size_t run, std::size_t entry) const { return frames_[run][entry]; }
    // Whether the box's frame is the run's entry's: the very frame found for it, or, before any
    // were found, the key's frame at the entry's place in the box file, while the box's revision
    // is the one the runs were dealt at.
    bool isOf(std::size_t run, std::size_t entry, const borv::Frame& frame) const {
        return frames_.empty() ? runs_[run].isOf(runs_[run].entries()[entry], frame) : frames_[run][entry].get() == &frame;
    }
    // The run's records as decodeSavedRecords gives them, once decoded.
    std::vector<DecodedSavedRecord>& awaited(std::size_t run);
    // Ends once the workers have no run left to take: every run decoded unless the pool had no
    // worker for them, and those runs are then decoded by whoever awaits them.
    QFuture<void> working() const { return working_; }

    // How many records a run holds. Runs of 128 leave the threads less idle in the last round of
    // a list of some thousands than runs of 256 do, and cost the same in the background; shorter
    // runs gained nothing more.
    static constexpr std::size_t kRecordsPerRun = 128;

private:
    // What the threads decoding one run share.
    struct Progress {
        // Room for each entry's record, made by the thread that took the run before it is opened,
        // with their count; once done, the records decoded alone, in entry order.
        std::vector<std::optional<DecodedSavedRecord>> byEntry;
        std::unique_ptr<std::atomic<bool>[]> kept;  // by entry: a record is in byEntry, or is going in
        std::size_t entries = 0;
        std::vector<DecodedSavedRecord> decoded;
        std::atomic<bool> opened{false};
        std::atomic<std::size_t> nextEntry{0};  // the first entry nobody has taken
        std::atomic<std::size_t> entriesDone{0};
        std::atomic<bool> done{false};
    };

    // Opens the run taken and decodes its records with whoever joins.
    void take(std::size_t run);
    // Decodes the run's records nobody has taken yet, one at a time; false when there were none.
    bool decodeLeft(std::size_t run);
    // Decodes the records left of the runs under way, from `from` on; false when there were none.
    bool decodeLeftOfRunsUnderWay(std::size_t from);
    // Decodes the run's records that no thread has kept yet, those other threads are at too: the
    // first kept wins, so that a worker the system stopped in the middle of a record holds nothing
    // up. False when every record was kept.
    bool decodeUnfinished(std::size_t run);
    std::optional<DecodedSavedRecord> decodeEntry(std::size_t run, std::size_t entry);
    // Whether the run is done within the time, which the caller spends yielding to other threads.
    static bool doneWithin(const Progress& run, std::chrono::microseconds time);
    // A worker still at a record after this long, some ten times what a record takes, was stopped
    // by the system: its records are decoded again rather than waited for.
    static constexpr std::chrono::microseconds kWorkerStoppedAfter{200};
    // Keeps the entry's record unless another thread kept its own first; the last one kept
    // finishes the run.
    void keep(Progress& run, std::size_t entry, std::optional<DecodedSavedRecord> decoded);
    void finish(Progress& run);

    std::vector<borv::UnreadValues> runs_;
    SavedRecordJob job_;
    std::unique_ptr<Progress[]> progress_;                  // by run
    std::vector<std::vector<borv::FramePtr>> frames_;       // by run and entry, once found; the box's thread's
    std::atomic<std::size_t> next_{0};  // the first run nobody has taken
    std::atomic<bool> stop_{false};
    std::vector<int> workers_;
    QFuture<void> working_;
};

}  // namespace sk
