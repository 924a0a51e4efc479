#pragma once

#include "borvstore/binary/key.h"
#include "borvstore/binary/object.h"

#include <map>
#include <memory>
#include <optional>

namespace borv {

class BoxBase;
class BorvListImpl;

// The base of every stored record model: a record that knows the box and key it is stored under.
// The keystore attaches an instance when it is put and disposes it when its entry is replaced by
// another value, deleted or cleared. Main thread only.
class BorvObject : public Object {
public:
    BorvObject() = default;
    ~BorvObject() override;
    // A copy is a new instance, stored nowhere yet.
    BorvObject(const BorvObject&) : Object() {}
    BorvObject& operator=(const BorvObject&) { return *this; }

    // The box the object is stored in, or null when it is stored in none (or its box is gone).
    std::shared_ptr<BoxBase> box() const { return box_.lock(); }
    const std::optional<Key>& key() const { return key_; }
    bool isInBox() const { return key_.has_value() && !box_.expired(); }

    // Called by the keystore when the object's frame enters a box.
    void attach(std::weak_ptr<BoxBase> box, Key key);
    // Detaches the object and marks the resolved object lists that hold it as invalidated.
    void dispose();

    // Throws BorvError "This object is currently not in a box." when not in a box.
    void requireInitialized() const;
    // Counts one more place of the list that holds this object; the object must be in a box.
    void linkBorvList(BorvListImpl* list);
    // Counts one place less; the entry goes at zero.
    void unlinkBorvList(BorvListImpl* list);
    // How many places of the list hold this object.
    int linkCount(const BorvListImpl* list) const;

private:
    friend class BorvListImpl;
    // A list going away forgets all its places at once.
    void forgetBorvList(BorvListImpl* list) { listLinks_.erase(list); }

    std::weak_ptr<BoxBase> box_;
    std::optional<Key> key_;
    std::map<BorvListImpl*, int, std::less<>> listLinks_;
};

}  // namespace borv
