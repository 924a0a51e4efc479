# Where the program's modules (libsheetkeeper-*.so, each built from a module/ folder under src/)
# are built and installed, and so where the program looks for one when it first needs it
# (core/libraries/program_module.h): in the library folder beside the installed program, then in
# the build tree.
include(GNUInstallDirs)
set(SK_MODULE_BUILD_DIR "${PROJECT_BINARY_DIR}/modules")
set(SK_MODULE_INSTALL_DIR "${CMAKE_INSTALL_LIBDIR}/sheetkeeper")
file(RELATIVE_PATH SK_MODULE_DIR_FROM_PROGRAM "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${SK_MODULE_INSTALL_DIR}")
