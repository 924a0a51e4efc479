# sk_add_layer(<target> [QT] [DIRS <folders...>] [EXCLUDE <folders...>] LINKS <libs...>)
# One static library per layer, built from every source file below the given folders
# (default: the calling folder), but those below EXCLUDE (a module of its own, built apart).
# QT: a Qt layer, with the Qt precompiled headers.
function(sk_add_layer target)
  cmake_parse_arguments(ARG "QT" "" "DIRS;EXCLUDE;LINKS" ${ARGN})
  if(NOT ARG_DIRS)
    set(ARG_DIRS ".")
  endif()
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h")
    list(APPEND sources ${found})
  endforeach()
  foreach(dir IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/(\\./)?${dir}/")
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
    sk_shared_precompiled_header(${target} SK_PCH_QT_LAYERS ${SK_PCH_QT})
  else()
    target_precompile_headers(${target} PRIVATE ${SK_PCH_PLAIN})
  endif()
  set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE "${SK_MOC}")
  sk_unity_build(${target} ${SK_UNITY_SOURCE_BATCH_SIZE} SOURCES)
endfunction()

# sk_add_test_suite(<name> [QT] [DIRS <folders...>] LINKS <libs...>)
# Every *_test.cpp below the given folders (default: the calling folder) in one binary,
# registered with ctest as one test that runs them all. One process per binary, not one per
# test case: starting a binary (and listing its cases) costs a third of a second, which for
# every case took most of the test run. One case: `build/tests/<name> --gtest_filter=Suite.Case`.
# QT: tests of a Qt layer, with the Qt precompiled headers.
function(sk_add_test_suite name)
  cmake_parse_arguments(ARG "QT" "" "DIRS;LINKS" ${ARGN})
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
  if(ARG_QT)
    sk_shared_precompiled_header(${name} SK_PCH_QT_TESTS ${SK_PCH_QT} ${SK_PCH_TEST})
  else()
    target_precompile_headers(${name} PRIVATE ${SK_PCH_PLAIN} ${SK_PCH_TEST})
  endif()
  # Test code is optimised less than the program (-O1 where the build type asks for -O2 or more):
  # a batch of tests spends most of its compile in -O2's inlining and optimisation of test bodies,
  # and a quarter less at -O1. The layers under test keep the build type's level.
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1>)
  sk_unity_build(${name} ${SK_UNITY_TEST_BATCH_SIZE})
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
