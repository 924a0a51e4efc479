# Every icon of the program is made in src/ui/widgets/icons/, so that each is drawn from the
# Material icon font or from the program's own pictures, sharp at every size: no other file of
# src/ makes a QIcon itself (from a pixmap or a file), asks the style or the desktop's theme for
# one, or adds pictures to one.
#
#   cmake -DROOT=<checkout> -P icons_come_from_one_place.cmake
cmake_minimum_required(VERSION 3.25)
set(problems)
file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/src/*.h" "${ROOT}/src/*.cpp")
foreach(file IN LISTS files)
  if(file MATCHES "^src/ui/widgets/icons/")
    continue()
  endif()
  # Taking, keeping or passing on an icon is fine; making one from something is not.
  file(STRINGS "${ROOT}/${file}" lines REGEX "QIcon\\([^)]|standardIcon|QIcon::fromTheme|\\.addPixmap|\\.addFile")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    list(APPEND problems "${file}: ${line}")
  endforeach()
endforeach()
if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Icons made outside src/ui/widgets/icons/:\n  ${text}")
endif()
