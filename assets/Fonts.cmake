# The faces the game carries for where it cannot count on the installed ones (BundledFonts): the
# Windows zip's fonts\ and the page's /fonts/. The Chinese one is Noto Sans CJK SC (Debian's
# fonts-noto-cjk), cut down with fontTools (Debian's python3-fonttools) to the characters of the
# Chinese catalogue and of the game's own texts (a Chinese text the catalogue does not translate
# is shown in Japanese, with the Chinese face); a build without po/zh_CN.po carries none.
# The Japanese face's characters come from the game's texts and the catalogues of the languages
# drawn with it (every one but Chinese).

find_program(MIRELOCK_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(MIRELOCK_CHINESE_FONT "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc" CACHE FILEPATH
    "The collection that holds the Chinese face the game carries (Noto Sans CJK SC)")
set(MIRELOCK_CHINESE_FACE "Noto Sans CJK SC")
set(MIRELOCK_CHINESE_FONT_LICENCE /usr/share/doc/fonts-noto-cjk/copyright)
get_filename_component(_fonts_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(MIRELOCK_CHINESE_CATALOGUE ${_fonts_root}/po/zh_CN.po)
file(GLOB MIRELOCK_JAPANESE_FACE_CATALOGUES CONFIGURE_DEPENDS ${_fonts_root}/po/*.po)
list(REMOVE_ITEM MIRELOCK_JAPANESE_FACE_CATALOGUES ${MIRELOCK_CHINESE_CATALOGUE})
# The sources whose literals are the game's texts.
file(GLOB_RECURSE MIRELOCK_TEXT_SOURCES CONFIGURE_DEPENDS
    ${_fonts_root}/system/*.cpp ${_fonts_root}/system/*.h ${_fonts_root}/game/*.cpp
    ${_fonts_root}/game/*.h ${_fonts_root}/rooms/*.cpp ${_fonts_root}/rooms/*.h
    ${_fonts_root}/scenes/*.cpp ${_fonts_root}/scenes/*.h)
if(EXISTS ${MIRELOCK_CHINESE_CATALOGUE} AND NOT EXISTS ${MIRELOCK_CHINESE_FONT})
    message(FATAL_ERROR "${MIRELOCK_CHINESE_FONT} not found: install the package fonts-noto-cjk "
        "to build the Chinese face the game carries")
endif()

# Makes FOLDER/mirelock-sans-sc.otf for the characters of the Chinese catalogue and of the game's
# texts (further arguments of game_characters.py, such as "--cp932 LIST", may follow) and sets
# OUT to it; OUT is empty when there is no Chinese catalogue.
function(mirelock_chinese_face out folder)
    set(${out} "" PARENT_SCOPE)
    if(NOT EXISTS ${MIRELOCK_CHINESE_CATALOGUE})
        return()
    endif()
    set(characters ${CMAKE_BINARY_DIR}/chinese-characters.txt)
    set(face ${folder}/mirelock-sans-sc.otf)
    add_custom_command(OUTPUT ${characters}
        COMMAND ${MIRELOCK_FONT_PYTHON} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../tools/web/game_characters.py ${characters}
            --po ${MIRELOCK_CHINESE_CATALOGUE} ${ARGN} ${MIRELOCK_TEXT_SOURCES}
        DEPENDS ${MIRELOCK_CHINESE_CATALOGUE} ${MIRELOCK_TEXT_SOURCES}
            ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../tools/web/game_characters.py
        COMMENT "Collecting the characters of the Chinese texts"
        VERBATIM)
    add_custom_command(OUTPUT ${face}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${MIRELOCK_FONT_PYTHON} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../tools/web/page_font.py
            ${MIRELOCK_CHINESE_FONT} ${characters} ${face} "Mirelock Sans SC"
            ${MIRELOCK_CHINESE_FACE}
        DEPENDS ${characters} ${MIRELOCK_CHINESE_FONT} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../tools/web/page_font.py
        COMMENT "Cutting the Chinese face down to the characters of the Chinese texts"
        VERBATIM)
    set(${out} ${face} PARENT_SCOPE)
endfunction()
