#pragma once

#include "borvstore/binary/frame.h"
#include "borvstore/box/change_notifier.h"
#include "borvstore/box/indexed_frames.h"
#include "borvstore/box/key_comparator.h"
#include "borvstore/box/key_filter.h"
#include "borvstore/box/key_transaction.h"
#include "borvstore/util/mapped_allocator.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace borv {

class BorvObject;
class BoxBase;

// The whole content of one open box, in key order: each live key with the frame that holds its
// value. Frames whose values are in the box file alone stay in a compact list (IndexedFrames):
// those of a box opened from its frame index, and written frames once their values were given back
// to the file (release) and no one but the keystore holds them. Such a frame is given a frame
// object when its key is first read or listed with its frame, until the next settle finds it
// holding nothing more than its entry, and moved into the map of keys when it is written or
// deleted. Writes change it first, inside a transaction that is committed
// when the append to the box file succeeded and cancelled when it failed. It counts the frames
// made obsolete (for the compaction rule) and emits the box's change events, those of one batch,
// clear or cancel in one delivery (ChangeNotifier::Batch). Main thread only.
class Keystore {
public:
    // Reads a released value back from the box file, for the event of its removal.
    using ReadBack = std::function<Value(const Frame&)>;

    // The box is handed to the stored objects put into it; it may be empty for a keystore that
    // belongs to no box (its objects are then in no box). Without `readBack` a released value
    // that is removed goes into its event as null, as an unread one does.
    Keystore(std::weak_ptr<BoxBase> box, EventDispatcher dispatcher, ReadBack readBack = {});

    std::size_t length() const { return index_.size() + indexedLive_; }
    // Changes whenever the content changes (a batch applied or undone, a clear), never otherwise;
    // a reader may keep what it worked out from the content while this stays the same.
    std::uint64_t revision() const { return revision_; }
    // The keys the content changed at since `revision` (a key may appear more than once), so that
    // a reader can bring what it worked out then up to date by those keys alone; none when the
    // changes reach further back than the latest few revisions, or across a clear.
    std::optional<std::vector<Key>> keysChangedSince(std::uint64_t revision) const;
    // The live frame of the key, or null.
    FramePtr get(const Key& key) const;
    bool containsKey(const Key& key) const;
    // The live keys in key order.
    std::vector<Key> keys() const;
    // The live string keys that start with the prefix, in key order; costs what it returns, not
    // what the keystore holds.
    std::vector<Key> keysWithPrefix(std::string_view prefix) const;
    // The live frames in key order (every entry of the index's list is given a frame object).
    std::vector<FramePtr> frames() const;
    // The live frames whose string keys start with the prefix, in key order.
    std::vector<FramePtr> framesWithPrefix(std::string_view prefix) const;
    // Whether a live frame's value is still only in the file (Frame::unread), told without giving
    // the index's entries frame objects: a box of many records answers before its first read.
    bool holdsUnread() const;
    // Calls `visit` for each live frame whose value is still unread since the box opened
    // (Frame::unread, but not Frame::released), in key order, with where it is in the box file and
    // its key as an entry of the compact list gives them (an integer key in the entry, a string
    // key's bytes beside it, valid during the call), told without giving the index's entries frame
    // objects or copying their keys.
    void forEachUnreadInFile(
        const std::function<void(const IndexedFrames::Entry& place, std::string_view stringKey)>& visit) const;
    // Where every live frame is in the box file, in key order, without giving any a frame of its
    // own; none when a live frame is not in the file.
    std::optional<IndexedFrames> fileLocations() const;
    // Where the live frames that are in the box file are there, in no particular order, told
    // without giving the list's entries frame objects: all that a rewrite of the file reads.
    std::vector<FrameSpan> spansInFile() const;
    // Gives every live frame the offset `moved` answers for the one it has (a rewrite of the box
    // file moved them), the list's entries and their frame objects alike.
    void moveOffsets(const std::function<std::int64_t(std::int64_t)>& moved);

    // Applies one frame: a write replaces the key's frame, a deletion removes it; an unread frame
    // goes in as it is (the box decodes its value on the first read). Returns the frame it
    // displaced, or null. Throws BorvError, changing nothing, for a stored object that belongs
    // to another box or another key.
    FramePtr insert(FramePtr frame, bool notify = true);
    // The live frames of a box opened from its frame index, told to no one; the keystore must be
    // empty. The list should be in key order: entries out of order go in as by insert, so a later
    // entry of a key replaces an earlier one.
    void loadIndexed(IndexedFrames frames);

