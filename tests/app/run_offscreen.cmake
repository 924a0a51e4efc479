# Runs the program (APP) offscreen with `home` as its home folder and the default data and
# configuration folders under it, for at most `seconds`; sets `result` to its exit status (or the
# time-out text) and `output` to what it wrote on both streams.
function(run_offscreen home seconds result output)
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E env "HOME=${home}" --unset=XDG_DATA_HOME --unset=XDG_CONFIG_HOME
                QT_QPA_PLATFORM=offscreen "${APP}"
        TIMEOUT ${seconds}
        RESULT_VARIABLE ran
        OUTPUT_VARIABLE written
        ERROR_VARIABLE written)
    set(${result} "${ran}" PARENT_SCOPE)
    set(${output} "${written}" PARENT_SCOPE)
endfunction()
