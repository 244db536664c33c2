# The Windows build, cross-compiled on Debian with mingw-w64 (platform/windows/MinGW.toolchain.cmake)
# and tested under Wine (scripts/windows-test.sh does all of this):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=platform/windows/MinGW.toolchain.cmake
#
# The core library, the recording backend and the test folders come from the top-level
# CMakeLists.txt, with Windows' own file calls (platform/windows/NativeFiles.cpp). Here: Windows'
# own pieces (CP932 through Windows' code-page tables, the fonts of the Windows font folder) and
# the tests, with GoogleTest built from Debian's googletest sources.

set(MIRELOCK_GTEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest's sources (googletest)")

# A program that runs on its own: no mingw runtime DLL beside it.
add_link_options(-static -static-libgcc -static-libstdc++)

add_library(mirelock_windows STATIC
    platform/windows/WindowsFontFolder.cpp
    platform/windows/WindowsTextConverter.cpp)
target_include_directories(mirelock_windows PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})

# The replay tool, logic only (tools/replay/windows/RealBackend.cpp): it plays the scripts of
# replays/ under Wine for scripts/windows-test.sh to compare with the Linux build's logs.
add_library(mirelock_replay STATIC ${MIRELOCK_REPLAY_SOURCES})
target_link_libraries(mirelock_replay PUBLIC mirelock_fake)
add_executable(mirelock-replay tools/replay/ReplayMain.cpp tools/replay/windows/RealBackend.cpp)
target_link_libraries(mirelock-replay PRIVATE mirelock_replay)

if(MIRELOCK_TESTS)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    add_subdirectory(${MIRELOCK_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    enable_testing()
    add_executable(test_windows tests/platform/WindowsTextConverterTest.cpp)
    target_link_libraries(test_windows PRIVATE mirelock_windows gtest_main)
    add_test(NAME test_windows COMMAND test_windows)

    # The logic tests of the core, from the same lists as the Linux build's (tests/LogicTests.cmake),
    # run under Wine by scripts/windows-test.sh.
    include(${CMAKE_CURRENT_SOURCE_DIR}/tests/LogicTests.cmake)
    set(_tests ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    list(TRANSFORM MIRELOCK_TEST_SUPPORT_SOURCES PREPEND ${_tests}/)
    mirelock_game_texts(${_tests}/support/GameTexts.cpp)
    add_library(mirelock_test_support STATIC ${MIRELOCK_TEST_SUPPORT_SOURCES})
    target_link_libraries(mirelock_test_support PUBLIC mirelock_fake mirelock_tempdir gtest gmock)
    target_include_directories(mirelock_test_support PUBLIC ${_tests})
    foreach(area IN LISTS MIRELOCK_LOGIC_TEST_AREAS)
        string(TOUPPER ${area} AREA)
        set(_sources ${MIRELOCK_TEST_${AREA}_SOURCES})
        list(TRANSFORM _sources PREPEND ${_tests}/)
        mirelock_game_texts(${_sources})
        add_executable(test_${area} ${_sources})
        target_link_libraries(test_${area} PRIVATE mirelock_test_support gtest_main)
        add_test(NAME test_${area} COMMAND test_${area})
    endforeach()
    # As on Linux: the coverage test compares its literals with the UTF-8 sources, which Wine
    # shows on its drive Z: (the build machine's root).
    set_source_files_properties(${_tests}/system/CatalogueCoverageTest.cpp PROPERTIES
        COMPILE_OPTIONS -fexec-charset=UTF-8)
    target_compile_definitions(test_system PRIVATE MIRELOCK_SOURCE_ROOT="Z:${CMAKE_SOURCE_DIR}")
    set(MIRELOCK_WINDOWS_TESTS test_windows)
    foreach(area IN LISTS MIRELOCK_LOGIC_TEST_AREAS)
        list(APPEND MIRELOCK_WINDOWS_TESTS test_${area})
    endforeach()
    add_custom_target(windows_tests DEPENDS ${MIRELOCK_WINDOWS_TESTS})
endif()
