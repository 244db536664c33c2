# The Windows build, cross-compiled on Debian with mingw-w64 (platform/windows/MinGW.toolchain.cmake)
# and tested under Wine (scripts/windows-test.sh does all of this):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=platform/windows/MinGW.toolchain.cmake
#
# The core library, the recording backend, the replay engine and the logic tests are the Linux
# build's (cmake/Libraries.cmake), with Windows' own file calls (platform/windows/NativeFiles.cpp).
# Here: Windows' own pieces (the fonts of the Windows font folder, the console, the places) and
# their tests, with GoogleTest built from Debian's googletest sources.

set(MIRELOCK_GTEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest's sources (googletest)")

# A program that runs on its own: no mingw runtime DLL beside it.
add_link_options(-static -static-libgcc -static-libstdc++)

mirelock_core_library()
mirelock_recording_libraries()

# Windows' own pieces (top-level CMakeLists.txt), without SDL: tested on their own.
add_library(mirelock_windows STATIC ${MIRELOCK_WINDOWS_SOURCES})
target_link_libraries(mirelock_windows PUBLIC mirelock_core)

# The replay tool, logic only (tools/replay/windows/RealBackend.cpp): it plays the scripts of
# replays/ under Wine for scripts/windows-test.sh to compare with the Linux build's logs.
mirelock_replay_library()
add_executable(mirelock-replay tools/replay/ReplayMain.cpp tools/replay/windows/RealBackend.cpp)
target_link_libraries(mirelock-replay PRIVATE mirelock_replay)

if(MIRELOCK_TESTS)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    add_subdirectory(${MIRELOCK_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    # GoogleTest's warnings are not the game's to fail on (MIRELOCK_WERROR).
    foreach(_gtest gtest gtest_main gmock gmock_main)
        target_compile_options(${_gtest} PRIVATE -Wno-error)
    endforeach()
    enable_testing()
    # With them the sound's mixer, pure logic, checked as the Windows compiler builds it.
    add_executable(test_windows tests/platform/ConsoleQuitTest.cpp
        tests/platform/WindowsPlacesTest.cpp tests/platform/VoiceMixerTest.cpp
        platform/sdl/VoiceMixer.cpp)
    target_link_libraries(test_windows PRIVATE mirelock_windows GTest::gtest_main)
    add_test(NAME test_windows COMMAND test_windows)

    # The logic tests of the core, as the Linux build has them, run under Wine by
    # scripts/windows-test.sh. The coverage test reads the sources, which Wine shows on its
    # drive Z: (the build machine's root).
    mirelock_logic_test_programs(SOURCE_ROOT "Z:${CMAKE_SOURCE_DIR}")
    set(MIRELOCK_WINDOWS_TESTS test_windows ${MIRELOCK_LOGIC_TEST_PROGRAMS})
    foreach(_program IN LISTS MIRELOCK_LOGIC_TEST_PROGRAMS)
        add_test(NAME ${_program} COMMAND ${_program})
    endforeach()
    add_custom_target(windows_tests DEPENDS ${MIRELOCK_WINDOWS_TESTS})
endif()

# ---- MIRELOCK.exe: the game, the shared SDL parts and Windows' pieces, linked statically. ----
# Built when the libraries are given (scripts/windows.sh does all of this):
#   -DMIRELOCK_WINDOWS_PREFIX=<the prefix scripts/windows-deps.sh prints>
set(MIRELOCK_WINDOWS_PREFIX "" CACHE PATH "Libraries built by scripts/windows-deps.sh (include/, lib/)")
if(MIRELOCK_WINDOWS_PREFIX)
    enable_language(RC)
    # The libraries built for Windows, never the build machine's: the archives by name, as the
    # web build takes them (SDL2_image and SDL2_ttf install no pkg-config file), and the Windows
    # libraries SDL needs from its own pkg-config file.
    find_package(PkgConfig REQUIRED)
    set(ENV{PKG_CONFIG_LIBDIR} ${MIRELOCK_WINDOWS_PREFIX}/lib/pkgconfig)
    set(ENV{PKG_CONFIG_PATH} "")
    # pkg-config's answer is cached under the module's name alone: asked again when the prefix
    # has changed (a new recipe of the libraries), or a build folder from before links against
    # a prefix that is gone.
    if(NOT "${MIRELOCK_WINDOWS_SDL_FROM}" STREQUAL "${MIRELOCK_WINDOWS_PREFIX}")
        unset(__pkg_config_checked_WINDOWS_SDL CACHE)
    endif()
    pkg_check_modules(WINDOWS_SDL REQUIRED sdl2)
    set(MIRELOCK_WINDOWS_SDL_FROM "${MIRELOCK_WINDOWS_PREFIX}" CACHE INTERNAL
        "The prefix WINDOWS_SDL was found in")
    find_package(Threads REQUIRED)

    # The shared SDL parts (the sound heard through SDL's own audio: no OpenAL here), the
    # desktop's pacing and Windows' own pieces.
    mirelock_sdl_library(platform/windows/WindowsPlatform.cpp)
    target_include_directories(mirelock_sdl PUBLIC ${MIRELOCK_WINDOWS_PREFIX}/include
        ${MIRELOCK_WINDOWS_PREFIX}/include/SDL2)
    # Opus's configure builds it with the fortified string functions, whose checks are in libssp.
    mirelock_media_archives(_archives ${MIRELOCK_WINDOWS_PREFIX})
    target_link_libraries(mirelock_sdl PUBLIC mirelock_windows mirelock_core ${_archives}
        ${WINDOWS_SDL_STATIC_LDFLAGS} Threads::Threads ssp)
    # mingw-w64 offers the thread-safe POSIX time functions (localtime_r) when asked.
    target_compile_definitions(mirelock_sdl PRIVATE _POSIX_THREAD_SAFE_FUNCTIONS)

    # The icon, drawn from the desktop's SVG in the sizes Windows shows, packed as PNG pictures.
    find_program(RSVG_CONVERT rsvg-convert REQUIRED)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    set(_svg ${CMAKE_CURRENT_SOURCE_DIR}/assets/desktop/mirelock.svg)
    set(_icons)
    foreach(_size 16 24 32 48 64 256)
        set(_icon ${CMAKE_BINARY_DIR}/icon/${_size}.png)
        add_custom_command(OUTPUT ${_icon}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icon
            COMMAND ${RSVG_CONVERT} -w ${_size} -h ${_size} -o ${_icon} ${_svg}
            DEPENDS ${_svg} COMMENT "Drawing the ${_size} x ${_size} icon" VERBATIM)
        list(APPEND _icons ${_icon})
    endforeach()
    set(MIRELOCK_ICO ${CMAKE_BINARY_DIR}/icon/MIRELOCK.ico)
    set(_make_ico ${CMAKE_CURRENT_SOURCE_DIR}/tools/windows/make_ico.py)
    add_custom_command(OUTPUT ${MIRELOCK_ICO}
        COMMAND ${Python3_EXECUTABLE} ${_make_ico} ${MIRELOCK_ICO} ${_icons}
        DEPENDS ${_icons} ${_make_ico} COMMENT "Packing the icon" VERBATIM)
    set(MIRELOCK_MANIFEST ${CMAKE_CURRENT_SOURCE_DIR}/platform/windows/MIRELOCK.manifest)
    set(_rc ${CMAKE_BINARY_DIR}/MIRELOCK.rc)
    configure_file(${CMAKE_CURRENT_SOURCE_DIR}/platform/windows/MIRELOCK.rc.in ${_rc} @ONLY)
    set_source_files_properties(${_rc} PROPERTIES
        OBJECT_DEPENDS "${MIRELOCK_ICO};${MIRELOCK_MANIFEST}")

    # A program with a window and no console (WIN32: -mwindows); SDL's WinMain calls main.
    add_executable(MIRELOCK WIN32 app/WindowsMain.cpp app/DesktopGame.cpp ${_rc})
    target_link_libraries(MIRELOCK PRIVATE mirelock_sdl mirelock_core)
    # Without its symbols: a third of the size, and nothing a player needs.
    target_link_options(MIRELOCK PRIVATE $<$<CONFIG:Release>:-s>)

    # The time from the start to the first frame on screen (a console program: it prints it).
    add_executable(mirelock-first-frame tools/windows/first_frame.cpp)
    target_link_libraries(mirelock-first-frame PRIVATE mirelock_sdl mirelock_core)
endif()
