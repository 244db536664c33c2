# The game's pictures.
#
# Every picture is an SVG file in assets/images/ (a sheet is one SVG whose frames sit in the grid
# that the list's "[columns,rows]" prefix names). At build time rsvg-convert turns each one into
# ${CMAKE_BINARY_DIR}/resource/image/NAME.png (cleaned by png_no_white, below), and the list
# resource/config/image.txt, which the game reads at start-up, is written next to them. The game
# runs in the build directory, so the paths in the list are relative to it.
#
# A frame composed at K times 640 x 480 draws each picture from its own rasterisation at that
# scale rather than stretching the 1x one: DIR/NAME.png has DIR/Kx/NAME.png for every K of
# MIRELOCK_IMAGE_SCALES, exactly K times its width and height (every SVG has a whole-pixel size,
# so rsvg-convert's zoom keeps a sheet's frames on a K times larger grid). The game derives the
# Kx path from the listed one, so the lists name only the 1x files.
#
# The nine candles differ only in size, so they come from one template (candle.svg.in) filled in
# per candle at configure time; the five chandelier plate spots share one (transparent) picture.

find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
    message(FATAL_ERROR "rsvg-convert not found: install the package librsvg2-bin to build the game's pictures")
endif()

# rsvg-convert leaves exact white in the faint edges of light shapes; png_no_white takes it out
# (white is the game's transparent colour), so every picture passes through it.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ART_PNG REQUIRED IMPORTED_TARGET sdl2 SDL2_image)
add_executable(png_no_white ${CMAKE_CURRENT_LIST_DIR}/png_no_white.cpp)
target_link_libraries(png_no_white PRIVATE PkgConfig::ART_PNG)

set(MIRELOCK_ART_SOURCE ${CMAKE_CURRENT_LIST_DIR}/images)
set(MIRELOCK_ART_GENERATED ${CMAKE_BINARY_DIR}/generated/images)
set(MIRELOCK_IMAGE_DIR ${CMAKE_BINARY_DIR}/resource/image)
set(MIRELOCK_CONFIG_DIR ${CMAKE_BINARY_DIR}/resource/config)
set(MIRELOCK_IMAGE_SCALES 2 3 4 5)
file(MAKE_DIRECTORY ${MIRELOCK_ART_GENERATED} ${MIRELOCK_IMAGE_DIR} ${MIRELOCK_CONFIG_DIR})

# Draws SVG as FOLDER/NAME.png (FOLDER "" for the top of the image folder) at 1x and at every
# finer scale, and adds the files to _image_pngs in the caller's scope.
function(mirelock_draw_picture svg folder name)
    set(pngs)
    foreach(scale 1 ${MIRELOCK_IMAGE_SCALES})
        set(parts ${folder})
        if(NOT scale EQUAL 1)
            list(APPEND parts ${scale}x)
        endif()
        list(APPEND parts ${name})
        list(JOIN parts / file)
        set(png ${MIRELOCK_IMAGE_DIR}/${file}.png)
        set(raw ${MIRELOCK_ART_GENERATED}/${file}.raw.png)
        get_filename_component(png_folder ${png} DIRECTORY)
        get_filename_component(raw_folder ${raw} DIRECTORY)
        file(MAKE_DIRECTORY ${png_folder} ${raw_folder})
        add_custom_command(OUTPUT ${png}
            COMMAND ${RSVG_CONVERT} --format=png --zoom=${scale} --output=${raw} ${svg}
            COMMAND png_no_white ${raw} ${png}
            DEPENDS ${svg} png_no_white
            COMMENT "Drawing ${file}.png"
            VERBATIM)
        list(APPEND pngs ${png})
    endforeach()
    set(_image_pngs ${_image_pngs} ${pngs} PARENT_SCOPE)
endfunction()

