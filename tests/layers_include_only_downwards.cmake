# The layering of the tree, checked on its includes.
#
#   cmake -DROOT=<checkout> -DLAYERS=borvstore,core,... -P layers_include_only_downwards.cmake
#
# LAYERS names the folders of src/ from the bottom. A file in src/<layer>/, tests/<layer>/ or
# bench/<layer>/ may include headers of its own layer and of the layers named before it; an
# include whose first folder is not a layer (test helpers in "support/", Qt, the system) is not
# checked. Every folder of src/ must be one of the layers, so a new layer cannot be forgotten.
#
# A repository interface (a header of src/data/repositories/ whose name does not start with
# "borv_", the prefix of the box-backed stores) must not reach "borvstore/" through any chain of
# includes: the services that take it never see the engine.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" layers "${LAYERS}")
set(problems)

# The quoted includes of a file, in order.
function(quoted_includes file out)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  set(paths)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" path "${line}")
    list(APPEND paths "${path}")
  endforeach()
  set(${out} "${paths}" PARENT_SCOPE)
endfunction()

file(GLOB folders LIST_DIRECTORIES true RELATIVE "${ROOT}/src" "${ROOT}/src/*")
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY "${ROOT}/src/${folder}" AND NOT folder IN_LIST layers)
    list(APPEND problems "src/${folder}/ is not a layer of LayersIncludeOnlyDownwards")
  endif()
endforeach()

set(checked 0)
foreach(top IN ITEMS src tests bench)
  set(rank 0)
  foreach(layer IN LISTS layers)
    file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/${top}/${layer}/*.h" "${ROOT}/${top}/${layer}/*.cpp")
    foreach(file IN LISTS files)
      math(EXPR checked "${checked} + 1")
      quoted_includes("${ROOT}/${file}" includes)
      foreach(include IN LISTS includes)
        string(REGEX MATCH "^[^/]+" first "${include}")
        list(FIND layers "${first}" included)
        if(included GREATER rank)
          list(APPEND problems "${file} includes \"${include}\": ${first} is above ${layer}")
        endif()
      endforeach()
    endforeach()
    math(EXPR rank "${rank} + 1")
  endforeach()
endforeach()

file(GLOB interfaces RELATIVE "${ROOT}/src" "${ROOT}/src/data/repositories/*.h")
list(FILTER interfaces EXCLUDE REGEX "/borv_[^/]*$")
foreach(interface IN LISTS interfaces)
  # Breadth first through the headers of src/, remembering who included each one first.
  set(queue "${interface}")
  set(seen "${interface}")
  while(queue)
    list(POP_FRONT queue current)
    quoted_includes("${ROOT}/src/${current}" includes)
    foreach(include IN LISTS includes)
      string(MAKE_C_IDENTIFIER "${include}" id)
      if(include MATCHES "^borvstore/")
        set(chain "${include}")
        set(step "${current}")
        while(NOT step STREQUAL interface)
          string(PREPEND chain "${step} -> ")
          string(MAKE_C_IDENTIFIER "${step}" step_id)
          set(step "${parent_${step_id}}")
        endwhile()
        list(APPEND problems "src/${interface} reaches the engine: ${interface} -> ${chain}")
        set(queue)
        break()
      endif()
      if(EXISTS "${ROOT}/src/${include}" AND NOT include IN_LIST seen)
        list(APPEND seen "${include}")
        list(APPEND queue "${include}")
        set(parent_${id} "${current}")
      endif()
    endforeach()
  endwhile()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Includes that break the layering:\n  ${text}")
endif()
list(LENGTH interfaces interface_count)
message(STATUS "${checked} files include only their own layer and those below; "
               "${interface_count} headers of data/repositories/ besides the box-backed stores stay clear of the engine")
