#pragma once

#include "data/common/change_source.h"

#include <memory>

namespace borv {
class BoxBaseImpl;
class Key;
}  // namespace borv

namespace sk {

// The changes of a whole box, or of one key of it, as a change source: each observation is a
// watch of the box. The source keeps the box object alive; an observation does not.
std::shared_ptr<const ChangeSource> boxChanges(std::shared_ptr<borv::BoxBaseImpl> box);
std::shared_ptr<const ChangeSource> boxKeyChanges(std::shared_ptr<borv::BoxBaseImpl> box,
                                                  const borv::Key& key);

}  // namespace sk
