#include "data/repositories/borv_saved_record_decoding.h"

#include "data/mappers/saved_record_mapper.h"
#include "data/models/record_fields.h"
#include "data/repositories/borv_saved_record_reads.h"

#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <new>
#include <optional>
#include <thread>
#include <utility>

namespace sk {

namespace {

// Whether the start of the unread record tells that it is not a live archived one. A record it
// cannot tell of is decoded whole, and the lists tell of it when that fails.
bool notLiveArchived(borv::UnreadValues& unread, const borv::UnreadValues::Entry& entry) {
    using Field = SavedRecordModel::Field;
    try {
        std::optional<bool> liveArchived;
        const bool record = unread.lookInto<SavedRecordModel>(entry, [&](borv::BinaryReader& reader) {
            if (const auto fields = RecordFields::readLeading(reader, Field::deletedAt)) {
                liveArchived = fields->integer(Field::statusIndex, 1) == SavedRecordReads::kArchivedStatusIndex &&
                               !fields->optionalDateTime(Field::deletedAt);
            }
        });
        return record && liveArchived == false;
    } catch (...) {
        return false;
    }
}

// A thread's heap (but the main thread's) grows a page at a time as it fills, each step a call
// that holds the process's memory map, and with it every other thread's page faults: several
// threads decoding thousands of records made thousands of such stalls. Grown once by a few
// megabytes in large steps (blocks under the size the allocator maps apart, given back at once),
// it keeps that room for the records to come.
void reserveThreadHeap() {
    thread_local bool reserved = false;
    if (reserved) return;
    reserved = true;
    constexpr std::size_t kBlock = std::size_t{120} << 10;  // under the allocator's 128 KiB
    std::array<void*, 34> blocks{};                          // about 4 MB
    for (void*& block : blocks) {
        block = ::operator new(kBlock);
        static_cast<volatile char*>(block)[0] = 0;  // a block used, which the compiler keeps
    }
    for (void* block : blocks) ::operator delete(block);
}

// The records' runs are decoded on threads of their own, not on Qt's global pool, whose threads
// Qt's raster painting hands its large fills to and waits for. A start's records are decoded in
// the background while the window is built and painted: those workers run below the window's
// thread, so that it keeps a processor whenever it has work, and take what the machine has left.
QThreadPool& decodingThreads(SavedRecordRuns::Workers workers) {
    static QThreadPool besideTheCaller;
    static QThreadPool inTheBackground;
    return workers == SavedRecordRuns::Workers::besideTheCaller ? besideTheCaller : inTheBackground;
}

void yieldToTheWindowsThread() {
#ifdef Q_OS_LINUX
    thread_local const bool lowered = setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10) == 0;
    (void)lowered;
#endif
}

}  // namespace

std::optional<DecodedSavedRecord> decodeSavedRecord(borv::UnreadValues& unread, std::size_t entry,
                                                    SavedRecordJob job) {
    const borv::UnreadValues::Entry& of = unread.entries()[entry];
    if (job == SavedRecordJob::archived && notLiveArchived(unread, of))
        return DecodedSavedRecord{entry, {}, nullptr, true};
    try {
        borv::Value value = unread.decode(of);
        std::shared_ptr<const SavedRecord> record;
        try {
            if (const auto model = value.object<SavedRecordModel>())
                record = std::make_shared<const SavedRecord>(SavedRecordModelMapper::toEntity(*model));
        } catch (...) {
            // Mapped again by the lists, which tell of it.
        }
        return DecodedSavedRecord{entry, std::move(value), std::move(record), false};
    } catch (...) {
        return std::nullopt;  // read again by the lists, which tell of it
    }
}

SavedRecordRuns::SavedRecordRuns(std::vector<borv::UnreadValues> runs, Workers workers, SavedRecordJob job)
    : runs_(std::move(runs)), job_(job), progress_(new Progress[runs_.size()]) {
    // A caller waiting for its list beside the workers lets them take every core, up to sixteen: on
    // a busy machine more threads win more of the processors' time. In the background the event
    // loop's thread goes on with its events, so eight threads at most, the workers seven of them.
    const int limit = workers == Workers::besideTheCaller ? 16 : 8;
    const auto threads = static_cast<std::size_t>(std::clamp(QThread::idealThreadCount(), 1, limit));
    if (workers == Workers::besideTheCaller)
        workers_.resize(std::min(threads, runs_.size()) - 1);
    else
        workers_.resize(std::min(std::max<std::size_t>(threads - 1, 1), runs_.size()));
    const bool background = workers == Workers::inTheBackground;
    working_ = QtConcurrent::map(&decodingThreads(workers), workers_, [this, background](int&) {
        if (background) yieldToTheWindowsThread();
        for (std::size_t run = next_++; run < runs_.size(); run = next_++) take(run);
        decodeLeftOfRunsUnderWay(0);
    });
}

SavedRecordRuns::~SavedRecordRuns() {
    stop_.store(true);
    working_.waitForFinished();
}

