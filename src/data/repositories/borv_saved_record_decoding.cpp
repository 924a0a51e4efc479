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
#include <new>
#include <optional>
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

std::vector<DecodedSavedRecord> decodeSavedRecords(borv::UnreadValues& unread, SavedRecordJob job,
                                                   const std::atomic<bool>& stop) {
    reserveThreadHeap();
    const auto& entries = unread.entries();
    std::vector<DecodedSavedRecord> decoded;
    decoded.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size() && !stop.load(); ++i) {
        if (job == SavedRecordJob::archived && notLiveArchived(unread, entries[i])) {
            decoded.push_back(DecodedSavedRecord{i, {}, nullptr, true});
            continue;
        }
        try {
            borv::Value value = unread.decode(entries[i]);
            std::shared_ptr<const SavedRecord> record;
            try {
                if (const auto model = value.object<SavedRecordModel>())
                    record = std::make_shared<const SavedRecord>(SavedRecordModelMapper::toEntity(*model));
            } catch (...) {
                // Mapped again by the lists, which tell of it.
            }
            decoded.push_back(DecodedSavedRecord{i, std::move(value), std::move(record), false});
        } catch (...) {
            // Read again by the lists, which tell of it.
        }
    }
    return decoded;
}

SavedRecordRuns::SavedRecordRuns(std::vector<borv::UnreadValues> runs, Workers workers, SavedRecordJob job)
    : runs_(std::move(runs)), job_(job), decoded_(runs_.size()), done_(new std::atomic<bool>[runs_.size()]) {
    for (std::size_t run = 0; run < runs_.size(); ++run) done_[run].store(false);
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
        for (std::size_t run = next_++; run < runs_.size(); run = next_++) decode(run);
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

void SavedRecordRuns::decode(std::size_t run) {
    try {
        decoded_[run] = decodeSavedRecords(runs_[run], job_, stop_);
    } catch (...) {
        // Out of memory: the list reads the run's records itself, and tells of what fails. A run
        // must end done whatever happens, or the list would wait for it for ever.
        decoded_[run].clear();
    }
    done_[run].store(true, std::memory_order_release);
    done_[run].notify_all();
}

std::vector<DecodedSavedRecord>& SavedRecordRuns::awaited(std::size_t run) {
    while (!done_[run].load(std::memory_order_acquire)) {
        if (const std::size_t free = next_++; free < runs_.size()) {
            decode(free);
            continue;
        }
        done_[run].wait(false, std::memory_order_acquire);
    }
    return decoded_[run];
}

}  // namespace sk
