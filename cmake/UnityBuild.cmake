# Test files are compiled several to one translation unit: each test file spends most of its
# compile time parsing the same headers (Qt, GoogleTest, the layer's), so a batch of them pays for
# that once. Each test file keeps its helpers in a namespace named for the file, so that files of
# one batch cannot clash. SK_UNITY_BUILD=OFF compiles every file on its own (the quickest rebuild
# after editing one test file, and the check that each file includes what it uses).
option(SK_UNITY_BUILD "Compile test files in batches (unity builds)" ON)
set(SK_UNITY_TEST_BATCH_SIZE 8 CACHE STRING "Test files per unity batch")

# sk_unity_build(<target> <batch size>): batches of the target's sources when SK_UNITY_BUILD is on.
function(sk_unity_build target batch_size)
  if(SK_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch_size})
  endif()
endfunction()