    // Gives an unread frame of this keystore its decoded value, binding a stored object in it to
    // the box and the frame's key. The frame is then like any other.
    const Value& setReadValue(const FramePtr& frame, Value value);
    // Gives the values of frames appended to the box file back to the file (Frame::released): a
    // later read decodes each from there (with the sub-millisecond parts kept beside it), or hands
    // out its stored object while someone else holds it. Values of fewer than kReleasedFrom bytes
    // in the file stay: they cost less in memory than reading them back; so do values that would
    // not read back as written (Frame::readsBackExactly). Frames not in the file, deletions and
    // unread frames stay as they are. The frames are taken: once enough were released, settle().
    void release(std::vector<FramePtr> frames);
    static constexpr std::uint32_t kReleasedFrom = 64;
    // Moves every live frame that the keystore alone holds and whose value is in the file alone
    // (nothing of it kept beside the frame) into the compact list, where it costs its offset,
    // length and key bytes instead of a frame object and a node of the map; the list's own frame
    // objects go the same way, their offsets (a compaction moved them) kept in their entries.
    // Values released once and read back since, whose frames the keystore alone holds, are given
    // back to the file again first. Does nothing while a transaction is pending: cancelling it
    // puts frames back into the map.
    void settle();
    // How many released frames call for a settle: a settle walks every live key, so it waits for
    // a sixteenth of them, and for at least this many.
    static constexpr std::size_t kSettleFrom = 256;

    // Applies a batch and queues its transaction; false (and nothing queued) when the batch changed
    // nothing. Every stored object of the batch is checked before the first frame is applied, so a
    // failing check (BorvError) leaves the keystore and its events untouched.
    bool beginTransaction(const std::vector<FramePtr>& frames);
    // Drops the oldest pending transaction: its append succeeded.
    void commitTransaction();
    // Undoes the oldest pending transaction, leaving every key that a later pending transaction
    // touched to that transaction, and emits a compensating event for each key it restores.
    void cancelTransaction();
    std::size_t pendingTransactions() const { return transactions_.size(); }

    // Removes every entry, emitting one deletion event per entry in key order; returns how many.
    // Pending transactions are left alone.
    std::size_t clear();

    // Frames made obsolete in the box file since the last compaction.
    std::size_t deletedEntries() const { return deletedEntries_; }
    void resetDeletedEntries() { deletedEntries_ = 0; }
    // Obsolete frames the keystore was told of rather than saw (a box loaded from its frame index).
    void addDeletedEntries(std::size_t count) { deletedEntries_ += count; }

    [[nodiscard]] Subscription watch(ChangeListener& listener, std::optional<Key> key = std::nullopt) {
        return notifier_.watch(listener, std::move(key));
    }
    // Ends the event channel; listeners get onWatchClosed.
    void close() { notifier_.close(); }

private:
    // What the event of the frame's removal carries: its value, read back when it was released,
    // or null while it is unread (a value never read is not decoded for an event).
    Value removedValueOf(const Frame& frame) const;
    void checkStoredObjects(const std::vector<FramePtr>& frames) const;
    // The stored object the key's live frame holds, or null; an entry of the list without a frame
    // object holds none, and is given none for the question.
    const BorvObject* liveObjectOf(const Key& key) const;
    void checkStoredObject(const Frame& frame, const Object* boundBefore) const;
    // Where the key's live entry is in the index's list, or none.
    std::optional<std::size_t> findIndexed(const Key& key) const;
    // The frame object of a live entry of the index's list, made on first use.
    const FramePtr& frameOf(std::size_t at) const;
    // Moves the key's live entry of the index's list, if any, into the map of keys, for a change
    // to displace it there.
    void takeIndexed(const Key& key);
    void take(std::size_t at);
    void takeAllIndexed();
    // Calls onFrame(FramePtr) and onIndexed(entry) for the live keys from `from` on, in key
    // order, while within(key) holds (a key is given as a Key or an entry, as the overloads say).
    template <class Within, class OnFrame, class OnIndexed>
    void forEachLive(const Key& from, Within within, OnFrame onFrame, OnIndexed onIndexed) const;

    std::weak_ptr<BoxBase> box_;
    ChangeNotifier notifier_;
    ReadBack readBack_;
    std::map<Key, FramePtr, KeyLess> index_;
    IndexedFrames indexed_;  // in key order; a key is live in index_ or here, never both
    // The keys of indexed_, so that a key new to the box is not searched for there: made at the
    // first search (hence mutable) rather than when a box is opened from its frame index, which a
    // program at start does for boxes it lists or reads by key later, if at all.
    mutable KeyFilter indexedKeys_;
    mutable bool indexedKeysMade_ = true;  // indexedKeys_ holds indexed_'s keys
    // The frame objects of indexed_'s entries, made when first read or listed (hence mutable);
    // empty until then. A settle drops those that hold nothing the entry does not.
    mutable std::vector<FramePtr, MappedAllocator<FramePtr>> indexedFrames_;
    std::size_t indexedLive_ = 0;  // entries of indexed_ not taken
    std::size_t releasedSinceSettled_ = 0;
    std::deque<KeyTransaction> transactions_;
    std::size_t deletedEntries_ = 0;
    std::uint64_t revision_ = 0;
    // The keys each of the latest revisions changed, oldest first, ending at revision_; emptied
    // by a clear.
    std::deque<std::vector<Key>> changedKeys_;
    // Moves to the next revision, which changed the keys.
    void advanceRevision(std::vector<Key> keys);
};

}  // namespace borv
