# Where the document module (src/ui/documents/module/) is built and installed, and so where the
# program looks for it when it first needs it: in the library folder beside the installed program,
# then in the build tree.
include(GNUInstallDirs)
set(SK_DOCUMENT_MODULE_BUILD_DIR "${PROJECT_BINARY_DIR}/modules")
set(SK_DOCUMENT_MODULE_INSTALL_DIR "${CMAKE_INSTALL_LIBDIR}/sheetkeeper")
file(RELATIVE_PATH SK_DOCUMENT_MODULE_DIR_FROM_PROGRAM "/prefix/${CMAKE_INSTALL_BINDIR}"
     "/prefix/${SK_DOCUMENT_MODULE_INSTALL_DIR}")
