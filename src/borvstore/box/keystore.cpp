#include "borvstore/box/keystore.h"

#include "borvstore/borv_error.h"
#include "borvstore/object/borv_object.h"

#include <algorithm>
#include <set>
#include <unordered_map>

namespace borv {
namespace {

// An unread frame holds no object yet: nothing is bound to its box or key; a released one holds
// the object it had while someone else still holds that.
std::shared_ptr<BorvObject> storedObjectOf(const Frame& frame) {
    if (frame.value) return frame.value->object<BorvObject>();
    return std::dynamic_pointer_cast<BorvObject>(frame.releasedObject.lock());
}

// An object already in a box may be put again only into the same box under the same key.
void checkBinding(bool inBox, bool sameBox, const std::optional<Key>& boundKey, const Key& key) {
    if (!inBox) return;
    if (!sameBox)
        throw BorvError("The same instance of a BorvObject cannot be stored in two different boxes.");
    if (*boundKey != key) {
        throw BorvError("The same instance of a BorvObject cannot be stored with two different keys (\"" +
                        boundKey->toString() + "\" and \"" + key.toString() + "\").");
    }
}

}  // namespace

bool KeyTransaction::hasAdded(const Key& key) const {
    return std::find(added.begin(), added.end(), key) != added.end();
}

Keystore::Keystore(std::weak_ptr<BoxBase> box, EventDispatcher dispatcher, ReadBack readBack)
    : box_(std::move(box)), notifier_(std::move(dispatcher)), readBack_(std::move(readBack)) {}

Value Keystore::removedValueOf(const Frame& frame) const {
    if (frame.value) return *frame.value;
    if (!frame.released || !notifier_.isWatched(frame.key)) return Value();
    if (const std::shared_ptr<Object> held = frame.releasedObject.lock()) return Value(held);
    if (!readBack_) return Value();
    try {
        return readBack_(frame);
    } catch (...) {
        return Value();  // the event carries null, as for a value that cannot be decoded
    }
}

FramePtr Keystore::get(const Key& key) const {
    if (const auto found = index_.find(key); found != index_.end()) return found->second;
    const std::optional<std::size_t> at = findIndexed(key);
    return at ? frameOf(*at) : nullptr;
}

bool Keystore::containsKey(const Key& key) const { return index_.contains(key) || findIndexed(key); }

std::optional<std::size_t> Keystore::findIndexed(const Key& key) const {
    if (indexedLive_ == 0) return std::nullopt;
    if (!indexedKeysMade_) {
        indexedKeys_.rebuild(indexed_);
        indexedKeysMade_ = true;
    }
    if (!indexedKeys_.mayContain(key)) return std::nullopt;
    const std::size_t at = indexed_.lowerBound(key);
    if (at == indexed_.size() || indexed_[at].taken || indexed_.compare(indexed_[at], key) != 0) return std::nullopt;
    return at;
}

const FramePtr& Keystore::frameOf(std::size_t at) const {
    if (indexedFrames_.empty()) indexedFrames_.resize(indexed_.size());
    FramePtr& frame = indexedFrames_[at];
    if (!frame) {
        const IndexedFrames::Entry& entry = indexed_[at];
        frame = std::make_shared<Frame>(Frame::unreadWrite(indexed_.key(entry), entry.length, entry.offset));
        frame->released = entry.released;
    }
    return frame;
}

void Keystore::takeIndexed(const Key& key) {
    if (const std::optional<std::size_t> at = findIndexed(key)) take(*at);
}

void Keystore::take(std::size_t at) {
    FramePtr frame = frameOf(at);
    indexedFrames_[at].reset();
    indexed_[at].taken = true;
    --indexedLive_;
    const Key& key = frame->key;  // the frame outlives the move of its pointer
    index_.emplace(key, std::move(frame));
}

void Keystore::takeAllIndexed() {
    for (std::size_t at = 0; indexedLive_ > 0 && at < indexed_.size(); ++at) {
        if (!indexed_[at].taken) take(at);
    }
    indexed_ = IndexedFrames();
    indexedKeys_.clear();
    indexedFrames_.clear();
}

template <class Within, class OnFrame, class OnIndexed>
void Keystore::forEachLive(const Key& from, Within within, OnFrame onFrame, OnIndexed onIndexed) const {
    auto frame = index_.lower_bound(from);
    std::size_t at = indexedLive_ > 0 ? indexed_.lowerBound(from) : indexed_.size();
    const auto frameWithin = [&] {
        if (frame == index_.end()) return false;
        const Key& key = frame->first;
        return key.isInt() ? within(true, std::string_view()) : within(false, std::string_view(key.asString()));
    };
    const auto indexedWithin = [&] {
        while (at < indexed_.size() && indexed_[at].taken) ++at;
        if (at == indexed_.size()) return false;
        const IndexedFrames::Entry& entry = indexed_[at];
        IndexedFrames::KeyBuffer buffer;
        return entry.integerKey ? within(true, std::string_view())
                                : within(false, indexed_.stringKey(entry, buffer));
    };
    bool frameLeft = frameWithin();
    bool indexedLeft = indexedWithin();
    while (frameLeft || indexedLeft) {
        if (indexedLeft && (!frameLeft || indexed_.compare(indexed_[at], frame->first) < 0)) {
            onIndexed(at);
            ++at;
            indexedLeft = indexedWithin();
        } else {
            onFrame(frame->second);
            ++frame;
            frameLeft = frameWithin();
        }
    }
}

std::vector<Key> Keystore::keys() const {
    std::vector<Key> keys;
    keys.reserve(length());
    forEachLive(
        Key(0u), [](bool, std::string_view) { return true; },
        [&](const FramePtr& frame) { keys.push_back(frame->key); },
        [&](std::size_t at) { keys.push_back(indexed_.key(indexed_[at])); });
    return keys;
}

std::vector<Key> Keystore::keysWithPrefix(std::string_view prefix) const {
    std::vector<Key> keys;
    forEachLive(
        Key(std::string(prefix)),
        [&](bool integer, std::string_view key) { return !integer && key.starts_with(prefix); },
        [&](const FramePtr& frame) { keys.push_back(frame->key); },
        [&](std::size_t at) { keys.push_back(indexed_.key(indexed_[at])); });
    return keys;
}

std::vector<FramePtr> Keystore::frames() const {
    std::vector<FramePtr> frames;
    frames.reserve(length());
    forEachLive(
        Key(0u), [](bool, std::string_view) { return true; },
        [&](const FramePtr& frame) { frames.push_back(frame); }, [&](std::size_t at) { frames.push_back(frameOf(at)); });
    return frames;
}

bool Keystore::holdsUnread() const {
    if (std::any_of(index_.begin(), index_.end(), [](const auto& entry) { return entry.second->unread; })) return true;
    for (std::size_t at = 0; at < indexed_.size(); ++at) {
        if (indexed_[at].taken) continue;
        // An entry that was never given a frame object was never read.
        if (at >= indexedFrames_.size() || !indexedFrames_[at] || indexedFrames_[at]->unread) return true;
    }
    return false;
}

void Keystore::forEachUnreadInFile(
    const std::function<void(const IndexedFrames::Entry& place, std::string_view stringKey)>& visit) const {
    const auto visitFrame = [&](const FramePtr& frame) {
        if (!frame->unread || frame->released) return;
        IndexedFrames::Entry place;
        place.offset = frame->offset;
        place.length = frame->length.value_or(0);
        place.integerKey = frame->key.isInt();
        if (place.integerKey) place.keyAt = frame->key.asInt();
        visit(place, place.integerKey ? std::string_view() : std::string_view(frame->key.asString()));
    };
    IndexedFrames::KeyBuffer buffer;
    forEachLive(
        Key(0u), [](bool, std::string_view) { return true; }, visitFrame,
        [&](std::size_t at) {
            if (at < indexedFrames_.size() && indexedFrames_[at]) {
                visitFrame(indexedFrames_[at]);
                return;
            }
            // An entry that was never given a frame object was never read.
            const IndexedFrames::Entry& entry = indexed_[at];
            if (!entry.released) visit(entry, entry.integerKey ? std::string_view() : indexed_.stringKey(entry, buffer));
        });
}

std::vector<FramePtr> Keystore::framesWithPrefix(std::string_view prefix) const {
    std::vector<FramePtr> frames;
    forEachLive(
        Key(std::string(prefix)),
        [&](bool integer, std::string_view key) { return !integer && key.starts_with(prefix); },
        [&](const FramePtr& frame) { frames.push_back(frame); }, [&](std::size_t at) { frames.push_back(frameOf(at)); });
    return frames;
}

std::optional<IndexedFrames> Keystore::fileLocations() const {
    IndexedFrames locations;
    locations.reserve(length(), 0);
    bool inFile = true;
    forEachLive(
        Key(0u), [](bool, std::string_view) { return true; },
        [&](const FramePtr& frame) {
            if (frame->offset < 0 || !frame->length) inFile = false;
            else locations.add(frame->key, frame->offset, *frame->length);
        },
        [&](std::size_t at) {
            // A frame object made for the entry is where a compaction put the frame since.
            const FramePtr* frame = indexedFrames_.empty() ? nullptr : &indexedFrames_[at];
            if (frame && *frame) locations.add((*frame)->key, (*frame)->offset, *(*frame)->length);
            else locations.addEntryOf(indexed_, indexed_[at]);
        });
    if (!inFile) return std::nullopt;
    return locations;
}

std::vector<FrameSpan> Keystore::spansInFile() const {
    std::vector<FrameSpan> spans;
    spans.reserve(length());
    for (const auto& [key, frame] : index_)
        if (frame->offset >= 0 && frame->length) spans.push_back({frame->offset, *frame->length});
    for (std::size_t at = 0; at < indexed_.size(); ++at) {
        const IndexedFrames::Entry& entry = indexed_[at];
        if (entry.taken) continue;
        // A frame object made for the entry is where a compaction put the frame since.
        const FramePtr* frame =
            at < indexedFrames_.size() && indexedFrames_[at] ? &indexedFrames_[at] : nullptr;
        spans.push_back(frame ? FrameSpan{(*frame)->offset, *(*frame)->length}
                              : FrameSpan{entry.offset, entry.length});
    }
    return spans;
}

void Keystore::moveOffsets(const std::function<std::int64_t(std::int64_t)>& moved) {
    for (const auto& [key, frame] : index_)
        if (frame->offset >= 0) frame->offset = moved(frame->offset);
    for (std::size_t at = 0; at < indexed_.size(); ++at) {
        IndexedFrames::Entry& entry = indexed_[at];
        if (entry.taken) continue;
        entry.offset = moved(entry.offset);
        if (at < indexedFrames_.size() && indexedFrames_[at])
            indexedFrames_[at]->offset = moved(indexedFrames_[at]->offset);
    }
}

FramePtr Keystore::insert(FramePtr frame, bool notify) {
    // A key still in the index's list gets a frame of its own first, for this frame to displace.
    takeIndexed(frame->key);
    FramePtr displaced;
    if (frame->deleted) {
        if (const auto found = index_.find(frame->key); found != index_.end()) {
            displaced = found->second;
            index_.erase(found);
        }
    } else {
        if (!frame->value && !frame->unread) frame->value = Value();
        if (const std::shared_ptr<BorvObject> object = storedObjectOf(*frame)) {
            checkBinding(object->isInBox(), object->box() == box_.lock(), object->key(), frame->key);
            object->attach(box_, frame->key);
        }
        const auto [slot, inserted] = index_.try_emplace(frame->key, frame);
        if (!inserted) displaced = std::exchange(slot->second, frame);
    }
    if (displaced) {
        ++deletedEntries_;
        const std::shared_ptr<BorvObject> old = storedObjectOf(*displaced);
        if (old && old != storedObjectOf(*frame)) old->dispose();
    }
    // The event copies the value, so it is made only for a key someone watches.
    if (notify && (!frame->deleted || displaced) && notifier_.isWatched(frame->key))
        notifier_.notify(*frame, frame->deleted ? removedValueOf(*displaced) : Value());
    return displaced;
}

void Keystore::loadIndexed(IndexedFrames frames) {
    bool inOrder = index_.empty() && indexed_.empty();
    for (std::size_t at = 1; inOrder && at < frames.size(); ++at)
        inOrder = frames.compare(frames[at - 1], frames[at]) < 0;
    if (inOrder) {
        indexed_ = std::move(frames);
        indexedLive_ = indexed_.size();
        indexedKeys_.clear();
        indexedKeysMade_ = false;
        return;
    }
    for (const IndexedFrames::Entry& entry : frames)
        insert(std::make_shared<Frame>(Frame::unreadWrite(frames.key(entry), entry.length, entry.offset)), false);
}

const Value& Keystore::setReadValue(const FramePtr& frame, Value value) {
    frame->value = std::move(value);
    frame->unread = false;
    frame->releasedObject.reset();
    // A value written in this session and read back goes to the file again at the next settle,
    // and needs its sub-millisecond parts then; only such a value keeps them.
    if (!frame->released) frame->subMilliseconds = std::vector<std::int16_t>();
    if (const std::shared_ptr<BorvObject> object = storedObjectOf(*frame)) object->attach(box_, frame->key);
    return *frame->value;
}

namespace {

// Gives the frame's value back to the box file, if it is there and reads back as written.
bool giveBack(Frame& frame) {
    if (!frame.value || frame.deleted || frame.offset < 0 || !frame.length || *frame.length < Keystore::kReleasedFrom ||
        !frame.readsBackExactly)
        return false;
    // Only an object someone else holds is remembered: a weak reference alone would keep the
    // object's allocation (made together with its count) for as long as the frame lives.
    if (const auto* object = frame.value->getIf<std::shared_ptr<Object>>(); object && object->use_count() > 1)
        frame.releasedObject = *object;
    frame.value.reset();
    frame.unread = true;
    frame.released = true;
    return true;
}

// A value written in this session, given back to the file and read again since, that no one but
// the keystore holds the frame of.
bool readBackAlone(const FramePtr& frame) { return frame && frame.use_count() == 1 && frame->released && frame->value; }

}  // namespace

void Keystore::release(std::vector<FramePtr> frames) {
    for (const FramePtr& held : frames) {
        if (giveBack(*held)) ++releasedSinceSettled_;
    }
    frames.clear();  // the keystore's own references are then the only ones left of most
    if (releasedSinceSettled_ >= std::max(kSettleFrom, length() / 16)) settle();
}

namespace {

// A frame that only the keystore holds and that is its entry in the box file and nothing more.
bool settles(const FramePtr& frame) {
    return frame.use_count() == 1 && frame->unread && !frame->deleted && frame->offset >= 0 && frame->length &&
           frame->releasedObject.expired() && frame->subMilliseconds.empty() && frame->readsBackExactly;
}

}  // namespace

void Keystore::settle() {
    if (!transactions_.empty()) return;
    releasedSinceSettled_ = 0;
    // Values read back while the box is being written go back to the file as well: a restore
    // reads most of what it wrote once more (a blob by its hash, a record's links), and those
    // values would otherwise stay in memory for as long as the box is open.
    for (auto& [key, frame] : index_)
        if (readBackAlone(frame)) giveBack(*frame);
    for (const FramePtr& frame : indexedFrames_)
        if (readBackAlone(frame)) giveBack(*frame);
    // Frame objects made for the list's entries go, where a compaction moved them since; those
    // that hold a value read or that someone else holds stay the frames of their keys.
    std::vector<FramePtr> kept;
    for (std::size_t at = 0; at < indexedFrames_.size(); ++at) {
        FramePtr& frame = indexedFrames_[at];
        if (!frame) continue;
        IndexedFrames::Entry& entry = indexed_[at];
        entry.offset = frame->offset;
        entry.length = *frame->length;
        if (!settles(frame)) kept.push_back(std::move(frame));
    }
    indexedFrames_ = decltype(indexedFrames_)();
    IndexedFrames added;
    for (auto frame = index_.begin(); frame != index_.end();) {
        if (!settles(frame->second)) {
            ++frame;
            continue;
        }
        added.add(frame->first, frame->second->offset, *frame->second->length, frame->second->released);
        frame = index_.erase(frame);
    }
    indexedLive_ += added.size();
    indexed_.mergeIn(added);
    if (indexedKeysMade_) indexedKeys_.addMerged(added, indexed_);
    if (kept.empty()) return;
    indexedFrames_.resize(indexed_.size());
    for (FramePtr& frame : kept) indexedFrames_[indexed_.lowerBound(frame->key)] = std::move(frame);
}

const BorvObject* Keystore::liveObjectOf(const Key& key) const {
    // A released object is held elsewhere meanwhile.
    if (const auto found = index_.find(key); found != index_.end()) return storedObjectOf(*found->second).get();
    if (indexedFrames_.empty()) return nullptr;
    const std::optional<std::size_t> at = findIndexed(key);
    return at && indexedFrames_[*at] ? storedObjectOf(*indexedFrames_[*at]).get() : nullptr;
}

void Keystore::checkStoredObjects(const std::vector<FramePtr>& frames) const {
    // Only a stored object can be bound where it may not be: a batch of removals alone (thousands
    // of keys when a prefix is cleared) has nothing to check.
    if (std::all_of(frames.begin(), frames.end(), [](const FramePtr& frame) { return frame->deleted; })) return;
    // Plays the batch through on the side: where each object of the batch would be bound, and which
    // object each touched key would hold, after the frames before it. Found by hash: a batch of
    // many keys would otherwise compare each key with a dozen of the batch's before it.
    std::unordered_map<const BorvObject*, std::optional<Key>> boundInBatch;
    std::unordered_map<Key, const BorvObject*, KeyHash> heldInBatch;
    if (frames.size() > 1) {
        boundInBatch.reserve(frames.size());
        heldInBatch.reserve(frames.size() - 1);
    }
    const auto box = box_.lock();
    for (const FramePtr& frame : frames) {
        const auto held = heldInBatch.find(frame->key);
        const BorvObject* previous = nullptr;
        if (held != heldInBatch.end()) {
            previous = held->second;
        } else {
            previous = liveObjectOf(frame->key);
        }
        const BorvObject* object = frame->deleted ? nullptr : storedObjectOf(*frame).get();
        if (object) {
            if (const auto bound = boundInBatch.find(object); bound != boundInBatch.end())
                checkBinding(bound->second.has_value(), true, bound->second, frame->key);
            else
                checkBinding(object->isInBox(), object->box() == box, object->key(), frame->key);
            boundInBatch[object] = frame->key;
        }
        if (previous && previous != object) boundInBatch[previous] = std::nullopt;
        // No frame after the last one asks what its key holds (a single write makes no entry).
        if (&frame != &frames.back()) heldInBatch[frame->key] = object;
    }
}

bool Keystore::beginTransaction(const std::vector<FramePtr>& frames) {
    checkStoredObjects(frames);
    KeyTransaction transaction;
    // The batch's events reach the listeners in one delivery.
    const ChangeNotifier::Batch events(notifier_);
    for (const FramePtr& frame : frames) {
        if (!frame->deleted) transaction.added.push_back(frame->key);
        // The first frame a batch displaces for a key is what stood there before the batch.
        if (FramePtr displaced = insert(frame, true))
            transaction.replaced.try_emplace(frame->key, std::move(displaced));
    }
    if (transaction.added.empty() && transaction.replaced.empty()) return false;
    transactions_.push_back(std::move(transaction));
    std::vector<Key> keys;
    keys.reserve(frames.size());
    for (const FramePtr& frame : frames) keys.push_back(frame->key);
    advanceRevision(std::move(keys));
    return true;
}

void Keystore::commitTransaction() {
    if (!transactions_.empty()) transactions_.pop_front();
}

void Keystore::cancelTransaction() {
    if (transactions_.empty()) return;
    const ChangeNotifier::Batch events(notifier_);
    const KeyTransaction cancelled = std::move(transactions_.front());
    transactions_.pop_front();
    std::vector<Key> keys = cancelled.added;
    for (const auto& [key, before] : cancelled.replaced) keys.push_back(key);
    advanceRevision(std::move(keys));

    for (const auto& [key, before] : cancelled.replaced) {
        const auto later = std::find_if(
            transactions_.begin(), transactions_.end(),
            [&](const KeyTransaction& t) { return t.replaced.contains(key) || t.hasAdded(key); });
        if (later != transactions_.end()) {
            later->replaced.insert_or_assign(key, before);
            continue;
        }
        FramePtr& slot = index_[key];
        const std::shared_ptr<BorvObject> rolledBack = slot ? storedObjectOf(*slot) : nullptr;
        const std::shared_ptr<BorvObject> restored = storedObjectOf(*before);
        if (rolledBack && rolledBack != restored) rolledBack->dispose();
        if (restored) restored->attach(box_, key);
        slot = before;
        notifier_.emit(BoxEvent{key, removedValueOf(*before), false});
    }

    std::set<Key, KeyLess> handled;
    for (const Key& key : cancelled.added) {
        if (!handled.insert(key).second) continue;
        const bool overrode = cancelled.replaced.contains(key);
        bool takenOver = false;
        for (KeyTransaction& later : transactions_) {
            if (later.replaced.contains(key)) {
                if (!overrode) later.replaced.erase(key);
                takenOver = true;
                break;
            }
            if (later.hasAdded(key)) {
                takenOver = true;
                break;
            }
        }
        if (takenOver || overrode) continue;
        const auto found = index_.find(key);
        if (found == index_.end()) continue;
        const FramePtr removed = found->second;
        index_.erase(found);
        if (const std::shared_ptr<BorvObject> object = storedObjectOf(*removed)) object->dispose();
        notifier_.emit(BoxEvent{key, removedValueOf(*removed), true});
    }
}

namespace {

// How many of the latest revisions keep the keys they changed.
constexpr std::size_t kRevisionsWithKeys = 64;

}  // namespace

void Keystore::advanceRevision(std::vector<Key> keys) {
    ++revision_;
    changedKeys_.push_back(std::move(keys));
    if (changedKeys_.size() > kRevisionsWithKeys) changedKeys_.pop_front();
}

std::optional<std::vector<Key>> Keystore::keysChangedSince(std::uint64_t revision) const {
    if (revision > revision_ || revision_ - revision > changedKeys_.size()) return std::nullopt;
    std::vector<Key> keys;
    for (auto at = changedKeys_.end() - static_cast<std::ptrdiff_t>(revision_ - revision); at != changedKeys_.end(); ++at)
        keys.insert(keys.end(), at->begin(), at->end());
    return keys;
}

std::size_t Keystore::clear() {
    takeAllIndexed();
    const auto live = std::move(index_);
    index_.clear();
    ++revision_;
    changedKeys_.clear();
    const ChangeNotifier::Batch events(notifier_);
    for (const auto& [key, frame] : live) {
        if (const std::shared_ptr<BorvObject> object = storedObjectOf(*frame)) object->dispose();
        notifier_.emit(BoxEvent{key, removedValueOf(*frame), true});
    }
    deletedEntries_ = 0;
    return live.size();
}

}  // namespace borv
