# cmake --install: the game, its resources, a launcher, a .desktop entry, icons, AppStream
# metadata, a manual page and the notices, where a Linux desktop expects them (under /usr/local
# unless CMAKE_INSTALL_PREFIX says otherwise). Package.cmake turns the same install into a
# Debian package.
include(GNUInstallDirs)

set(MIRELOCK_HOMEPAGE "https://github.com/mirelock/mirelock" CACHE STRING
    "The game's home page, named in the package and the AppStream metadata")
set(MIRELOCK_SCREENSHOTS
    "https://raw.githubusercontent.com/mirelock/mirelock/main/docs/screenshots" CACHE STRING
    "Where software centres fetch the screenshots of docs/screenshots from")
set(MIRELOCK_MAINTAINER "AOKIRI WORKS <mirelock@users.noreply.github.com>" CACHE STRING
    "The package's maintainer")
set(MIRELOCK_APPSTREAM_ID io.github.mirelock.mirelock)
# Where a game's command and static data go on Debian and its relatives (both on the players'
# PATH and in the search paths of their desktops).
set(MIRELOCK_GAMES_BINDIR games)
set(MIRELOCK_DATA_DIR ${CMAKE_INSTALL_DATADIR}/games/mirelock)
set(MIRELOCK_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/mirelock)
set(MIRELOCK_GENERATED ${CMAKE_BINARY_DIR}/generated)

# The launcher finds the game and its data from its own place, so one launcher serves every
# prefix, including the package's /usr.
file(RELATIVE_PATH MIRELOCK_DATA_FROM_BIN ${CMAKE_INSTALL_PREFIX}/${MIRELOCK_GAMES_BINDIR}
    ${CMAKE_INSTALL_PREFIX}/${MIRELOCK_DATA_DIR})
file(RELATIVE_PATH MIRELOCK_BINARY_FROM_BIN ${CMAKE_INSTALL_PREFIX}/${MIRELOCK_GAMES_BINDIR}
    ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBEXECDIR}/mirelock/mirelock)
configure_file(${CMAKE_CURRENT_LIST_DIR}/mirelock-launcher.in
    ${MIRELOCK_GENERATED}/mirelock-launcher @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/${MIRELOCK_APPSTREAM_ID}.metainfo.xml.in
    ${MIRELOCK_GENERATED}/${MIRELOCK_APPSTREAM_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright ${MIRELOCK_GENERATED}/copyright @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/mirelock.6 ${MIRELOCK_GENERATED}/mirelock.6 @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog ${MIRELOCK_GENERATED}/changelog @ONLY)

# The icon in the sizes desktops ask for, drawn from the one SVG; the SVG itself for any other.
set(MIRELOCK_ICON_SIZES 16 22 24 32 48 64 128 256)
set(MIRELOCK_ICONS)
foreach(size ${MIRELOCK_ICON_SIZES})
    set(icon ${MIRELOCK_GENERATED}/icons/${size}x${size}/mirelock.png)
    add_custom_command(OUTPUT ${icon}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${MIRELOCK_GENERATED}/icons/${size}x${size}
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${icon}
            ${CMAKE_CURRENT_LIST_DIR}/mirelock.svg
        DEPENDS ${CMAKE_CURRENT_LIST_DIR}/mirelock.svg
        COMMENT "Drawing the ${size} x ${size} desktop icon" VERBATIM)
    list(APPEND MIRELOCK_ICONS ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Manual pages and changelogs are installed compressed, without a time stamp inside, so that
# the same sources always give the same package.
foreach(page mirelock.6 changelog)
    add_custom_command(OUTPUT ${MIRELOCK_GENERATED}/${page}.gz
        COMMAND gzip -9 -n -c ${MIRELOCK_GENERATED}/${page} > ${MIRELOCK_GENERATED}/${page}.gz
        DEPENDS ${MIRELOCK_GENERATED}/${page}
        COMMENT "Compressing ${page}")
endforeach()
add_custom_target(mirelock_desktop_files ALL DEPENDS ${MIRELOCK_ICONS}
    ${MIRELOCK_GENERATED}/mirelock.6.gz ${MIRELOCK_GENERATED}/changelog.gz)

install(TARGETS mirelock RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/mirelock)
install(DIRECTORY ${CMAKE_BINARY_DIR}/resource/image ${CMAKE_BINARY_DIR}/resource/music
    DESTINATION ${MIRELOCK_DATA_DIR}/resource)
install(FILES ${MIRELOCK_IMAGE_LISTS}
    ${CMAKE_BINARY_DIR}/resource/config/sound.txt
    DESTINATION ${MIRELOCK_DATA_DIR}/resource/config)
install(PROGRAMS ${MIRELOCK_GENERATED}/mirelock-launcher
    DESTINATION ${MIRELOCK_GAMES_BINDIR} RENAME mirelock)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/mirelock.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/mirelock.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${MIRELOCK_GENERATED}/${MIRELOCK_APPSTREAM_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${MIRELOCK_GENERATED}/mirelock.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/NOTICES.md ${MIRELOCK_GENERATED}/copyright
    ${MIRELOCK_GENERATED}/changelog.gz DESTINATION ${MIRELOCK_DOC_DIR})

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