# One row per registered name: name, grid ("-" for a single picture, else "columns,rows"),
# source SVG (relative to assets/images/, or "@gen/" for a file made below).
set(MIRELOCK_IMAGE_TABLE
    # Rooms: walls and floors (640 x 180 per frame).
    wall            1,2  wall.svg
    floor           1,2  floor.svg
    f3_back         -    f3_back.svg
    kabe            -    kabe.svg
    # Floor 1: the glass pane in front of the tank and its bubbles.
    glass0          1,3  glass0.svg
    awa             -    awa.svg
    # Furniture and things found in every room.
    door            -    door.svg
    desk            -    desk.svg
    chest           -    chest.svg
    planter         -    planter.svg
    key             -    key.svg
    message         -    message.svg
    glass           2,1  glass.svg
    # The exploration overlay.
    mouse           2,1  mouse.svg
    icon            6,1  icon.svg
    # Floor 2.
    breaker         -    breaker.svg
    lamp            2,1  lamp.svg
    yuka            -    yuka.svg
    gas             -    gas.svg
    # Floor 3: the room, the desk close-up and the chandelier close-up.
    Chandelier      -    chandelier_unlit.svg
    chandelier2_000 -    chandelier_lit.svg
    balance         -    balance.svg
    dai             -    dai.svg
    ude             -    ude.svg
    sara            -    sara.svg
    sara2           -    sara2.svg
    bika_800ml      -    bika_800ml.svg
    bika_500ml      -    bika_500ml.svg
    can0            -    @gen/can0.svg
    can1            -    @gen/can1.svg
    can2            -    @gen/can2.svg
    can3            -    @gen/can3.svg
    can4            -    @gen/can4.svg
    can5            -    @gen/can5.svg
    can6            -    @gen/can6.svg
    can7            -    @gen/can7.svg
    can8            -    @gen/can8.svg
    back_but        -    back_but.svg
    kanryo_but      -    kanryo_but.svg
    pour_but        -    pour_but.svg
    drain_but       -    drain_but.svg
    move_but        -    move_but.svg
    chan_back       -    chan_back.svg
    chan_sara0      -    chan_sara.svg
    chan_sara1      -    chan_sara.svg
    chan_sara2      -    chan_sara.svg
    chan_sara3      -    chan_sara.svg
    chan_sara4      -    chan_sara.svg
    # Floor 4.
    silver_dish     -    silver_dish.svg
    object          -    object.svg
    shadow          -    shadow.svg
    shadow2         -    shadow2.svg
    # Floor 5.
    zou             3,1  zou.svg
    panel           2,1  panel.svg
    switch          -    switch.svg
    # Logo, title, boss and endings.
    logo            -    logo.svg
    title           -    title.svg
    button          -    button.svg
    boss_5          -    boss_5.svg
    answer1         5,1  answer1.svg
    answer2         5,1  answer2.svg
    answer3         5,1  answer3.svg
    answer4         5,1  answer4.svg
    gameover        -    gameover.svg
    clear           -    clear.svg
    trueend         -    trueend.svg
    staffroll       -    staffroll.svg
    staffroll_word  -    staffroll_word.svg
)

# ---- The candles: one template, sized by weight. ---------------------------------------------
# Every candle has the same 44 x 60 frame with the candle standing on its bottom edge, so that a
# row of them shares one base line and a candle put on a pan or a plate stands on it. Heavier
# candles are taller and a little thicker. The scenes print a candle's weight on it, from 16 px
# left of its centre: at least 32 px of wax keep those digits on the candle. The weights are the
# game's, candle 0 to 8.
set(MIRELOCK_CANDLE_WEIGHTS 800 200 600 500 700 300 400 400 100)
set(_candle 0)
foreach(weight IN LISTS MIRELOCK_CANDLE_WEIGHTS)
    # Wax body: 30 px tall for 100 g up to 50 px for 800 g; 32 to 40 px wide.
    math(EXPR CANDLE_HEIGHT "30 + (${weight} - 100) * 20 / 700")
    math(EXPR CANDLE_HALF_WIDTH "16 + (${weight} - 100) * 4 / 700")
    math(EXPR CANDLE_WIDTH "2 * ${CANDLE_HALF_WIDTH}")
    set(CANDLE_WEIGHT ${weight})
    configure_file(${MIRELOCK_ART_SOURCE}/candle.svg.in
        ${MIRELOCK_ART_GENERATED}/can${_candle}.svg @ONLY)
    math(EXPR _candle "${_candle} + 1")
endforeach()

