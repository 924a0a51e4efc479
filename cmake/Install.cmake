# What `cmake --install` puts on a Linux desktop: the program, its desktop entry (which also names
# it as the handler of the sign-in redirect scheme, as the per-user entry written at start-up
# does) and its icon in the hicolor theme.
include(GNUInstallDirs)
install(TARGETS sheetkeeper RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${PROJECT_SOURCE_DIR}/assets/desktop/sheetkeeper.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${PROJECT_SOURCE_DIR}/assets/desktop/sheetkeeper.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
