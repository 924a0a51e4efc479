# Warnings every target of ours builds with.
add_library(sk_warnings INTERFACE)
target_compile_options(sk_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Wcast-align
  -Woverloaded-virtual -Wimplicit-fallthrough -Wno-missing-field-initializers)
