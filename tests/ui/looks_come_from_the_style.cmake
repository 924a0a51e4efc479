# The program's look is drawn by its own style (src/ui/theme/app_style.h) from the palette, the
# installed theme and the widgets' look properties: no file of src/ sets a Qt style sheet, on the
# application or on a widget. A sheet makes Qt's style-sheet style parse and match its rules for
# every widget made under it, on every screen, and it hides the palette from what it styles.
#
#   cmake -DROOT=<checkout> -P looks_come_from_the_style.cmake
cmake_minimum_required(VERSION 3.25)
set(problems)
file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/src/*.h" "${ROOT}/src/*.cpp")
foreach(file IN LISTS files)
  file(STRINGS "${ROOT}/${file}" lines REGEX "setStyleSheet|\"styleSheet\"")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    list(APPEND problems "${file}: ${line}")
  endforeach()
endforeach()
if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Style sheets set in src/ (draw the look in AppStyle or through its look properties):\n  ${text}")
endif()
