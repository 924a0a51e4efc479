#pragma once

#include "borvstore/binary/key.h"
#include "borvstore/object/borv_object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace borv {

class BoxBase;
class TypeRegistryImpl;

// A list of stored objects of one box, stored as the box name and the objects' keys. It comes
// into being when a value of type 12 is read and resolves its keys to the box's objects on first
// use; keys whose entries have gone are dropped then. Main thread only.
class BorvListImpl {
public:
    using ObjectPtr = std::shared_ptr<BorvObject>;

    // The store root finds the box by name; it must outlive the list.
    BorvListImpl(std::string boxName, std::vector<Key> keys, const TypeRegistryImpl& storeRoot);
    ~BorvListImpl();
    BorvListImpl(const BorvListImpl&) = delete;
    BorvListImpl& operator=(const BorvListImpl&) = delete;

    const std::string& boxName() const { return boxName_; }
    // The box, found on first use and then kept. Throws BorvError when no box of the name is open.
    std::shared_ptr<BoxBase> box();
    // The resolved objects: on first use each stored key that has a live entry, in stored order;
    // after one of them left its box, the same list without it. Throws BorvError when the box is
    // not open or closed.
    const std::vector<ObjectPtr>& delegate();

    std::size_t length() { return delegate().size(); }
    const ObjectPtr& operator[](std::size_t index) { return delegate().at(index); }
    // Each of these throws BorvError for an object that is not in the list's box and then changes nothing.
    void set(std::size_t index, const ObjectPtr& object);
    void add(const ObjectPtr& object);
    void addAll(const std::vector<ObjectPtr>& objects);  // stops at the first foreign object, appending none
    void setLength(std::size_t length);                  // shrinking releases the dropped places
    // Calls the action for each object; throws std::logic_error when the action changes the length.
    void forEach(const std::function<void(const ObjectPtr&)>& action);

private:
    friend class BorvObject;
    void invalidateIfResolved() {
        if (resolved_) invalidated_ = true;
    }
    void checkElementIsValid(const ObjectPtr& object);

    std::string boxName_;
    std::vector<Key> keys_;
    const TypeRegistryImpl& storeRoot_;
    std::weak_ptr<BoxBase> box_;
    std::vector<ObjectPtr> objects_;
    bool resolved_ = false;
    bool invalidated_ = false;
};

}  // namespace borv
