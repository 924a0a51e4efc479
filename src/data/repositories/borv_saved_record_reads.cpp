#include "data/repositories/borv_saved_record_reads.h"

#include "data/common/box_key.h"
#include "data/common/readable_records.h"
#include "data/mappers/saved_record_mapper.h"

#include <QCoreApplication>
#include <QFutureWatcher>

#include <algorithm>
#include <iterator>
#include <utility>

namespace sk {

struct SavedRecordReads::Background {
    SavedRecordJob job;
    std::unique_ptr<SavedRecordRuns> runs;
    std::vector<std::function<void()>> waiting;
};

SavedRecordReads::SavedRecordReads(std::shared_ptr<borv::Box<SavedRecordModel>> box, QString repositoryName)
    : box_(std::move(box)), repositoryName_(std::move(repositoryName)) {}

// The workers' runs stop and are waited for as they go.
SavedRecordReads::~SavedRecordReads() = default;

void SavedRecordReads::whenDecoded(std::function<void()> ready) {
    if (background_ && background_->job == SavedRecordJob::archived) {
        // The records those workers leave are decoded once they are done.
        background_->waiting.push_back([weak = weak_from_this(), ready = std::move(ready)]() mutable {
            if (const auto self = weak.lock()) self->whenDecoded(std::move(ready));
        });
        return;
    }
    if (!backgroundDone_ && !background_ && box_->holdsUnread()) {
        startingLater_.push_back(std::move(ready));
        if (startingLater_.size() == 1) startBackgroundLater();
        return;
    }
    if (background_) {
        background_->waiting.push_back(std::move(ready));
        return;
    }
    ready();
}

void SavedRecordReads::startBackgroundLater() {
    // Two turns of the event loop later: a window that asks for the records while it is built
    // paints its first frame in the turn between, without dealing out the unread records on this
    // thread and without the workers taking the processors and the memory map from it.
    const auto start = [weak = weak_from_this()] {
        const auto self = weak.lock();
        if (!self) return;
        std::vector<std::function<void()>> waiting = std::exchange(self->startingLater_, {});
        if (!self->backgroundDone_ && !self->background_) self->startBackground(SavedRecordJob::every);
        for (std::function<void()>& ready : waiting) self->whenDecoded(std::move(ready));
    };
    QObject* loop = QCoreApplication::instance();
    QMetaObject::invokeMethod(
        loop, [loop, start] { QMetaObject::invokeMethod(loop, start, Qt::QueuedConnection); },
        Qt::QueuedConnection);
}

void SavedRecordReads::whenArchivedDecoded(std::function<void()> ready) {
    if (!backgroundDone_ && !archivedDone_ && !background_) startBackground(SavedRecordJob::archived);
    if (background_) {
        background_->waiting.push_back(std::move(ready));
        return;
    }
    ready();
}

void SavedRecordReads::startBackground(SavedRecordJob job) {
    std::vector<borv::UnreadValues> runs;
    try {
        runs = box_->unreadValuesInRuns(SavedRecordRuns::kRecordsPerRun);
    } catch (...) {
        // The lists read the records here, as they would without a worker, and tell of what fails.
        log(repositoryName_ + " could not read the records in the background: " + currentExceptionText(),
            repositoryName_, LogLevel::warning);
        runs.clear();
    }
    if (runs.empty()) {
        backgroundDone_ = job == SavedRecordJob::every;
        archivedDone_ = true;
        return;
    }
    auto background = std::make_unique<Background>(Background{
        job, std::make_unique<SavedRecordRuns>(std::move(runs), SavedRecordRuns::Workers::inTheBackground, job), {}});
    // The box may change before the records are taken over: their frames are found while it has not.
    background->runs->findFrames(box_->frames());
    // A watcher hears of the end also when the workers are done before it watches.
    auto* watcher = new QFutureWatcher<void>(QCoreApplication::instance());
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, weak = weak_from_this()] {
        watcher->deleteLater();
        if (const auto self = weak.lock()) self->takeBackground();
    });
    watcher->setFuture(background->runs->working());
    background_ = std::move(background);
}

void SavedRecordReads::takeBackground() {
    if (!background_) return;
    const std::unique_ptr<Background> background = std::move(background_);
    backgroundDone_ = backgroundDone_ || background->job == SavedRecordJob::every;
    archivedDone_ = true;
    if (background->job == SavedRecordJob::every) {
        // The next list of every record gathers from the runs as they are, taking each value back
        // without looking its key up while the box is unchanged; any other read adopts them first.
        decoded_ = std::move(background->runs);
    } else {
        adopt(*background->runs);
    }
    for (const std::function<void()>& ready : background->waiting) ready();
}

