# The game's sound effects and music.
#
# Nothing here is a recording: at build time mirelock_synth (tools/synth) renders every effect
# from its recipe in effects/NAME.sfx and every track from its score in music/NAME.score, as
# ${CMAKE_BINARY_DIR}/resource/music/NAME.ogg, and writes the list resource/config/sound.txt that
# the game reads at start-up. The game runs in the build directory, so the paths in the list are
# relative to it. Each file is its own build step, so the tracks render in parallel and editing
# one recipe or score renders only that file again. Noise comes from fixed seeds: a rebuild
# writes the same sound.

set(MIRELOCK_SOUND_SOURCE ${CMAKE_CURRENT_LIST_DIR})
set(MIRELOCK_SOUND_DIR ${CMAKE_BINARY_DIR}/resource/music)
set(MIRELOCK_SOUND_LIST ${CMAKE_BINARY_DIR}/resource/config/sound.txt)

# Every effect the scenes play, and every track the music controller asks for.
set(MIRELOCK_EFFECT_NAMES
    attack clash damege door_moving explosion fire get item move_rack moving pi spark switch
    tyumm water)
set(MIRELOCK_MUSIC_NAMES qiv_op babble qiv_ken hashi_qiv)

set(MIRELOCK_SOUND_FILES)
# The long tracks first, so a parallel build starts them early.
foreach(name IN LISTS MIRELOCK_MUSIC_NAMES)
    set(score ${MIRELOCK_SOUND_SOURCE}/music/${name}.score)
    add_custom_command(
        OUTPUT ${MIRELOCK_SOUND_DIR}/${name}.ogg
        COMMAND mirelock_synth music ${score} ${MIRELOCK_SOUND_DIR}/${name}.ogg
        DEPENDS mirelock_synth ${score}
        COMMENT "Rendering music ${name}"
        VERBATIM)
    list(APPEND MIRELOCK_SOUND_FILES ${MIRELOCK_SOUND_DIR}/${name}.ogg)
endforeach()
foreach(name IN LISTS MIRELOCK_EFFECT_NAMES)
    set(recipe ${MIRELOCK_SOUND_SOURCE}/effects/${name}.sfx)
    add_custom_command(
        OUTPUT ${MIRELOCK_SOUND_DIR}/${name}.ogg
        COMMAND mirelock_synth effect ${recipe} ${MIRELOCK_SOUND_DIR}/${name}.ogg
        DEPENDS mirelock_synth ${recipe}
        COMMENT "Rendering sound effect ${name}"
        VERBATIM)
    list(APPEND MIRELOCK_SOUND_FILES ${MIRELOCK_SOUND_DIR}/${name}.ogg)
endforeach()

add_custom_command(
    OUTPUT ${MIRELOCK_SOUND_LIST}
    COMMAND mirelock_synth list ${MIRELOCK_SOUND_LIST} resource/music
            ${MIRELOCK_EFFECT_NAMES} ${MIRELOCK_MUSIC_NAMES}
    DEPENDS mirelock_synth ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "Writing the sound list"
    VERBATIM)

add_custom_target(mirelock_sounds ALL DEPENDS ${MIRELOCK_SOUND_FILES} ${MIRELOCK_SOUND_LIST})
add_dependencies(mirelock mirelock_sounds)