void SavedRecordRuns::findFrames(const std::vector<borv::FramePtr>& live) {
    frames_.clear();
    for (const borv::UnreadValues& run : runs_) frames_.emplace_back(run.entries().size());
    std::size_t run = 0;
    std::size_t entry = 0;
    for (const borv::FramePtr& frame : live) {
        if (run == runs_.size()) break;
        if (!runs_[run].isOf(runs_[run].entries()[entry], *frame)) continue;
        frames_[run][entry] = frame;
        if (++entry == frames_[run].size()) {
            ++run;
            entry = 0;
        }
    }
}

void SavedRecordRuns::take(std::size_t run) {
    reserveThreadHeap();
    Progress& progress = progress_[run];
    try {
        progress.byEntry.resize(runs_[run].entries().size());
        progress.kept = std::make_unique<std::atomic<bool>[]>(progress.byEntry.size());
        progress.entries = progress.byEntry.size();
    } catch (...) {
        // Out of memory: the list reads the run's records itself, and tells of what fails. A run
        // must end done whatever happens, or the list would wait for it for ever.
        progress.entries = 0;
    }
    progress.opened.store(true, std::memory_order_release);
    if (progress.entries == 0) finish(progress);
    decodeLeft(run);
}

bool SavedRecordRuns::decodeLeft(std::size_t run) {
    Progress& progress = progress_[run];
    const std::size_t entries = progress.entries;
    bool decodedAny = false;
    for (std::size_t entry = progress.nextEntry++; entry < entries; entry = progress.nextEntry++) {
        decodedAny = true;
        keep(progress, entry, decodeEntry(run, entry));
    }
    return decodedAny;
}

bool SavedRecordRuns::decodeUnfinished(std::size_t run) {
    Progress& progress = progress_[run];
    bool decodedAny = false;
    for (std::size_t entry = 0; entry < progress.entries; ++entry) {
        if (progress.kept[entry].load(std::memory_order_acquire)) continue;
        decodedAny = true;
        keep(progress, entry, decodeEntry(run, entry));
    }
    return decodedAny;
}

std::optional<DecodedSavedRecord> SavedRecordRuns::decodeEntry(std::size_t run, std::size_t entry) {
    if (stop_.load()) return std::nullopt;
    try {
        return decodeSavedRecord(runs_[run], entry, job_);
    } catch (...) {
        return std::nullopt;  // out of memory: left to the list, as a record that cannot be decoded
    }
}

void SavedRecordRuns::keep(Progress& run, std::size_t entry, std::optional<DecodedSavedRecord> decoded) {
    if (run.kept[entry].exchange(true, std::memory_order_acq_rel)) return;  // another thread's is kept
    run.byEntry[entry] = std::move(decoded);
    // The thread that keeps the run's last record sees every record kept before.
    if (run.entriesDone.fetch_add(1, std::memory_order_acq_rel) + 1 == run.entries) finish(run);
}

bool SavedRecordRuns::decodeLeftOfRunsUnderWay(std::size_t from) {
    bool decodedAny = false;
    for (std::size_t run = from; run < runs_.size(); ++run) {
        const Progress& progress = progress_[run];
        if (progress.opened.load(std::memory_order_acquire) && !progress.done.load(std::memory_order_acquire))
            decodedAny = decodeLeft(run) || decodedAny;
    }
    return decodedAny;
}

void SavedRecordRuns::finish(Progress& run) {
    try {
        run.decoded.reserve(run.byEntry.size());
        for (std::optional<DecodedSavedRecord>& decodedOne : run.byEntry)
            if (decodedOne) run.decoded.push_back(std::move(*decodedOne));
    } catch (...) {
        run.decoded.clear();  // out of memory: the list reads the run's records itself
    }
    run.byEntry = {};
    run.done.store(true, std::memory_order_release);
    run.done.notify_all();
}

bool SavedRecordRuns::doneWithin(const Progress& run, std::chrono::microseconds time) {
    const auto until = std::chrono::steady_clock::now() + time;
    while (!run.done.load(std::memory_order_acquire)) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::yield();
    }
    return true;
}

std::vector<DecodedSavedRecord>& SavedRecordRuns::awaited(std::size_t run) {
    Progress& progress = progress_[run];
    while (!progress.done.load(std::memory_order_acquire)) {
        if (const std::size_t free = next_++; free < runs_.size()) {
            take(free);
            continue;
        }
        // Every run is taken: the records nobody has taken yet are decoded here rather than
        // waited for, this run's first, then those this run's other threads are still at when
        // they take much longer than a record takes.
        const bool opened = progress.opened.load(std::memory_order_acquire);
        if (opened && decodeLeft(run)) continue;
        if (decodeLeftOfRunsUnderWay(run + 1)) continue;
        if (opened && !doneWithin(progress, kWorkerStoppedAfter) && decodeUnfinished(run)) continue;
        progress.done.wait(false, std::memory_order_acquire);
    }
    return progress.decoded;
}

}  // namespace sk
