# SK_OPTIMIZE=OFF compiles RelWithDebInfo and Release builds without optimisation (-O0, NDEBUG
# kept): scripts/test.sh (and so CI) makes such a Release build, where the program is built to be
# tested, not used, and needs no debug information either. Compiling without optimisation takes well under half the time (docs/BUILDING.md),
# and the tests run about as fast, since most of their time is spent in Qt and the file system.
# The program a teacher starts (scripts/run.sh) and the benchmarks are built optimised.
option(SK_OPTIMIZE "Optimise RelWithDebInfo and Release builds" ON)
if(NOT SK_OPTIMIZE)
  foreach(lang C CXX)
    foreach(config RELWITHDEBINFO RELEASE)
      string(REGEX REPLACE "(^| )-O[0-9s]( |$)" "\\1-O0\\2" CMAKE_${lang}_FLAGS_${config}
             "${CMAKE_${lang}_FLAGS_${config}}")
    endforeach()
  endforeach()
endif()
