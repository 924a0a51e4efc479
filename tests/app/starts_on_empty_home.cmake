# Starts the program offscreen with an empty home folder and lets it run for a few seconds: it
# must still be running then (stopped by the time-out, not exited) and have made its data folder
# with every box and lock file, under the plain file-system name "Quennet/SheetKeeper" (a colon in
# the display name would not do in a path on every system). Its start-up steps log their lines in
# order, up to the first painted frame of its window; video playback (libmpv) is not loaded, since
# nothing shows a video, nor is the document module, nor the connections module before that frame
# (what talks to other machines starts after it), and the program maps none of the libraries
# only that module uses (Qt PDF, Qt Charts, Qt Print Support), nor libqrencode, which the local
# sync's codes load when first made, nor libxlsxwriter, libzip, libdeflate and libcrypto, which
# the first exported workbook, the first ZIP file read or written, the first package member
# inflated whole and the first SHA-256 load, nor Qt Network (with its Kerberos libraries), Qt
# WebSockets and QtKeychain, which only the connections and the secrets modules link.
include("${CMAKE_CURRENT_LIST_DIR}/run_offscreen.cmake")
set(home "${WORK_DIR}/home")
file(REMOVE_RECURSE "${home}")
file(MAKE_DIRECTORY "${home}")
run_offscreen("${home}" 4 result output)
if(NOT result MATCHES "timeout")
    message(FATAL_ERROR "The program ended by itself (${result}):\n${output}")
endif()
file(GLOB_RECURSE stored "${home}/*")
foreach(box classgroups groups students formtemplates formdrafts recordentries savedrecords attachmentblobs
            attachmentlinks school_logo account_profile_photo transittables transitsheets app_settings)
    set(found ${stored})
    list(FILTER found INCLUDE REGEX "/Quennet/SheetKeeper/vaso_ledger/${box}\\.borv$")
    set(lock ${stored})
    list(FILTER lock INCLUDE REGEX "/Quennet/SheetKeeper/vaso_ledger/${box}\\.lock$")
    if(NOT found OR NOT lock)
        message(FATAL_ERROR "No ${box}.borv with its lock file under ${home}:\n${output}")
    endif()
endforeach()

set(rest "${output}")
foreach(line "App starting..." "RuntimeAppConfig initialized" "Supabase initialized successfully"
             "Initializing DataLayer..." "DataLayer initialized successfully" "Showing the first window..."
             "First window shown")
    string(FIND "${rest}" "${line}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "No \"${line}\" after the lines before it:\n${output}")
    endif()
    string(SUBSTRING "${rest}" ${at} -1 rest)
endforeach()

string(FIND "${output}" "libmpv" mpv)
if(NOT mpv EQUAL -1)
    message(FATAL_ERROR "The start loaded or looked for libmpv, which only a video view needs:\n${output}")
endif()

string(FIND "${output}" "sheetkeeper-documents" documents)
if(NOT documents EQUAL -1)
    message(FATAL_ERROR "The start loaded or looked for the document module, which no first screen needs:\n${output}")
endif()
string(FIND "${output}" "sheetkeeper-connections" connections)
string(FIND "${output}" "First window shown" shown)
if(NOT connections EQUAL -1 AND connections LESS shown)
    message(FATAL_ERROR "The start loaded or looked for the connections module before its first window:\n${output}")
endif()
execute_process(COMMAND ldd "${APP}" RESULT_VARIABLE result OUTPUT_VARIABLE libraries ERROR_VARIABLE libraries)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "ldd could not list the program's libraries (${result}):\n${libraries}")
endif()
foreach(library libQt6Pdf libQt6PdfWidgets libQt6Charts libQt6PrintSupport)
    string(FIND "${libraries}" "${library}." linked)
    if(NOT linked EQUAL -1)
        message(FATAL_ERROR "The program maps ${library} at start, which only the document module needs:\n${libraries}")
    endif()
endforeach()
foreach(library "libqrencode|the local sync's codes" "libxlsxwriter|the exported workbooks"
                "libQt6Network|the connections module" "libQt6WebSockets|the connections module"
                "libgssapi_krb5|Qt Network" "libqt6keychain|the secrets module"
                "libzip|the ZIP files" "libdeflate|the package members inflated whole"
                "libcrypto|the SHA-256 digests")
    string(REPLACE "|" ";" library "${library}")
    list(GET library 0 name)
    list(GET library 1 users)
    string(FIND "${libraries}" "${name}." linked)
    if(NOT linked EQUAL -1)
        message(FATAL_ERROR "The program maps ${name} at start, which is for ${users} alone:\n${libraries}")
    endif()
endforeach()
