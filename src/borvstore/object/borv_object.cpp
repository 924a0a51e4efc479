/*
 * Keeps a record's box and key together with a count of its places in each list. Lists raise and
 * lower the counts as they change, and dispose() resets everything at once.
 */
#include "borvstore/object/borv_object.h"

#include "borvstore/borv_error.h"
#include "borvstore/object/borv_list.h"

namespace borv {

BorvObject::~BorvObject() = default;

void BorvObject::attach(std::weak_ptr<BoxBase> box, Key key) {
    box_ = std::move(box);
    key_ = std::move(key);
}

void BorvObject::dispose() {
    // This only sets a flag; the list removes the object at its next delegate() call, when
    // linkCount() returns 0.
    for (const auto& [list, count] : listLinks_) list->invalidateIfResolved();
    listLinks_.clear();
    box_.reset();
    key_.reset();
}

void BorvObject::requireInitialized() const {
    if (!isInBox()) throw BorvError("This object is currently not in a box.");
}

void BorvObject::linkBorvList(BorvListImpl* list) {
    requireInitialized();
    ++listLinks_[list];
}

void BorvObject::unlinkBorvList(BorvListImpl* list) {
    const auto found = listLinks_.find(list);
    if (found == listLinks_.end()) return;
    if (--found->second <= 0) listLinks_.erase(found);
}

int BorvObject::linkCount(const BorvListImpl* list) const {
    const auto found = listLinks_.find(list);
    return found == listLinks_.end() ? 0 : found->second;
}

}  // namespace borv
