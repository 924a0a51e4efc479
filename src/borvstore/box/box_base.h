#pragma once

#include "borvstore/binary/key.h"
#include "borvstore/binary/value.h"

#include <optional>
#include <string>

namespace borv {

// What stored objects and object lists need of the box that holds them. The open box of the
// store implements it; boxes are shared (std::shared_ptr) so that objects can refer to them
// without keeping them alive.
class BoxBase {
public:
    virtual ~BoxBase() = default;

    // The lower-cased box name.
    virtual const std::string& name() const = 0;
    // The live value under the key, or none. Throws BorvError "Box has already been closed."
    // when the box is closed.
    virtual std::optional<Value> get(const Key& key) const = 0;
};

}  // namespace borv
