# The translation catalogues: po/<code>.po (UTF-8, the Japanese text as the key) is checked and
# compiled by GNU gettext into a .mo file (UTF-8, as the game holds its texts), then carried in
# the binary as a generated source (tools/po/EmbedCatalogues.cmake).
# A new po/<code>.po is picked up by configuring again.
find_program(MSGFMT msgfmt)
if(NOT MSGFMT)
    message(FATAL_ERROR "msgfmt not found: install the package gettext to build the game's translations")
endif()

file(GLOB MIRELOCK_PO_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/po/*.po)
set(MIRELOCK_MO_FILES "")
set(MIRELOCK_MO_PAIRS "")
foreach(po IN LISTS MIRELOCK_PO_FILES)
    get_filename_component(code ${po} NAME_WE)
    set(mo ${CMAKE_BINARY_DIR}/po/${code}.mo)
    add_custom_command(OUTPUT ${mo}
        COMMAND ${CMAKE_COMMAND} -DMSGFMT=${MSGFMT} -DPO=${po} -DMO=${mo}
                -P ${CMAKE_CURRENT_SOURCE_DIR}/tools/po/CompileCatalogue.cmake
        DEPENDS ${po} ${CMAKE_CURRENT_SOURCE_DIR}/tools/po/CompileCatalogue.cmake
        COMMENT "Compiling the catalogue ${code}.po"
        VERBATIM)
    list(APPEND MIRELOCK_MO_FILES ${mo})
    list(APPEND MIRELOCK_MO_PAIRS "${code}=${mo}")
endforeach()

set(MIRELOCK_CATALOGUE_SOURCE ${CMAKE_BINARY_DIR}/po/Catalogues.cpp)
add_custom_command(OUTPUT ${MIRELOCK_CATALOGUE_SOURCE}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${MIRELOCK_CATALOGUE_SOURCE} "-DCATALOGUES=${MIRELOCK_MO_PAIRS}"
            -P ${CMAKE_CURRENT_SOURCE_DIR}/tools/po/EmbedCatalogues.cmake
    DEPENDS ${MIRELOCK_MO_FILES} ${CMAKE_CURRENT_SOURCE_DIR}/tools/po/EmbedCatalogues.cmake
    COMMENT "Embedding the catalogues"
    VERBATIM)
list(APPEND MIRELOCK_CORE_SOURCES system/Catalogue.cpp system/Language.cpp system/PluralRule.cpp)
