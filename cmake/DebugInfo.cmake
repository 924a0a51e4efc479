# RelWithDebInfo builds (scripts/build.sh, CI) carry line tables only (-g1): enough for stack
# traces with file and line, at a fraction of full debug information's compile and link time.
# SK_FULL_DEBUG_INFO=ON gives full debug information (local variables, types) for stepping through
# code in a debugger; Debug builds always have it.
option(SK_FULL_DEBUG_INFO "Full debug information (-g) instead of line tables (-g1) in RelWithDebInfo" OFF)
if(NOT SK_FULL_DEBUG_INFO)
  foreach(lang C CXX)
    string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_${lang}_FLAGS_RELWITHDEBINFO
           "${CMAKE_${lang}_FLAGS_RELWITHDEBINFO}")
  endforeach()
endif()
