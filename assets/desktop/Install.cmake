# cmake --install: the game, its resources, a launcher, a .desktop entry and an icon, where a
# Linux desktop expects them (under /usr/local unless CMAKE_INSTALL_PREFIX says otherwise).
include(GNUInstallDirs)

set(MIRELOCK_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR}/mirelock)
set(MIRELOCK_BINARY ${CMAKE_INSTALL_FULL_LIBEXECDIR}/mirelock/mirelock)
configure_file(${CMAKE_CURRENT_LIST_DIR}/mirelock-launcher.in
    ${CMAKE_BINARY_DIR}/generated/mirelock-launcher @ONLY)

add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/generated/mirelock-icon.png
    COMMAND ${RSVG_CONVERT} -w 128 -h 128 -o ${CMAKE_BINARY_DIR}/generated/mirelock-icon.png
        ${CMAKE_CURRENT_LIST_DIR}/mirelock.svg
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/mirelock.svg
    COMMENT "Drawing the desktop icon" VERBATIM)
add_custom_target(mirelock_icon ALL DEPENDS ${CMAKE_BINARY_DIR}/generated/mirelock-icon.png)

install(TARGETS mirelock RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/mirelock)
install(DIRECTORY ${CMAKE_BINARY_DIR}/resource/image ${CMAKE_BINARY_DIR}/resource/music
    DESTINATION ${CMAKE_INSTALL_DATADIR}/mirelock/resource)
install(FILES ${CMAKE_BINARY_DIR}/resource/config/image.txt
    ${CMAKE_BINARY_DIR}/resource/config/sound.txt
    DESTINATION ${CMAKE_INSTALL_DATADIR}/mirelock/resource/config)
install(PROGRAMS ${CMAKE_BINARY_DIR}/generated/mirelock-launcher
    DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME mirelock)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/mirelock.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/generated/mirelock-icon.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps RENAME mirelock.png)
install(FILES ${CMAKE_SOURCE_DIR}/NOTICES.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
