/*
 * Runs one open box by joining a keystore, which knows the keys and where their frames lie, to a
 * backend that reads and writes the file. A read finds its frame in the keystore and takes the
 * value from memory, from a released object that is still alive, or from the file. Puts and
 * deletions all end in writeFrames, which begins a transaction, appends, then commits or cancels,
 * and may compact afterwards. initialize has to run first, since it creates the keystore the other
 * calls use. Closing and deleting leave the registry before they touch the file.
 */
#include "borvstore/box/box_base_impl.h"

#include <algorithm>

#include "borvstore/borv.h"
#include "borvstore/borv_error.h"
#include "borvstore/box/compaction_strategy.h"
#include "borvstore/util/logger.h"

#include <set>

#ifdef BORV_INSPECTOR
#include "borvstore/connect/borv_connect.h"
#endif

namespace borv {

// Leaves keystore_ null: it needs weak_from_this(), which gives an empty pointer until a
// shared_ptr owns the box, so initialize() creates it.
BoxBaseImpl::BoxBaseImpl(BorvImpl& root, std::string name, std::unique_ptr<StorageBackendVm> backend,
                         EventDispatcher dispatcher, ValueType valueType)
    : root_(root),
      name_(std::move(name)),
      backend_(std::move(backend)),
      dispatcher_(std::move(dispatcher)),
      valueType_(std::move(valueType)) {}

BoxBaseImpl::~BoxBaseImpl() = default;

const TypeRegistryImpl& BoxBaseImpl::registry() const { return root_; }

void BoxBaseImpl::checkOpen() const {
    if (!open_) throw BorvError("Box has already been closed.");
}

void BoxBaseImpl::initialize() {
    // The keystore gets the box as a weak pointer, since the box owns the keystore and a strong
    // one would keep both alive for good.
    keystore_ = std::make_unique<Keystore>(weak_from_this(), dispatcher_,
                                           [this](const Frame& frame) { return backend_->readValue(frame); });
    // Frames that could not be read were kept aside, frames after damage were recovered; rewriting
    // the file drops what could not be read, so nothing is kept twice or reported again next time.
    if (backend_->initialize(root_, *keystore_)) compactNow();
}

std::optional<Value> BoxBaseImpl::get(const Key& key) const {
    checkOpen();
    const FramePtr frame = keystore_->get(key);
    return frame ? std::optional<Value>(value(frame)) : std::nullopt;
}

const Value& BoxBaseImpl::value(const FramePtr& frame) const {
    checkOpen();
    if (!frame->unread) return *frame->value;
    // Taking back the living instance keeps one object per stored value; decoding again would give
    // a second one whose state could drift from the one a caller still holds.
    if (std::shared_ptr<Object> held = frame->releasedObject.lock())
        return keystore_->setReadValue(frame, Value(std::move(held)));
    return keystore_->setReadValue(frame, backend_->readValue(*frame));
}

// Follows the same order as value(), but never calls setReadValue, so the frame remains as it was.
// The result is returned by value because nothing in the box would keep it alive.
Value BoxBaseImpl::valueOnce(const FramePtr& frame) const {
    checkOpen();
    if (!frame->unread) return *frame->value;
    if (std::shared_ptr<Object> held = frame->releasedObject.lock()) return Value(std::move(held));
    return backend_->readValueUnmapped(*frame);
}

UnreadValues BoxBaseImpl::unreadValues() const {
    std::vector<UnreadValues> dealt = unreadValuesDealt(1);
    // No share comes back when nothing is unread; the empty result then has a null reader, and no
    // file was opened for it.
    if (dealt.empty()) return UnreadValues(UnreadValues::Entries(), nullptr, keystore_->revision());
    return std::move(dealt.front());
}

std::vector<UnreadValues> BoxBaseImpl::unreadValuesDealt(std::size_t shares) const {
    checkOpen();
    // At least one share, so that the modulo below never divides by zero. Dealing five unread
    // frames to two shares gives the first share frames 0, 2 and 4 and the second 1 and 3.
    std::vector<UnreadValues::Entries> entries(std::max<std::size_t>(shares, 1));
    std::size_t next = 0;
    for (const FramePtr& frame : keystore_->frames()) {
        // A value given back to the file after its write is read where it is asked for: it is
        // usually asked for at once (the lists after the write), and a worker would only delay that.
        if (!frame->unread || frame->released) continue;
        entries[next].add(frame, frame->key, frame->offset, frame->length.value_or(0));
        next = (next + 1) % entries.size();
    }
    return withReaders(std::move(entries));
}

std::vector<UnreadValues> BoxBaseImpl::unreadValuesInRuns(std::size_t runLength) const {
    checkOpen();
    // With 0, the size test below would not match again after the first entry, and everything
    // would land in one run.
    runLength = std::max<std::size_t>(runLength, 1);
    std::vector<UnreadValues::Entries> runs;
    // Values given back to the file after their writes are left out, as unreadValuesDealt leaves them.
    keystore_->forEachUnreadInFile([&](const IndexedFrames::Entry& place, std::string_view stringKey) {
        // Starts a run at the first entry and whenever the last one is full: five entries with a
        // runLength of 2 give runs of 2, 2 and 1.
        if (runs.empty() || runs.back().size() == runLength) runs.emplace_back().reserve(runLength);
        if (place.integerKey) runs.back().addIntegerKey(nullptr, place.keyAt, place.offset, place.length);
        else runs.back().addStringKey(nullptr, stringKey, place.offset, place.length);
    });
    return withReaders(std::move(runs));
}

std::vector<UnreadValues> BoxBaseImpl::withReaders(std::vector<UnreadValues::Entries> shares) const {
    std::vector<UnreadValues> dealt;
    // Both callers fill shares from the front, so an empty first share means there is nothing to
    // read, and no file handle is opened.
    if (shares.empty() || shares.front().empty()) return dealt;
    const std::shared_ptr<FrameValueReader> reader = backend_->openValueReader();
    for (UnreadValues::Entries& share : shares) {
        // For the same reason the shares after an empty one are empty too: two frames dealt to
        // three shares leave only the third without entries.
        if (share.empty()) break;
        dealt.emplace_back(std::move(share), reader, keystore_->revision());
    }
    return dealt;
}

std::optional<UnreadValues> BoxBaseImpl::fileValueOf(const Key& key) const {
    checkOpen();
    FramePtr frame = keystore_->get(key);
    if (!frame || frame->deleted || !frame->length) return std::nullopt;
    UnreadValues::Entries entry;
    entry.add(nullptr, frame->key, frame->offset, *frame->length);
    return UnreadValues(std::move(entry), backend_->openValueReader(), keystore_->revision());
}

// Without liveAt the comparison with the revision is unequal, so the key is looked up. The lookup
// compares frame pointers, not values: a later write to the same key has a frame of its own, and a
// value decoded from the older frame is then refused.
bool BoxBaseImpl::adoptValue(const FramePtr& frame, Value value, std::optional<std::uint64_t> liveAt) {
    checkOpen();
    if (!frame->unread) return false;
    // Every change of the content moves the revision on, so the frame is still the key's own
    // while the revision it was live at lasts.
    if (liveAt != keystore_->revision() && keystore_->get(frame->key) != frame) return false;
    keystore_->setReadValue(frame, std::move(value));
    return true;
}

bool BoxBaseImpl::containsKey(const Key& key) const {
    checkOpen();
    return keystore_->containsKey(key);
}

std::vector<Key> BoxBaseImpl::keys() const {
    checkOpen();
    return keystore_->keys();
}

std::vector<Key> BoxBaseImpl::keysWithPrefix(std::string_view prefix) const {
    checkOpen();
    return keystore_->keysWithPrefix(prefix);
}

std::vector<FramePtr> BoxBaseImpl::framesWithPrefix(std::string_view prefix) const {
    checkOpen();
    return keystore_->framesWithPrefix(prefix);
}

std::size_t BoxBaseImpl::length() const {
    checkOpen();
    return keystore_->length();
}

std::uint64_t BoxBaseImpl::revision() const {
    checkOpen();
    return keystore_->revision();
}

std::optional<std::vector<Key>> BoxBaseImpl::keysChangedSince(std::uint64_t revision) const {
    checkOpen();
    return keystore_->keysChangedSince(revision);
}

std::vector<FramePtr> BoxBaseImpl::frames() const {
    checkOpen();
    return keystore_->frames();
}

bool BoxBaseImpl::holdsUnread() const {
    checkOpen();
    return keystore_->holdsUnread();
}

std::size_t BoxBaseImpl::deletedEntries() const {
    checkOpen();
    return keystore_->deletedEntries();
}

Status BoxBaseImpl::putAllValues(std::vector<std::pair<Key, Value>> entries) {
    return writeAndDeleteAll(std::move(entries), {});
}

Status BoxBaseImpl::writeAndDeleteAll(std::vector<std::pair<Key, Value>> writes, const std::vector<Key>& deletions) {
    std::vector<FramePtr> frames;
    frames.reserve(writes.size() + deletions.size());
    std::set<Key, KeyLess> written;
    for (auto& [key, value] : writes) {
        // The key has to be noted before the next line moves it into its frame; without deletions
        // the set is not needed and stays empty.
        if (!deletions.empty()) written.insert(key);
        frames.push_back(std::make_shared<Frame>(Frame::write(std::move(key), std::move(value))));
    }
    try {
        checkOpen();
        for (const Key& key : deletions) {
            // The writes of this call are not in the keystore yet, so written stands in for them.
            // Writing a and deleting a and an absent b gives two frames, the write of a and its
            // deletion; b is skipped.
            if (written.contains(key) || keystore_->containsKey(key))
                frames.push_back(std::make_shared<Frame>(Frame::deletion(key)));
        }
    } catch (...) {
        return Status::fromCurrentException();
    }
    return writeFrames(std::move(frames));
}

Status BoxBaseImpl::putValue(Key key, Value value) {
    std::vector<std::pair<Key, Value>> entries;
    entries.emplace_back(std::move(key), std::move(value));
    return putAllValues(std::move(entries));
}

Status BoxBaseImpl::deleteAll(const std::vector<Key>& keys) { return writeAndDeleteAll({}, keys); }

Status BoxBaseImpl::deleteKey(const Key& key) { return deleteAll({key}); }

template <class Append>
Status BoxBaseImpl::writeFrames(std::vector<FramePtr> frames, Append append) {
    try {
        checkOpen();
        // Neither a false result nor a throw is followed by a cancel, so beginTransaction must
        // leave no transaction pending in either case.
        if (!keystore_->beginTransaction(frames)) return Status::ok();
    } catch (...) {
        return Status::fromCurrentException();
    }
    try {
        append(frames);
    } catch (...) {
        // The keystore already shows the new values at this point; cancelling takes them back so
        // that it matches the file again.
        keystore_->cancelTransaction();
        return Status::fromCurrentException();
    }
    keystore_->commitTransaction();
    // What is in the file is read back from there when asked: the box's memory does not grow
    // with what is written to it.
    keystore_->release(std::move(frames));
    // Has to follow the commit, because compaction is skipped while a transaction is pending. Its
    // failure is only logged and does not change the result of the write.
    performCompactionIfNeeded();
    return Status::ok();
}

Status BoxBaseImpl::writeFrames(std::vector<FramePtr> frames) {
    return writeFrames(std::move(frames), [this](const std::vector<FramePtr>& held) { backend_->writeFrames(held); });
}

Status BoxBaseImpl::putEncoded(const EncodedWrite& write) {
    std::vector<FramePtr> frames{write.frame()};
    // The frame list is ignored since the bytes are already encoded. Capturing write by reference
    // is sound because append runs before writeFrames returns.
    return writeFrames(std::move(frames), [this, &write](const std::vector<FramePtr>&) {
        backend_->writeEncodedFrame(write.frame(), write.bytes());
    });
}

void BoxBaseImpl::performCompactionIfNeeded() {
    // A rewrite while an append is outstanding would give its frames offsets that a rollback
    // then leaves stale.
    if (keystore_->pendingTransactions() > 0) return;
    if (!defaultCompactionStrategy(keystore_->length(), keystore_->deletedEntries(),
                                   static_cast<std::uint64_t>(backend_->writeOffset())))
        return;
    // The write that crossed the threshold is committed whatever happens here.
    if (const Status status = compact(); !status)
        Logger::w("Could not compact box \"" + name_ + "\": " + status.toString());
}

Status BoxBaseImpl::flush() {
    try {
        checkOpen();
        backend_->flush();
    } catch (...) {
        return Status::fromCurrentException();
    }
    return Status::ok();
}

Status BoxBaseImpl::compact() {
    try {
        checkOpen();
        // This test is why initialize() calls compactNow() directly: a damaged file may need its
        // rewrite even when no entry counts as deleted.
        if (!backend_->supportsCompaction() || keystore_->deletedEntries() == 0) return Status::ok();
        // The caller gets ok here although nothing was rewritten; a later write can trigger the
        // compaction again.
        if (keystore_->pendingTransactions() > 0) return Status::ok();
        compactNow();
    } catch (...) {
        return Status::fromCurrentException();
    }
    return Status::ok();
}

void BoxBaseImpl::compactNow() {
    // Only where the frames are is asked for: listing them would give every key of the compact
    // list a frame object, thousands of them at once in a large box.
    const std::vector<StorageBackendVm::MovedFrame> moved = backend_->compact(keystore_->spansInFile());
    // The binary search relies on moved being sorted by from. With moves 100 to 40 and 200 to 90,
    // offset 200 becomes 90, while 150 lands on the entry for 200, does not equal its from, and
    // stays 150. If the rewrite above throws, no offset has been changed.
    keystore_->moveOffsets([&moved](std::int64_t from) {
        const auto found = std::lower_bound(moved.begin(), moved.end(), from,
                                            [](const StorageBackendVm::MovedFrame& frame,
                                               std::int64_t offset) { return frame.from < offset; });
        return found != moved.end() && found->from == from ? found->to : from;
    });
    // The rewritten file has no obsolete frames; keeping the old count would make the next writes
    // ask for compaction again.
    keystore_->resetDeletedEntries();
    keystore_->settle();
}

Subscription BoxBaseImpl::watch(ChangeListener& listener, std::optional<Key> key) {
    checkOpen();
    return keystore_->watch(listener, std::move(key));
}

// Works outside writeFrames: the file is emptied as a whole, so no deletion frames are appended.
StatusOr<std::size_t> BoxBaseImpl::clear() {
    std::size_t removed = 0;
    try {
        checkOpen();
        removed = keystore_->clear();
        backend_->clear();
    } catch (...) {
        return Status::fromCurrentException();
    }
    return removed;
}

// Callers must hold a shared_ptr to the box: unregisterBox may drop the registry's last one, and
// members are still used afterwards. open_ goes false first, so anything that calls back into the
// box during the steps below finds it closed.
void BoxBaseImpl::leaveRegistry() {
    open_ = false;
    keystore_->close();
    root_.unregisterBox(name_);
#ifdef BORV_INSPECTOR
    BorvConnect::unregisterBox(name_);
#endif
}

void BoxBaseImpl::close() {
    if (!open_) return;
    // The registry may hold the last reference to this box.
    const auto self = shared_from_this();
    leaveRegistry();
    // The index is taken from the keystore after its close(), so that close must leave the entries
    // readable, and it has to be written before the backend lets go of the file.
    backend_->writeIndex(*keystore_);
    backend_->close();
}

Status BoxBaseImpl::deleteFromDisk() {
    const auto self = shared_from_this();
    // A box that is already closed skips this step and still has its file deleted. Unlike close(),
    // no index is written, and the box stays unregistered even when the deletion fails.
    if (open_) leaveRegistry();
    try {
        backend_->deleteFromDisk();
    } catch (...) {
        return Status::fromCurrentException();
    }
    return Status::ok();
}

}  // namespace borv
