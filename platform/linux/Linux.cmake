# The Linux desktop's build (scripts/setup.sh configures it): the game with its real backend, the
# generated art, music and sound, the desktop installation, the tools, the tests, the fuzz
# targets and the benchmarks.

mirelock_core_library()
mirelock_recording_libraries()

# ---- The real backend: the shared SDL parts with the Linux desktop's pieces. ------------------
find_package(PkgConfig REQUIRED)
pkg_check_modules(MEDIA REQUIRED IMPORTED_TARGET
    sdl2 SDL2_image SDL2_ttf fontconfig openal sndfile)
# Xlib itself, for the one thing SDL leaves to the program: what happens when the display goes.
pkg_check_modules(XLIB REQUIRED IMPORTED_TARGET x11)
find_package(Threads REQUIRED)
mirelock_sdl_library(${MIRELOCK_OPENAL_SOURCES} ${MIRELOCK_LINUX_SOURCES})
# The media headers are public: the backend's own tests and benchmarks drive SDL directly.
target_link_libraries(mirelock_sdl PUBLIC mirelock_core PkgConfig::MEDIA
    PRIVATE Threads::Threads PkgConfig::XLIB)

add_executable(mirelock app/main.cpp app/DesktopGame.cpp)
target_link_libraries(mirelock PRIVATE mirelock_sdl mirelock_core)

# ---- The game's art, music and sound, generated from the sources in assets/. -----------------
include(${CMAKE_CURRENT_SOURCE_DIR}/assets/Assets.cmake)
# The faces the Windows zip carries (scripts/windows.sh takes fonts/ from here), which the layout
# tests measure as well: IPAex Gothic whole, the Chinese face cut down.
include(${CMAKE_CURRENT_SOURCE_DIR}/assets/Fonts.cmake)
set(MIRELOCK_FONT_DIR ${CMAKE_BINARY_DIR}/fonts)
set(MIRELOCK_JAPANESE_FONT /usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf CACHE FILEPATH
    "The Japanese face the Windows zip carries (IPAex Gothic)")
if(EXISTS ${MIRELOCK_JAPANESE_FONT})
    configure_file(${MIRELOCK_JAPANESE_FONT} ${MIRELOCK_FONT_DIR}/ipaexg.ttf COPYONLY)
endif()
mirelock_chinese_face(_chinese_face ${MIRELOCK_FONT_DIR})
add_custom_target(mirelock_fonts ALL DEPENDS ${_chinese_face})
include(${CMAKE_CURRENT_SOURCE_DIR}/assets/desktop/Install.cmake)

add_subdirectory(tools)

if(MIRELOCK_TESTS)
    enable_testing()
    add_subdirectory(tests)
endif()

if(MIRELOCK_FUZZ)
    add_subdirectory(fuzz)
endif()

if(MIRELOCK_BENCH)
    add_subdirectory(bench)
endif()
