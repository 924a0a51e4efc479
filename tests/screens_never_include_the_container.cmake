# Screens get what they show through their constructors, never the provider container.
#
#   cmake -DROOT=<checkout> -P screens_never_include_the_container.cmake
#
# Fails when a file of src/ui/ or src/features/ includes the container's header
# ("state/providers/kit/provider_container.h"). The program's wiring in src/app/ reads the
# container and hands each screen its state holders, streams and seams.
cmake_minimum_required(VERSION 3.25)
set(container_header "state/providers/kit/provider_container.h")
set(problems)
file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/src/ui/*.h" "${ROOT}/src/ui/*.cpp"
     "${ROOT}/src/features/*.h" "${ROOT}/src/features/*.cpp")
foreach(file IN LISTS files)
  file(STRINGS "${ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]${container_header}[\">]")
  if(lines)
    list(APPEND problems "${file}")
  endif()
endforeach()
if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Screens that include the provider container (hand them what they show instead):\n  ${text}")
endif()
list(LENGTH files checked)
message(STATUS "${checked} files of src/ui/ and src/features/ leave the provider container to src/app/")
