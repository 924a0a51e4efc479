# Starts the program offscreen over a data folder that cannot be made (a file stands where the
# folder "Quennet/SheetKeeper" belongs): with no display to show the failure on, it must write why
# to standard error and exit by itself with status 1 at once, not wait on a window nobody can close.
set(home "${WORK_DIR}/home")
file(REMOVE_RECURSE "${home}")
file(MAKE_DIRECTORY "${home}/.local/share/Quennet")
file(WRITE "${home}/.local/share/Quennet/SheetKeeper" "not a folder")
string(TIMESTAMP started "%s%f" UTC)
execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env "HOME=${home}" --unset=XDG_DATA_HOME --unset=XDG_CONFIG_HOME
            QT_QPA_PLATFORM=offscreen "${APP}"
    TIMEOUT 10
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
string(TIMESTAMP ended "%s%f" UTC)
math(EXPR elapsedMs "(${ended} - ${started}) / 1000")
if(NOT result STREQUAL "1")
    message(FATAL_ERROR "The program did not exit with status 1 (${result}) after ${elapsedMs} ms:\n${output}")
endif()
foreach(line "Sheet Keeper could not open its data" "Quennet/SheetKeeper")
    string(FIND "${output}" "${line}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "No \"${line}\" on standard error:\n${output}")
    endif()
endforeach()
message(STATUS "Exited with status 1 after ${elapsedMs} ms")
