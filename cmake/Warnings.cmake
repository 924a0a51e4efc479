# Warnings every target of ours builds with; SK_WERROR (on in CI) makes them errors. Clang (the
# tests' build, scripts/configure.sh) has no warning for a local name hiding only another local one:
# its -Wshadow also reports names of the enclosing namespace, which GCC's -Wshadow=local allows.
option(SK_WERROR "Treat compiler warnings as errors" OFF)
add_library(sk_warnings INTERFACE)
target_compile_options(sk_warnings INTERFACE
  -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local> -Wnon-virtual-dtor -Wcast-align
  -Woverloaded-virtual -Wimplicit-fallthrough -Wno-missing-field-initializers
  $<$<BOOL:${SK_WERROR}>:-Werror>)