void SavedRecordReads::takeDecoded() {
    takeBackground();
    if (const std::unique_ptr<SavedRecordRuns> runs = std::move(decoded_)) adopt(*runs);
}

void SavedRecordReads::adopt(SavedRecordRuns& runs) {
    if (!box_->isOpen()) return;
    for (std::size_t run = 0; run < runs.runs().size(); ++run) {
        std::vector<DecodedSavedRecord>& ofRun = runs.awaited(run);
        for (DecodedSavedRecord& decoded : ofRun) {
            const borv::FramePtr& frame = runs.frame(run, decoded.entry);
            if (!frame) continue;
            if (decoded.passedOver) {
                passedOver_.insert(frame);
                continue;
            }
            if (!box_->adoptValue(frame, std::move(decoded.value)) || !decoded.record) continue;
            const std::shared_ptr<SavedRecordModel> stored = box_->read(frame);
            if (stored) mapped().insert_or_assign(stored->id, Listed{stored, std::move(decoded.record)});
        }
        ofRun = {};
    }
}

std::unique_ptr<SavedRecordRuns> SavedRecordReads::dealUnread() const {
    if (!box_->holdsUnread()) return nullptr;
    std::vector<borv::UnreadValues> runs;
    try {
        runs = box_->unreadValuesInRuns(SavedRecordRuns::kRecordsPerRun);
    } catch (...) {
        return nullptr;  // the list reads the records itself, as it would without workers, and tells of what fails
    }
    if (runs.size() < 2) return nullptr;
    return std::make_unique<SavedRecordRuns>(std::move(runs));
}

std::unordered_map<QString, SavedRecordReads::Listed>& SavedRecordReads::mapped() {
    if (mappedAreAll_) {
        mappedAreAll_ = false;
        mapped_.clear();
        mapped_.reserve(all_->size());
        for (const Listed& listed : *all_) mapped_.insert_or_assign(listed.stored->id, listed);
    }
    return mapped_;
}

SavedRecordReads::Listed SavedRecordReads::listedOf(const QString& id,
                                                   const std::shared_ptr<SavedRecordModel>& stored) {
    const auto found = mapped().find(id);
    if (found != mapped_.end() && found->second.stored == stored) return found->second;
    return Listed{stored, std::make_shared<const SavedRecord>(SavedRecordModelMapper::toEntity(*stored))};
}

namespace {

// Past this many changed keys the whole box is listed again, which then costs less.
constexpr std::size_t kMostKeysUpdated = 64;

// Newest save first; records saved at the same instant in box order, which is the order of their
// ids' UTF-16 code units.
bool listedBefore(const SavedRecordReads::Listed& a, const SavedRecordReads::Listed& b) {
    if (a.record->savedAt != b.record->savedAt) return a.record->savedAt > b.record->savedAt;
    return a.stored->id < b.stored->id;
}

// Newest save first, records saved at the same instant in the order they came (a stable sort), by
// their save times and places alone, then moved into that order: the sort compares without
// reaching into the records, and moves each of them once.
void sortNewestFirst(SavedRecordReads::List& list) {
    struct Place {
        std::int64_t savedAt;
        std::size_t at;
    };
    std::vector<Place> places;
    places.reserve(list.size());
    for (std::size_t at = 0; at < list.size(); ++at)
        places.push_back({list[at].record->savedAt.microsecondsSinceEpoch(), at});
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        return a.savedAt != b.savedAt ? a.savedAt > b.savedAt : a.at < b.at;
    });
    SavedRecordReads::List sorted;
    sorted.reserve(list.size());
    for (const Place& place : places) sorted.push_back(std::move(list[place.at]));
    list = std::move(sorted);
}

}  // namespace

std::shared_ptr<const SavedRecordReads::List> SavedRecordReads::all(const QString& operationName) {
    if (finishing_ && finishing_->working().isFinished()) finishing_.reset();
    takeBackground();
    const std::uint64_t revision = box_->revision();
    if (all_ && allRevision_ == revision) return all_;

    std::shared_ptr<List> list;
    if (all_ && allComplete_) {
        if (const auto keys = box_->keysChangedSince(*allRevision_)) {
            mapped();  // made from the list before it changes
            list = updated(std::move(all_), *keys);
        }
    }
    const bool whole = !list;
    if (whole) list = listed(operationName);
    written_.clear();
    all_ = std::move(list);
    if (whole) {
        // Only what the box still holds stays mapped: every record of the new list.
        mapped_.clear();
        mappedAreAll_ = true;
    }
    allRevision_ = revision;
    return all_;
}

