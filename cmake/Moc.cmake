# moc for every Qt target (AUTOMOC). It reads the headers a header includes only for their macros
# and Qt classes, yet CMake hands it the compiler's own include folders too, so that it read the
# whole standard library, nlohmann-json and ICU for each of the several hundred headers of the
# screens: two thirds of its time, and a layer waits for its moc before it compiles. The layers' moc
# runs through moc_without_compiler_includes.sh (sk_add_layer), which leaves those folders out; the
# code moc writes is the same.
set(CMAKE_AUTOMOC ON)
# moc reads no file that another target generates, so it need not wait for the layers below to be
# built: it runs at the start of the build, beside their compiles.
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)

get_target_property(SK_QT_MOC Qt6::moc IMPORTED_LOCATION)
set(SK_MOC_SKIPPED_INCLUDES)
foreach(dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
  list(APPEND SK_MOC_SKIPPED_INCLUDES "-I${dir}")
endforeach()
list(JOIN SK_MOC_SKIPPED_INCLUDES "|" SK_MOC_SKIPPED_INCLUDES)
set(SK_MOC "${PROJECT_BINARY_DIR}/moc_without_compiler_includes.sh")
configure_file("${CMAKE_CURRENT_LIST_DIR}/moc_without_compiler_includes.sh.in" "${SK_MOC}"
               @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
               WORLD_READ WORLD_EXECUTE)
