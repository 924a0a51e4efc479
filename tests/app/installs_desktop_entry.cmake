# Installs the build into an empty folder, as a packager would, and checks that a desktop finds
# the program there: the program in bin/, its document module in MODULE_DIR (where the program
# looks for it), its desktop entry in share/applications naming the program, the icon of
# share/icons/hicolor and the sign-in redirect scheme that the program registers for itself at
# start-up.
#
#   cmake -DBUILD_DIR=<build> -DWORK_DIR=<folder> -DAUTH_HEADER=<auth_redirect_registration.h>
#         -DMODULE_DIR=<lib/sheetkeeper> -P ...
set(prefix "${WORK_DIR}/prefix")
file(REMOVE_RECURSE "${prefix}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${result}):\n${output}")
endif()
foreach(installed bin/sheetkeeper "${MODULE_DIR}/libsheetkeeper-documents.so"
                  "${MODULE_DIR}/libsheetkeeper-connections.so"
                  "${MODULE_DIR}/libsheetkeeper-secrets.so" share/applications/sheetkeeper.desktop
                  share/icons/hicolor/scalable/apps/sheetkeeper.svg)
    if(NOT EXISTS "${prefix}/${installed}")
        message(FATAL_ERROR "Nothing installed at ${installed}:\n${output}")
    endif()
endforeach()

file(READ "${AUTH_HEADER}" header)
if(NOT header MATCHES "kAuthRedirectScheme = QStringLiteral\\(\"([^\"]+)\"\\)")
    message(FATAL_ERROR "No redirect scheme found in ${AUTH_HEADER}")
endif()
set(scheme "${CMAKE_MATCH_1}")
file(READ "${prefix}/share/applications/sheetkeeper.desktop" entry)
foreach(line "[Desktop Entry]" "Type=Application" "Name=Quennet: Sheet Keeper" "Exec=sheetkeeper %u"
             "Icon=sheetkeeper" "MimeType=x-scheme-handler/${scheme};")
    string(FIND "\n${entry}" "\n${line}\n" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "The desktop entry has no line \"${line}\":\n${entry}")
    endif()
endforeach()
