#include "data/repositories/borv_saved_record_reads.h"

#include "data/common/box_key.h"
#include "data/common/readable_records.h"
#include "data/mappers/saved_record_mapper.h"

#include <QCoreApplication>
#include <QFuture>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <atomic>

namespace sk {

struct SavedRecordReads::Decoded {
    borv::FramePtr frame;
    borv::Value value;
    std::shared_ptr<const SavedRecord> record;  // null when the value could not be mapped
};

struct SavedRecordReads::Background {
    QFuture<std::vector<Decoded>> result;
    std::shared_ptr<std::atomic<bool>> stop;
    std::vector<std::function<void()>> waiting;
};

SavedRecordReads::SavedRecordReads(std::shared_ptr<borv::Box<SavedRecordModel>> box, QString repositoryName)
    : box_(std::move(box)), repositoryName_(std::move(repositoryName)) {}

SavedRecordReads::~SavedRecordReads() {
    if (!background_) return;
    background_->stop->store(true);
    background_->result.waitForFinished();
}

void SavedRecordReads::whenDecoded(std::function<void()> ready) {
    if (!backgroundDone_ && !background_) startBackground();
    if (background_) {
        background_->waiting.push_back(std::move(ready));
        return;
    }
    ready();
}

namespace {

// One worker's share of the unread records: every `count`-th from `first` on, read through a
// reader of its own.
struct BackgroundPart {
    std::shared_ptr<borv::UnreadValues> unread;
    std::size_t first = 0;
    std::size_t count = 1;
};

// A few workers when the machine has the cores, leaving some for the window and everyone else.
std::size_t backgroundParts() {
    return static_cast<std::size_t>(std::clamp(QThread::idealThreadCount() / 2, 1, 4));
}

}  // namespace

void SavedRecordReads::startBackground() {
    std::vector<BackgroundPart> parts;
    try {
        const std::size_t count = backgroundParts();
        for (std::size_t first = 0; first < count; ++first)
            parts.push_back({std::make_shared<borv::UnreadValues>(box_->unreadValues()), first, count});
    } catch (...) {
        // The lists read the records here, as they would without a worker, and tell of what fails.
        log(repositoryName_ + " could not read the records in the background: " + currentExceptionText(),
            repositoryName_, LogLevel::warning);
        parts.clear();
    }
    if (parts.empty() || parts.front().unread->entries().empty()) {
        backgroundDone_ = true;
        return;
    }
    auto stop = std::make_shared<std::atomic<bool>>(false);
    const auto decodePart = [stop](const BackgroundPart& part) {
        const auto& entries = part.unread->entries();
        std::vector<Decoded> decoded;
        decoded.reserve(entries.size() / part.count + 1);
        for (std::size_t i = part.first; i < entries.size() && !stop->load(); i += part.count) {
            try {
                borv::Value value = part.unread->decode(entries[i]);
                std::shared_ptr<const SavedRecord> record;
                try {
                    if (const auto model = value.object<SavedRecordModel>())
                        record = std::make_shared<const SavedRecord>(SavedRecordModelMapper::toEntity(*model));
                } catch (...) {
                    // Mapped again by the lists, which tell of it.
                }
                decoded.push_back(Decoded{entries[i].frame, std::move(value), std::move(record)});
            } catch (...) {
                // Read again by the lists, which tell of it.
            }
        }
        return decoded;
    };
    const auto gather = [](std::vector<Decoded>& all, const std::vector<Decoded>& part) {
        all.insert(all.end(), part.begin(), part.end());
    };
    QFuture<std::vector<Decoded>> result =
        QtConcurrent::mappedReduced<std::vector<Decoded>>(std::move(parts), decodePart, gather);
    result.then(QCoreApplication::instance(), [weak = weak_from_this()](const QFuture<std::vector<Decoded>>&) {
        if (const auto self = weak.lock()) self->takeBackground();
    });
    background_ = std::make_unique<Background>(Background{std::move(result), std::move(stop), {}});
}

void SavedRecordReads::takeBackground() {
    if (!background_) return;
    const std::unique_ptr<Background> background = std::move(background_);
    backgroundDone_ = true;
    background->result.waitForFinished();
    if (box_->isOpen()) {
        for (Decoded& decoded : background->result.takeResult()) {
            if (!box_->adoptValue(decoded.frame, std::move(decoded.value)) || !decoded.record) continue;
            const std::shared_ptr<SavedRecordModel> stored = box_->read(decoded.frame);
            if (stored) mapped_.insert_or_assign(stored->id, Listed{stored, std::move(decoded.record)});
        }
    }
    for (const std::function<void()>& ready : background->waiting) ready();
}

SavedRecordReads::Listed SavedRecordReads::listedOf(const QString& id,
                                                   const std::shared_ptr<SavedRecordModel>& stored) const {
    const auto found = mapped_.find(id);
    if (found != mapped_.end() && found->second.stored == stored) return found->second;
    return Listed{stored, std::make_shared<const SavedRecord>(SavedRecordModelMapper::toEntity(*stored))};
}

std::shared_ptr<const SavedRecordReads::List> SavedRecordReads::all(const QString& operationName) {
    takeBackground();
    const std::uint64_t revision = box_->revision();
    if (all_ && allRevision_ == revision) return all_;

    auto list = std::make_shared<List>();
    list->reserve(box_->length());
    std::unordered_map<QString, Listed> kept;
    kept.reserve(box_->length());
    forEachReadableRecord(*box_, RepositoryOperation{repositoryName_, operationName},
                          [&](const std::shared_ptr<SavedRecordModel>& stored) {
                              Listed listed = listedOf(stored->id, stored);
                              kept.insert_or_assign(stored->id, listed);
                              list->push_back(std::move(listed));
                          });
    std::stable_sort(list->begin(), list->end(),
                     [](const Listed& a, const Listed& b) { return a.record->savedAt > b.record->savedAt; });
    // Only what the box still holds stays mapped.
    mapped_ = std::move(kept);
    all_ = std::move(list);
    allRevision_ = revision;
    return all_;
}

std::optional<SavedRecordReads::Listed> SavedRecordReads::find(const QString& id) {
    const std::shared_ptr<SavedRecordModel> stored = box_->read(boxKey(id));
    if (!stored) return std::nullopt;
    Listed listed = listedOf(id, stored);
    mapped_.insert_or_assign(id, listed);
    return listed;
}

}  // namespace sk
