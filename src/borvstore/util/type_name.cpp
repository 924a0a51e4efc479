/*
 * Demangles a type's name through the C++ ABI, falling back to the mangled name when that fails.
 */
#include "borvstore/util/type_name.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace borv {

std::string typeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so free must release it, not delete.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

}  // namespace borv
