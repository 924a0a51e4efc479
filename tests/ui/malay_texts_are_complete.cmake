# Brings every tr() text of ui/, features/ and app/ into a copy of the Malay file, as
# `update_translations` would, and fails when a text there has no finished Malay wording: a text
# new in the code comes in unfinished, and one that left the code shows as vanished.
file(MAKE_DIRECTORY "${WORK_DIR}")
set(copy "${WORK_DIR}/sheetkeeper_ms.ts")
file(COPY_FILE "${TS_FILE}" "${copy}")
execute_process(
    COMMAND "${LUPDATE}" -silent -locations none -I "${ROOT}/src" "${ROOT}/src/ui" "${ROOT}/src/features" "${ROOT}/src/app"
            -ts "${copy}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed (${result}):\n${output}")
endif()
file(READ "${copy}" ts)
# A list item ends at ";", which entities such as "&amp;" hold.
string(REPLACE ";" "&#59;" ts "${ts}")
string(REGEX MATCHALL "<message>[^<]*<source>[^<]*</source>([^<]|<[^/t]|<t[^r])*<translation( type=\"[a-z]+\")?>[^<]*</translation>"
       messages "${ts}")
set(problems "")
foreach(message IN LISTS messages)
    string(REGEX MATCH "<source>([^<]*)</source>" _ "${message}")
    set(source "${CMAKE_MATCH_1}")
    if(message MATCHES "<translation type=\"([a-z]+)\">")
        string(APPEND problems "\n  ${CMAKE_MATCH_1}: \"${source}\"")
    elseif(message MATCHES "<translation></translation>")
        string(APPEND problems "\n  no Malay wording: \"${source}\"")
    endif()
endforeach()
if(NOT messages)
    message(FATAL_ERROR "No texts found in ${copy}")
endif()
if(problems)
    message(FATAL_ERROR "The Malay texts (${TS_FILE}) are not complete; run the update_translations "
                        "target and translate:${problems}")
endif()