void SavedRecordReads::inBatches(const std::function<bool(const SavedRecordModel&)>& keep, std::size_t batchSize,
                                 const std::function<bool(const SavedRecordList&)>& visit,
                                 const QString& operationName) {
    takeDecoded();
    batchSize = std::max<std::size_t>(batchSize, 1);
    SavedRecordList batch;
    batch.reserve(batchSize);
    const auto flush = [&] {
        const bool more = batch.empty() || visit(batch);
        batch.clear();
        return more;
    };
    if (all_ && allRevision_ == box_->revision()) {
        const std::shared_ptr<const List> list = all_;
        for (const Listed& listed : *list) {
            if (!keep(*listed.stored)) continue;
            batch.push_back(listed.record);
            if (batch.size() == batchSize && !flush()) return;
        }
        flush();
        return;
    }
    struct Place {
        Timestamp savedAt;
        borv::FramePtr frame;
    };
    std::vector<Place> places;
    places.reserve(box_->length());
    const RepositoryOperation where{repositoryName_, operationName};
    const auto readOnce = [this](const borv::FramePtr& frame) { return box_->readOnce(frame); };
    forEachReadableFrame(
        box_->frames(), where, readOnce,
        [&](const std::shared_ptr<SavedRecordModel>& stored, const borv::FramePtr& frame) {
            if (keep(*stored)) places.push_back({stored->savedAt, frame});
        },
        [](const borv::FramePtr&) { return false; });
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.savedAt > b.savedAt; });
    // Each batch read again in its turn, and mapped; what its visit does is no read to pass over.
    for (std::size_t at = 0; at < places.size(); at += batchSize) {
        std::vector<borv::FramePtr> frames;
        for (std::size_t next = at; next < std::min(places.size(), at + batchSize); ++next)
            frames.push_back(places[next].frame);
        forEachReadableFrame(
            frames, where, readOnce,
            [&](const std::shared_ptr<SavedRecordModel>& stored) {
                batch.push_back(listedOf(stored->id, stored).record);
            },
            [](const borv::FramePtr&) { return false; });
        if (!flush()) return;
    }
}

std::shared_ptr<const SavedRecordReads::List> SavedRecordReads::archived(const QString& operationName) {
    takeDecoded();
    const std::uint64_t revision = box_->revision();
    if (archived_ && archivedRevision_ == revision) return archived_;

    const auto liveArchived = [](const SavedRecordModel& stored) {
        return !stored.deletedAt && stored.statusIndex == kArchivedStatusIndex;
    };
    auto list = std::make_shared<List>();
    if (all_ && allRevision_ == revision) {
        std::copy_if(all_->begin(), all_->end(), std::back_inserter(*list),
                     [&](const Listed& listed) { return liveArchived(*listed.stored); });
    } else {
        std::unordered_set<borv::FramePtr> stillPassedOver;
        forEachReadableRecord(
            *box_, RepositoryOperation{repositoryName_, operationName},
            [&](const std::shared_ptr<SavedRecordModel>& stored) {
                if (!liveArchived(*stored)) return;
                Listed listed = listedOf(stored->id, stored);
                mapped().insert_or_assign(stored->id, listed);
                list->push_back(std::move(listed));
            },
            [&](const borv::FramePtr& frame) {
                if (!passedOver_.contains(frame)) return false;
                stillPassedOver.insert(frame);
                return true;
            });
        passedOver_ = std::move(stillPassedOver);
        sortNewestFirst(*list);
    }
    archived_ = std::move(list);
    archivedRevision_ = revision;
    return archived_;
}

