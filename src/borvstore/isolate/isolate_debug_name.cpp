/*
 * Names the calling thread, recognising the main one by its thread id equalling the process id.
 */
#include "borvstore/isolate/isolate_debug_name.h"

#include <pthread.h>
#include <unistd.h>

namespace borv {

std::string isolateDebugName() {
    if (::gettid() == ::getpid()) return "main";
    char name[16] = {};
    if (::pthread_getname_np(::pthread_self(), name, sizeof name) != 0) return "";
    return name;
}

}  // namespace borv
