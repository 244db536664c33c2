# The logic tests' sources (paths under tests/), one list per area: built by the Linux build
# (tests/CMakeLists.txt) and by the Windows one (platform/windows/Windows.cmake), which runs them
# under Wine. They drive the recording backend and need no media library.
#
# What a test does with the operating system's files (FIFOs, devices, symbolic links, locks,
# permissions; on Windows devices, pipes and held-open files) lives in a file of its system,
# chosen here.

# The helpers the logic tests share: the frame-by-frame game driver, temporary resource sets,
# the catalogues' reader, and things that are there but are no files a game could read.
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    set(_system windows)
else()
    set(_system posix)
endif()
set(MIRELOCK_TEST_SUPPORT_SOURCES
    support/GameDriver.cpp support/PoFile.cpp support/TestResources.cpp
    support/${_system}/OddFiles.cpp)

set(MIRELOCK_TEST_APP_SOURCES
    app/CommandLineTest.cpp app/FrameLoopTest.cpp app/LanguageOptionTest.cpp
    app/LookOptionTest.cpp app/MessageTimeOptionTest.cpp app/SettingsTest.cpp)
set(MIRELOCK_TEST_SYSTEM_SOURCES
    system/FileLayerTest.cpp system/ImageRegistryTest.cpp system/InputTest.cpp
    system/ListFileTest.cpp system/SoundRegistryTest.cpp system/SystemDrawTest.cpp
    system/CatalogueTest.cpp system/CatalogueCoverageTest.cpp system/Cp932Test.cpp
    system/PictureCheckTest.cpp system/PluralRuleTest.cpp)
if(_system STREQUAL "windows")
    list(APPEND MIRELOCK_TEST_SYSTEM_SOURCES system/FileLayerWindowsTest.cpp)
else()
    list(APPEND MIRELOCK_TEST_APP_SOURCES app/SettingsPosixTest.cpp)
    list(APPEND MIRELOCK_TEST_SYSTEM_SOURCES system/FileLayerPosixTest.cpp)
endif()
set(MIRELOCK_TEST_GAME_SOURCES
    game/BgmControllerTest.cpp game/MessageWindowTest.cpp game/OverlayTest.cpp
    game/ReadingTimeTest.cpp
    game/SceneMachineTest.cpp game/SpriteTest.cpp game/TranslationTest.cpp)
set(MIRELOCK_TEST_ROOMS_SOURCES
    rooms/CapsuleRoomsTest.cpp rooms/Floor1RoomTest.cpp rooms/Floor2RoomTest.cpp
    rooms/Floor3CapsuleViewTest.cpp rooms/Floor3ChandelierTest.cpp rooms/Floor3DeskTest.cpp
    rooms/Floor3RoomTest.cpp rooms/Floor4RoomTest.cpp rooms/Floor5RoomTest.cpp
    rooms/RescueCountdownTest.cpp)
set(MIRELOCK_TEST_SCENES_SOURCES
    scenes/BossSceneTest.cpp scenes/EndingSceneTest.cpp scenes/FloorMapSceneTest.cpp
    scenes/LogoSceneTest.cpp scenes/StaffRollSceneTest.cpp scenes/StorySceneFontsTest.cpp
    scenes/TitleSceneTest.cpp)
set(MIRELOCK_LOGIC_TEST_AREAS app system game rooms scenes)