std::shared_ptr<SavedRecordReads::List> SavedRecordReads::listed(const QString& operationName) {
    // Gathered in key order, as the box's frames come: the runs' entries are among them in the
    // same order, and each decoded record takes the place of its frame. The background's runs are
    // gathered from while the box is as it was when they were dealt, else adopted first.
    if (decoded_ && decoded_->runs().front().revision() != box_->revision()) takeDecoded();
    std::unique_ptr<SavedRecordRuns> runs = decoded_ ? std::move(decoded_) : dealUnread();
    std::size_t run = 0;
    std::size_t entry = 0;    // of the run
    std::size_t decoded = 0;  // of the run's decoded records
    std::shared_ptr<const SavedRecord> mappedByWorker;  // for the frame just read
    const auto read = [&](const borv::FramePtr& frame) {
        mappedByWorker.reset();
        if (runs && run < runs->runs().size() && runs->isOf(run, entry, *frame)) {
            std::vector<DecodedSavedRecord>& ofRun = runs->awaited(run);
            if (decoded < ofRun.size() && ofRun[decoded].entry == entry) {
                DecodedSavedRecord& one = ofRun[decoded++];
                if (box_->adoptValue(frame, std::move(one.value), runs->runs()[run].revision()))
                    mappedByWorker = std::move(one.record);
            }
            if (++entry == runs->runs()[run].entries().size()) {
                ofRun = {};
                ++run;
                entry = 0;
                decoded = 0;
            }
        }
        return box_->read(frame);
    };
    auto list = std::make_shared<List>();
    list->reserve(box_->length());
    forEachReadableFrame(
        box_->frames(), RepositoryOperation{repositoryName_, operationName}, read,
        [&](const std::shared_ptr<SavedRecordModel>& stored) {
            list->push_back(mappedByWorker ? Listed{stored, std::move(mappedByWorker)} : listedOf(stored->id, stored));
        },
        [](const borv::FramePtr&) { return false; });
    sortNewestFirst(*list);
    allComplete_ = list->size() == box_->length();
    // Every run is done, but a worker the system stopped in the middle of a record this thread
    // decoded again may not have come back to it yet: the list does not wait for it.
    if (runs) finishing_ = std::move(runs);
    return list;
}

std::shared_ptr<SavedRecordReads::List> SavedRecordReads::updated(std::shared_ptr<List> before,
                                                                 const std::vector<borv::Key>& keys) {
    if (keys.size() > kMostKeysUpdated) return nullptr;
    std::vector<std::pair<QString, std::shared_ptr<SavedRecordModel>>> changed;
    try {
        for (const borv::Key& key : keys) {
            if (!key.isString()) return nullptr;
            QString id = QString::fromStdString(key.asString());
            std::shared_ptr<SavedRecordModel> stored = box_->read(key);
            if (stored && stored->id != id) return nullptr;
            changed.emplace_back(std::move(id), std::move(stored));
        }
    } catch (...) {
        return nullptr;  // the whole list tells of the record that cannot be read
    }
    std::vector<Listed> added;
    try {
        for (const auto& [id, stored] : changed) {
            if (stored) added.push_back(listedOf(id, stored));
        }
    } catch (...) {
        return nullptr;
    }

    // The streams copy what they hand out from the list, so after a save nothing else holds it
    // and the change is made in place instead of copying every record.
    std::shared_ptr<List> list = before.use_count() == 1 ? std::move(before) : std::make_shared<List>(*before);
    // What the list held under each key is found by its place in the order when it is still the
    // mapped one (a lookup since may have mapped the new record), else by its id.
    for (const auto& [id, stored] : changed) {
        const auto held = mapped().find(id);
        if (held == mapped_.end()) continue;
        const auto [from, to] = std::equal_range(list->begin(), list->end(), held->second, listedBefore);
        auto at = std::find_if(from, to, [&](const Listed& listed) { return listed.stored == held->second.stored; });
        if (at == to)
            at = std::find_if(list->begin(), list->end(), [&](const Listed& listed) { return listed.stored->id == id; });
        if (at != list->end()) list->erase(at);
        mapped_.erase(held);
    }
    for (Listed& listed : added) {
        if (mapped_.contains(listed.stored->id)) continue;  // a key written twice since the list
        mapped_.insert_or_assign(listed.stored->id, listed);
        list->insert(std::lower_bound(list->begin(), list->end(), listed, listedBefore), listed);
    }
    return list;
}

void SavedRecordReads::written(std::shared_ptr<const SavedRecordModel> stored) {
    // Only a list brought up to date by the keys changed takes the record: a list of the whole box
    // reads every record afresh.
    if (!all_ || !allComplete_) return;
    if (written_.size() >= kMostKeysUpdated) written_.clear();
    written_.push_back(std::move(stored));
}

std::optional<SavedRecordReads::Listed> SavedRecordReads::find(const QString& id) {
    const std::shared_ptr<SavedRecordModel> stored = box_->read(boxKey(id));
    if (!stored) return std::nullopt;
    Listed listed = listedOf(id, stored);
    // Only a record the list holds stays mapped: one looked up past it would be kept, with every
    // record it replaced, until the next list (a restore looks up thousands it then rewrites).
    if (const auto held = mapped().find(id); held != mapped_.end()) held->second = listed;
    return listed;
}

}  // namespace sk
