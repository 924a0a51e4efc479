#pragma once

#include "borvstore/backend/vm/storage_backend_vm.h"
#include "borvstore/binary/encoded_write.h"
#include "borvstore/box/box_base.h"
#include "borvstore/box/keystore.h"
#include "borvstore/box/unread_values.h"
#include "borvstore/box/value_type.h"
#include "borvstore/status.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace borv {

class BorvImpl;

// One open box: its keys in memory (the keystore), backed by its file. A value loaded from the
// file stays there until it is first read, and is then decoded and kept. A value written stays in
// memory only until its frame is appended: the frame then gives it back to the file (but for
// values of a few bytes, Keystore::release), and a later read decodes it from there and keeps it,
// as a first read does; a stored object that someone still holds is handed out as that very
// instance instead. A write changes the keystore and queues its change events at the call, then
// appends its frames to the file before it returns; when the append fails the batch is rolled
// back (with compensating events) and the failure returned. Created only by BorvImpl::openBox; use it through
// Box<T>. Main thread only.
//
// Every call but close and deleteFromDisk needs an open box: reads throw BorvError "Box has
// already been closed." on a closed box, writes return that failure.
class BoxBaseImpl : public BoxBase, public std::enable_shared_from_this<BoxBaseImpl> {
public:
    BoxBaseImpl(BorvImpl& root, std::string name, std::unique_ptr<StorageBackendVm> backend,
                EventDispatcher dispatcher, ValueType valueType);
    ~BoxBaseImpl() override;

    const std::string& name() const override { return name_; }
    const ValueType& valueType() const { return valueType_; }
    bool isOpen() const { return open_; }
    const TypeRegistryImpl& registry() const;

    // The live value under the key, or none; throws as value() does.
    std::optional<Value> get(const Key& key) const override;
    bool containsKey(const Key& key) const;
    // Live keys in key order.
    std::vector<Key> keys() const;
    // The live string keys that start with the prefix, in key order, and their frames: both cost
    // what they return, not what the box holds.
    std::vector<Key> keysWithPrefix(std::string_view prefix) const;
    std::vector<FramePtr> framesWithPrefix(std::string_view prefix) const;
    std::size_t length() const;
    // Changes with every change of the content (Keystore::revision).
    std::uint64_t revision() const;
    // The keys changed since an earlier revision, or none (Keystore::keysChangedSince).
    std::optional<std::vector<Key>> keysChangedSince(std::uint64_t revision) const;
    bool isNotEmpty() const { return length() > 0; }
    // The live frames in key order; read their values with value().
    std::vector<FramePtr> frames() const;
    // Whether a live frame's value is still only in the file (Keystore::holdsUnread).
    bool holdsUnread() const;
    // The value of a live frame of this box, decoded from the box file on its first read. Throws
    // what StorageBackendVm::readValue throws when it cannot be read; the frame stays unread then.
    const Value& value(const FramePtr& frame) const;
    // The value of a live frame as value() gives it, but one still only in the file is decoded for
    // this call alone: the frame stays unread and the box holds nothing more (it reads through the
    // file's handle, not its mapping), so that reading through many values once keeps none of
    // them. A stored object decoded so belongs to no box.
    Value valueOnce(const FramePtr& frame) const;
    // The live frames whose values are still unread since the box opened, in key order, to be
    // decoded on another thread (see UnreadValues); none when every value is in memory or was
    // given back to the file after its write (Frame::released: read where it is asked for). Throws IoError when the box
    // file cannot be opened once more.
    UnreadValues unreadValues() const;
    // unreadValues dealt in turn into at most `shares` shares (the first frame to the first share,
    // the second to the next…), which share one reader of their own, so that each can go to a
    // thread of its own; none when every value is in memory.
    std::vector<UnreadValues> unreadValuesDealt(std::size_t shares) const;
    // unreadValues cut into runs of `runLength` frames in key order (the last one shorter), which
    // share one reader of their own, as the shares of unreadValuesDealt do: what the runs give,
    // one after the other, is in key order. Their
    // entries have no frames, so that dealing them makes no frame object for the entries of a box
    // opened from its frame index: the box's thread tells each entry's frame among those it lists
    // (UnreadValues::isOf) while other threads decode the runs.
    std::vector<UnreadValues> unreadValuesInRuns(std::size_t runLength) const;
    // Where the key's live value is in the box file (where every live value is, whether or not
    // the box also holds it in memory), with a reader of its own, so that one other thread can
    // decode it; its entry has no frame, which stays the box's thread's. None when the key has no
    // live value.
    std::optional<UnreadValues> fileValueOf(const Key& key) const;
    // Gives a frame of unreadValues() the value decoded from it, as its first read would have;
    // false, changing nothing, when the frame is no longer live or was read meanwhile. `liveAt`,
    // a revision of this box at which the frame was live (the revision of the UnreadValues it came
    // from), spares looking its key up while the box has not changed since.
    bool adoptValue(const FramePtr& frame, Value value, std::optional<std::uint64_t> liveAt = std::nullopt);
    // Frames made obsolete in the file since the last compaction.
    std::size_t deletedEntries() const;

