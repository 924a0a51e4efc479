#pragma once

#include "state/providers/kit/provider.h"
#include "state/providers/kit/unimplemented_error.h"

#include <memory>
#include <string>

namespace sk {

// The provider of something only the widgets can do: its body throws UnimplementedError ("<name>
// must be overridden with the window toolkit's form"), so the program makes its container with the
// widgets' form as its override, and tests with forms of their own.
template <class T>
Provider<T> widgetForm(const char* name) {
    return Provider<T>(QString::fromLatin1(name), [name](Ref&) -> std::shared_ptr<T> {
        throw UnimplementedError(std::string(name) + " must be overridden with the window toolkit's form");
    });
}

}  // namespace sk
