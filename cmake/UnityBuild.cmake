# Test files are compiled several to one translation unit: each test file spends most of its
# compile time parsing the same headers (Qt, GoogleTest, the layer's), so a batch of them pays for
# that once. Each test file keeps its helpers in a namespace named for the file, so that files of
# one batch cannot clash. SK_UNITY_BUILD=OFF compiles every file on its own (the quickest rebuild
# after editing one test file, and the check that each file includes what it uses).
option(SK_UNITY_BUILD "Compile test files in batches (unity builds)" ON)
set(SK_UNITY_TEST_BATCH_SIZE 32 CACHE STRING "Test files per unity batch")

# The source files of each layer, too, in batches: a cold build (CI, a new machine) takes about
# half the time for them, but an edited source file rebuilds its whole batch, so a developer's
# own configure leaves it off and scripts/configure.sh turns it on. Names local to a file must
# then not clash within its layer; ctest's LocalNamesAreUnique checks that on every build.
option(SK_UNITY_BUILD_SOURCES "Compile the source files of each layer in batches (unity builds)" OFF)
set(SK_UNITY_SOURCE_BATCH_SIZE 64 CACHE STRING "Source files of a layer per unity batch")

# sk_unity_build(<target> <batch size> [SOURCES]): batches of the target's files when SK_UNITY_BUILD
# is on (a test suite), or with SOURCES when SK_UNITY_BUILD_SOURCES is on (a layer).
function(sk_unity_build target batch_size)
  cmake_parse_arguments(ARG "SOURCES" "" "" ${ARGN})
  if((ARG_SOURCES AND SK_UNITY_BUILD_SOURCES) OR (NOT ARG_SOURCES AND SK_UNITY_BUILD))
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch_size})
    # In a batch every source file is an included file, so GCC takes a coroutine's frame or a
    # lambda that holds a file's local type for a header's class and warns (the layers'
    # coroutines do; no test file does yet); the file-by-file build keeps the warning for real
    # headers.
    if(ARG_SOURCES AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()
