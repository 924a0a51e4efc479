#pragma once

#include <string>
#include <typeinfo>

namespace borv {

// The readable C++ name of a type, for messages that name a value's or an adapter's type.
std::string typeName(const std::type_info& type);

}  // namespace borv
