# The names a source file keeps to itself, checked for clashes within each layer.
#
#   cmake -DROOT=<checkout> -DLAYERS=borvstore,core,... -P local_names_are_unique.cmake
#
# The build that CI runs compiles each layer's source files in batches of several files to one
# translation unit (SK_UNITY_BUILD_SOURCES). Two files of a layer that both define `kLogName` or
# `trimmed` in their anonymous namespaces then break that build, or quietly call each other's
# helper, depending only on which files happen to share a batch. So a name declared at the top of
# an anonymous namespace in src/<layer>/ must be declared there by one file of the layer only.
# The check reads the declarations that start at the beginning of a line inside
# "namespace {" ... "}  // namespace", which is how the tree is formatted.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" layers "${LAYERS}")
set(problems)

# The names declared at the top level of the anonymous namespaces of one file.
function(local_names file out)
  # Semicolons would split CMake's list of lines, and square brackets keep it from splitting:
  # they become a space and round brackets first.
  file(READ "${file}" text)
  string(REPLACE ";" " " text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(inside OFF)
  set(names)
  foreach(line IN LISTS lines)
    if(line MATCHES "^namespace[ \t]*{")
      set(inside ON)
      continue()
    endif()
    if(NOT inside)
      continue()
    endif()
    if(line MATCHES "^}[ \t]*//[ \t]*namespace[ \t]*$")
      set(inside OFF)
      continue()
    endif()
    # Indented lines belong to a body; braces, directives, comments, templates and access
    # labels declare nothing of their own.
    if(line MATCHES "^([ \t{}#/)]|template|namespace|using namespace|$)")
      continue()
    endif()
    # Two files may give a name to the same type ("using Kind = ColumnKind;" in both): a type
    # alias counts with what it names.
    if(line MATCHES "^using[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]*=[ \t]*([^ \t]+)")
      list(APPEND names "${CMAKE_MATCH_1}=${CMAKE_MATCH_2}")
      continue()
    endif()
    if(line MATCHES "^(struct|class|enum class|enum|union)[ \t]+([A-Za-z_][A-Za-z0-9_]*)")
      list(APPEND names "${CMAKE_MATCH_2}")
      continue()
    endif()
    # The last identifier before the first "(" (or "["), "=" or "{" is the declared name.
    string(REGEX REPLACE "[(={].*$" "" head "${line}")
    string(REGEX REPLACE "[ \t*&]+$" "" head "${head}")
    if(head MATCHES "([A-Za-z_][A-Za-z0-9_]*)$")
      set(name "${CMAKE_MATCH_1}")
      if(NOT name MATCHES "^operator")
        list(APPEND names "${name}")
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

foreach(layer IN LISTS layers)
  file(GLOB_RECURSE sources "${ROOT}/src/${layer}/*.cpp")
  foreach(file IN LISTS sources)
    file(RELATIVE_PATH relative "${ROOT}" "${file}")
    local_names("${file}" names)
    foreach(entry IN LISTS names)
      string(REGEX REPLACE "=.*$" "" name "${entry}")
      if(DEFINED owner_${layer}_${name} AND NOT (entry MATCHES "=" AND "${alias_${layer}_${name}}" STREQUAL "${entry}"))
        list(APPEND problems "${relative}: '${name}' is also a local name of ${owner_${layer}_${name}}")
      elseif(NOT DEFINED owner_${layer}_${name})
        set(owner_${layer}_${name} "${relative}")
        set(alias_${layer}_${name} "${entry}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " listed)
  message(FATAL_ERROR "Local names that clash within a layer (rename one, or share it from a header):\n  ${listed}")
endif()
message(STATUS "Local names are unique within each layer.")
