/*
 * Turns stored keys into live objects on first use and keeps each object's link count for this
 * list equal to the number of places it fills. Reads and changes start at delegate(), which
 * resolves the keys once and later drops objects that were disposed since. The mutators then check
 * that the object is in the same box, and link it before they store it.
 */
#include "borvstore/object/borv_list.h"

#include "borvstore/borv_error.h"
#include "borvstore/box/box_base.h"
#include "borvstore/registry/type_registry.h"

#include <algorithm>
#include <stdexcept>

namespace borv {

BorvListImpl::BorvListImpl(std::string boxName, std::vector<Key> keys, const TypeRegistryImpl& storeRoot)
    : boxName_(std::move(boxName)), keys_(std::move(keys)), storeRoot_(storeRoot) {}

BorvListImpl::~BorvListImpl() {
    // Objects can outlive the list and hold a raw pointer to it, which must not dangle. For an
    // object in several places, the later calls find nothing to erase.
    for (const ObjectPtr& object : objects_) object->forgetBorvList(this);
}

std::shared_ptr<BoxBase> BorvListImpl::box() {
    // The weak pointer does not keep the box alive; once the box has gone, it is looked up by name
    // again.
    if (auto kept = box_.lock()) return kept;
    std::string lowered = boxName_;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto found = storeRoot_.getBoxWithoutCheckInternal(lowered);
    if (!found) throw BorvError("To use this list, you have to open the box \"" + boxName_ + "\" first.");
    box_ = found;
    return found;
}

const std::vector<BorvListImpl::ObjectPtr>& BorvListImpl::delegate() {
    if (invalidated_) {
        // dispose() clears an object's counts, so zero marks those that left the box, even if they
        // have since been put back.
        std::erase_if(objects_, [this](const ObjectPtr& object) { return object->linkCount(this) == 0; });
        invalidated_ = false;
        return objects_;
    }
    if (resolved_) return objects_;
    const auto owner = box();
    std::vector<ObjectPtr> resolved;
    for (const Key& key : keys_) {
        const std::optional<Value> value = owner->get(key);
        if (!value) continue;
        ObjectPtr object = value->object<BorvObject>();
        if (!object) continue;
        object->linkBorvList(this);
        resolved.push_back(std::move(object));
    }
    objects_ = std::move(resolved);
    resolved_ = true;
    return objects_;
}

void BorvListImpl::checkElementIsValid(const ObjectPtr& object) {
    if (!object || object->box() != box())
        throw BorvError("BorvObjects needs to be in the box \"" + boxName_ + "\".");
}

void BorvListImpl::set(std::size_t index, const ObjectPtr& object) {
    delegate();
    if (index >= objects_.size()) throw std::out_of_range("Index out of range: " + std::to_string(index));
    checkElementIsValid(object);
    object->linkBorvList(this);
    ObjectPtr previous = std::exchange(objects_[index], object);
    previous->unlinkBorvList(this);
}

void BorvListImpl::add(const ObjectPtr& object) {
    delegate();
    checkElementIsValid(object);
    object->linkBorvList(this);
    objects_.push_back(object);
}

void BorvListImpl::addAll(const std::vector<ObjectPtr>& objects) {
    delegate();
    for (const ObjectPtr& object : objects) checkElementIsValid(object);
    // One link per place: adding [a, a] raises a's count by 2, and unlinking one place leaves 1.
    for (const ObjectPtr& object : objects) object->linkBorvList(this);
    objects_.insert(objects_.end(), objects.begin(), objects.end());
}

void BorvListImpl::setLength(std::size_t length) {
    delegate();
    if (length < objects_.size()) {
        for (std::size_t i = length; i < objects_.size(); ++i) objects_[i]->unlinkBorvList(this);
        objects_.resize(length);
        return;
    }
    if (length > objects_.size()) throw std::length_error("An object list cannot hold empty places.");
}

void BorvListImpl::forEach(const std::function<void(const ObjectPtr&)>& action) {
    const std::size_t length = delegate().size();
    for (std::size_t i = 0; i < length; ++i) {
        // The copy keeps the object alive even if the action replaces this place.
        const ObjectPtr object = objects_[i];
        action(object);
        if (objects_.size() != length) throw std::logic_error("Concurrent modification during iteration.");
    }
}

}  // namespace borv