# ---- Rasterise every picture and write the list. ---------------------------------------------
# A picture with words has a version per language in assets/images/<code>/ under the same file
# name and with the same size; it goes to resource/image/<code>/ and into the language's list
# resource/config/image-<code>.txt, which the game reads over image.txt when it plays in that
# language. A picture a language has no version of stays as it is. A language's code is two
# lower-case letters, with a region where the language's writing differs by it (zh_CN).
file(GLOB _art_languages LIST_DIRECTORIES true RELATIVE ${MIRELOCK_ART_SOURCE}
    ${MIRELOCK_ART_SOURCE}/*)
list(FILTER _art_languages INCLUDE REGEX "^[a-z][a-z](_[A-Z][A-Z])?$")
foreach(_language IN LISTS _art_languages)
    set(_image_list_${_language} "")
endforeach()
set(_image_pngs)
set(_image_list "")
list(LENGTH MIRELOCK_IMAGE_TABLE _table_length)
math(EXPR _last "${_table_length} - 1")
foreach(_i RANGE 0 ${_last} 3)
    math(EXPR _j "${_i} + 1")
    math(EXPR _k "${_i} + 2")
    list(GET MIRELOCK_IMAGE_TABLE ${_i} _name)
    list(GET MIRELOCK_IMAGE_TABLE ${_j} _grid)
    list(GET MIRELOCK_IMAGE_TABLE ${_k} _source)
    if(_source MATCHES "^@gen/(.*)$")
        set(_svg ${MIRELOCK_ART_GENERATED}/${CMAKE_MATCH_1})
    else()
        set(_svg ${MIRELOCK_ART_SOURCE}/${_source})
    endif()
    mirelock_draw_picture(${_svg} "" ${_name})
    if(_grid STREQUAL "-")
        set(_field ${_name})
    else()
        set(_field "[${_grid}]${_name}")
    endif()
    # Tab-separated, CR LF line ends: the list format the game reads.
    string(APPEND _image_list "${_field}\tresource/image/${_name}.png\r\n")
    foreach(_language IN LISTS _art_languages)
        set(_translated ${MIRELOCK_ART_SOURCE}/${_language}/${_source})
        if(EXISTS ${_translated})
            mirelock_draw_picture(${_translated} ${_language} ${_name})
            string(APPEND _image_list_${_language}
                "${_field}\tresource/image/${_language}/${_name}.png\r\n")
        endif()
    endforeach()
endforeach()

# The list is staged at configure time (rewritten only when it changes) and copied into place
# by the build, so it appears together with the pictures it names.
set(_image_list_staged ${CMAKE_BINARY_DIR}/generated/image.txt)
set(_old_list "")
if(EXISTS ${_image_list_staged})
    file(READ ${_image_list_staged} _old_list)
endif()
if(NOT _old_list STREQUAL _image_list)
    file(WRITE ${_image_list_staged} "${_image_list}")
endif()
add_custom_command(OUTPUT ${MIRELOCK_CONFIG_DIR}/image.txt
    COMMAND ${CMAKE_COMMAND} -E copy ${_image_list_staged} ${MIRELOCK_CONFIG_DIR}/image.txt
    DEPENDS ${_image_list_staged}
    COMMENT "Writing the image list"
    VERBATIM)

set(_image_lists ${MIRELOCK_CONFIG_DIR}/image.txt)
foreach(_language IN LISTS _art_languages)
    set(_staged ${CMAKE_BINARY_DIR}/generated/image-${_language}.txt)
    set(_old_list "")
    if(EXISTS ${_staged})
        file(READ ${_staged} _old_list)
    endif()
    if(NOT _old_list STREQUAL _image_list_${_language})
        file(WRITE ${_staged} "${_image_list_${_language}}")
    endif()
    add_custom_command(OUTPUT ${MIRELOCK_CONFIG_DIR}/image-${_language}.txt
        COMMAND ${CMAKE_COMMAND} -E copy ${_staged} ${MIRELOCK_CONFIG_DIR}/image-${_language}.txt
        DEPENDS ${_staged}
        COMMENT "Writing the ${_language} image list"
        VERBATIM)
    list(APPEND _image_lists ${MIRELOCK_CONFIG_DIR}/image-${_language}.txt)
endforeach()
set(MIRELOCK_IMAGE_LISTS ${_image_lists})

add_custom_target(mirelock_images ALL DEPENDS ${_image_pngs} ${_image_lists})
add_dependencies(mirelock mirelock_images)

# The music and sound effects have their own build rules.
include(${CMAKE_CURRENT_LIST_DIR}/sound/Sound.cmake)
