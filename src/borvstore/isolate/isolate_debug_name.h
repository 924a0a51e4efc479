#pragma once

#include <string>

namespace borv {

// The name of the calling thread as the store sees it: "main" for the process's main thread,
// else the thread's own name (empty when it has none).
std::string isolateDebugName();

}  // namespace borv
