# The Windows build, cross-compiled on Debian with mingw-w64 (platform/windows/MinGW.toolchain.cmake)
# and tested under Wine (scripts/windows-test.sh does all of this):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=platform/windows/MinGW.toolchain.cmake
#
# So far it holds Windows' own pieces (CP932 through Windows' code-page tables, the fonts of the
# Windows font folder) and their tests; GoogleTest is built from Debian's googletest sources.

set(MIRELOCK_GTEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest's sources (googletest)")

# A program that runs on its own: no mingw runtime DLL beside it.
add_link_options(-static -static-libgcc -static-libstdc++)

add_library(mirelock_windows STATIC
    platform/windows/WindowsFontFolder.cpp
    platform/windows/WindowsTextConverter.cpp)
target_include_directories(mirelock_windows PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})

if(MIRELOCK_TESTS)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    add_subdirectory(${MIRELOCK_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    enable_testing()
    # With them the sound's mixer, pure logic, checked as the Windows compiler builds it.
    add_executable(test_windows tests/platform/WindowsTextConverterTest.cpp
        tests/platform/VoiceMixerTest.cpp platform/sdl/VoiceMixer.cpp)
    target_link_libraries(test_windows PRIVATE mirelock_windows gtest_main)
    add_test(NAME test_windows COMMAND test_windows)
endif()
