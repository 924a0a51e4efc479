# Warnings every target of ours builds with; SK_WERROR (on in CI) makes them errors.
option(SK_WERROR "Treat compiler warnings as errors" OFF)
add_library(sk_warnings INTERFACE)
target_compile_options(sk_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Wcast-align
  -Woverloaded-virtual -Wimplicit-fallthrough -Wno-missing-field-initializers
  $<$<BOOL:${SK_WERROR}>:-Werror>)
