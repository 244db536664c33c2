# The libraries more than one build of the game makes, each defined here once, from the source
# lists of the top-level CMakeLists.txt. Each build's own file (platform/linux/Linux.cmake,
# platform/windows/Windows.cmake, platform/web/Web.cmake) calls those it needs and links them to
# its own media libraries.

# mirelock_core: the game's logic, plain C++ that reaches the machine only through
# platform/Platform.h. It gets no media-library include path, so an SDL, OpenAL or fontconfig
# header cannot creep in.
function(mirelock_core_library)
    add_library(mirelock_core STATIC ${MIRELOCK_CORE_SOURCES} ${MIRELOCK_CATALOGUE_SOURCE})
    target_include_directories(mirelock_core PUBLIC ${PROJECT_SOURCE_DIR})
    set_source_files_properties(${PROJECT_SOURCE_DIR}/app/CommandLine.cpp PROPERTIES
        COMPILE_DEFINITIONS MIRELOCK_VERSION="${PROJECT_VERSION}")
    if(MIRELOCK_FUZZ)
        set_source_files_properties(${MIRELOCK_LIST_SOURCES} PROPERTIES
            COMPILE_OPTIONS -fsanitize=fuzzer-no-link)
    endif()
endfunction()

# mirelock_fake: the recording backend of the tests and the tools (scripted input, recording
# parts); mirelock_tempdir: a fresh temporary folder per test or fuzzing process, removed
# afterwards.
function(mirelock_recording_libraries)
    add_library(mirelock_fake STATIC
        ${PROJECT_SOURCE_DIR}/platform/fake/FakePlatform.cpp
        ${PROJECT_SOURCE_DIR}/platform/fake/FixedRandom.cpp
        ${PROJECT_SOURCE_DIR}/platform/fake/RecordingAudio.cpp
        ${PROJECT_SOURCE_DIR}/platform/fake/RecordingVideo.cpp
        ${PROJECT_SOURCE_DIR}/platform/fake/ScriptedInput.cpp)
    target_link_libraries(mirelock_fake PUBLIC mirelock_core)
    add_library(mirelock_tempdir STATIC ${PROJECT_SOURCE_DIR}/tests/support/TempDir.cpp)
    target_include_directories(mirelock_tempdir PUBLIC ${PROJECT_SOURCE_DIR}/tests)
endfunction()

# mirelock_replay: the replay engine on the recording backend, which plays the scripts of
# replays/ (the tests, mirelock-replay, the soak).
function(mirelock_replay_library)
    list(TRANSFORM MIRELOCK_REPLAY_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE _sources)
    add_library(mirelock_replay STATIC ${_sources})
    target_link_libraries(mirelock_replay PUBLIC mirelock_fake)
endfunction()

# mirelock_sdl: the real backend of a desktop, the SDL parts every backend shares with the
# desktop's display check and pacing, and the given sources of the system's own. The caller
# links it to that system's media libraries.
function(mirelock_sdl_library)
    add_library(mirelock_sdl STATIC ${MIRELOCK_SDL_SOURCES} ${MIRELOCK_SDL_DESKTOP_SOURCES}
        ${ARGN})
endfunction()

# The archives of the media libraries cross-built into PREFIX (scripts/web-deps.sh,
# windows-deps.sh), in the order a static link takes them, into the variable OUT: SDL2_ttf and
# SDL2_image, then the given names (those the build has besides), then what they stand on.
function(mirelock_media_archives out prefix)
    set(_archives)
    foreach(_name SDL2_ttf SDL2_image ${ARGN} freetype png16 z sndfile vorbisenc vorbisfile
            vorbis FLAC opus ogg)
        list(APPEND _archives ${prefix}/lib/lib${_name}.a)
    endforeach()
    set(${out} ${_archives} PARENT_SCOPE)
endfunction()

# mirelock_test_support, the helpers the logic tests share (and the given SUPPORT sources, under
# tests/), and one program test_<area> per area of tests/LogicTests.cmake, whose names go into
# MIRELOCK_LOGIC_TEST_PROGRAMS: the caller registers them with CTest. SOURCE_ROOT is the source
# folder as the programs see it (the coverage test reads the sources).
function(mirelock_logic_test_programs)
    cmake_parse_arguments(PARSE_ARGV 0 _arg "" "SOURCE_ROOT" "SUPPORT")
    include(${PROJECT_SOURCE_DIR}/tests/LogicTests.cmake)
    set(_tests ${PROJECT_SOURCE_DIR}/tests)
    set(_support ${MIRELOCK_TEST_SUPPORT_SOURCES} ${_arg_SUPPORT})
    list(TRANSFORM _support PREPEND ${_tests}/)
    add_library(mirelock_test_support STATIC ${_support})
    target_link_libraries(mirelock_test_support
        PUBLIC mirelock_fake mirelock_tempdir GTest::gtest GTest::gmock)
    target_include_directories(mirelock_test_support PUBLIC ${_tests})
    set(_programs)
    foreach(_area IN LISTS MIRELOCK_LOGIC_TEST_AREAS)
        string(TOUPPER ${_area} _upper)
        set(_sources ${MIRELOCK_TEST_${_upper}_SOURCES})
        list(TRANSFORM _sources PREPEND ${_tests}/)
        add_executable(test_${_area} ${_sources})
        target_link_libraries(test_${_area} PRIVATE mirelock_test_support GTest::gtest_main)
        list(APPEND _programs test_${_area})
    endforeach()
    target_compile_definitions(test_system PRIVATE MIRELOCK_SOURCE_ROOT="${_arg_SOURCE_ROOT}")
    set(MIRELOCK_LOGIC_TEST_PROGRAMS ${_programs} PARENT_SCOPE)
endfunction()
