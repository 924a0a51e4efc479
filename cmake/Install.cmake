# What `cmake --install` puts on a Linux desktop: the program and its document module, its
# desktop entry (which also names it as the handler of the sign-in redirect scheme, as the
# per-user entry written at start-up does) and its icon in the hicolor theme.
include(GNUInstallDirs)
install(TARGETS sheetkeeper RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# The program's modules, where the program looks for them (cmake/ProgramModules.cmake).
install(TARGETS sk_document_module sk_connections_module sk_secrets_module LIBRARY DESTINATION "${SK_MODULE_INSTALL_DIR}")
install(FILES "${PROJECT_SOURCE_DIR}/assets/desktop/sheetkeeper.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${PROJECT_SOURCE_DIR}/assets/desktop/sheetkeeper.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
# At run time the program reads the Material icon font where its Debian package puts it
# (fonts-material-design-icons-iconfont, in scripts/setup.sh); it ships no copy of the font.
install(CODE "if(NOT EXISTS \"${SK_MATERIAL_ICONS_FONT}\")
  message(WARNING \"Sheet Keeper draws its icons from ${SK_MATERIAL_ICONS_FONT}: install the package fonts-material-design-icons-iconfont.\")
endif()")
