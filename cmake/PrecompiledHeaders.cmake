# Headers that nearly every file of a target includes, compiled once: the standard library and
# nlohmann-json for every target, the Qt headers (and the one shared ordered_json instance) for the
# Qt layers, GoogleTest for the test suites. The Qt layers share one compiled header, and the Qt
# test suites another (sk_shared_precompiled_header). Only headers that change rarely
# belong here: a change to one rebuilds the whole target.
set(SK_PCH_PLAIN
  <algorithm> <cstdint> <functional> <map> <memory> <optional> <string> <utility> <vector>
  <nlohmann/json.hpp>)
set(SK_PCH_QT ${SK_PCH_PLAIN}
  <QtCore/QString> <QtCore/QList> <QtCore/QHash> <QtCore/QObject> <QtCore/QDateTime>
  "${PROJECT_SOURCE_DIR}/src/core/json/ordered_json_instance.h")
set(SK_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)

# sk_shared_precompiled_header(<target> <name> <headers...>): the first target to ask for <name>
# compiles the headers; every later one reuses its compiled header (REUSE_FROM) instead of
# compiling the same one again. GCC takes a compiled header only where it was compiled with the
# same macros (the reason QT_NO_EMIT is defined for every target, cmake/Dependencies.cmake); CMake's
# -Winvalid-pch reports a compiled header that was not taken (an error with SK_WERROR).
function(sk_shared_precompiled_header target name)
  get_property(owner GLOBAL PROPERTY ${name})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${ARGN})
    set_property(GLOBAL PROPERTY ${name} ${target})
  endif()
endfunction()