    // One frame per entry, in the given order, appended with one write. An empty list writes nothing.
    Status putAllValues(std::vector<std::pair<Key, Value>> entries);
    Status putValue(Key key, Value value);
    // One deletion frame per key that has a live value now; absent keys are skipped silently.
    Status deleteAll(const std::vector<Key>& keys);
    // The writes, then the deletions (of the keys live after the writes), appended with one write:
    // all of them or none, as for putAllValues.
    Status writeAndDeleteAll(std::vector<std::pair<Key, Value>> writes, const std::vector<Key>& deletions);
    Status deleteKey(const Key& key);
    // The write encoded beforehand, appended as putValue appends its own: the box's thread only
    // appends its bytes. For a box whose values may be texts.
    Status putEncoded(const EncodedWrite& write);

    // Every change of the box, or of one key, delivered through the store's dispatcher. The
    // listener must outlive the subscription.
    [[nodiscard]] Subscription watch(ChangeListener& listener, std::optional<Key> key = std::nullopt);

    // Empties the keystore at once (one deletion event per entry, in key order), then the file.
    // Gives the number of entries removed.
    StatusOr<std::size_t> clear();
    // Flushes what was appended to the disk (appends are not flushed one by one), for a caller
    // that removes the same values elsewhere next.
    Status flush();
    // Rewrites the file without obsolete frames. Nothing to do when none is obsolete.
    Status compact();
    // Ends the event channel, leaves the store root's registry and releases the file and its
    // lock (deleting the lock file). A second close does nothing.
    void close();
    // close, then deletes the box file.
    Status deleteFromDisk();

    // Loads the file into the keystore; called once by the store root. Throws on failure.
    void initialize();

protected:
    void checkOpen() const;

private:
    // Appends the frames through `append` (given them once the keystore holds them), then commits
    // them, or rolls them back when it throws.
    template <class Append>
    Status writeFrames(std::vector<FramePtr> frames, Append append);
    Status writeFrames(std::vector<FramePtr> frames);
    // Each share, up to the first empty one, with one reader for them all: a reader serves several
    // threads at once, and a file handle opened for each of some eighty runs of a large box held
    // up the list that waits for them.
    std::vector<UnreadValues> withReaders(std::vector<UnreadValues::Entries> shares) const;
    void performCompactionIfNeeded();
    void compactNow();
    void leaveRegistry();

    BorvImpl& root_;
    std::string name_;
    std::unique_ptr<StorageBackendVm> backend_;
    EventDispatcher dispatcher_;
    ValueType valueType_;
    std::unique_ptr<Keystore> keystore_;
    bool open_ = true;
};

}  // namespace borv
