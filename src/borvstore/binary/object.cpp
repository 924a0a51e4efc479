/*
 * Gives objects a default text naming their run-time class.
 */
#include "borvstore/binary/object.h"

#include "borvstore/util/type_name.h"

namespace borv {

std::string Object::toString() const { return "Instance of '" + typeName(typeid(*this)) + "'"; }

}  // namespace borv
