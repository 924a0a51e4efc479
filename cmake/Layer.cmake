# sk_add_layer(<target> [QT] [DIRS <folders...>] LINKS <libs...>)
# One static library per layer, built from every source file below the given folders
# (default: the calling folder). QT adds the precompiled Qt headers.
function(sk_add_layer target)
  cmake_parse_arguments(ARG "QT" "" "DIRS;LINKS" ${ARGN})
  if(NOT ARG_DIRS)
    set(ARG_DIRS ".")
  endif()
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h")
    list(APPEND sources ${found})
  endforeach()
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  if(NOT compiled)
    # A layer with no compiled sources yet (or only headers) is an interface library.
    add_library(${target} INTERFACE ${sources})
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} INTERFACE ${ARG_LINKS})
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${target} PUBLIC ${ARG_LINKS} PRIVATE sk_warnings)
  if(ARG_QT)
    target_precompile_headers(${target} PRIVATE
      <QtCore/QString> <QtCore/QList> <QtCore/QHash> <QtCore/QObject> <QtCore/QDateTime>
      <nlohmann/json.hpp>)
  endif()
endfunction()

# sk_add_test_suite(<name> [DIRS <folders...>] LINKS <libs...>)
# Every *_test.cpp below the given folders (default: the calling folder) in one binary,
# each test registered with ctest.
function(sk_add_test_suite name)
  cmake_parse_arguments(ARG "" "" "DIRS;LINKS" ${ARGN})
  if(NOT ARG_DIRS)
    set(ARG_DIRS ".")
  endif()
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*_test.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} sk_warnings)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
